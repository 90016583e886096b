// A platform decorator that writes what the game reads as a script.
#include "automation/recorder.h"

#include "automation/script.h"

void RecordingPlatform::BeginFrame(int64_t frame) {
  inner_.BeginFrame(frame);
  frame_ = frame;
}

void RecordingPlatform::SelectInputSeat(uint8_t player) {
  inner_.SelectInputSeat(player);
  seat_ = player >= 1 && player <= 3 ? player : 1;
}

std::string RecordingPlatform::Prefix() const {
  std::string prefix = std::to_string(frame_);
  if (seat_ != 1) prefix += " seat " + std::to_string(seat_);
  return prefix;
}

void RecordingPlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  uint8_t (&last)[256] = keys_[seat_];
  // Only changes are written: a key holds its state in the script until a line changes it.
  for (int code = 1; code < 256; ++code) {
    const bool down = keys[code] != 0;
    if (down == (last[code] != 0)) continue;
    last[code] = down ? 0x80 : 0;
    events_ += Prefix() + " key " + std::to_string(code) + (down ? " down\n" : " up\n");
  }
}

void RecordingPlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  if (mouse.Dx != 0 || mouse.Dy != 0 || mouse.Wheel != 0) {
    events_ += Prefix() + " mouse " + std::to_string(mouse.Dx) + " " + std::to_string(mouse.Dy);
    if (mouse.Wheel != 0) {
      events_ += ' ';
      events_ += std::to_string(mouse.Wheel);
    }
    events_ += '\n';
  }
  static const char* const kNames[3] = {"left", "right", "middle"};
  for (int button = 0; button < 3; ++button) {
    const bool down = mouse.Buttons[button] != 0;
    if (down == (buttons_[seat_][button] != 0)) continue;
    buttons_[seat_][button] = down ? 0x80 : 0;
    events_ += Prefix() + " button " + kNames[button] + (down ? " down\n" : " up\n");
  }
}

void RecordingPlatform::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  const size_t first = requests.size();
  inner_.TakeProgramRequests(requests);
  for (size_t index = first; index < requests.size(); ++index) {
    const ProgramRequest& request = requests[index];
    // Made from keys of the end screen, which the recording holds as the keys themselves.
    if (request.Kind == ProgramRequestKind::NewGame || request.Kind == ProgramRequestKind::ShowReplay) continue;
    // The list of controls runs no frame and changes nothing of the game: a replay does without
    // it, and plays the same.
    if (request.Kind == ProgramRequestKind::ShowControls) continue;
    events_ += std::to_string(frame_);
    switch (request.Kind) {
      case ProgramRequestKind::QuickSave: events_ += " quicksave\n"; break;
      case ProgramRequestKind::QuickLoad: events_ += " quickload\n"; break;
      case ProgramRequestKind::Save: events_ += " save " + request.File + "\n"; break;
      case ProgramRequestKind::Load: events_ += " load " + request.File + "\n"; break;
      case ProgramRequestKind::NewGame:
      case ProgramRequestKind::ShowReplay:
      case ProgramRequestKind::ShowControls: break;
    }
  }
}

void RecordingPlatform::ForgetPress(int code) {
  // The program uses keys of its own in a game of one human alone: player 1's, without a seat.
  uint8_t (&last)[256] = keys_[1];
  if (code < 1 || code > 255 || last[code] == 0) return;
  const std::string line = std::to_string(frame_) + " key " + std::to_string(code) + " down\n";
  // The running frame's lines are the last ones.
  for (size_t at = events_.rfind(line); at != std::string::npos; at = at == 0 ? std::string::npos : events_.rfind(line, at - 1)) {
    if (at != 0 && events_[at - 1] != '\n') continue;
    events_.erase(at, line.size());
    last[code] = 0;
    return;
  }
}

double RecordingPlatform::SecondsSinceMidnight() {
  const double seconds = inner_.SecondsSinceMidnight();
  events_ += std::to_string(frame_) + " clock " + FormatSeconds(seconds) + "\n";
  return seconds;
}

std::string RecordingPlatform::ScriptTextSinceMark(uint32_t seed, int64_t lastFrame, const std::string& header) const {
  std::string text = header + "seed " + std::to_string(seed) + "\nversion " + kProgramVersion + "\n";
  // Every line begins with its frame: counted again from the mark.
  std::string_view rest(events_);
  rest.remove_prefix(markOffset_);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    const size_t space = line.find(' ');
    const int64_t frame = std::stoll(std::string(line.substr(0, space)));
    text += std::to_string(frame - markFrame_);
    text += line.substr(space);
  }
  if (lastFrame >= 1) text += std::to_string(lastFrame) + " quit\n";
  return text;
}

std::string RecordingPlatform::ScriptText(uint32_t seed, int64_t lastFrame, const std::string& header) const {
  std::string text = header;
  text += "seed ";
  text += std::to_string(seed);
  text += "\nversion ";
  text += kProgramVersion;
  text += '\n';
  text += events_;
  if (lastFrame >= 1) text += std::to_string(lastFrame) + " quit\n";
  return text;
}

void WarnOfOtherVersion(const Script& script, const std::string& name, std::ostream& err) {
  if (!script.Version || *script.Version == kProgramVersion) return;
  err << Printable("vectorfront: warning: " + name + " was recorded by version " + QuotedExcerpt(*script.Version) +
                   " and this is " + kProgramVersion + ": the game it shows may differ")
      << "\n";
}
