// What the rules read from the machine they run on: the input snapshot of a frame and the time of
// day, and the two calls that hold the system pointer and let go of the keyboard. The platform
// implements it (platform/platform.h); the rules know the machine through this alone, so they
// build and run without a window, and the clock stays an input that a script can set.
#pragma once
#include <cstdint>

// Relative mouse state since the last read.
struct MouseReading {
  int32_t Dx = 0;         // counts, to the right
  int32_t Dy = 0;         // counts, downwards
  int32_t Wheel = 0;      // wheel steps, away from the user positive
  uint8_t Buttons[4]{};   // 0 left, 1 right, 2 middle, 3 unused; nonzero = down
  // An absolute pointer (a tablet, a remote desktop, a warp of the system pointer) put the
  // pointer at picture pixel (X, Y) since the last read; Dx and Dy are then the relative motion
  // that came after it. Converted into the game's relative reading before the game reads it.
  bool HasPosition = false;
  int32_t X = 0;
  int32_t Y = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Keyboard state by DirectInput scan code; nonzero = down. A key pressed and released since the
  // last read reads as down, so a quick tap is never lost.
  virtual void ReadKeyboard(uint8_t (&keys)[256]) = 0;
  virtual void ReadMouse(MouseReading& mouse) = 0;
  // Holds the system pointer in place; the game draws its own cursor.
  virtual void ParkSystemCursor() = 0;
  virtual void ReleaseKeyboard() = 0;
  // Seconds since midnight, with fractions. An input of the game: scripts can set it.
  virtual double SecondsSinceMidnight() = 0;
  // In a game of several humans: the next keyboard and mouse readings are those of player's seat.
  // A source of one human's input ignores it.
  virtual void SelectInputSeat(uint8_t player) { (void)player; }
};
