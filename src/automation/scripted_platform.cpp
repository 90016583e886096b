// A platform decorator that adds a script's input to what the wrapped platform reads.
#include "automation/scripted_platform.h"

#include <algorithm>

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
  dx_ = dy_ = wheel_ = 0;
  hasPointer_ = false;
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
  switch (event.Verb) {
    case ScriptVerb::Key:
      keyDown_[event.Code] = event.Down;
      break;
    case ScriptVerb::Button:
      buttonDown_[event.Code] = event.Down;
      break;
    case ScriptVerb::Mouse:
      // Only lines of this very frame move the mouse; a line of a frame already gone (possible
      // only if frames were skipped) is ignored rather than added late.
      if (event.Frame == frame_) {
        dx_ += event.Dx;
        dy_ += event.Dy;
        wheel_ += event.Wheel;
      }
      break;
    case ScriptVerb::Pointer:
      if (event.Frame == frame_) {
        // The pointer overtakes the relative motion of the frame's earlier lines.
        hasPointer_ = true;
        pointerX_ = event.Dx;
        pointerY_ = event.Dy;
        dx_ = dy_ = 0;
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
      break;  // acted on after the frame by the automation observer
  }
}

void ScriptedPlatform::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  inner_.TakeProgramRequests(requests);
  requests.insert(requests.end(), requests_.begin(), requests_.end());
  requests_.clear();
}

void ScriptedPlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  for (int code = 1; code < 256; ++code) {
    if (keyDown_[code]) keys[code] = 0x80;
  }
}

void ScriptedPlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  mouse.Dx = ClampedMotion(mouse.Dx + dx_);
  mouse.Dy = ClampedMotion(mouse.Dy + dy_);
  mouse.Wheel = ClampedMotion(mouse.Wheel + wheel_);
  if (hasPointer_) {
    mouse.HasPosition = true;
    mouse.X = pointerX_;
    mouse.Y = pointerY_;
  }
  hasPointer_ = false;
  dx_ = dy_ = wheel_ = 0;
  for (int button = 0; button < 3; ++button) {
    if (buttonDown_[button]) mouse.Buttons[button] = 0x80;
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
