// The main loop, the fixed order of a frame, the frame clocks and the exit path.
#pragma once
#include <cstdint>

struct Game;
struct FrameObserver;
struct View;

// A triangle-wave brightness value used as a colour channel.
struct Pulse {
  uint8_t PulseValue = 0;
  int16_t PulseFalling = 0;  // -1 falling, 0 rising
  uint8_t PulseStep = 0;
  uint8_t PulseMin = 0;
  uint8_t PulseMax = 0;
};

struct FrameState {
  int16_t Paused = 0;          // -1 paused, 0 running
  int32_t LastFrameTick = 0;   // tick at which the current frame started
  int32_t FrameElapsed = 0;    // milliseconds since LastFrameTick
  int16_t CrewNameOffset = 0;  // 0..200 into the crew surname list
  int16_t FrameCount = 0;      // 0..999
  int16_t SpinSlow = 0;        // degrees, +1 per frame
  int16_t SpinMedium = 0;      // degrees, +5 per frame
  int16_t SpinFast = 0;        // degrees, +12 per frame
  Pulse Pulses[3];
  // Not part of the original globals: set by ExitGame so that the rest of the frame is skipped
  // and the loop returns to its caller, which writes the requested dump and screenshot.
  bool ExitRequested = false;
  int64_t FramesRun = 0;       // frames the game has run; a loaded game goes on from its save's count
  // Player 1 is run by the computer player logic too (spectator, soak and benchmark games).
  bool Autoplay = false;
  // Not game state: the hooks of the running main loop, for timing the renderer.
  FrameObserver* Observer = nullptr;
};

inline constexpr uint32_t kFrameMilliseconds = 25;
inline constexpr uint32_t kStartDelayMilliseconds = 1000;

void SetUpPulses(Game& game);
void StepFrameClocks(Game& game);
// One frame of the rules alone, or of the rules and then the picture drawn into view.
void RunFrame(Game& game);
void RunFrame(Game& game, View& view);
void ExitGame(Game& game);

// Milliseconds from `since` to `now` on a wrapping 32-bit tick counter.
inline uint32_t TickDifference(uint32_t now, uint32_t since) { return now - since; }

// Hooks around each frame so the automation layer can feed scripts and take dumps.
struct FrameObserver {
  virtual ~FrameObserver() = default;
  virtual void BeforeFrame(Game& game, int64_t frame) { (void)game; (void)frame; }
  // Returns false to stop the loop after this frame.
  virtual bool AfterFrame(Game& game, int64_t frame) { (void)game; (void)frame; return true; }
  // Right around RenderFrame, so simulation and drawing can be timed apart.
  virtual void BeforeRender(Game& game) { (void)game; }
  virtual void AfterRender(Game& game) { (void)game; }
};

// Waits the start delay (`startDelayMs`, the start's second unless the caller says otherwise), then runs frames at most every 25 ms until the game exits, the window
// is closed, or the observer stops it. Each frame is drawn into view and presented; a null view
// runs the rules alone and presents nothing. `maxFrames` < 0 means no limit. Frames are numbered from 1
// for this run (the platform and the observer get these numbers); the game's own FramesRun goes
// on from where it stands, which differs after a game was loaded. The loop runs on the whole
// Platform that game.platform is; a game whose machine is only an input source (or none) ends
// at once, with nothing run.
void RunMainLoop(Game& game, View* view, FrameObserver* observer, int64_t maxFrames,
                 uint32_t startDelayMs = kStartDelayMilliseconds);
