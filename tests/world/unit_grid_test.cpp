// The unit grid is an index for the searches: through it every search must give exactly what the
// scan of the whole table gives, ties, index order and the early stop at a close candidate
// included, on crowded fields and in whole games where units move, die and appear every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/session.h"
#include "automation/state_dump.h"
#include "control/targeting.h"
#include "fixtures.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "shell/scenario.h"
#include "sim/motion.h"
#include "sim/projectiles.h"
#include "world/transformations.h"
#include "world/unit_grid.h"

namespace {

using Method = UnitGridState::Method;

// A seeded crowd: clusters where units stand on a coarse lattice (so that many distances tie
// exactly or round alike), loose units between them, units off the map's edges, aircraft at
// every height, some cloaked or damaged, of every defined type, for players 1..3 and the
// minefield owner, with the searchers' preferred classes set at random.
std::unique_ptr<Game> MakeCrowd(uint64_t seed, Method method) {
  auto game = MakeWorld(seed);
  game->SearchMethod = method;
  std::vector<uint8_t> types;
  for (int type = 0; type < kUnitTypeCount; ++type) {
    if (!game->UnitTypes[static_cast<size_t>(type)].Name.empty()) types.push_back(static_cast<uint8_t>(type));
  }
  const auto pick = [&](int count) { return static_cast<int>(Rnd(*game) * static_cast<float>(count)) % count; };
  const Vec3 clusters[] = {{2000, 2000, 0}, {2150, 2080, 0}, {6000, 3000, 0}, {50, 9950, 0}, {9990, 10, 0}};
  for (int count = 0; count < 900; ++count) {
    Vec3 at;
    const int where = pick(10);
    if (where < 7) {
      const Vec3 centre = clusters[pick(5)];
      at = {centre.x + 10.0f * static_cast<float>(pick(41) - 20), centre.y + 10.0f * static_cast<float>(pick(41) - 20), 0};
    } else if (where < 9) {
      at = {Rnd(*game) * 10000.0f, Rnd(*game) * 10000.0f, 0};
    } else {
      at = {Rnd(*game) * 12000.0f - 1000.0f, Rnd(*game) * 12000.0f - 1000.0f, 0};
    }
    const uint8_t type = types[static_cast<size_t>(pick(static_cast<int>(types.size())))];
    if (game->UnitTypes[type].MoveClass == AirMove) at.z = static_cast<float>(pick(12) * 50);
    const uint8_t owners[] = {1, 2, 3, 6};
    const int16_t unit = SpawnUnit(*game, type, at, owners[pick(4)]);
    Unit& record = game->Units[static_cast<size_t>(unit)];
    if (pick(8) == 0) record.Cloaked = -1;
    if (pick(3) == 0) record.HitPoints = static_cast<int16_t>(1 + pick(std::max<int>(1, game->UnitTypes[type].MaxHitPoints)));
    if (pick(3) == 0) record.TargetClass = 1 + pick(12);
  }
  return game;
}

// What a search leaves: its result and the searcher's order fields, or the candidate lists.
using Outcome = std::vector<int32_t>;

std::vector<int32_t> OrderFields(const Game& game, int16_t unit, int32_t result) {
  const Unit& record = game.Units[static_cast<size_t>(unit)];
  return {result, record.OrderPhase, record.OrderTarget};
}

std::vector<int32_t> CandidateLists(const Game& game) {
  std::vector<int32_t> lists;
  for (int kind = 1; kind <= 3; ++kind) {
    lists.push_back(game.CandidateCount[kind]);
    for (int entry = 1; entry <= game.CandidateCount[kind]; ++entry) lists.push_back(game.Candidates[kind][entry]);
  }
  return lists;
}

Sphere AreaAround(const Unit& unit, int16_t radius) { return {.Centre = unit.Position, .Radius = radius}; }

struct SearchKind {
  const char* Name;
  std::function<Outcome(Game&, int16_t)> Run;
};

const std::vector<SearchKind>& SearchKinds() {
  static const std::vector<SearchKind> kinds = {
      {"nearest enemy, no limit", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTarget(g, u, 0)); }},
      {"nearest enemy within 250", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTarget(g, u, 250)); }},
      {"nearest enemy within 31", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTarget(g, u, 31)); }},
      {"nearest damaged own unit", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireRepairTarget(g, u, 0)); }},
      {"damaged own unit within 300",
       [](Game& g, int16_t u) { return OrderFields(g, u, AcquireRepairTarget(g, u, 300)); }},
      {"tanks, no limit", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTargetOfClass(g, u, 5, 0)); }},
      {"tanks within 400", [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTargetOfClass(g, u, 5, 400)); }},
      {"aircraft, no limit",
       [](Game& g, int16_t u) { return OrderFields(g, u, AcquireTargetOfMoveClass(g, u, AirMove, 0)); }},
      {"anything in an area",
       [](Game& g, int16_t u) {
         return OrderFields(g, u, AcquireTargetInArea(g, u, AreaAround(g.Units[u], 600), 0, 0));
       }},
      {"class 7 aircraft in an area",
       [](Game& g, int16_t u) {
         return OrderFields(g, u, AcquireTargetInArea(g, u, AreaAround(g.Units[u], 900), AirMove, 7));
       }},
      {"enemies gathered in an area",
       [](Game& g, int16_t u) {
         GatherEnemiesInArea(g, g.Units[u].Owner, AreaAround(g.Units[u], 400));
         return CandidateLists(g);
       }},
      {"class 5 enemies gathered in an area",
       [](Game& g, int16_t u) {
         GatherEnemiesOfClassInArea(g, g.Units[u].Owner, AreaAround(g.Units[u], 700), 5);
         return CandidateLists(g);
       }},
  };
  return kinds;
}

// Every live unit searches in turn, its order fields put back after each search.
std::vector<Outcome> EverySearch(Game& game, const SearchKind& kind) {
  std::vector<Outcome> outcomes;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    Unit& record = game.Units[static_cast<size_t>(index)];
    if (record.InUse == 0) continue;
    const uint8_t phase = record.OrderPhase;
    const int16_t target = record.OrderTarget;
    outcomes.push_back(kind.Run(game, static_cast<int16_t>(index)));
    outcomes.back().push_back(index);
    record.OrderPhase = phase;
    record.OrderTarget = target;
  }
  return outcomes;
}

TEST(UnitGridTest, EverySearchFindsWhatTheWholeTableScanFinds) {
  for (const uint64_t seed : {11u, 12u, 13u}) {
    auto scanned = MakeCrowd(seed, Method::WholeTable);
    auto gridded = MakeCrowd(seed, Method::Grid);
    for (const SearchKind& kind : SearchKinds()) {
      EXPECT_EQ(EverySearch(*gridded, kind), EverySearch(*scanned, kind)) << kind.Name << ", seed " << seed;
    }
  }
}

TEST(UnitGridTest, SearchesFollowUnitsThatMoveAppearAndDieInsideAFrame) {
  // Inside a frame the grid is kept, not rebuilt: what changes there must reach it.
  auto scanned = MakeCrowd(21, Method::WholeTable);
  auto gridded = MakeCrowd(21, Method::Grid);
  const auto change = [](Game& game) {
    std::vector<int16_t> landed;
    for (int16_t index = 1; index <= game.UnitUpperBound; ++index) {
      Unit& record = game.Units[index];
      if (record.InUse == 0 || game.UnitTypes[record.UnitType].MoveClass != AirMove || index % 3 == 2) continue;
      record.Position.z = 0;
      landed.push_back(index);
    }
    BeginGridFrame(game);
    AcquireTarget(game, 1, 0);  // builds the grid
    for (int16_t index = 2; index <= 300; index += 3) {
      game.Units[index].Impulse = {-700, 300, 0};  // a hard push carries a unit cells away
      UpdateMotion(game, index);
    }
    // Aircraft rise above where the grid saw them, in the same cell: some climb, others sank
    // below the ground and bounce back up.
    for (const int16_t index : landed) {
      game.Units[index].Position.z = index % 2 == 0 ? 200 : -100;
      UpdateMotion(game, index);
    }
    DestroyUnit(game, 4);
    SpawnUnit(game, PlasmaTankType, {2000, 2030, 0}, 3);
    TeleportUnit(game, 5, {6000, 3010, 0}, -1);
  };
  change(*scanned);
  change(*gridded);
  for (const SearchKind& kind : SearchKinds()) {
    EXPECT_EQ(EverySearch(*gridded, kind), EverySearch(*scanned, kind)) << kind.Name;
  }
  EndGridFrame(*gridded);
}

TEST(UnitGridTest, BlastsDamageTheSameUnitsInTheSameOrder) {
  // Mines killed in a blast go off inside it, and their wrecks and the dead change the table
  // while the blast still walks it.
  auto scanned = MakeCrowd(31, Method::WholeTable);
  auto gridded = MakeCrowd(31, Method::Grid);
  for (Game* game : {scanned.get(), gridded.get()}) {
    for (int index = 1; index <= game->UnitUpperBound; index += 7) {
      if (game->Units[static_cast<size_t>(index)].InUse == 0) continue;
      game->DetonatingProjectile = 0;
      BlastDamage(*game, AreaAround(game->Units[static_cast<size_t>(index)], 180), 900, 1, 1.0f, 0);
    }
  }
  EXPECT_EQ(StateHash(*gridded), StateHash(*scanned));
}

// A stress battle run frame by frame: every frame's state the same both ways.
TEST(UnitGridTest, AStressGameIsTheSameGameThroughTheGrid) {
  const auto play = [](Method method) {
    HeadlessPlatform platform{0.0};
    auto game = std::make_unique<Game>();
    StartSession(*game, platform, 5, true);
    CreateStressScenario(*game, 150);
    // The three crowds brought together in the middle of the map, so that the battle starts at
    // once: each unit keeps its place relative to its own core.
    for (int index = 1; index <= game->UnitUpperBound; ++index) {
      Unit& unit = game->Units[static_cast<size_t>(index)];
      if (unit.InUse == 0 || unit.Owner < 1 || unit.Owner > 3 || unit.UnitType == CoreType) continue;
      const Vec3 core = game->Units[static_cast<size_t>(game->Players[unit.Owner].CoreUnit)].Position;
      unit.Position = {unit.Position.x - core.x + 5000, unit.Position.y - core.y + 5000, unit.Position.z};
    }
    game->SearchMethod = method;
    std::vector<uint64_t> hashes;
    for (int frame = 1; frame <= 400; ++frame) {
      game->FramesRun += 1;
      platform.BeginFrame(game->FramesRun);
      RunFrame(*game);
      if (frame % 20 == 0) hashes.push_back(StateHash(*game));
    }
    return hashes;
  };
  EXPECT_EQ(play(Method::Grid), play(Method::WholeTable));
}

}  // namespace
