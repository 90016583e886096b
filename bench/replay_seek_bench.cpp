// Seeking in a 30-minute recording (72,000 frames): an --autoplay game and a stress start of
// 3000 units a side. The recording is read once (the viewer's read-ahead), then every iteration
// jumps to another frame, back or forth, as the viewer's timeline and arrow keys do. Counters: the
// keyframes' memory, their number and spacing, and the slowest seek seen.
// VF_SEEK_FRAMES sets a shorter game for a quick look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "automation/keyframes.h"
#include "automation/script.h"

namespace {

int64_t GameFrames() {
  const char* text = std::getenv("VF_SEEK_FRAMES");
  return text != nullptr ? std::max<int64_t>(100, std::atoll(text)) : 72'000;
}

struct Recorded {
  Script Recording;
  std::unique_ptr<SeekableReplay> Replay;
};

Recorded& Recording(const std::string& start) {
  static std::map<std::string, std::unique_ptr<Recorded>> made;
  auto& slot = made[start];
  if (!slot) {
    slot = std::make_unique<Recorded>();
    std::string error;
    const std::string text = start + "\nseed 7\n0 clock 0\n" + std::to_string(GameFrames()) + " quit\n";
    if (!ParseScript(text, "bench", slot->Recording, error)) std::abort();
    slot->Replay = std::make_unique<SeekableReplay>(slot->Recording, std::string_view{});
    while (slot->Replay->Scout(1000)) {
    }
  }
  return *slot;
}

void Seeks(benchmark::State& state, const std::string& start) {
  Recorded& recorded = Recording(start);
  SeekableReplay& replay = *recorded.Replay;
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int64_t> anywhere(0, replay.Length());
  double slowest = 0;
  for (auto _ : state) {
    const int64_t target = anywhere(random);
    const auto begun = std::chrono::steady_clock::now();
    replay.SeekTo(target);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
    benchmark::DoNotOptimize(replay.Frame());
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["keyframe_MiB"] = static_cast<double>(replay.Keyframes().StoredBytes()) / (1 << 20);
  state.counters["keyframes"] = static_cast<double>(replay.Keyframes().Count());
  state.counters["spacing_frames"] = static_cast<double>(replay.Keyframes().IntervalFrames());
}

void BM_SeekAutoplayGame(benchmark::State& state) { Seeks(state, "autoplay"); }
BENCHMARK(BM_SeekAutoplayGame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SeekStressGame(benchmark::State& state) { Seeks(state, "scenario stress:3000"); }
BENCHMARK(BM_SeekStressGame)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
