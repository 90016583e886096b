// The autosave: the running game written beside the quick save every minute of game time and at
// its end, so that neither a slip of Escape nor a crash loses more than the last minute.
// It reads the game and never changes it: a game that is autosaved is the same game.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

struct Game;

// 60 seconds of game time: 2400 frames of 25 ms. Paused frames count, as in the game's own clock.
inline constexpr int64_t kAutosaveFrames = 2400;

// The autosave beside the quick save: $XDG_DATA_HOME/vectorfront/autosave, else
// $HOME/.local/share/vectorfront/autosave. Empty when neither variable is set.
std::string AutosavePath();

class Autosaver {
 public:
  // `path` empty: nothing is ever written.
  explicit Autosaver(std::string path = {}) : path_(std::move(path)) {}
  Autosaver(Autosaver&&) = delete;
  ~Autosaver();

  // After each frame the loop ran: once kAutosaveFrames frames have run since the last save or
  // the start of this run, the game is copied between the two frames and the copy is written by
  // the quick save's own writer on a thread of its own, so the frame pays for the copy alone.
  void AfterFrame(const Game& game);
  // At the end of the game, however it ended, written before it returns; nothing when no frame
  // ran in this run (a window closed at once keeps the autosave of the game before).
  void AtExit(const Game& game, int64_t framesRun);

  // What the saves cost, for --stats: the part between two frames (the copy; the save at the end
  // delays no frame) and the whole write, from the bytes to the rename.
  int64_t Saves() const { return saves_; }
  double MeanFrameMilliseconds() const { return copies_ > 0 ? frameMilliseconds_ / static_cast<double>(copies_) : 0.0; }
  double MaxFrameMilliseconds() const { return maxFrameMilliseconds_; }
  double MeanWriteMilliseconds() const { return saves_ > 0 ? writeMilliseconds_ / static_cast<double>(saves_) : 0.0; }
  // Saves that failed (each reported on stderr).
  int64_t Failures() const { return failures_; }

 private:
  // Waits for the write on its way, and reports how it went.
  void Finish();

  std::string path_;
  int64_t framesSinceSave_ = 0;
  std::unique_ptr<Game> copy_;  // the game being written
  std::thread writer_;
  bool written_ = false;       // set by the writer
  double writerMilliseconds_ = 0;
  std::string writerReason_;
  int64_t saves_ = 0;
  int64_t copies_ = 0;  // saves of the minute, made from a copy
  int64_t failures_ = 0;
  double frameMilliseconds_ = 0;
  double maxFrameMilliseconds_ = 0;
  double writeMilliseconds_ = 0;
};
