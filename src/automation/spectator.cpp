// Watching speed and the spectator's keys for an --autoplay game in a window.
#include "automation/spectator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFramesPerTick[PlaybackSpeed::kSteps - 1] = {0.25, 0.5, 1, 2, 4, 8, 16};
constexpr const char* kLabels[PlaybackSpeed::kSteps] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x", "16x", "max"};
constexpr uint32_t kFrameMs = 25;
// Above 1x the picture is shown at most this often: the window shows 60 pictures a second at
// best, and uploading each of 640 would cost the frames that speed is for.
constexpr uint32_t kPresentSpacingMs = 15;

}  // namespace

double PlaybackSpeed::FramesPerTick() const { return step_ < kFastest ? kFramesPerTick[step_] : 1e9; }
std::string PlaybackSpeed::Label() const { return kLabels[step_]; }

bool IsWatchKey(int code) {
  return code == WatchKey::Space || code == WatchKey::Minus || code == WatchKey::Equals ||
         code == WatchKey::PadMinus || code == WatchKey::PadPlus || code == WatchKey::Period;
}

SpectatorPlatform::SpectatorPlatform(Platform& inner) : ForwardingPlatform(inner) {}

void SpectatorPlatform::Advance() {
  const uint32_t real = inner_.Ticks();
  if (!started_) {
    started_ = true;
    lastReal_ = real;
    clock_ = real;
    return;
  }
  const uint32_t gone = real - lastReal_;
  lastReal_ = real;
  if (paused_) return;
  // As fast as the machine goes: the game's clock is always a frame ahead, so the loop never waits.
  clock_ += speed_.Unbounded() ? kFrameMs : gone * speed_.FramesPerTick();
}

uint32_t SpectatorPlatform::Ticks() {
  Advance();
  return static_cast<uint32_t>(static_cast<int64_t>(std::floor(clock_)));
}

void SpectatorPlatform::WaitUntil(uint32_t tick) {
  Advance();
  if (paused_) {
    // Nothing runs while paused; the loop comes back to pump the window and read the keys.
    inner_.WaitUntil(inner_.Ticks() + 10);
    return;
  }
  if (speed_.Unbounded()) return;
  const double ahead = static_cast<double>(static_cast<int32_t>(tick - static_cast<uint32_t>(std::floor(clock_))));
  if (ahead <= 0) return;
  const double realMs = std::ceil(ahead / speed_.FramesPerTick());
  inner_.WaitUntil(inner_.Ticks() + static_cast<uint32_t>(std::min(realMs, 100.0)));
}

void SpectatorPlatform::Poll() {
  uint8_t keys[256]{};
  inner_.ReadKeyboard(keys);
  for (int code = 1; code < 256; ++code) {
    if (!IsWatchKey(code)) {
      // The read took the key's quick-tap mark: hand it on to the game's next read.
      if (keys[code] != 0) pending_[code] = keys[code];
      continue;
    }
    const bool pressed = keys[code] != 0 && held_[code] == 0;
    held_[code] = keys[code];
    if (!pressed) continue;
    if (code == WatchKey::Space) paused_ = !paused_;
    if (code == WatchKey::Equals || code == WatchKey::PadPlus) speed_.Faster();
    if (code == WatchKey::Minus || code == WatchKey::PadMinus) speed_.Slower();
    if (code == WatchKey::Period && paused_) clock_ += kFrameMs;  // the loop runs exactly one frame
  }
}

bool SpectatorPlatform::PumpMessages() {
  const bool open = inner_.PumpMessages();
  Poll();
  // A paused game draws nothing; the window keeps showing its last picture.
  // Shown again now and then, so that a window uncovered meanwhile is not left blank.
  if (paused_ && !lastPicture_.empty() && inner_.Ticks() - lastPresent_ >= 50) {
    lastPresent_ = inner_.Ticks();
    inner_.Present(lastPicture_);
  }
  return open;
}

void SpectatorPlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  for (int code = 1; code < 256; ++code) {
    if (IsWatchKey(code)) {
      keys[code] = 0;
    } else if (pending_[code] != 0) {
      keys[code] = pending_[code];
    }
    pending_[code] = 0;
  }
}

void SpectatorPlatform::Present(std::span<const uint32_t> pixels) {
  lastPicture_.assign(pixels.begin(), pixels.end());
  const uint32_t real = inner_.Ticks();
  if (speed_.Step() > PlaybackSpeed::kNormal && real - lastPresent_ < kPresentSpacingMs) return;
  lastPresent_ = real;
  inner_.Present(pixels);
}
