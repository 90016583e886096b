// The autosave: the running game written beside the quick save every minute of game time and at
// its end, so that neither a slip of Escape nor a crash loses more than the last minute.
// It reads the game and never changes it: a game that is autosaved is the same game.
#pragma once
#include <cstdint>
#include <string>

struct Game;

// 60 seconds of game time: 2400 frames of 25 ms. Paused frames count, as in the game's own clock.
inline constexpr int64_t kAutosaveFrames = 2400;

// The autosave beside the quick save: $XDG_DATA_HOME/vectorfront/autosave, else
// $HOME/.local/share/vectorfront/autosave. Empty when neither variable is set.
std::string AutosavePath();

class Autosaver {
 public:
  // `path` empty: nothing is ever written.
  explicit Autosaver(std::string path) : path_(std::move(path)) {}

  // After each frame the loop ran: saves once kAutosaveFrames frames have run since the last
  // save or the start of this run.
  void AfterFrame(const Game& game);
  // At the end of the game, however it ended; nothing when no frame ran in this run (a window
  // closed at once keeps the autosave of the game before).
  void AtExit(const Game& game, int64_t framesRun);

  // What the saves cost, for --stats: each is a whole save, from the bytes to the rename.
  int64_t Saves() const { return saves_; }
  double MeanMilliseconds() const { return saves_ > 0 ? totalMilliseconds_ / static_cast<double>(saves_) : 0.0; }
  double MaxMilliseconds() const { return maxMilliseconds_; }
  // Saves that failed (each reported on stderr).
  int64_t Failures() const { return failures_; }

 private:
  void Save(const Game& game);

  std::string path_;
  int64_t framesSinceSave_ = 0;
  int64_t saves_ = 0;
  int64_t failures_ = 0;
  double totalMilliseconds_ = 0;
  double maxMilliseconds_ = 0;
};
