// An absolute pointer (a tablet, a remote desktop, xdotool mousemove, a script's pointer line)
// turned into the relative reading the game knows: the motion that brings the game's cursor to
// the pointer. What the game reads, and what a recording writes, is then ordinary mouse motion,
// so a recorded game replays the same without knowing that the pointer was absolute.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "control/seats.h"
#include "platform/platform.h"

struct Game;

// How far past the edge a pointer resting on the picture's outermost row or column pushes the
// cursor in each frame: an absolute pointer cannot leave the window, so that row stands for
// pushing against the edge, at the arrow keys' pace of 10 pixels a frame.
inline constexpr int32_t kPointerEdgePush = 10;

// What the decorator carries from one reading to the next (a replay's jump puts it back).
struct PointerState {
  bool Resting = false;  // the absolute pointer moved last and rests at (X, Y)
  int32_t X = 0, Y = 0;
};

class AbsolutePointerPlatform : public ForwardingPlatform {
 public:
  // Keeps references: `inner` and `game` must outlive the decorator.
  AbsolutePointerPlatform(Platform& inner, const Game& game) : ForwardingPlatform(inner), game_(game) {}

  void ReadMouse(MouseReading& mouse) override;
  // In a network game this player's reading runs some frames later (the input delay, asked of
  // `frames` at every reading, as it may change): the motion of that many last readings has not
  // reached the game's cursor yet, and the motion to the pointer is taken from where the cursor
  // will be once it has. Unset (a game of one): none.
  void SetMotionInFlight(std::function<int()> frames) { inFlightFrames_ = std::move(frames); }

  const PointerState& State() const { return state_; }
  void Restore(const PointerState& state) { state_ = state; }

 private:
  void ConvertMouse(MouseReading& mouse);
  // The cursor of this program's player with the motion still in flight added.
  SeatCursor Cursor() const;

  const Game& game_;
  std::function<int()> inFlightFrames_;
  struct Motion {
    int32_t Dx = 0, Dy = 0;
    bool Held = false;  // the middle button held: the cursor stands still
  };
  std::deque<Motion> inFlight_;  // the readings of the last frames in flight, oldest first
  PointerState state_;
};
