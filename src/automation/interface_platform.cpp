// The end screen's keys, the minimap's key and clicks, before the game reads its input.
#include "automation/interface_platform.h"

#include <algorithm>
#include <cmath>

#include "control/game_statistics_state.h"
#include "render/overview.h"
#include "render/view.h"
#include "shell/game.h"

InterfacePlatform::InterfacePlatform(Platform& inner, Game& game, View* view, bool minimap)
    : ForwardingPlatform(inner), game_(game), view_(nullptr) {
  state_.Minimap = minimap;
  SetView(view);
}

void InterfacePlatform::SetView(View* view) {
  view_ = view;
  if (view_ != nullptr) view_->MinimapShown = state_.Minimap;
}

void InterfacePlatform::Restore(const InterfaceState& state) {
  state_ = state;
  requests_.clear();
  SetView(view_);
}

void InterfacePlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  const bool endScreen = EndScreenShown(game_);
  for (int code = 1; code < 256; ++code) {
    const bool down = keys[code] != 0;
    const bool pressed = down && state_.LastKeys[code] == 0;
    state_.LastKeys[code] = keys[code];
    if (pressed && endScreen && code == kNewGameKey) requests_.push_back({.Kind = ProgramRequestKind::NewGame});
    if (pressed && endScreen && code == kReplayKey) requests_.push_back({.Kind = ProgramRequestKind::ShowReplay});
    if (pressed && !endScreen && code == kMinimapKey) {
      state_.Minimap = !state_.Minimap;
      if (view_ != nullptr) view_->MinimapShown = state_.Minimap;
    }
    if (!down) state_.HeldBack[code] = false;
    if (down && endScreen && code != kEscapeKey) state_.HeldBack[code] = true;
    if (state_.HeldBack[code]) keys[code] = 0;
  }
}

void InterfacePlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  const bool endScreen = EndScreenShown(game_);
  for (int button = 0; button < 3; ++button) {
    if (mouse.Buttons[button] == 0) state_.ButtonsHeldBack[button] = false;
    if (mouse.Buttons[button] != 0 && endScreen) state_.ButtonsHeldBack[button] = true;
  }
  if (endScreen) {
    mouse = MouseReading{};
    state_.LastLeft = false;
    state_.DraggingOnMap = false;
    return;
  }
  const bool left = mouse.Buttons[0] != 0 && !state_.ButtonsHeldBack[0];
  // Where the game's cursor goes with this reading (the middle button holds it still).
  const bool middle = mouse.Buttons[2] != 0;
  const double x = std::clamp(static_cast<double>(game_.CursorX) + (middle ? 0 : mouse.Dx), 0.0, 800.0);
  const double y = std::clamp(static_cast<double>(game_.CursorY) + (middle ? 0 : mouse.Dy), 0.0, 600.0);
  if (left && !state_.LastLeft && state_.Minimap && OnMinimap(x, y)) state_.DraggingOnMap = true;
  if (!left) state_.DraggingOnMap = false;
  state_.LastLeft = left;
  for (int button = 0; button < 3; ++button) {
    if (state_.ButtonsHeldBack[button]) mouse.Buttons[button] = 0;
  }
  if (!state_.DraggingOnMap) return;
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
