// One game as the automation runs it: start-up, the main loop's after-frame actions and timing.
#include "automation/session.h"

#include <cmath>
#include <iostream>

#include "automation/png.h"
#include "render/controls_overlay.h"
#include "automation/save_game.h"
#include "automation/state_dump.h"
#include "platform/platform.h"
#include "shell/game.h"

uint32_t StartSession(Game& game, Platform& platform, std::optional<uint32_t> seed, bool autoplay) {
  game.platform = &platform;
  game.Autoplay = autoplay;
  // The seed is settled here rather than inside start-up so the program knows it and can write
  // it at the top of a recording; the formula is start-up's own.
  const uint32_t used = seed ? *seed : static_cast<uint32_t>(std::floor(platform.SecondsSinceMidnight() / 10.0));
  StartUp(game, used);
  return used;
}

bool WriteScreenshot(const Game& game, const std::string& path, std::string& error) {
  return WritePng(path, game.Screen.Pixels, kScreenWidth, kScreenHeight, error);
}

AutomationObserver::AutomationObserver(const Script& script, bool measure) : script_(script), measure_(measure) {}

// Live units, counted between frames so that the count stays out of the frame times.
static int32_t LiveUnits(const Game& game) {
  int32_t live = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (game.Units[static_cast<size_t>(index)].InUse != 0) ++live;
  }
  return live;
}

void AutomationObserver::BeforeFrame(Game& game, int64_t frame) {
  lastStarted_ = frame;
  if (!measure_) return;
  stats_.UnitsCounted(LiveUnits(game));
  stats_.FrameStarted(FrameStats::Clock::now());
}

void AutomationObserver::BeforeRender(Game& game) {
  (void)game;
  if (measure_) stats_.RenderStarted(FrameStats::Clock::now());
}

void AutomationObserver::AfterRender(Game& game) {
  if (measure_) stats_.RenderEnded(FrameStats::Clock::now());
  // Drawn over the finished picture, on the pixels of this frame alone: the next frame's clear
  // takes them away with the rest.
  if (!startHints_.empty() && game.FramesRun <= kStartHintFrames) DrawStartHints(game.Screen, startHints_);
}

bool AutomationObserver::AfterFrame(Game& game, int64_t frame) {
  if (measure_) stats_.UnitsCounted(LiveUnits(game));
  // Saves and loads first: they are input of this frame, so the frame's dumps show their outcome.
  RunProgramRequests(game);
  const bool goOn = RunActions(game, frame);
  // The autosave reads the game between two frames, after the frame's own saves and loads.
  autosaver_->AfterFrame(game);
  CheckSwitches(game);
  if (OnFrame) OnFrame(game, frame);
  if (controlsOpen_) WaitOnControls(game);
  return goOn;
}

void AutomationObserver::CheckSwitches(Game& game) {
  WindowSwitches switches;
  if (game.platform != nullptr && game.platform->TakeSwitchChanges(switches) && OnSwitchChanges) OnSwitchChanges(switches);
}

void AutomationObserver::OpenControls(Game& game) {
  if (controlsOpen_) return;
  controlsOpen_ = true;
  pictureUnderControls_ = game.Screen;
  DrawControlsOverlay(game.Screen);
}

void AutomationObserver::WaitOnControls(Game& game) {
  Platform& platform = *game.platform;
  platform.CaptureInput(true);
  // The program waits here, not the game: no frame runs, so nothing of the game's state moves,
  // its own Pause included, and a recording of the session replays the same without the list.
  while (platform.PumpMessages() && !platform.TakeCapturedPress()) {
    platform.Present(game.Screen.Pixels);
    platform.WaitUntil(platform.Ticks() + kFrameMilliseconds);
  }
  platform.CaptureInput(false);
  game.Screen = pictureUnderControls_;
  controlsOpen_ = false;
  platform.Present(game.Screen.Pixels);
}

void AutomationObserver::FinishInterruptedFrame(Game& game) {
  if (lastStarted_ <= lastFinished_) return;
  // F5 pressed together with Escape still saves the game as the exit left it.
  RunProgramRequests(game, true);
  RunActions(game, lastStarted_);
  CheckSwitches(game);
}

void AutomationObserver::RunProgramRequests(Game& game, bool ending) {
  if (game.platform == nullptr) return;
  requests_.clear();
  game.platform->TakeProgramRequests(requests_);
  for (const ProgramRequest& request : requests_) {
    std::string reason;
    switch (request.Kind) {
      case ProgramRequestKind::QuickSave:
        QuickSave(game, QuickSavePath());
        break;
      case ProgramRequestKind::QuickLoad:
        QuickLoad(game, QuickSavePath());
        break;
      case ProgramRequestKind::Save:
        if (!SaveGame(game, request.File, reason)) {
          std::cerr << "vectorfront: " << Printable(request.File + ": " + reason) << "\n";
          ++writeFailures_;
        }
        break;
      case ProgramRequestKind::Load:
        // A file that cannot be loaded leaves the game going on as it was.
        if (!LoadGame(game, request.File, reason)) {
          std::cerr << "vectorfront: " << Printable(request.File + ": " + reason) << "\n";
          ++writeFailures_;
        }
        break;
      case ProgramRequestKind::ShowControls:
        if (!ending) OpenControls(game);
        break;
    }
  }
}

bool AutomationObserver::RunActions(Game& game, int64_t frame) {
  lastFinished_ = frame;
  bool goOn = true;
  // Lines of frames the loop never finished (it cannot skip any) would be left behind; the
  // search starts at the first line not yet handled.
  while (next_ < script_.Events.size() && script_.Events[next_].Frame <= frame) {
    const ScriptEvent& event = script_.Events[next_++];
    if (event.Frame != frame) continue;
    std::string error;
    bool written = true;
    if (event.Verb == ScriptVerb::Dump) written = WriteDump(game, event.File, error);
    if (event.Verb == ScriptVerb::Screenshot) written = WriteScreenshot(game, event.File, error);
    if (event.Verb == ScriptVerb::Quit) goOn = false;
    if (!written) {
      std::cerr << "vectorfront: " << Printable(error) << "\n";
      ++writeFailures_;
    }
  }
  return goOn;
}
