// The platform without a window: input comes from a script, time from a virtual clock.
#include "platform/headless_platform.h"

#include <chrono>
#include <cstring>
#include <ctime>

HeadlessPlatform::HeadlessPlatform(std::optional<double> virtualTimeOfDay) : timeOfDay_(virtualTimeOfDay) {}

void HeadlessPlatform::ReadKeyboard(uint8_t (&keys)[256]) { std::memcpy(keys, keys_, sizeof keys_); }

void HeadlessPlatform::ReadMouse(MouseReading& mouse) {
  mouse.Dx = dx_;
  mouse.Dy = dy_;
  mouse.Wheel = wheel_;
  std::memcpy(mouse.Buttons, buttons_, sizeof buttons_);
  dx_ = dy_ = wheel_ = 0;
}

void HeadlessPlatform::WaitUntil(uint32_t tick) {
  // Virtual time only moves forward; a wait for a tick in the past returns at once.
  if (static_cast<int32_t>(tick - tick_) > 0) tick_ = tick;
}

double HeadlessPlatform::SecondsSinceMidnight() {
  if (timeOfDay_) {
    const double seconds = *timeOfDay_ + (tick_ - timeOfDayTick_) / 1000.0;
    return seconds >= 86400.0 ? seconds - 86400.0 : seconds;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t time = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&time, &local);
  const auto fraction = std::chrono::duration<double>(now.time_since_epoch()).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (fraction - static_cast<double>(static_cast<int64_t>(fraction)));
}
