// One game as the automation runs it: start-up, the main loop's after-frame actions and timing.
#include "automation/session.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "automation/png.h"
#include "render/controls_overlay.h"
#include "automation/save_game.h"
#include "automation/state_dump.h"
#include "control/seats.h"
#include "platform/platform.h"
#include "render/view.h"
#include "shell/game.h"

uint32_t StartSession(Game& game, Platform& platform, std::optional<uint32_t> seed, bool autoplay) {
  game.platform = &platform;
  game.Autoplay = autoplay;
  // The seed is settled here rather than inside start-up so the program knows it and can write
  // it at the top of a recording.
  const uint32_t used = seed ? *seed : TimeOfDaySeed(platform.SecondsSinceMidnight());
  StartUp(game, used);
  return used;
}

uint32_t NewGameSeed(InputSource& platform, uint32_t lastSeed) {
  const uint32_t seed = static_cast<uint32_t>(std::floor(platform.SecondsSinceMidnight() / 10.0));
  return seed != lastSeed ? seed : lastSeed + 1;
}

void StartNewGame(Game& game, uint32_t seed) {
  auto fresh = std::make_unique<Game>();
  fresh->platform = game.platform;
  fresh->Autoplay = game.Autoplay;
  StartUp(*fresh, seed);
  // The new game meets the same opponents, set after start-up as the program does for the first.
  fresh->Difficulties = game.Difficulties;
  // What the main loop draws before a game's first frame.
  fresh->CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(*fresh)) * 200.0);
  fresh->Observer = game.Observer;
  fresh->LastFrameTick = game.LastFrameTick;
  fresh->FrameElapsed = game.FrameElapsed;
  fresh->SoundOn = game.SoundOn;
  fresh->SearchMethod = game.SearchMethod;
  game = std::move(*fresh);
}

void SetUpRecordedSeats(Game& game, const Script& script) {
  if (script.HumanSeats == 0) return;
  SetUpSeats(game, script.HumanSeats);
  for (const auto& [player, name] : script.PlayerNames) game.Players[player].Name = name;
}

void ApplySeatEvents(Game& game, const Script& script, int64_t frame) {
  if (script.HumanSeats == 0) return;
  const auto first = std::lower_bound(script.Events.begin(), script.Events.end(), frame,
                                      [](const ScriptEvent& event, int64_t wanted) { return event.Frame < wanted; });
  for (auto event = first; event != script.Events.end() && event->Frame == frame; ++event) {
    if (event->Verb == ScriptVerb::Leave) SeatLeaves(game, static_cast<uint8_t>(event->Code));
    if (event->Verb == ScriptVerb::Return) SeatReturns(game, static_cast<uint8_t>(event->Code));
    if (event->Verb == ScriptVerb::Resync) SeatResynchronised(game, static_cast<uint8_t>(event->Code), event->SavedFrame);
  }
}

bool WriteScreenshot(const View& view, const std::string& path, std::string& error) {
  return WritePng(path, view.Screen.Pixels, kScreenWidth, kScreenHeight, error);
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
  ApplySeatEvents(game, script_, frame);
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
  if (view_ != nullptr && !startHints_.empty() && game.FramesRun <= kStartHintFrames) {
    DrawStartHints(view_->Screen, startHints_);
  }
}

bool AutomationObserver::AfterFrame(Game& game, int64_t frame) {
  if (measure_) {
    stats_.FrameEnded(FrameStats::Clock::now());
    stats_.UnitsCounted(LiveUnits(game));
  }
  // Before a visit to the viewer moves the script on.
  const int64_t scriptFrame = frame + scriptShift_;
  // Saves and loads first: they are input of this frame, so the frame's dumps show their outcome.
  RunProgramRequests(game);
  const bool goOn = RunActions(game, frame, scriptFrame);
  // The autosave reads the game between two frames, after the frame's own saves and loads.
  autosaver_->AfterFrame(game);
  CheckSwitches(game);
  if (OnFrame) OnFrame(game, frame);
  if (controlsOpen_) WaitOnControls(game);
  if (lastScriptFrame_ >= 0 && frame + scriptShift_ >= lastScriptFrame_) return false;
  return goOn && !ended_;
}

void AutomationObserver::CheckSwitches(Game& game) {
  WindowSwitches switches;
  Platform* const platform = dynamic_cast<Platform*>(game.platform);
  if (platform != nullptr && platform->TakeSwitchChanges(switches) && OnSwitchChanges) OnSwitchChanges(switches);
}

void AutomationObserver::OpenControls(Game& game) {
  (void)game;
  // The list covers the picture: a game run without one has nothing to show it on.
  if (controlsOpen_ || view_ == nullptr) return;
  controlsOpen_ = true;
  pictureUnderControls_ = view_->Screen;
  DrawControlsOverlay(view_->Screen);
}

void AutomationObserver::WaitOnControls(Game& game) {
  Platform* const running = dynamic_cast<Platform*>(game.platform);
  if (running == nullptr || view_ == nullptr) {
    controlsOpen_ = false;
    return;
  }
  Platform& platform = *running;
  platform.CaptureInput(true);
  // The program waits here, not the game: no frame runs, so nothing of the game's state moves,
  // its own Pause included, and a recording of the session replays the same without the list.
  while (platform.PumpMessages() && !platform.TakeCapturedPress()) {
    platform.Present(view_->Screen.Pixels);
    platform.WaitUntil(platform.Ticks() + kFrameMilliseconds);
  }
  platform.CaptureInput(false);
  view_->Screen = pictureUnderControls_;
  controlsOpen_ = false;
  platform.Present(view_->Screen.Pixels);
}

void AutomationObserver::FinishInterruptedFrame(Game& game) {
  if (lastStarted_ <= lastFinished_) return;
  // F5 pressed together with Escape still saves the game as the exit left it.
  const int64_t scriptFrame = lastStarted_ + scriptShift_;
  RunProgramRequests(game, true);
  RunActions(game, lastStarted_, scriptFrame);
  CheckSwitches(game);
}

void AutomationObserver::RunProgramRequests(Game& game, bool ending) {
  // Requests come from the whole platform the session started the game on.
  Platform* const platform = dynamic_cast<Platform*>(game.platform);
  if (platform == nullptr) return;
  requests_.clear();
  platform->TakeProgramRequests(requests_);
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
      case ProgramRequestKind::NewGame:
        seed_ = NewGameSeed(*platform, seed_);
        StartNewGame(game, seed_);
        if (OnNewGame) OnNewGame(game);
        break;
      case ProgramRequestKind::ShowReplay:
        // Not while the program is ending (Escape in the same frame): it would only delay the end.
        if (!ending && !ended_ && OnReplay && !OnReplay(game)) ended_ = true;
        break;
      case ProgramRequestKind::ShowControls:
        if (!ending) OpenControls(game);
        break;
    }
  }
}

bool AutomationObserver::RunActions(Game& game, int64_t gameFrame, int64_t frame) {
  lastFinished_ = gameFrame;
  bool goOn = true;
  // Lines of frames the loop never finished (it cannot skip any) would be left behind; the
  // search starts at the first line not yet handled.
  while (next_ < script_.Events.size() && script_.Events[next_].Frame <= frame) {
    const ScriptEvent& event = script_.Events[next_++];
    if (event.Frame != frame) continue;
    std::string error;
    bool written = true;
    if (event.Verb == ScriptVerb::Dump) written = WriteDump(game, event.File, error);
    if (event.Verb == ScriptVerb::Screenshot) {
      written = view_ != nullptr && WriteScreenshot(*view_, event.File, error);
      if (view_ == nullptr) error = event.File + ": no picture to write";
    }
    if (event.Verb == ScriptVerb::Quit) goOn = false;
    if (!written) {
      std::cerr << "vectorfront: " << Printable(error) << "\n";
      ++writeFailures_;
    }
  }
  return goOn;
}
