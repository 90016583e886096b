// The cost of one computer player's decision on a crowded battlefield: a stress start with N
// hunting combat units of every type for each of the three sides, all of them run by the hard
// player (or the classic one, for comparison).
//
// Each iteration times the decision of every side on the same frame and counts the slowest of
// the three; "worst_us" is the slowest decision of the whole run, the figure that must stay
// inside a millisecond at 3,000 units a side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <ctime>
#include <cstdint>
#include <memory>

#include "automation/session.h"
#include "control/computer_players.h"
#include "control/hard_player.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/scenario.h"
#include "world/lifecycle.h"
#include "world/targeters.h"
#include "world/unit_grid.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int kFramesBetween = 5;  // played on between two measured decisions of a battle
constexpr int kMeasuredDecisions = 40;

// The decision's own processor time: on a shared machine the wall clock would also count the
// time the thread waited for a processor.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct OpponentSession {
  HeadlessPlatform platform{0.0};
  std::unique_ptr<Game> game = std::make_unique<Game>();

  OpponentSession(int32_t stressUnits, uint8_t difficulty) {
    StartSession(*game, platform, kSeed, true);
    game->Difficulties.fill(difficulty);
    CreateStressScenario(*game, stressUnits);
    game->CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(*game)) * 200.0);
  }

  void Play(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game->FramesRun += 1;
      platform.BeginFrame(game->FramesRun);
      RunFrame(*game);
    }
  }
};

void Decide(Game& game, int16_t player, uint8_t difficulty) {
  if (difficulty == HardDifficulty) {
    DecideForHardPlayer(game, player);
  } else {
    AssessPlayer(game, player);
    DecideForPlayer(game, player);
  }
}

// Every side decides on the same frame; the slowest of the three is the iteration's time. As in
// the frame, the search grid is kept up to date once built. It is built before the clock starts:
// the frame builds it at its first search whether or not a computer player decides in it, so it
// is no cost of the decision.
double SlowestDecision(Game& game, uint8_t difficulty) {
  BeginGridFrame(game);
  BeginTargetersFrame(game);
  CurrentGrid(game);
  double slowest = 0;
  for (int16_t player = 1; player <= 3; ++player) {
    if (game.Players[static_cast<size_t>(player)].InGame == 0) continue;
    const double start = ThreadSeconds();
    Decide(game, player, difficulty);
    slowest = std::max(slowest, ThreadSeconds() - start);
  }
  EndGridFrame(game);
  EndTargetersFrame(game);
  return slowest;
}

int64_t FewestUnitsASide(const Game& game) {
  std::array<int64_t, 4> units{};
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse != 0 && unit.Owner >= 1 && unit.Owner <= 3) ++units[unit.Owner];
  }
  return *std::min_element(units.begin() + 1, units.end());
}

// The full crowd: the stress start after its first frame, copied afresh for every iteration, so
// that each decision meets every unit of every side (the crowds thin out fast once they fight).
void CrowdDecisions(benchmark::State& state, uint8_t difficulty) {
  OpponentSession session(static_cast<int32_t>(state.range(0)), difficulty);
  session.Play(1);
  auto game = std::make_unique<Game>(*session.game);
  double worst = 0;
  for (auto _ : state) {
    *game = *session.game;
    const double slowest = SlowestDecision(*game, difficulty);
    worst = std::max(worst, slowest);
    state.SetIterationTime(slowest);
  }
  state.counters["worst_us"] = worst * 1e6;
  state.counters["fewest_units_a_side"] = static_cast<double>(FewestUnitsASide(*session.game));
}

// The battle going on: a few frames played between two measured decisions.
void BattleDecisions(benchmark::State& state, uint8_t difficulty) {
  OpponentSession session(static_cast<int32_t>(state.range(0)), difficulty);
  double worst = 0;
  for (auto _ : state) {
    session.Play(kFramesBetween);
    const double slowest = SlowestDecision(*session.game, difficulty);
    worst = std::max(worst, slowest);
    state.SetIterationTime(slowest);
  }
  state.counters["worst_us"] = worst * 1e6;
  state.counters["fewest_units_a_side"] = static_cast<double>(FewestUnitsASide(*session.game));
}

// The hard player's attack at its largest: 3,000 units a side, none yet in a fight. Player 1
// holds a mix of every combat type it builds, half at home and half out in the field, and sends
// it against the weaker of two opponents who keep their tanks, anti-air and fighters at home: the
// strikers, artillery, anti-air escorts, fighters (a scramble each, against the enemy's aircraft)
// and raiders (a Wild Weasel mission on its anti-air) all get their orders in one decision.
std::unique_ptr<Game> AttackField(int32_t unitsASide) {
  HeadlessPlatform platform{0.0};
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, kSeed, true);
  game->Difficulties.fill(HardDifficulty);
  const uint8_t own[] = {PlasmaTankType, ReaverTankType, LightningType, FirestormType, LongbowType,
                         MeteorArtilleryType, DragonflyType, GaussPlatformType, PhantomType};
  const uint8_t theirs[] = {PlasmaTankType, FirestormType, DragonflyType};
  for (int16_t player = 1; player <= 3; ++player) {
    const Vec3 core = game->Units[static_cast<size_t>(game->Players[static_cast<size_t>(player)].CoreUnit)].Position;
    for (int32_t count = 0; count < unitsASide; ++count) {
      // A sunflower spiral: an even disc, 150 across for the opponents (they stay clear of the
      // hard player's threat circle), 400 for player 1; half of player 1's units 1,200 south.
      const double radius = (player == 1 ? 400.0 : 150.0) * std::sqrt((count + 0.5) / unitsASide);
      const double angle = count * 2.399963;
      Vec3 at{static_cast<float>(core.x + radius * std::cos(angle)), static_cast<float>(core.y + radius * std::sin(angle)), 0.0f};
      if (player == 1 && count % 2 == 1) at.y -= 1200.0f;
      const uint8_t type = player == 1 ? own[static_cast<size_t>(count) % std::size(own)] : theirs[static_cast<size_t>(count) % std::size(theirs)];
      if (SpawnUnit(*game, type, at, static_cast<uint8_t>(player)) == 0) break;
    }
  }
  game->Players[1].TechLevel = 10;
  return game;
}

void BM_HardAttackDecision(benchmark::State& state) {
  const std::unique_ptr<Game> field = AttackField(static_cast<int32_t>(state.range(0)));
  auto game = std::make_unique<Game>(*field);
  double worst = 0;
  for (auto _ : state) {
    *game = *field;
    BeginGridFrame(*game);
    BeginTargetersFrame(*game);
    CurrentGrid(*game);
    const double start = ThreadSeconds();
    DecideForHardPlayer(*game, 1);
    const double seconds = ThreadSeconds() - start;
    EndGridFrame(*game);
    EndTargetersFrame(*game);
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["worst_us"] = worst * 1e6;
  state.counters["fewest_units_a_side"] = static_cast<double>(FewestUnitsASide(*field));
  // The decision did attack: every unit sent is no longer standing where it was made.
  int64_t ordered = 0;
  for (int index = 1; index <= game->UnitUpperBound; ++index) {
    const Unit& unit = game->Units[static_cast<size_t>(index)];
    ordered += unit.InUse != 0 && unit.Owner == 1 && unit.Order != Standing && unit.Order != Moving;
  }
  state.counters["attacking"] = static_cast<double>(ordered);
  state.counters["target"] = game->HardMemories[1].AttackTarget;
}

void BM_HardDecisionFullCrowd(benchmark::State& state) { CrowdDecisions(state, HardDifficulty); }
void BM_ClassicDecisionFullCrowd(benchmark::State& state) { CrowdDecisions(state, ClassicDifficulty); }
void BM_HardDecisionInBattle(benchmark::State& state) { BattleDecisions(state, HardDifficulty); }

BENCHMARK(BM_HardDecisionFullCrowd)->Arg(1000)->Arg(3000)->UseManualTime()->Iterations(kMeasuredDecisions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicDecisionFullCrowd)->Arg(3000)->UseManualTime()->Iterations(kMeasuredDecisions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardAttackDecision)->Arg(3000)->UseManualTime()->Iterations(kMeasuredDecisions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardDecisionInBattle)->Arg(3000)->UseManualTime()->Iterations(kMeasuredDecisions)->Unit(benchmark::kMicrosecond);

}  // namespace
