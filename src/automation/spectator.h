// Watching speed: the speed steps and pause shared by the replay viewer and the spectator of an
// --autoplay game in a window, and the platform decorator that gives the spectator those keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// The keys of watching, by DirectInput scan code. Plus and minus are read on the main keyboard
// (= and -, unshifted, as many players press them) and on the number pad.
namespace WatchKey {
inline constexpr int Space = 57, Minus = 12, Equals = 13, PadMinus = 74, PadPlus = 78, Period = 52;
}

// 1/4x .. 16x, then as fast as the machine goes.
class PlaybackSpeed {
 public:
  static constexpr int kSteps = 8;
  static constexpr int kNormal = 2;  // 1x
  static constexpr int kFastest = kSteps - 1;

  void Faster() { step_ = step_ < kFastest ? step_ + 1 : step_; }
  void Slower() { step_ = step_ > 0 ? step_ - 1 : step_; }
  int Step() const { return step_; }
  bool Unbounded() const { return step_ == kFastest; }
  // Game frames per 25 ms of the wall clock; meaningless when Unbounded.
  double FramesPerTick() const;
  std::string Label() const;  // "1/4x", "1/2x", "1x", ... "16x", "max"

 private:
  int step_ = kNormal;
};

// True for a key that is one of the watching keys (speed, pause, one frame on).
bool IsWatchKey(int code);

// Wraps the window of an --autoplay game: Space pauses, + and - change the speed, . runs one
// frame while paused. It speeds the game up by running its clock faster: the main loop still
// starts a frame whenever 25 ms of that clock have passed, so at 1x nothing changes. These keys
// never reach the game's snapshot; every other key reaches it as before.
class SpectatorPlatform : public ForwardingPlatform {
 public:
  explicit SpectatorPlatform(Platform& inner);

  bool PumpMessages() override;
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void Present(std::span<const uint32_t> pixels) override;
  uint32_t Ticks() override;
  void WaitUntil(uint32_t tick) override;

  const PlaybackSpeed& Speed() const { return speed_; }
  bool Paused() const { return paused_; }

 private:
  void Poll();     // reads the keyboard for the watching keys
  void Advance();  // moves the game's clock on by the wall time gone, at the speed

  PlaybackSpeed speed_;
  bool paused_ = false;
  double clock_ = 0;      // the game's clock, milliseconds
  uint32_t lastReal_ = 0;
  uint32_t lastPresent_ = 0;
  bool started_ = false;
  uint8_t held_[256]{};    // watching keys down at the last poll
  uint8_t pending_[256]{}; // keys seen down at a poll and not yet handed to the game
  std::vector<uint32_t> lastPicture_;
};
