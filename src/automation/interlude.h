// The input around an interlude of the program outside the game: the replay viewer opened from
// the end screen runs its own frames on the machine while the game waits. A script's frames
// count the program's frames, the viewer's among them, while the game (and a recording of it)
// counts its own; and the keys still held when the viewer is left belong to the viewer.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Hands on frame numbers moved by a shift: the frame `frame` of the caller is the frame
// `frame + shift` of the platforms inside (the script's).
class FrameShiftPlatform : public ForwardingPlatform {
 public:
  explicit FrameShiftPlatform(Platform& inner) : ForwardingPlatform(inner) {}

  void BeginFrame(int64_t frame) override { inner_.BeginFrame(frame + shift_); }
  void SetShift(int64_t shift) { shift_ = shift; }
  int64_t Shift() const { return shift_; }

 private:
  int64_t shift_ = 0;
};

// Keeps the keys and buttons that are down at the next reading after HoldWhatIsDown away from
// the readers outside until each is let go: the Escape that left the viewer must not end the
// game on the end screen, nor be written into the game's recording (its replay has no viewer).
class HoldBackPlatform : public ForwardingPlatform {
 public:
  explicit HoldBackPlatform(Platform& inner) : ForwardingPlatform(inner) {}

  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void ReadMouse(MouseReading& mouse) override;
  void HoldWhatIsDown() { holdKeys_ = holdButtons_ = true; }

 private:
  bool holdKeys_ = false, holdButtons_ = false;  // at the next reading
  bool keyHeld_[256]{};
  bool buttonHeld_[3]{};
};
