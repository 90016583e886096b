// The platform without a window: input comes from a script, time from a virtual clock.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/platform.h"

class HeadlessPlatform : public Platform {
 public:
  // `virtualTimeOfDay`: seconds since midnight at the virtual clock's start; without it the real
  // time of day is read.
  explicit HeadlessPlatform(std::optional<double> virtualTimeOfDay = 0.0);

  bool PumpMessages() override { return true; }
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void ReadMouse(MouseReading& mouse) override;
  void ParkSystemCursor() override {}
  void ReleaseKeyboard() override {}
  void Present(std::span<const uint32_t> pixels) override { (void)pixels; ++framesPresented_; }
  uint32_t Ticks() override { return tick_; }
  void WaitUntil(uint32_t tick) override;
  double SecondsSinceMidnight() override;

  // Scripted input: state set here is what the next reads return.
  void SetKey(int code, bool down) { keys_[code & 0xFF] = down ? 0x80 : 0; }
  void SetButton(int button, bool down) { buttons_[button & 3] = down ? 0x80 : 0; }
  void AddMouseMotion(int32_t dx, int32_t dy, int32_t wheel) {
    dx_ += dx;
    dy_ += dy;
    wheel_ += wheel;
  }
  void SetTimeOfDay(double seconds) { timeOfDay_ = seconds; timeOfDayTick_ = tick_; }
  void SetTicks(uint32_t tick) { tick_ = tick; }
  int64_t FramesPresented() const { return framesPresented_; }

 private:
  uint8_t keys_[256]{};
  uint8_t buttons_[4]{};
  int32_t dx_ = 0, dy_ = 0, wheel_ = 0;
  uint32_t tick_ = 0;
  std::optional<double> timeOfDay_;  // set: virtual time of day at timeOfDayTick_
  uint32_t timeOfDayTick_ = 0;
  int64_t framesPresented_ = 0;
};
