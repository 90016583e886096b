// The window's keyboard and mouse between two reads: DirectInput scan codes for the keys, latches
// so that a tap shorter than a frame is still seen, and the focus rule. It knows the keys only by
// their USB usage numbers (which are SDL's scancodes), so it includes no SDL header and the tests
// can drive it without a window.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/platform.h"

// ---- Scan codes --------------------------------------------------------------------------------

// The DirectInput scan code of a key given by its USB usage number; 0 for a key the game has no
// code for.
constexpr uint8_t DirectInputCode(int usbUsage);

namespace sdl_keymap {

struct KeyCode {
  int16_t Usage;       // USB usage number, the same as the SDL scancode
  uint8_t DirectInput; // DirectInput (PC set 1) scan code
};

// One row per key, by position on the keyboard: what the key is called in a US layout does not
// matter, so an AZERTY "A" key still reads as the key where Q is on a US keyboard.
inline constexpr KeyCode kKeyCodes[] = {
    {4, 30},   {5, 48},   {6, 46},   {7, 32},   {8, 18},   {9, 33},   {10, 34},  // A B C D E F G
    {11, 35},  {12, 23},  {13, 36},  {14, 37},  {15, 38},  {16, 50},  {17, 49},  // H I J K L M N
    {18, 24},  {19, 25},  {20, 16},  {21, 19},  {22, 31},  {23, 20},  {24, 22},  // O P Q R S T U
    {25, 47},  {26, 17},  {27, 45},  {28, 21},  {29, 44},                        // V W X Y Z
    {30, 2},   {31, 3},   {32, 4},   {33, 5},   {34, 6},   {35, 7},   {36, 8},   // 1 .. 7
    {37, 9},   {38, 10},  {39, 11},                                              // 8 9 0
    {40, 28},   // Enter
    {41, 1},    // Escape
    {42, 14},   // Backspace
    {43, 15},   // Tab
    {44, 57},   // Space
    {45, 12},   // - _
    {46, 13},   // = +
    {47, 26},   // [ {
    {48, 27},   // ] }
    {49, 43},   // backslash
    {50, 43},   // the ISO key left of Enter sits where backslash is and sends the same code
    {51, 39},   // ; :
    {52, 40},   // ' "
    {53, 41},   // ` ~
    {54, 51},   // , <
    {55, 52},   // . >
    {56, 53},   // / ?
    {57, 58},   // Caps Lock
    {58, 59},  {59, 60},  {60, 61},  {61, 62},  {62, 63},                        // F1 .. F5
    {63, 64},  {64, 65},  {65, 66},  {66, 67},  {67, 68},                        // F6 .. F10
    {68, 87},  {69, 88},                                                         // F11 F12
    {70, 183},  // Print Screen (SysRq)
    {71, 70},   // Scroll Lock
    {72, 197},  // Pause
    {73, 210},  // Insert
    {74, 199},  // Home
    {75, 201},  // Page Up
    {76, 211},  // Delete
    {77, 207},  // End
    {78, 209},  // Page Down
    {79, 205},  // Right arrow
    {80, 203},  // Left arrow
    {81, 208},  // Down arrow
    {82, 200},  // Up arrow
    {83, 69},   // Num Lock
    {84, 181},  // keypad /
    {85, 55},   // keypad *
    {86, 74},   // keypad -
    {87, 78},   // keypad +
    {88, 156},  // keypad Enter
    {89, 79},  {90, 80},  {91, 81},                                              // keypad 1 2 3
    {92, 75},  {93, 76},  {94, 77},                                              // keypad 4 5 6
    {95, 71},  {96, 72},  {97, 73},                                              // keypad 7 8 9
    {98, 82},   // keypad 0
    {99, 83},   // keypad .
    {100, 86},  // the extra ISO key beside Left Shift
    {101, 221}, // Menu (Application)
    {102, 222}, // Power
    {103, 141}, // keypad =
    {104, 100}, {105, 101}, {106, 102},                                          // F13 F14 F15
    {133, 179}, // keypad ,
    {135, 115}, // Ro (Brazilian / Japanese)
    {136, 112}, // Kana
    {137, 125}, // Yen
    {138, 121}, // Henkan (convert)
    {139, 123}, // Muhenkan (no convert)
    {154, 183}, // SysRq
    {224, 29},  // Left Ctrl
    {225, 42},  // Left Shift
    {226, 56},  // Left Alt
    {227, 219}, // Left Windows
    {228, 157}, // Right Ctrl
    {229, 54},  // Right Shift
    {230, 184}, // Right Alt (AltGr)
    {231, 220}, // Right Windows
};

inline constexpr int kUsageCount = 512;  // SDL's scancodes are below 512

constexpr std::array<uint8_t, kUsageCount> BuildTable() {
  std::array<uint8_t, kUsageCount> table{};
  for (const KeyCode& key : kKeyCodes) table[static_cast<size_t>(key.Usage)] = key.DirectInput;
  return table;
}

inline constexpr std::array<uint8_t, kUsageCount> kTable = BuildTable();

}  // namespace sdl_keymap

constexpr uint8_t DirectInputCode(int usbUsage) {
  if (usbUsage < 0 || usbUsage >= sdl_keymap::kUsageCount) return 0;
  return sdl_keymap::kTable[static_cast<size_t>(usbUsage)];
}

// ---- Latches -----------------------------------------------------------------------------------

// Collects the window's key, button and motion events between two reads. A key or button that
// went down since the last read reads as down even if it is up again by now: at 40 frames a second
// a quick tap often lasts less than a frame, and the game only ever looks at snapshots.
class InputLatch {
 public:
  // Key events by DirectInput code (0 = a key without a code, ignored).
  void Key(uint8_t code, bool down) {
    if (!focused_ || code == 0) return;
    // A key that answered the program stays the program's until it is let go: neither its
    // repeats nor its release reach the game.
    if (swallowed_[code] != 0) {
      if (!down) swallowed_[code] = 0;
      return;
    }
    if (captured_) {
      if (down) {
        swallowed_[code] = 1;
        capturedPress_ = true;
      } else {
        held_[code] = 0;  // held before the capture began: its release is the game's
      }
      return;
    }
    held_[code] = down ? 1 : 0;
    if (down) tapped_[code] = 1;
  }
  // A key the game has no code for (F1, F5 and the like) pressed while captured.
  void CapturedKey() {
    if (focused_ && captured_) capturedPress_ = true;
  }
  // Buttons 0 left, 1 right, 2 middle, 3 the first extra button.
  void Button(int button, bool down) {
    if (!focused_ || button < 0 || button > 3) return;
    if (buttonSwallowed_[button] != 0) {
      if (!down) buttonSwallowed_[button] = 0;
      return;
    }
    if (captured_) {
      if (down) {
        buttonSwallowed_[button] = 1;
        capturedPress_ = true;
      } else {
        buttonHeld_[button] = 0;
      }
      return;
    }
    buttonHeld_[button] = down ? 1 : 0;
    if (down) buttonTapped_[button] = 1;
  }
  void Motion(int32_t dx, int32_t dy) {
    if (!focused_ || captured_) return;
    dx_ += dx;
    dy_ += dy;
  }
  void Wheel(int32_t steps) {
    if (!focused_ || captured_) return;
    wheel_ += steps;
  }
  // An absolute pointer put the pointer at picture pixel (x, y). Relative motion read before it
  // is overtaken by it; motion after it is added on top. While captured it is still followed:
  // where the pointer is stays true.
  void Pointer(int32_t x, int32_t y) {
    if (!focused_) return;
    hasPointer_ = true;
    pointerX_ = x;
    pointerY_ = y;
    dx_ = dy_ = 0;
  }

  // While captured, keys and buttons pressed answer the program (TakeCapturedPress) instead of
  // reaching the game; motion and the wheel are dropped.
  void SetCaptured(bool captured) {
    captured_ = captured;
    capturedPress_ = false;
  }
  bool TakeCapturedPress() {
    const bool pressed = capturedPress_;
    capturedPress_ = false;
    return pressed;
  }

  // Without the focus the game reads no keys and no mouse: everything reads as up and still, and
  // events that arrive meanwhile (the window under a passing pointer) are dropped.
  void SetFocused(bool focused) {
    if (!focused) Clear();
    focused_ = focused;
  }
  bool Focused() const { return focused_; }

  // At exit the keyboard is given back: from then on every key reads as up.
  void ReleaseKeyboard() {
    keyboardReleased_ = true;
    held_.fill(0);
    tapped_.fill(0);
  }

  void ReadKeyboard(uint8_t (&keys)[256]) {
    if (keyboardReleased_) {
      std::memset(keys, 0, sizeof keys);
      return;
    }
    for (size_t code = 0; code < 256; ++code) keys[code] = (held_[code] | tapped_[code]) != 0 ? 0x80 : 0;
    tapped_.fill(0);
  }

  void ReadMouse(MouseReading& mouse) {
    mouse.Dx = Clamp32(dx_);
    mouse.Dy = Clamp32(dy_);
    mouse.Wheel = Clamp32(wheel_);
    for (size_t button = 0; button < 4; ++button) {
      mouse.Buttons[button] = (buttonHeld_[button] | buttonTapped_[button]) != 0 ? 0x80 : 0;
    }
    mouse.HasPosition = hasPointer_;
    mouse.X = pointerX_;
    mouse.Y = pointerY_;
    hasPointer_ = false;
    dx_ = dy_ = wheel_ = 0;
    buttonTapped_.fill(0);
  }

 private:
  void Clear() {
    held_.fill(0);
    tapped_.fill(0);
    buttonHeld_.fill(0);
    buttonTapped_.fill(0);
    swallowed_.fill(0);
    buttonSwallowed_.fill(0);
    capturedPress_ = false;
    hasPointer_ = false;
    dx_ = dy_ = wheel_ = 0;
  }
  // Motion is summed in 64 bits and handed over saturated, so no flood of events can wrap it.
  static int32_t Clamp32(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < low ? low : value > high ? high : value);
  }

  std::array<uint8_t, 256> held_{};    // down now
  std::array<uint8_t, 256> tapped_{};  // went down since the last read
  std::array<uint8_t, 4> buttonHeld_{};
  std::array<uint8_t, 4> buttonTapped_{};
  std::array<uint8_t, 256> swallowed_{};  // pressed while captured and not let go yet
  std::array<uint8_t, 4> buttonSwallowed_{};
  int64_t dx_ = 0, dy_ = 0, wheel_ = 0;  // counts and wheel steps since the last read
  bool hasPointer_ = false;              // an absolute pointer moved since the last read
  int32_t pointerX_ = 0, pointerY_ = 0;  // where, in picture pixels
  bool captured_ = false;
  bool capturedPress_ = false;
  bool focused_ = true;
  bool keyboardReleased_ = false;
};
