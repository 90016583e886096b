// One game as the automation runs it: start-up with the seed in use, then the main loop with the
// script's after-frame actions (dumps, screenshots, quit), an optional per-frame check and timing.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "automation/frame_stats.h"
#include "automation/script.h"
#include "platform/platform.h"
#include "shell/frame.h"

class Platform;

// Runs start-up on `platform` and returns the seed used: `seed`, else the time-of-day seed
// (whole tens of seconds since midnight), read through the platform so that a recording holds it.
uint32_t StartSession(Game& game, Platform& platform, std::optional<uint32_t> seed, bool autoplay);

// A recording of a game of several humans: its seats and the humans' names, as they were.
// Nothing for a script of one human.
void SetUpRecordedSeats(Game& game, const Script& script);

struct View;

// Writes the view's framebuffer as an 800 x 600 PNG.
bool WriteScreenshot(const View& view, const std::string& path, std::string& error);

class AutomationObserver : public FrameObserver {
 public:
  // Keeps a reference: `script` must outlive the observer.
  explicit AutomationObserver(const Script& script, bool measure = false);

  void BeforeFrame(Game& game, int64_t frame) override;
  bool AfterFrame(Game& game, int64_t frame) override;
  void BeforeRender(Game& game) override;
  void AfterRender(Game& game) override;

  // The game ended inside a frame (Escape, the exit button): that frame's saves, dumps and
  // screenshots are still written, of the state the exit left.
  void FinishInterruptedFrame(Game& game);

  // The picture that the script's screenshot lines write; without one they fail.
  void ShowView(const View* view) { view_ = view; }

  // Frames this run of the main loop has started; after a loaded game this differs from the
  // game's own FramesRun.
  int64_t FramesStarted() const { return lastStarted_; }

  // Called after each frame, after the script's actions of that frame.
  std::function<void(Game&, int64_t)> OnFrame;
  const FrameStats& Stats() const { return stats_; }
  // Dumps or screenshots that could not be written (each reported on stderr).
  int WriteFailures() const { return writeFailures_; }

 private:
  bool RunActions(Game& game, int64_t frame);  // false when the script quits at this frame
  void RunProgramRequests(Game& game);         // saves and loads asked for in this frame

  const Script& script_;
  const View* view_ = nullptr;
  size_t next_ = 0;
  size_t nextSeatEvent_ = 0;
  bool measure_ = false;
  int64_t lastFinished_ = 0;
  int64_t lastStarted_ = 0;
  std::vector<ProgramRequest> requests_;
  int writeFailures_ = 0;
  FrameStats stats_;
};
