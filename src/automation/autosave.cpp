// The autosave, written through the save file's own atomic writer.
#include "automation/autosave.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "automation/save_game.h"
#include "shell/game.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

std::string AutosavePath() {
  const std::string quickSave = QuickSavePath();
  if (quickSave.empty()) return {};
  return (std::filesystem::path(quickSave).parent_path() / "autosave").string();
}

Autosaver::~Autosaver() { Finish(); }

void Autosaver::AfterFrame(const Game& game) {
  if (path_.empty()) return;
  if (++framesSinceSave_ < kAutosaveFrames) return;
  framesSinceSave_ = 0;
  Finish();
  const Clock::time_point start = Clock::now();
  copy_ = std::make_unique<Game>(game);
  copy_->platform = nullptr;  // the copy is for reading; nothing of the program belongs to it
  const double inFrame = MillisecondsSince(start);
  ++copies_;
  frameMilliseconds_ += inFrame;
  maxFrameMilliseconds_ = std::max(maxFrameMilliseconds_, inFrame);
  writer_ = std::thread([this] {
    const Clock::time_point begun = Clock::now();
    written_ = SaveGame(*copy_, path_, writerReason_);
    writerMilliseconds_ = MillisecondsSince(begun);
  });
}

void Autosaver::AtExit(const Game& game, int64_t framesRun) {
  if (path_.empty() || framesRun <= 0) return;
  Finish();
  const Clock::time_point start = Clock::now();
  std::string reason;
  const bool saved = SaveGame(game, path_, reason);
  const double milliseconds = MillisecondsSince(start);
  if (!saved) {
    std::cerr << "vectorfront: autosave " << path_ << ": " << reason << "\n";
    ++failures_;
    return;
  }
  // The end costs no frame: only the whole write is counted.
  ++saves_;
  writeMilliseconds_ += milliseconds;
}

void Autosaver::Finish() {
  if (!writer_.joinable()) return;
  writer_.join();
  copy_.reset();
  if (!written_) {
    // The game goes on: an autosave that cannot be written is a loss to report, not a reason to stop.
    std::cerr << "vectorfront: autosave " << path_ << ": " << writerReason_ << "\n";
    ++failures_;
    return;
  }
  ++saves_;
  writeMilliseconds_ += writerMilliseconds_;
}
