// The simulation's cost: whole frames of the initial scenario and of stress starts, timed from the
// frame's start to the start of its drawing (as `--stats` times them), the target searches over a
// crowded battlefield, and the blast damage.
//
// A frame runs whole, drawing included, because the drawing step comes last in the frame and the
// next frame's simulation starts from what it left; only the simulation part is counted (manual
// time), the way `--headless --stats` reports its "simulation" line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "automation/session.h"
#include "control/targeting.h"
#include "platform/headless_platform.h"
#include "render/view.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/scenario.h"
#include "sim/projectiles.h"

namespace {

constexpr uint32_t kSeed = 7;
// Frames run before measuring a stress start: the crowds have met and the fighting has begun.
constexpr int kSettleFrames = 100;
// Every measured run covers the same frames, so that runs before and after a change compare.
constexpr int kMeasuredFrames = 200;

// A headless game as `--headless --autoplay [--scenario stress:N]` starts it.
struct Session {
  HeadlessPlatform platform{0.0};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  View view;

  explicit Session(int32_t stressUnits) {
    StartSession(*game, platform, kSeed, true);
    if (stressUnits > 0) CreateStressScenario(*game, stressUnits);
    // What the main loop does before its first frame.
    game->CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(*game)) * 200.0);
  }

  void Settle(int frames) {
    for (int frame = 0; frame < frames; ++frame) RunOneFrame(nullptr);
  }

  void RunOneFrame(FrameObserver* observer) {
    game->Observer = observer;
    game->FramesRun += 1;
    platform.BeginFrame(game->FramesRun);
    RunFrame(*game, view);
    platform.Present(view.Screen.Pixels);
    game->Observer = nullptr;
  }
};

// Takes the time from the frame's start to the start of its drawing.
class SimulationClock : public FrameObserver {
 public:
  using Clock = std::chrono::steady_clock;
  void Start() { start_ = Clock::now(); }
  void BeforeRender(Game& game) override {
    (void)game;
    seconds_ = std::chrono::duration<double>(Clock::now() - start_).count();
  }
  double Seconds() const { return seconds_; }

 private:
  Clock::time_point start_;
  double seconds_ = 0;
};

void SimulationFrames(benchmark::State& state, int32_t stressUnits) {
  Session session(stressUnits);
  if (stressUnits > 0) session.Settle(kSettleFrames);
  SimulationClock clock;
  for (auto _ : state) {
    clock.Start();
    session.RunOneFrame(&clock);
    state.SetIterationTime(clock.Seconds());
  }
  int64_t live = 0;
  for (int index = 1; index <= session.game->UnitUpperBound; ++index) live += session.game->Units[index].InUse != 0;
  state.counters["units"] = static_cast<double>(live);
}

void BM_SimFrameInitial(benchmark::State& state) { SimulationFrames(state, 0); }
void BM_SimFrameStress(benchmark::State& state) { SimulationFrames(state, static_cast<int32_t>(state.range(0))); }

BENCHMARK(BM_SimFrameInitial)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimFrameStress)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// A settled stress:N battlefield, made once per size and shared by the search benchmarks.
Game& Battlefield(int32_t stressUnits) {
  static std::vector<std::pair<int32_t, std::unique_ptr<Session>>> made;
  for (auto& [units, session] : made) {
    if (units == stressUnits) return *session->game;
  }
  auto session = std::make_unique<Session>(stressUnits);
  session->Settle(kSettleFrames);
  made.emplace_back(stressUnits, std::move(session));
  return *made.back().second->game;
}

std::vector<int16_t> LiveUnits(const Game& game) {
  std::vector<int16_t> units;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (game.Units[index].InUse != 0) units.push_back(static_cast<int16_t>(index));
  }
  return units;
}

// Every searcher in turn, its order fields put back so that each search starts alike.
template <typename Search>
void EverySearcher(benchmark::State& state, Search search) {
  Game& game = Battlefield(static_cast<int32_t>(state.range(0)));
  const std::vector<int16_t> searchers = LiveUnits(game);
  size_t next = 0;
  for (auto _ : state) {
    const int16_t unit = searchers[next];
    next = (next + 1) % searchers.size();
    Unit& record = game.Units[unit];
    const uint8_t phase = record.OrderPhase;
    const int16_t target = record.OrderTarget;
    benchmark::DoNotOptimize(search(game, unit));
    record.OrderPhase = phase;
    record.OrderTarget = target;
  }
}

// The hunters' search: weighted nearest enemy, no distance limit.
void BM_AcquireTarget(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) { return AcquireTarget(game, unit, 0); });
}
// A standing unit's search within its weapon range.
void BM_AcquireTargetInRange(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) {
    return AcquireTarget(game, unit, game.UnitTypes[game.Units[unit].UnitType].WeaponRange);
  });
}
// A class hunter's search: tanks (class 5) within 400.
void BM_AcquireTargetOfClass(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) { return AcquireTargetOfClass(game, unit, 5, 400); });
}
// Scramble: the nearest aircraft anywhere.
void BM_AcquireTargetOfMoveClass(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) { return AcquireTargetOfMoveClass(game, unit, AirMove, 0); });
}
void BM_AcquireRepairTarget(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) { return AcquireRepairTarget(game, unit, 0); });
}
// An area order's gathering of the enemies inside a circle of 300 around a unit.
void BM_GatherEnemiesInArea(benchmark::State& state) {
  EverySearcher(state, [](Game& game, int16_t unit) {
    const Unit& record = game.Units[unit];
    GatherEnemiesInArea(game, record.Owner, Sphere{record.Position, 300});
    return game.CandidateCount[OrdinaryCandidate];
  });
}

BENCHMARK(BM_AcquireTarget)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_AcquireTargetInRange)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_AcquireTargetOfClass)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_AcquireTargetOfMoveClass)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_AcquireRepairTarget)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(BM_GatherEnemiesInArea)->Arg(1000)->Arg(3000)->Arg(10000);

// A blast of radius 100 on a unit, in turn on every unit of the field. The damage is small and
// hit points are put back now and then, so that the crowd stays alive for the whole run.
void BM_BlastDamage(benchmark::State& state) {
  Game& game = Battlefield(static_cast<int32_t>(state.range(0)));
  const std::vector<int16_t> centres = LiveUnits(game);
  const auto restore = [&] {
    for (const int16_t unit : centres) {
      game.Units[unit].HitPoints = 30000;
    }
  };
  restore();
  size_t next = 0;
  for (auto _ : state) {
    const Sphere blast{game.Units[centres[next]].Position, 100};
    BlastDamage(game, blast, 20, 0, 0.0f, 0);
    next = (next + 1) % centres.size();
    if (next == 0) {
      state.PauseTiming();
      restore();
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_BlastDamage)->Arg(1000)->Arg(3000)->Arg(10000);

}  // namespace
