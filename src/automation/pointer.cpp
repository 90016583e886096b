// An absolute pointer turned into the game's relative mouse reading.
#include "automation/pointer.h"

#include <algorithm>
#include <cmath>

#include "control/seats.h"
#include "shell/game.h"

namespace {

// Where the cursor should be for a pointer at `pixel` of a row or column of `pixels`: the pixel
// itself, or past the edge when the pointer rests on the outermost one.
int32_t Target(int32_t pixel, int32_t pixels) {
  if (pixel <= 0) return -kPointerEdgePush;
  if (pixel >= pixels - 1) return pixels + kPointerEdgePush;
  return pixel;
}

bool OnEdge(int32_t x, int32_t y) { return x <= 0 || x >= kScreenWidth - 1 || y <= 0 || y >= kScreenHeight - 1; }

int32_t Whole(float value) { return static_cast<int32_t>(std::lround(static_cast<double>(value))); }

}  // namespace

SeatCursor AbsolutePointerPlatform::Cursor() const {
  SeatCursor cursor = LocalCursor(game_);
  // As the game will move it, and as far as the picture reaches, where the input aids stop it.
  for (const Motion& motion : inFlight_) {
    if (motion.Held) continue;
    cursor.X = static_cast<float>(std::clamp(static_cast<double>(cursor.X) + motion.Dx, 0.0, 800.0));
    cursor.Y = static_cast<float>(std::clamp(static_cast<double>(cursor.Y) + motion.Dy, 0.0, 600.0));
  }
  return cursor;
}

void AbsolutePointerPlatform::ReadMouse(MouseReading& mouse) {
  // The motion that has reached the game by now leaves the flight before the conversion.
  const size_t frames = inFlightFrames_ ? static_cast<size_t>(std::max(inFlightFrames_(), 0)) : 0;
  while (inFlight_.size() > frames) inFlight_.pop_front();
  ConvertMouse(mouse);
  if (frames > 0) inFlight_.push_back({.Dx = mouse.Dx, .Dy = mouse.Dy, .Held = mouse.Buttons[2] != 0});
}

void AbsolutePointerPlatform::ConvertMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  const SeatCursor cursor = Cursor();
  const bool moved = mouse.HasPosition;
  mouse.HasPosition = false;
  const bool relative = mouse.Dx != 0 || mouse.Dy != 0;  // after the position, when there is one
  const bool middleDrag = mouse.Buttons[2] != 0;
  if (!moved) {
    // Relative motion hands the cursor back to the mouse.
    if (relative) state_.Resting = false;
    // A pointer resting on the outermost row or column goes on pushing; a middle drag holds the
    // cursor still and scrolls only by motion, of which there is none.
    if (!state_.Resting || middleDrag || !OnEdge(state_.X, state_.Y)) return;
    mouse.Dx = Target(state_.X, kScreenWidth) - Whole(cursor.X);
    mouse.Dy = Target(state_.Y, kScreenHeight) - Whole(cursor.Y);
    return;
  }
  const int32_t x = std::clamp(mouse.X, 0, kScreenWidth - 1);
  const int32_t y = std::clamp(mouse.Y, 0, kScreenHeight - 1);
  if (middleDrag) {
    // The drag scrolls by the pointer's own motion (none for the first position it reports).
    mouse.Dx += state_.Resting ? x - state_.X : 0;
    mouse.Dy += state_.Resting ? y - state_.Y : 0;
  } else {
    mouse.Dx += Target(x, kScreenWidth) - Whole(cursor.X);
    mouse.Dy += Target(y, kScreenHeight) - Whole(cursor.Y);
  }
  state_.X = x;
  state_.Y = y;
  state_.Resting = !relative;
}
