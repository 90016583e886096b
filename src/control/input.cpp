// Keyboard and mouse: the per-frame snapshot, the order of the input step and the key commands.
#include "control/input.h"

#include "control/mouse.h"
#include "control/players.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "shell/game.h"

void SetUpInput(Game& game) {
  // The game's cursor starts in the middle of the screen, where a player looks first; nothing
  // else sets it before the first mouse movement.
  game.CursorX = 400;
  game.CursorY = 300;
  if (game.platform != nullptr) game.platform->ParkSystemCursor();
}

void ReleaseKeyboard(Game& game) {
  if (game.platform != nullptr) game.platform->ReleaseKeyboard();
}

void InputStep(Game& game) {
  PollMouse(game);
  MouseStep(game);
  PollKeyboard(game);
  KeyCommands(game);
  if (game.ExitRequested) return;  // the exit ends the frame inside the input step
  CameraStep(game);
}

void PollMouse(Game& game) {
  for (int i = 0; i < 3; ++i) game.MouseWasDown[i] = game.MouseDown[i];
  MouseReading reading;
  if (game.platform != nullptr) game.platform->ReadMouse(reading);
  game.MouseBuffer.Dx = reading.Dx;
  game.MouseBuffer.Dy = reading.Dy;
  game.MouseBuffer.Wheel = reading.Wheel;
  for (int i = 0; i < 4; ++i) game.MouseBuffer.Buttons[i] = reading.Buttons[i];
  game.MouseMove = {static_cast<float>(reading.Dx), static_cast<float>(reading.Dy),
                    static_cast<float>(-static_cast<int64_t>(reading.Wheel))};
  for (int i = 0; i < 3; ++i) game.MouseDown[i] = reading.Buttons[i] != 0 ? -1 : 0;
  // While the middle button is held the camera step drags the view and the cursor stands still.
  if (game.MouseDown[2] == 0) {
    game.CursorX = static_cast<float>(static_cast<double>(game.CursorX) + reading.Dx);
    game.CursorY = static_cast<float>(static_cast<double>(game.CursorY) + reading.Dy);
  }
  if (game.platform != nullptr) game.platform->ParkSystemCursor();
}

void PollKeyboard(Game& game) {
  if (game.platform != nullptr) game.platform->ReadKeyboard(game.KeyboardBuffer);
  for (int code = 1; code < kKeyCodes; ++code) {
    game.KeyWasDown[code] = game.KeyDown[code];
    game.KeyDown[code] = game.KeyboardBuffer[code] != 0 ? -1 : 0;
  }
}

void KeyCommands(Game& game) {
  if (KeyIsDown(game, Scan::LeftAlt) && KeyIsDown(game, Scan::F4)) {
    ExitGame(game);
    return;
  }
  if (KeyIsDown(game, Scan::Escape)) {
    ExitGame(game);
    return;
  }
  DigitKeys(game);
}

void DigitKeys(Game& game) {
  // Key "1" is scan code 2 and gives k = 1, ..., key "0" is scan code 11 and gives k = 10.
  for (int k = 1; k <= 10; ++k) {
    const int code = Scan::Digit1 + k - 1;
    if (!KeyIsDown(game, code)) continue;
    // Production asks for a fresh press, so holding Alt with a digit orders one unit, not one
    // per frame. The tech level is not checked: the key reaches every type 1..10.
    if (KeyPressed(game, code) && KeyIsDown(game, Scan::LeftAlt)) {
      OrderProduction(game, game.HumanPlayer, static_cast<uint8_t>(k));
    }
  }
}

bool KeyIsDown(const Game& game, int code) { return game.KeyDown[code] != 0; }

bool KeyPressed(const Game& game, int code) { return game.KeyDown[code] != 0 && game.KeyWasDown[code] == 0; }
