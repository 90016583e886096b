// One game as the automation runs it: start-up with the seed in use, then the main loop with the
// script's after-frame actions (dumps, screenshots, quit), an optional per-frame check and timing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/autosave.h"
#include "automation/frame_stats.h"
#include "automation/script.h"
#include "platform/platform.h"
#include "render/surface.h"
#include "shell/frame.h"

class Platform;

// The start hints show for the first ten seconds of a game's own time.
inline constexpr int64_t kStartHintFrames = 400;

// Runs start-up on `platform` and returns the seed used: `seed`, else the time-of-day seed
// (whole tens of seconds since midnight), read through the platform so that a recording holds it.
uint32_t StartSession(Game& game, Platform& platform, std::optional<uint32_t> seed, bool autoplay);

// A recording of a game of several humans: its seats and the humans' names, as they were.
// Nothing for a script of one human.
void SetUpRecordedSeats(Game& game, const Script& script);
// The recording's seats handed to the computer or back at `frame` (its leave and return lines),
// done before the frame's steps as in the game that was recorded.
void ApplySeatEvents(Game& game, const Script& script, int64_t frame);

struct View;

// The seed of a new game started from the end screen: the time-of-day seed of a fresh start,
// read through the platform so that a recording holds it, or the last seed + 1 when that would
// play the same game again (two games within ten seconds, or a virtual clock).
uint32_t NewGameSeed(InputSource& platform, uint32_t lastSeed);
// Replaces the game with a new one from `seed`, between two frames: what belongs to the running
// program (platform, observer, the loop's pacing, the sound switch) and the autoplay stay.
void StartNewGame(Game& game, uint32_t seed);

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

  // The picture that the script's screenshot lines write; without one they fail. The end
  // screen's notes are shown in it too.
  void ShowView(View* view) { view_ = view; }
  // The seed of the game being played, the one a new game from the end screen must not repeat.
  void PlayingSeed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed() const { return seed_; }
  // R on the end screen: shows the replay of the game just played, between two frames of the
  // game; returns false when the program is to end there (the window closed in the viewer, the
  // script's quit). Unset: R does nothing.
  std::function<bool(Game&)> OnReplay;
  // Called when a new game from the end screen has begun, between two frames.
  std::function<void(Game&)> OnNewGame;
  // The script's frames count the program's, the frames of the viewer opened from the end screen
  // among them: the game's frame F is the script's frame F + the viewer's frames so far.
  void SkipScriptFrames(int64_t frames) { scriptShift_ += frames; }
  int64_t ScriptShift() const { return scriptShift_; }
  // --frames N counts the program's frames: the loop stops once the script's frame reaches N.
  void StopAtScriptFrame(int64_t frame) { lastScriptFrame_ = frame; }

  // Frames this run of the main loop has started; after a loaded game this differs from the
  // game's own FramesRun.
  int64_t FramesStarted() const { return lastStarted_; }

  // Called after each frame, after the script's actions of that frame.
  std::function<void(Game&, int64_t)> OnFrame;
  // Called when the player flipped a window switch (F8, F11), between frames.
  std::function<void(const WindowSwitches&)> OnSwitchChanges;

  // Lines drawn over the picture for the first ten seconds of a game ("F1: controls"). None by
  // default, so that the pictures of tests and replays are the game's alone.
  void ShowStartHints(std::vector<std::string> lines) { startHints_ = std::move(lines); }
  // Autosaves every minute of game time to `path` (empty: never).
  void AutosaveTo(std::string path) { autosaver_ = std::make_unique<Autosaver>(std::move(path)); }
  // After the last frame: the game's end is autosaved too.
  void AutosaveAtExit(const Game& game) { autosaver_->AtExit(game, lastStarted_); }
  const Autosaver& Autosaves() const { return *autosaver_; }
  // Window switches flipped since the last look, handed to OnSwitchChanges.
  void CheckSwitches(Game& game);
  const FrameStats& Stats() const { return stats_; }
  // Dumps or screenshots that could not be written (each reported on stderr).
  int WriteFailures() const { return writeFailures_; }

 private:
  // The script's lines of `scriptFrame`, done after the game's frame `gameFrame`; false when
  // the script quits there.
  bool RunActions(Game& game, int64_t gameFrame, int64_t scriptFrame);
  // Saves and loads asked for in this frame; the list of controls too unless the game is ending.
  void RunProgramRequests(Game& game, bool ending = false);
  // F1: the list of controls over the picture, until a key is pressed. No frame runs meanwhile,
  // and the picture of the game comes back as it was.
  void OpenControls(Game& game);
  void WaitOnControls(Game& game);

  const Script& script_;
  View* view_ = nullptr;
  uint32_t seed_ = 0;
  size_t next_ = 0;
  bool measure_ = false;
  int64_t lastFinished_ = 0;
  int64_t lastStarted_ = 0;
  std::vector<ProgramRequest> requests_;
  int writeFailures_ = 0;
  FrameStats stats_;
  std::vector<std::string> startHints_;
  std::unique_ptr<Autosaver> autosaver_ = std::make_unique<Autosaver>();
  bool controlsOpen_ = false;
  int64_t scriptShift_ = 0;
  int64_t lastScriptFrame_ = -1;
  bool ended_ = false;  // the program ends after this frame (left from the viewer)
  Surface pictureUnderControls_;  // the game's picture while the list covers it
};
