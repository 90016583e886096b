// A platform decorator that adds a script's input to what the wrapped platform reads.
#include "automation/scripted_platform.h"

#include <algorithm>
#include <iterator>

namespace {

// A motion summed in 64 bits, as the 32-bit reading holds it: a script may ask for more than
// the full range, and the mouse then goes as far as a reading can take it, the same way.
int32_t ClampedMotion(int64_t motion) {
  return static_cast<int32_t>(std::clamp<int64_t>(motion, INT32_MIN, INT32_MAX));
}

}  // namespace

ScriptedPlatform::ScriptedPlatform(Platform& inner, const Script& script) : ForwardingPlatform(inner), script_(script) {
  // Start-up lines (frame 0) are in force before the first frame begins.
  Advance(0);
}

void ScriptedPlatform::BeginFrame(int64_t frame) {
  inner_.BeginFrame(frame);
  Advance(frame);
}

void ScriptedPlatform::Advance(int64_t frame) {
  frame_ = frame;
  // Motion belongs to the reading of its own frame; what a frame did not read is dropped.
  for (SeatInput& seat : seats_) {
    seat.Dx = seat.Dy = seat.Wheel = 0;
    seat.HasPointer = false;
  }
  requests_.clear();
  clockQueue_.clear();
  clockNext_ = 0;
  while (next_ < script_.Events.size() && script_.Events[next_].Frame <= frame) {
    ApplyEvent(script_.Events[next_]);
    ++next_;
  }
  if (!clockQueue_.empty()) {
    // The last line of the frame holds from here on, even if this frame reads no clock.
    clockSet_ = true;
    clockValue_ = clockQueue_.back();
    clockTick_ = inner_.Ticks();
    clockFrame_ = frame;
  }
}

void ScriptedPlatform::ApplyEvent(const ScriptEvent& event) {
  SeatInput& seat = seats_[event.Seat < 4 ? event.Seat : 1];
  switch (event.Verb) {
    case ScriptVerb::Key:
      seat.KeyDown[event.Code] = event.Down;
      break;
    case ScriptVerb::Button:
      seat.ButtonDown[event.Code] = event.Down;
      break;
    case ScriptVerb::Mouse:
      // Only lines of this very frame move the mouse; a line of a frame already gone (possible
      // only if frames were skipped) is ignored rather than added late.
      if (event.Frame == frame_) {
        seat.Dx += event.Dx;
        seat.Dy += event.Dy;
        seat.Wheel += event.Wheel;
      }
      break;
    case ScriptVerb::Pointer:
      if (event.Frame == frame_) {
        // The pointer overtakes the relative motion of the frame's earlier lines.
        seat.HasPointer = true;
        seat.PointerX = event.Dx;
        seat.PointerY = event.Dy;
        seat.Dx = seat.Dy = 0;
      }
      break;
    case ScriptVerb::Controls:
      if (event.Frame == frame_) requests_.push_back({ProgramRequestKind::ShowControls});
      break;
    case ScriptVerb::Clock:
      clockQueue_.push_back(event.Seconds);
      break;
    case ScriptVerb::Save:
    case ScriptVerb::Load:
    case ScriptVerb::QuickSave:
    case ScriptVerb::QuickLoad: {
      // Like motion, a request belongs to its own frame.
      if (event.Frame != frame_) break;
      const ProgramRequestKind kind = event.Verb == ScriptVerb::Save   ? ProgramRequestKind::Save
                                      : event.Verb == ScriptVerb::Load ? ProgramRequestKind::Load
                                      : event.Verb == ScriptVerb::QuickSave ? ProgramRequestKind::QuickSave
                                                                            : ProgramRequestKind::QuickLoad;
      requests_.push_back({kind, event.File});
      break;
    }
    case ScriptVerb::Dump:
    case ScriptVerb::Screenshot:
    case ScriptVerb::Quit:
    case ScriptVerb::Leave:
    case ScriptVerb::Return:
    case ScriptVerb::Resync:
      break;  // acted on after the frame by the automation observer
  }
}

void ScriptedPlatform::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  inner_.TakeProgramRequests(requests);
  requests.insert(requests.end(), requests_.begin(), requests_.end());
  requests_.clear();
}

void ScriptedPlatform::SelectInputSeat(uint8_t player) {
  inner_.SelectInputSeat(player);
  seat_ = player >= 1 && player <= 3 ? player : 1;
}

void ScriptedPlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  if (seat_ == 1) {
    inner_.ReadKeyboard(keys);
  } else {
    std::fill(std::begin(keys), std::end(keys), uint8_t{0});
  }
  const SeatInput& seat = seats_[seat_];
  for (int code = 1; code < 256; ++code) {
    if (seat.KeyDown[code]) keys[code] = 0x80;
  }
}

void ScriptedPlatform::ReadMouse(MouseReading& mouse) {
  if (seat_ == 1) {
    inner_.ReadMouse(mouse);
  } else {
    mouse = MouseReading{};
  }
  SeatInput& seat = seats_[seat_];
  mouse.Dx = ClampedMotion(mouse.Dx + seat.Dx);
  mouse.Dy = ClampedMotion(mouse.Dy + seat.Dy);
  mouse.Wheel = ClampedMotion(mouse.Wheel + seat.Wheel);
  if (seat.HasPointer) {
    mouse.HasPosition = true;
    mouse.X = seat.PointerX;
    mouse.Y = seat.PointerY;
  }
  seat.HasPointer = false;
  seat.Dx = seat.Dy = seat.Wheel = 0;
  for (int button = 0; button < 3; ++button) {
    if (seat.ButtonDown[button]) mouse.Buttons[button] = 0x80;
  }
}

double ScriptedPlatform::SecondsSinceMidnight() {
  if (clockNext_ < clockQueue_.size()) return clockQueue_[clockNext_++];
  if (!clockSet_) return inner_.SecondsSinceMidnight();
  // Within the frame of the last line the value stands exactly; later it runs on with the ticks.
  if (clockFrame_ == frame_) return clockValue_;
  const double seconds = clockValue_ + static_cast<uint32_t>(inner_.Ticks() - clockTick_) / 1000.0;
  return seconds >= 86400.0 ? seconds - 86400.0 : seconds;
}
