// The main loop, the fixed order of a frame, the frame clocks and the exit path.
#include "shell/frame.h"

#include <algorithm>
#include <vector>

#include "audio/sound.h"
#include "control/computer_players.h"
#include "control/data_feed.h"
#include "control/game_statistics.h"
#include "control/input.h"
#include "control/buttons.h"
#include "control/mouse.h"
#include "control/orders.h"
#include "control/seats.h"
#include "platform/platform.h"
#include "sim/effects.h"
#include "render/frame_renderer.h"
#include "render/view.h"
#include "shell/game.h"
#include "sim/projectiles.h"
#include "sim/unit_update.h"
#include "world/messages.h"
#include "world/tables.h"

void SetUpPulses(Game& game) {
  game.Pulses[0] = {125, 0, 15, 125, 240};
  game.Pulses[1] = {100, 0, 8, 100, 245};
  game.Pulses[2] = {160, 0, 3, 160, 240};
}

static void StepPulse(Pulse& pulse) {
  // The turning test looks at the new value, so a pulse overshoots its turning point by less
  // than one step: pulse 0 runs 110..245, pulse 1 92..252, pulse 2 157..241.
  if (pulse.PulseFalling != 0) {
    pulse.PulseValue = static_cast<uint8_t>(pulse.PulseValue - pulse.PulseStep);
    if (pulse.PulseValue < pulse.PulseMin) pulse.PulseFalling = 0;
  } else {
    pulse.PulseValue = static_cast<uint8_t>(pulse.PulseValue + pulse.PulseStep);
    if (pulse.PulseValue > pulse.PulseMax) pulse.PulseFalling = -1;
  }
}

static void StepSpin(int16_t& angle, int16_t step) {
  angle = static_cast<int16_t>(angle + step);
  if (angle >= 360) angle = static_cast<int16_t>(angle - 360);
}

void StepFrameClocks(Game& game) {
  game.FrameCount = game.FrameCount == 999 ? 0 : static_cast<int16_t>(game.FrameCount + 1);
  StepSpin(game.SpinSlow, 1);
  StepSpin(game.SpinMedium, 5);
  StepSpin(game.SpinFast, 12);
  for (Pulse& pulse : game.Pulses) StepPulse(pulse);
}

// RenderFrame between the observer's timing hooks, for the view's own seat; nothing without a
// view.
static void ObservedRenderFrame(Game& game, View* view) {
  if (view == nullptr) return;
  if (game.Observer != nullptr) game.Observer->BeforeRender(game);
  WithSeat(game, view->Seat != 0 ? view->Seat : LocalSeatOf(game), [view](Game& seatGame) { RenderFrame(seatGame, *view); });
  if (game.Observer != nullptr) game.Observer->AfterRender(game);
}

// The input step once for every human seat, in player order, each with its own input snapshot
// and command state. With several humans an exit asked for by one seat's input is that seat
// leaving, noted for the program that plays it; the game of the others goes on.
static void HumanInputSteps(Game& game) {
  game.LeavingSeats = 0;
  if (game.HumanSeats == 0) {
    InputStep(game);
    return;
  }
  ForEachHumanSeat(game, [](Game& seatGame) {
    if (seatGame.platform != nullptr) seatGame.platform->SelectInputSeat(seatGame.HumanPlayer);
    const int16_t paused = seatGame.Paused;
    InputStep(seatGame);
    // The pause is everyone's: all are told who paused or resumed.
    if (seatGame.Paused != paused) NoteSeatPause(seatGame, seatGame.HumanPlayer, seatGame.Paused != 0);
    if (seatGame.ExitRequested) {
      seatGame.ExitRequested = false;
      seatGame.LeavingSeats = static_cast<uint8_t>(seatGame.LeavingSeats | 1u << seatGame.HumanPlayer);
    }
  });
  if (game.platform != nullptr) game.platform->SelectInputSeat(game.HumanPlayer);
}

// What the picture shows decides what a click hits and what the panel does to the generator:
// these steps run for every seat at the picture's place in the frame, drawn or not.
static void HoverSteps(Game& game) {
  UnitHoverStep(game);
  DataFeedReseedStep(game);
  ButtonHoverStep(game);
}

static void RunFrameSteps(Game& game, View* view) {
  ClearSoundEvents(game);
  BeginGridFrame(game);
  BeginTargetersFrame(game);
  MaintainTables(game);
  StepFrameClocks(game);
  if (game.Paused == 0) {
    ComputerPlayersStep(game);
    UpdateEntities(game);
    UpdateUnits(game);
    StepEffects(game);
  }
  StepMessages(game);
  HumanInputSteps(game);
  if (game.ExitRequested) {
    EndGridFrame(game);
    EndTargetersFrame(game);
    return;  // the rest of the frame does not run after the exit
  }
  // Paused is read again here: the input step may just have toggled it.
  if (game.Paused == 0) OrderCheckStep(game);
  EndGridFrame(game);
  EndTargetersFrame(game);
  // Beside the rules: reads what this frame left and writes only the game's record, as this
  // program's player sees the game (in a network game each peer has its own result).
  WithSeat(game, LocalSeatOf(game), StatisticsStep);
  ForEachHumanSeat(game, HoverSteps);
  ObservedRenderFrame(game, view);
  TakePictureStrokes(game);
}

void RunFrame(Game& game) { RunFrameSteps(game, nullptr); }
void RunFrame(Game& game, View& view) { RunFrameSteps(game, &view); }

void ExitGame(Game& game) {
  ReleaseKeyboard(game);
  game.ExitRequested = true;
}

void RunMainLoop(Game& game, View* view, FrameObserver* observer, int64_t maxFrames, uint32_t startDelayMs) {
  // The game knows its machine as an input source; the loop needs the whole platform it is.
  Platform* const running = dynamic_cast<Platform*>(game.platform);
  if (running == nullptr) {
    ExitGame(game);  // no window, clock or frame pacing to run on
    return;
  }
  Platform& platform = *running;
  // The observer is the caller's and only valid while the loop runs.
  struct ObserverScope {
    Game& game;
    ~ObserverScope() { game.Observer = nullptr; }
  } observerScope{game};
  game.Observer = observer;
  // The one-second start timer: the window is shown, nothing moves yet.
  const uint32_t start = platform.Ticks();
  while (TickDifference(platform.Ticks(), start) < startDelayMs) {
    if (!platform.PumpMessages()) {
      ExitGame(game);
      return;
    }
    if (view != nullptr) platform.Present(view->Screen.Pixels);
    const uint32_t now = platform.Ticks();
    const uint32_t remaining = startDelayMs - TickDifference(now, start);
    platform.WaitUntil(now + std::min<uint32_t>(remaining, 16));  // keep the window responsive
  }

  game.SoundOn = platform.PlaysSound();
  game.LastFrameTick = static_cast<int32_t>(platform.Ticks());
  // A loaded game that has run frames drew its offset when it began.
  if (game.FramesRun == 0) game.CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(game)) * 200.0);
  int64_t framesThisRun = 0;
  std::vector<SoundCue> cues;  // this frame's sounds for the speakers, kept to reuse its buffer
  while (maxFrames < 0 || framesThisRun < maxFrames) {
    if (!platform.PumpMessages()) {  // the window's close button ends the game like Escape
      ExitGame(game);
      return;
    }
    const uint32_t since = static_cast<uint32_t>(game.LastFrameTick);
    game.FrameElapsed = static_cast<int32_t>(TickDifference(platform.Ticks(), since));
    if (game.FrameElapsed < static_cast<int32_t>(kFrameMilliseconds)) {
      // Sleep to the frame start instead of spinning, so the game does not hold a core.
      platform.WaitUntil(since + kFrameMilliseconds);
      continue;
    }
    // Taken before the frame runs: a long frame is followed at once by the next one, with no
    // catch-up of the frames it missed.
    game.LastFrameTick = static_cast<int32_t>(platform.Ticks());
    game.FrameElapsed = 0;
    const int64_t frame = framesThisRun + 1;
    platform.BeginFrame(frame);
    if (observer != nullptr) observer->BeforeFrame(game, frame);
    framesThisRun = frame;
    game.FramesRun = game.FramesRun + 1;
    RunFrameSteps(game, view);
    if (game.ExitRequested) return;
    if (view != nullptr) platform.Present(view->Screen.Pixels);
    if (game.SoundOn) {
      PlaceSounds(game, cues);
      platform.PlaySounds(cues, game.Paused != 0);
    }
    if (observer != nullptr && !observer->AfterFrame(game, frame)) return;
  }
}
