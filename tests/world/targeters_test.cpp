// The index of the units aiming at a unit: a walk through it reaches the same units in the same
// order as the walk of the whole table, however the visits change the table meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "control/targeting.h"
#include "fixtures.h"
#include "world/targeters.h"
#include "world/unit_grid.h"

namespace {

using Method = UnitGridState::Method;

constexpr int16_t kTarget = 10;

// Thirty units, every third aiming at unit kTarget and the others at unit 11, the index built
// by a first walk as the first death of a frame builds it, then two more aiming at kTarget.
std::unique_ptr<Game> Aiming(Method method) {
  auto game = MakeWorld();
  game->SearchMethod = method;
  for (int count = 0; count < 30; ++count) {
    SpawnUnit(*game, PlasmaTankType, {static_cast<float>(100 + 40 * count), 500, 0}, count < 20 ? 1 : 2);
  }
  for (int16_t unit = 1; unit <= 30; ++unit) SetOrderTarget(*game, unit, unit % 3 == 0 ? kTarget : 11);
  BeginGridFrame(*game);
  BeginTargetersFrame(*game);
  ForEachTargeter(*game, 11, [](int16_t) {});
  // Aims taken after the build: the index lists them out of index order.
  SetOrderTarget(*game, 20, kTarget);
  SetOrderTarget(*game, 8, kTarget);
  return game;
}

struct VisitCase {
  const char* Name;
  // What the visit of `unit` does to the table.
  std::function<void(Game&, int16_t)> Visit;
};

const VisitCase kVisits[] = {
    {"nothing", [](Game&, int16_t) {}},
    {"a later unit takes aim at the target",
     [](Game& game, int16_t unit) {
       if (unit == 3) SetOrderTarget(game, 25, kTarget);
     }},
    {"a later unit that aimed at it looks elsewhere",
     [](Game& game, int16_t unit) {
       if (unit == 3) SetOrderTarget(game, 12, 11);
     }},
    {"an earlier unit takes aim at the target, a later one dies",
     [](Game& game, int16_t unit) {
       if (unit == 6) SetOrderTarget(game, 4, kTarget);
       if (unit == 6) DestroyUnit(game, 9);
     }},
    {"a new unit in a freed slot takes aim at the target",
     [](Game& game, int16_t unit) {
       if (unit != 3) return;
       DestroyUnit(game, 17);
       const int16_t made = SpawnUnit(game, PlasmaTankType, {300, 900, 0}, 1);
       SetOrderTarget(game, made, kTarget);
     }},
    {"a new unit at the end of the table takes aim at the target",
     [](Game& game, int16_t unit) {
       if (unit == 3) SetOrderTarget(game, SpawnUnit(game, PlasmaTankType, {300, 900, 0}, 1), kTarget);
     }},
};

TEST(TargetersTest, AWalkReachesWhatTheWholeTableWalkReaches) {
  for (const VisitCase& test : kVisits) {
    std::vector<std::vector<int16_t>> walks;
    for (const Method method : {Method::WholeTable, Method::Grid}) {
      auto game = Aiming(method);
      std::vector<int16_t> visited;
      ForEachTargeter(*game, kTarget, [&](int16_t unit) {
        visited.push_back(unit);
        test.Visit(*game, unit);
      });
      walks.push_back(visited);
    }
    EXPECT_EQ(walks[1], walks[0]) << test.Name;
    EXPECT_FALSE(walks[0].empty()) << test.Name;
  }
}

TEST(TargetersTest, ADeathReachesTheUnitsThatTookAimAfterTheFirstDeathOfTheFrame) {
  auto game = Aiming(Method::Grid);
  // Attackers that lose their target look for another within reach; here there is none, so
  // each one that heard of the death is left in phase 1.
  for (int16_t unit = 1; unit <= 20; ++unit) {
    game->Units[unit].Order = Attacking;
    game->Units[unit].OrderPhase = TargetPhase;
  }
  for (int16_t unit = 21; unit <= 30; ++unit) game->Units[unit].Position = {9000, 9000, 0};
  ASSERT_EQ(SetTarget(*game, 1, 22), -1);  // off the target
  ASSERT_EQ(SetTarget(*game, 2, 22), -1);  // onto another, then onto the target
  ASSERT_EQ(SetTarget(*game, 2, 24), -1);
  ASSERT_EQ(SetTarget(*game, 7, 24), -1);
  DestroyUnit(*game, 22);
  for (const int16_t unit : {1, 2, 7}) EXPECT_EQ(game->Units[unit].OrderPhase, unit == 1 ? MovePhase : TargetPhase) << unit;
  DestroyUnit(*game, 24);
  for (const int16_t unit : {2, 7}) EXPECT_EQ(game->Units[unit].OrderPhase, MovePhase) << unit;
  EXPECT_EQ(game->Units[4].OrderPhase, TargetPhase);
}

}  // namespace
