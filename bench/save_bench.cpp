// Saving and loading a big game: the stress start of 3000 units a player after 100 frames of a
// seeded game. A save or a load happens between two frames, so each has a frame's 25 ms at most.
// The file's size is shown as a counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/save_game.h"
#include "automation/session.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {

constexpr uint32_t kSeed = 12345;

const Game& StressGame() {
  static const std::unique_ptr<Game> game = [] {
    static HeadlessPlatform platform(0.0);
    auto made = std::make_unique<Game>();
    StartSession(*made, platform, kSeed, true);
    CreateStressScenario(*made, 3000);
    RunMainLoop(*made, nullptr, nullptr, 100);
    return made;
  }();
  return *game;
}

void BM_SaveBytes(benchmark::State& state) {
  const Game& game = StressGame();
  size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = SaveGameBytes(game);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveBytes)->Unit(benchmark::kMillisecond);

// The whole save to a file: the bytes, the temporary file, its flush to the disk and the rename.
void BM_SaveFile(benchmark::State& state) {
  const Game& game = StressGame();
  const std::string path = (std::filesystem::temp_directory_path() / "vf_save_bench" / "quicksave").string();
  for (auto _ : state) {
    std::string reason;
    if (!SaveGame(game, path, reason)) state.SkipWithError(reason.c_str());
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

void BM_LoadBytes(benchmark::State& state) {
  const std::string bytes = SaveGameBytes(StressGame());
  auto game = std::make_unique<Game>();
  for (auto _ : state) {
    std::string reason;
    if (!LoadGameBytes(*game, bytes, reason)) state.SkipWithError(reason.c_str());
  }
}
BENCHMARK(BM_LoadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
