// The end screen's keys, the minimap's key and clicks, before the game reads its input.
#include "automation/interface_platform.h"

#include <algorithm>
#include <cmath>

#include "control/game_statistics_state.h"
#include "render/overview.h"
#include "render/view.h"
#include "shell/game.h"

InterfacePlatform::InterfacePlatform(Platform& inner, Game& game, View* view, bool minimap)
    : ForwardingPlatform(inner), game_(game), view_(view), minimap_(minimap) {
  if (view_ != nullptr) view_->MinimapShown = minimap_;
}

void InterfacePlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  const bool endScreen = EndScreenShown(game_);
  for (int code = 1; code < 256; ++code) {
    const bool down = keys[code] != 0;
    const bool pressed = down && lastKeys_[code] == 0;
    lastKeys_[code] = keys[code];
    if (pressed && endScreen && code == kNewGameKey) requests_.push_back({.Kind = ProgramRequestKind::NewGame});
    if (pressed && endScreen && code == kReplayKey) requests_.push_back({.Kind = ProgramRequestKind::ShowReplay});
    if (pressed && !endScreen && code == kMinimapKey) {
      minimap_ = !minimap_;
      if (view_ != nullptr) view_->MinimapShown = minimap_;
    }
    if (!down) heldBack_[code] = false;
    if (down && endScreen && code != kEscapeKey) heldBack_[code] = true;
    if (heldBack_[code]) keys[code] = 0;
  }
}

void InterfacePlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  const bool endScreen = EndScreenShown(game_);
  for (int button = 0; button < 3; ++button) {
    if (mouse.Buttons[button] == 0) buttonsHeldBack_[button] = false;
    if (mouse.Buttons[button] != 0 && endScreen) buttonsHeldBack_[button] = true;
  }
  if (endScreen) {
    mouse = MouseReading{};
    lastLeft_ = false;
    draggingOnMap_ = false;
    return;
  }
  const bool left = mouse.Buttons[0] != 0 && !buttonsHeldBack_[0];
  // Where the game's cursor goes with this reading (the middle button holds it still).
  const bool middle = mouse.Buttons[2] != 0;
  const double x = std::clamp(static_cast<double>(game_.CursorX) + (middle ? 0 : mouse.Dx), 0.0, 800.0);
  const double y = std::clamp(static_cast<double>(game_.CursorY) + (middle ? 0 : mouse.Dy), 0.0, 600.0);
  if (left && !lastLeft_ && minimap_ && OnMinimap(x, y)) draggingOnMap_ = true;
  if (!left) draggingOnMap_ = false;
  lastLeft_ = left;
  for (int button = 0; button < 3; ++button) {
    if (buttonsHeldBack_[button]) mouse.Buttons[button] = 0;
  }
  if (!draggingOnMap_) return;
  mouse.Buttons[0] = 0;
  if (!OnMinimap(x, y)) return;
  // The view is centred on the point, through the scroll of this frame's camera step, so that
  // the texts anchored to the world move with it as they do when the view scrolls by hand.
  const Vec3 target = MinimapToWorld(game_, x, y);
  const double depth = game_.ViewScale > 0 ? 600.0 / game_.ViewScale : 600.0;
  const double wantX = std::round(target.x - 400.0), wantY = std::round(target.y - depth / 2);
  game_.ScrollX = static_cast<int16_t>(std::clamp(wantX - game_.CameraX, -32768.0, 32767.0));
  game_.ScrollY = static_cast<int16_t>(std::clamp(wantY - game_.CameraY, -32768.0, 32767.0));
  game_.DataFeedOpen = 0;  // as any scroll by hand, it ends the following of a unit
}

void InterfacePlatform::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  inner_.TakeProgramRequests(requests);
  requests.insert(requests.end(), requests_.begin(), requests_.end());
  requests_.clear();
}
