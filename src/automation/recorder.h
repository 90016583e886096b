// A platform decorator that writes what the game reads (keys, mouse, buttons, time of day) as a
// script: with the same seed, replaying it runs the same game.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "automation/script.h"
#include "platform/platform.h"

// The version written into every recording.
inline constexpr const char* kProgramVersion = VF_VERSION;

// A script recorded by another version of the program may replay as a different game: says so in
// one line on `err` (nothing for a script without a version line, written by hand).
void WarnOfOtherVersion(const Script& script, const std::string& name, std::ostream& err);

class RecordingPlatform : public ForwardingPlatform {
 public:
  // Keeps a reference: `inner` must outlive the decorator.
  explicit RecordingPlatform(Platform& inner) : ForwardingPlatform(inner) {}

  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void ReadMouse(MouseReading& mouse) override;
  double SecondsSinceMidnight() override;
  void BeginFrame(int64_t frame) override;
  // Saves and loads are written as script lines of their frame, so that a replay does them too.
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override;
  // Readings of a seat other than player 1's are written as `seat P` lines.
  void SelectInputSeat(uint8_t player) override;

  // The whole script: the seed and version lines first, then every reading in the order it was made, and a
  // quit line for the last frame so that the replay stops where the session stopped.
  std::string ScriptText(uint32_t seed, int64_t lastFrame, const std::string& header) const;
  // From here on the recording has a second start, between two frames (a new game begun from the
  // end screen): ScriptTextSinceMark is the script of what was read since, its frames counted
  // from the mark (`lastFrame` too), for a replay that starts from the game as it stood then.
  void Mark() {
    markOffset_ = events_.size();
    markFrame_ = frame_;
  }
  int64_t MarkFrame() const { return markFrame_; }
  std::string ScriptTextSinceMark(uint32_t seed, int64_t lastFrame, const std::string& header) const;
  // Takes back the press of `code` read in the running frame, as if the key had stayed up: for
  // a key that the program used itself and that the game never saw (R opening the viewer from
  // the end screen), so that a replay of the recording does not do it again.
  void ForgetPress(int code);
  const std::string& Events() const { return events_; }
  // A line of the running frame that no reading makes (a seat handed to the computer): `text`
  // after the frame number.
  void AddLine(const std::string& text) { events_ += std::to_string(frame_) + " " + text + "\n"; }

 private:
  int64_t frame_ = 0;  // 0 during start-up
  // State of each seat's last reading, down = nonzero, indexed by player (1..3).
  uint8_t keys_[4][256]{};
  uint8_t buttons_[4][3]{};
  uint8_t seat_ = 1;
  std::string Prefix() const;  // "F " or "F seat P "
  std::string events_;
  size_t markOffset_ = 0;
  int64_t markFrame_ = 0;
};
