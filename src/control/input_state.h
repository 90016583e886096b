// The input snapshot and command state of the human's seat: key tables, mouse buffer, name entry;
// with the read-only key queries.
// What changes them is in control/input.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <cstdint>
#include <string>

#include "world/types.h"

struct Game;

// DirectInput scan codes the game reads.
namespace Scan {
inline constexpr int Escape = 1, Digit1 = 2, Digit0 = 11, Backspace = 14, Tab = 15, W = 17, T = 20,
                     Enter = 28, LeftCtrl = 29, A = 30, S = 31, D = 32, H = 35, L = 38, LeftShift = 42,
                     X = 45, C = 46, V = 47, N = 49, M = 50, RightShift = 54, LeftAlt = 56, F4 = 62,
                     PadDivide = 181, Pause = 197,
                     Up = 200, Left = 203, Right = 205, Down = 208, Delete = 211;
}

inline constexpr int kKeyCodes = 212;  // KeyDown and KeyWasDown cover 0..211

struct MouseBufferRecord {
  int32_t Dx = 0;
  int32_t Dy = 0;
  int32_t Wheel = 0;
  uint8_t Buttons[4]{};
};

struct InputState {
  uint8_t KeyboardBuffer[256]{};   // raw keyboard state of this frame; nonzero = down
  int16_t KeyDown[kKeyCodes]{};    // -1 while the key is down this frame
  int16_t KeyWasDown[kKeyCodes]{}; // KeyDown of the previous frame
  MouseBufferRecord MouseBuffer;
  Vec3 MouseMove;                  // x = dx, y = dy, z = minus the wheel movement
  int16_t MouseDown[3]{};          // 0 left, 1 right, 2 middle
  int16_t MouseWasDown[3]{};
  float CursorX = 0;               // the game's cursor in window pixels
  float CursorY = 0;
  // Typing a squad's name.
  int16_t Renaming = 0;            // -1 while the keyboard types a name instead of giving commands
  int16_t RenamingShown = 0;       // the renderer shows the entry box while set
  std::string RenameText;          // the name being typed
  uint8_t RenameSquad = 0;         // the human's squad being renamed
};

// Down in this frame; pressed = down now and not in the previous frame.
bool KeyIsDown(const Game& game, int code);
bool KeyPressed(const Game& game, int code);
