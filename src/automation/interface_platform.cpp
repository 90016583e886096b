// The end screen's keys, the minimap's key and clicks, before the game reads its input.
#include "automation/interface_platform.h"

#include <algorithm>
#include <cmath>

#include "control/game_statistics_state.h"
#include "render/overview.h"
#include "render/view.h"
#include "shell/game.h"

// Sits between the inner platform and the game: each reading is fetched from inside, then edited
// in place before the caller sees it. SelectInputSeat picks whose memory ReadKeyboard and
// ReadMouse work on, so it must come before that seat's readings. Both ask EndScreenHolds first
// and keep withheld keys and buttons back until they are let go. The minimap flag lives per seat
// and is copied to the view when either changes, while program requests queue until
// TakeProgramRequests hands them on.
InterfacePlatform::InterfacePlatform(Platform& inner, Game& game, View* view, bool minimap, InterfaceRole role)
    : ForwardingPlatform(inner), game_(game), view_(nullptr), role_(role) {
  for (InterfaceSeatState& seat : state_.Seats) seat.Minimap = minimap;
  SetView(view);
}

void InterfacePlatform::SelectInputSeat(uint8_t player) {
  inner_.SelectInputSeat(player);
  // Seats has four entries with 0 unused; a number outside 1..3 falls back to seat 1, so the index
  // stays in range.
  state_.Seat = player >= 1 && player <= 3 ? player : 1;
}

void InterfacePlatform::SetView(View* view) {
  view_ = view;
  ShowMinimapOfView();
}

void InterfacePlatform::Restore(const InterfaceState& state) {
  state_ = state;
  requests_.clear();
  ShowMinimapOfView();
}

bool InterfacePlatform::MinimapShown() const {
  // The view's own seat counts here, not state_.Seat, which moves with the readings.
  const uint8_t seat = view_ != nullptr && view_->Seat >= 1 && view_->Seat <= 3 ? view_->Seat : 1;
  return state_.Seats[seat].Minimap;
}

void InterfacePlatform::ShowMinimapOfView() {
  if (view_ != nullptr) view_->MinimapShown = MinimapShown();
}

bool InterfacePlatform::EndScreenHolds() const {
  if (!EndScreenShown(game_)) return false;
  return role_ == InterfaceRole::LocalInput || game_.HumanSeats == 0;
}

void InterfacePlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  InterfaceSeatState& seat = state_.Seats[state_.Seat];
  const bool endScreen = EndScreenHolds();
  const bool game = role_ == InterfaceRole::Game;
  for (int code = 1; code < 256; ++code) {
    const bool down = keys[code] != 0;
    const bool pressed = down && seat.LastKeys[code] == 0;
    // Stored before any holding back, so a key held across the end screen's closing is no fresh
    // press afterwards.
    seat.LastKeys[code] = keys[code];
    if (pressed && endScreen && game && code == kNewGameKey) requests_.push_back({.Kind = ProgramRequestKind::NewGame});
    if (pressed && endScreen && game && code == kReplayKey) requests_.push_back({.Kind = ProgramRequestKind::ShowReplay});
    if (pressed && !endScreen && game && code == kMinimapKey) {
      seat.Minimap = !seat.Minimap;
      ShowMinimapOfView();
    }
    if (!down) seat.HeldBack[code] = false;
    // The mark outlasts the end screen; only a reading with the key up clears it.
    if (down && endScreen && code != kEscapeKey) seat.HeldBack[code] = true;
    if (seat.HeldBack[code]) keys[code] = 0;
  }
}

void InterfacePlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  InterfaceSeatState& seat = state_.Seats[state_.Seat];
  const bool endScreen = EndScreenHolds();
  for (int button = 0; button < 3; ++button) {
    if (mouse.Buttons[button] == 0) seat.ButtonsHeldBack[button] = false;
    if (mouse.Buttons[button] != 0 && endScreen) seat.ButtonsHeldBack[button] = true;
  }
  if (endScreen) {
    mouse = MouseReading{};
    seat.LastLeft = false;
    seat.DraggingOnMap = false;
    return;
  }
  for (int button = 0; button < 3; ++button) {
    if (seat.ButtonsHeldBack[button]) mouse.Buttons[button] = 0;
  }
  if (role_ != InterfaceRole::Game) return;
  const bool left = mouse.Buttons[0] != 0;
  // Where the game's cursor goes with this reading (the middle button holds it still).
  const bool middle = mouse.Buttons[2] != 0;
  const double x = std::clamp(static_cast<double>(game_.CursorX) + (middle ? 0 : mouse.Dx), 0.0, 800.0);
  const double y = std::clamp(static_cast<double>(game_.CursorY) + (middle ? 0 : mouse.Dy), 0.0, 600.0);
  // Only a press that begins on the map starts a drag; sliding onto it with the button down does
  // not.
  if (left && !seat.LastLeft && seat.Minimap && OnMinimap(x, y)) seat.DraggingOnMap = true;
  if (!left) seat.DraggingOnMap = false;
  seat.LastLeft = left;
  if (!seat.DraggingOnMap) return;
  // Hidden for the whole drag, even off the map, where the view merely stops moving.
  mouse.Buttons[0] = 0;
  if (!OnMinimap(x, y)) return;
  // The view is centred on the point, through the scroll of this frame's camera step, so that
  // the texts anchored to the world move with it as they do when the view scrolls by hand.
  const Vec3 target = MinimapToWorld(game_, x, y);
  const double depth = game_.ViewScale > 0 ? 600.0 / game_.ViewScale : 600.0;
  // At ViewScale 2 the depth is 300, so a target at y 1000 wants the top edge at 850; with CameraY
  // at 800, ScrollY becomes 50.
  const double wantX = std::round(target.x - 400.0), wantY = std::round(target.y - depth / 2);
  // Clamped before the cast, since converting an out-of-range double to int16_t is undefined.
  game_.ScrollX = static_cast<int16_t>(std::clamp(wantX - game_.CameraX, -32768.0, 32767.0));
  game_.ScrollY = static_cast<int16_t>(std::clamp(wantY - game_.CameraY, -32768.0, 32767.0));
  game_.DataFeedOpen = 0;  // as any scroll by hand, it ends the following of a unit
}

void InterfacePlatform::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  inner_.TakeProgramRequests(requests);
  requests.insert(requests.end(), requests_.begin(), requests_.end());
  requests_.clear();
}
