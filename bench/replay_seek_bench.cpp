// Seeking in a 30-minute recording (72,000 frames): an --autoplay game and a stress start of
// 3000 units a side. The recording is read once (the viewer's read-ahead), then jumps go to other
// frames, back or forth, as the viewer's timeline and arrow keys do:
//   BM_Seek*Game     jumps to random frames (the mean of a jump as a viewer makes them);
//   BM_Seek*GapEnds  jumps back to the last frame before every keyframe, the farthest run from a
//                    keyframe there is, so its slowest is the slowest jump of the game.
// Counters: the slowest jump by the clock and by the thread's CPU time (the machine may be shared:
// CPU time leaves out the time others took), the keyframes' memory and number, the time it took
// to read the recording ahead (keyframes included), and (of the sweeps) what the restore of a
// keyframe costs. A jump slower than
// 200 ms of CPU time or keyframes over 256 MB are reported as missed targets (exit status 1).
// VF_SEEK_FRAMES sets a shorter game for a quick look, VF_SEEK_STRESS_UNITS another stress start.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "automation/keyframes.h"
#include "automation/save_game.h"
#include "automation/script.h"
#include "bench/bench_checks.h"
#include "shell/game.h"

namespace {

constexpr double kSeekTargetMs = 200;
constexpr size_t kKeyframeTargetBytes = 256'000'000;  // 256 MB, read strictly

int64_t GameFrames() {
  const char* text = std::getenv("VF_SEEK_FRAMES");
  return text != nullptr ? std::max<int64_t>(100, std::atoll(text)) : 72'000;
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Recorded {
  Script Recording;
  std::unique_ptr<SeekableReplay> Replay;
  double ReadCpuMs = 0;  // reading the whole recording ahead, keyframes included
};

Recorded& Recording(const std::string& start) {
  static std::map<std::string, std::unique_ptr<Recorded>> made;
  auto& slot = made[start];
  if (!slot) {
    slot = std::make_unique<Recorded>();
    std::string error;
    const std::string text = start + "\nseed 7\n0 clock 0\n" + std::to_string(GameFrames()) + " quit\n";
    if (!ParseScript(text, "bench", slot->Recording, error)) std::abort();
    const double begun = ThreadCpuMs();
    slot->Replay = std::make_unique<SeekableReplay>(slot->Recording, std::string_view{});
    while (slot->Replay->Scout(1000)) {
    }
    slot->ReadCpuMs = ThreadCpuMs() - begun;
  }
  return *slot;
}

// The frames just before a keyframe, and the last frame, latest first: every one is reached by
// restoring the keyframe before it and running the whole way from there.
std::vector<int64_t> GapEnds(const SeekableReplay& replay) {
  std::vector<int64_t> ends;
  for (int64_t frame = replay.Length(); frame >= 1; --frame) {
    if (frame == replay.Length() || replay.Keyframes().NearestAtOrBefore(frame + 1) == frame + 1) ends.push_back(frame);
  }
  return ends;
}

struct SeekTimes {
  int64_t Count = 0;
  double TotalMs = 0, TotalCpuMs = 0, SlowestMs = 0, SlowestCpuMs = 0;
  int64_t SlowestCpuTarget = -1;

  void Seek(SeekableReplay& replay, int64_t target) {
    const auto begun = std::chrono::steady_clock::now();
    const double begunCpu = ThreadCpuMs();
    replay.SeekTo(target);
    const double cpu = ThreadCpuMs() - begunCpu;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    benchmark::DoNotOptimize(replay.Frame());
    ++Count;
    TotalMs += wall;
    TotalCpuMs += cpu;
    SlowestMs = std::max(SlowestMs, wall);
    if (cpu > SlowestCpuMs) {
      SlowestCpuMs = cpu;
      SlowestCpuTarget = target;
    }
  }

  void Report(benchmark::State& state, const std::string& name, const SeekableReplay& replay) const {
    const KeyframeStore& keyframes = replay.Keyframes();
    state.counters["seeks"] = static_cast<double>(Count);
    state.counters["mean_ms"] = Count > 0 ? TotalMs / static_cast<double>(Count) : 0;
    state.counters["mean_cpu_ms"] = Count > 0 ? TotalCpuMs / static_cast<double>(Count) : 0;
    state.counters["slowest_ms"] = SlowestMs;
    state.counters["slowest_cpu_ms"] = SlowestCpuMs;
    state.counters["slowest_at"] = static_cast<double>(SlowestCpuTarget);
    state.counters["keyframe_MB"] = static_cast<double>(keyframes.StoredBytes()) / 1e6;
    state.counters["keyframes"] = static_cast<double>(keyframes.Count());
    state.counters["budget_ms"] = keyframes.Budget();
    if (SlowestCpuMs > kSeekTargetMs) {
      MissTarget(name, "a jump to frame " + std::to_string(SlowestCpuTarget) + " took " +
                                   std::to_string(SlowestCpuMs) + " ms of CPU time");
    }
    if (keyframes.StoredBytes() > kKeyframeTargetBytes) {
      MissTarget(name, "the keyframes take " + std::to_string(keyframes.StoredBytes()) + " bytes");
    }
  }
};

void RandomSeeks(benchmark::State& state, const std::string& start) {
  Recorded& recorded = Recording(start);
  SeekableReplay& replay = *recorded.Replay;
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int64_t> anywhere(0, replay.Length());
  SeekTimes times;
  for (auto _ : state) times.Seek(replay, anywhere(random));
  times.Report(state, "random jumps, " + start, replay);
  state.counters["read_ahead_cpu_s"] = recorded.ReadCpuMs / 1e3;
}

// What a jump's restore costs (the rest is running frames forward): the keyframe's bytes out of
// the store, and the load of them into a game, at up to 100 keyframes spread over the game.
void RestoreCounters(benchmark::State& state, const SeekableReplay& replay) {
  const std::vector<KeyframeStore::Entry> entries = replay.Keyframes().Entries();
  const size_t step = std::max<size_t>(1, entries.size() / 100);
  auto game = std::make_unique<Game>();
  double bytesMs = 0, loadMs = 0, slowestMs = 0;
  int count = 0;
  for (size_t index = 0; index < entries.size(); index += step) {
    const double begun = ThreadCpuMs();
    const std::string bytes = replay.Keyframes().Bytes(entries[index].Frame);
    const double unpacked = ThreadCpuMs();
    std::string reason;
    if (!LoadGameBytes(*game, bytes, reason)) std::abort();
    const double loaded = ThreadCpuMs();
    bytesMs += unpacked - begun;
    loadMs += loaded - unpacked;
    slowestMs = std::max(slowestMs, loaded - begun);
    ++count;
  }
  state.counters["restore_unpack_cpu_ms"] = bytesMs / count;
  state.counters["restore_load_cpu_ms"] = loadMs / count;
  state.counters["restore_slowest_cpu_ms"] = slowestMs;
}

void GapEndSeeks(benchmark::State& state, const std::string& start) {
  SeekableReplay& replay = *Recording(start).Replay;
  const std::vector<int64_t> ends = GapEnds(replay);
  SeekTimes times;
  for (auto _ : state) {
    replay.SeekTo(replay.Length());  // every jump of the sweep goes back
    for (const int64_t target : ends) times.Seek(replay, target);
  }
  times.Report(state, "jumps to the ends of the gaps, " + start, replay);
  RestoreCounters(state, replay);
}

// VF_SEEK_STRESS_UNITS sets another number of units a side for the stress start (a bigger one
// shows the store at its bound).
std::string StressStart() {
  const char* text = std::getenv("VF_SEEK_STRESS_UNITS");
  return "scenario stress:" + std::to_string(text != nullptr ? std::max(1, std::atoi(text)) : 3000);
}

const std::string kAutoplay = "autoplay";
const std::string kStress = StressStart();

void BM_SeekAutoplayGame(benchmark::State& state) { RandomSeeks(state, kAutoplay); }
BENCHMARK(BM_SeekAutoplayGame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SeekAutoplayGapEnds(benchmark::State& state) { GapEndSeeks(state, kAutoplay); }
BENCHMARK(BM_SeekAutoplayGapEnds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeekStressGame(benchmark::State& state) { RandomSeeks(state, kStress); }
BENCHMARK(BM_SeekStressGame)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SeekStressGapEnds(benchmark::State& state) { GapEndSeeks(state, kStress); }
BENCHMARK(BM_SeekStressGapEnds)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
