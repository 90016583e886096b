// Stress starts: the crowds of hunting combat units placed around each core.
#include "shell/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fixtures.h"

namespace {

constexpr Vec3 kCorePositions[] = {{2500, 2500, 0}, {3500, 2500, 0}, {60, 9950, 0}};  // the last by a corner

std::unique_ptr<Game> WorldWithCores(uint64_t seed, int cores = 3) {
  auto game = MakeWorld(seed);
  game->MapMaxX = 10000;
  game->MapMaxY = 10000;
  for (int player = 1; player <= cores; ++player) {
    SpawnUnit(*game, CoreType, kCorePositions[player - 1], static_cast<uint8_t>(player));
  }
  return game;
}

std::vector<int16_t> UnitsOf(const Game& game, uint8_t owner) {
  std::vector<int16_t> units;
  for (int16_t index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[index];
    if (unit.InUse != 0 && unit.Owner == owner && unit.UnitType != CoreType) units.push_back(index);
  }
  return units;
}

TEST(StressScenarioTest, PicksEveryProducibleFightingTypeAndNoOther) {
  const auto game = MakeWorld();
  const std::vector<uint8_t> expected = {PlasmaTankType,    ReaverTankType, LightningType,   FirestormType,
                                         PhantomType,       GaussPlatformType, LongbowType,  MeteorArtilleryType,
                                         GyrocopterType,    DragonflyType,  DoomwraithType,  MantaType,
                                         StrataType,        HoverFortressType, ElectraType};
  EXPECT_EQ(StressUnitTypes(*game), expected);
}

TEST(StressScenarioTest, EachPlayerGetsHuntingCombatUnitsAroundItsOwnCore) {
  constexpr int32_t kPerPlayer = 400;
  const auto game = WorldWithCores(7);
  ASSERT_EQ(CreateStressScenario(*game, kPerPlayer), 3 * kPerPlayer);
  const std::vector<uint8_t> allowed = StressUnitTypes(*game);
  const double outer = 150.0 + 300.0 + 10.0 * std::sqrt(static_cast<double>(kPerPlayer));
  for (uint8_t player = 1; player <= 3; ++player) {
    SCOPED_TRACE(testing::Message() << "player " << int{player});
    const std::vector<int16_t> units = UnitsOf(*game, player);
    ASSERT_EQ(units.size(), static_cast<size_t>(kPerPlayer));
    std::vector<int> typeCounts(kUnitTypeCount, 0);
    const Vec3 core = kCorePositions[player - 1];
    for (const int16_t index : units) {
      const Unit& unit = game->Units[index];
      EXPECT_EQ(unit.Order, Hunting);
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), unit.UnitType), allowed.end());
      ++typeCounts[unit.UnitType];
      EXPECT_GE(unit.Position.x, 0);
      EXPECT_LE(unit.Position.x, 10000);
      EXPECT_GE(unit.Position.y, 0);
      EXPECT_LE(unit.Position.y, 10000);
      const double distance = std::hypot(unit.Position.x - core.x, unit.Position.y - core.y);
      EXPECT_LE(distance, outer + 0.01);
      // Kept inside the map, a unit can only come closer to its core than the ring's inner edge.
      if (player != 3) {
        EXPECT_GE(distance, 150.0 - 0.01);
      }
    }
    // Mixed: with 400 draws over 15 types every type turns up.
    for (const uint8_t type : allowed) EXPECT_GT(typeCounts[type], 0) << "type " << int{type};
  }
  // The core by the corner has units pressed against both map edges.
  const std::vector<int16_t> cornered = UnitsOf(*game, 3);
  EXPECT_TRUE(std::any_of(cornered.begin(), cornered.end(), [&](int16_t i) { return game->Units[i].Position.x == 0; }));
  EXPECT_TRUE(
      std::any_of(cornered.begin(), cornered.end(), [&](int16_t i) { return game->Units[i].Position.y == 10000; }));
}

TEST(StressScenarioTest, TheSeedDecidesTheWholeCrowd) {
  const auto first = WorldWithCores(11);
  const auto again = WorldWithCores(11);
  const auto other = WorldWithCores(12);
  for (Game* game : {first.get(), again.get(), other.get()}) CreateStressScenario(*game, 30);
  bool differs = false;
  for (int16_t index = 1; index <= first->UnitUpperBound; ++index) {
    const Unit& unit = first->Units[index];
    const Unit& same = again->Units[index];
    EXPECT_EQ(unit.UnitType, same.UnitType);
    EXPECT_EQ(unit.Position.x, same.Position.x);
    EXPECT_EQ(unit.Position.y, same.Position.y);
    differs = differs || unit.UnitType != other->Units[index].UnitType || unit.Position.x != other->Units[index].Position.x;
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(first->GameRandom.Uniform(), again->GameRandom.Uniform());
}

TEST(StressScenarioTest, APlayerWithoutACoreGetsNoCrowd) {
  const auto game = WorldWithCores(3, /*cores=*/2);
  EXPECT_EQ(CreateStressScenario(*game, 25), 50);
  EXPECT_EQ(UnitsOf(*game, 1).size(), 25u);
  EXPECT_EQ(UnitsOf(*game, 2).size(), 25u);
  EXPECT_TRUE(UnitsOf(*game, 3).empty());
}

TEST(StressScenarioTest, StopsWhenTheUnitTableIsAtItsLimitAndFull) {
  const auto game = WorldWithCores(5);
  const int32_t placed = CreateStressScenario(*game, kStressUnitsMax);
  EXPECT_EQ(placed, kUnitTableLimit - 3);  // every slot but the three cores'
  EXPECT_EQ(game->UnitUpperBound, kUnitTableLimit);
  EXPECT_EQ(UnitsOf(*game, 1).size(), static_cast<size_t>(kStressUnitsMax));
  EXPECT_EQ(UnitsOf(*game, 2).size(), static_cast<size_t>(kUnitTableLimit - 3 - kStressUnitsMax));
  EXPECT_TRUE(UnitsOf(*game, 3).empty());
}

}  // namespace
