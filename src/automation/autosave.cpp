// The autosave, written through the save file's own atomic writer.
#include "automation/autosave.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "automation/save_game.h"

std::string AutosavePath() {
  const std::string quickSave = QuickSavePath();
  if (quickSave.empty()) return {};
  return (std::filesystem::path(quickSave).parent_path() / "autosave").string();
}

void Autosaver::AfterFrame(const Game& game) {
  if (path_.empty()) return;
  if (++framesSinceSave_ < kAutosaveFrames) return;
  Save(game);
}

void Autosaver::AtExit(const Game& game, int64_t framesRun) {
  if (path_.empty() || framesRun <= 0) return;
  Save(game);
}

void Autosaver::Save(const Game& game) {
  framesSinceSave_ = 0;
  const auto start = std::chrono::steady_clock::now();
  std::string reason;
  const bool saved = SaveGame(game, path_, reason);
  const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!saved) {
    // The game goes on: an autosave that cannot be written is a loss to report, not a reason to stop.
    std::cerr << "vectorfront: autosave " << path_ << ": " << reason << "\n";
    ++failures_;
    return;
  }
  ++saves_;
  totalMilliseconds_ += milliseconds;
  if (milliseconds > maxMilliseconds_) maxMilliseconds_ = milliseconds;
}
