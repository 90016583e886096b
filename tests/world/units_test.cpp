// The unit table: the free-slot search and its growth, the flag bits and the move-point helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"

namespace {

using UnitTableTest = WorldTest;

TEST_F(UnitTableTest, FortyFifthSpawnMarksTheTableAndTheNextFrameGrowsIt) {
  for (int i = 1; i <= 44; ++i) {
    ASSERT_EQ(Spawn(PlasmaTankType), i);
    ASSERT_EQ(game->UnitTableFull, 0) << "spawn " << i;
  }
  EXPECT_EQ(Spawn(PlasmaTankType), 45);
  EXPECT_NE(game->UnitTableFull, 0);
  EXPECT_EQ(game->UnitUpperBound, 50);  // the growth waits for the next frame
  MaintainTables(*game);                 // the first step of the next frame
  EXPECT_EQ(game->UnitUpperBound, 60);
  EXPECT_EQ(game->Units.size(), 61u);
  EXPECT_EQ(game->UnitTableFull, 0);
  EXPECT_EQ(Shown("UnitUpperBound Raised to 60"), 1);
  EXPECT_EQ(game->Units[45].InUse, 255);  // the records stay where they were
}

TEST_F(UnitTableTest, LowestFreedSlotIsReusedFirst) {
  for (int i = 1; i <= 10; ++i) Spawn(PlasmaTankType);
  DestroyUnit(*game, 7);
  DestroyUnit(*game, 3);
  EXPECT_EQ(Spawn(ScavengerType), 3);
  EXPECT_EQ(Spawn(ScavengerType), 7);
  EXPECT_EQ(Spawn(ScavengerType), 11);
  EXPECT_EQ(game->Units[3].UnitType, ScavengerType);
}

TEST_F(UnitTableTest, SpawnsBeyondTheBoundInOneFrameGrowTheTableAtOnce) {
  // Six and more spawns in one frame after the mark would run past the end of the table.
  for (int i = 1; i <= 50; ++i) ASSERT_EQ(Spawn(PlasmaTankType), i);
  // A unit launched where another stands: the position is read from the table that is growing.
  game->Units[50].Position = Vec3{300, 400, 95};
  const int16_t extra = SpawnUnit(*game, DragonflyType, game->Units[50].Position, 2);
  EXPECT_EQ(extra, 51);
  ASSERT_GE(game->UnitUpperBound, 51);
  ASSERT_GT(game->Units.size(), 51u);
  EXPECT_EQ(game->Units[51].UnitType, DragonflyType);
  EXPECT_EQ(game->Units[51].Position, (Vec3{300, 400, 95}));
  for (int i = 52; i <= 58; ++i) EXPECT_EQ(Spawn(PlasmaTankType), i);
  MaintainTables(*game);
  EXPECT_GE(game->UnitUpperBound - 58, 5);  // room again for the next frame's spawns
  EXPECT_EQ(game->Units[51].UnitType, DragonflyType);
}

TEST_F(UnitTableTest, FlagBitsAreSetClearedAndToggledOneAtATime) {
  enum class Op { Set, Clear, Toggle };
  constexpr int16_t kSignBit = 15;  // no flag of the game uses it, but the bit set must carry it
  struct Case {
    int16_t flags;
    Op op;
    int16_t bit;
    int16_t expected;
  };
  const Case cases[] = {
      {8, Op::Clear, ShieldOnFlag, 0},
      {8, Op::Toggle, AutoGatherFlag, 24},
      {24, Op::Toggle, AutoGatherFlag, 8},
      {8, Op::Set, ShieldOnFlag, 8},
      {0, Op::Clear, TeledropPendingFlag, 0},
      {0, Op::Set, CloakRequestedFlag, 1},
      {0, Op::Set, kSignBit, -32768},
      {-1, Op::Clear, kSignBit, 32767},
      {-1, Op::Clear, CloakRequestedFlag, -2},
  };
  const int16_t unit = Spawn(PlasmaTankType);
  for (const Case& c : cases) {
    game->Units[unit].UnitFlags = c.flags;
    if (c.op == Op::Set) SetUnitFlag(*game, unit, c.bit, true);
    if (c.op == Op::Clear) SetUnitFlag(*game, unit, c.bit, false);
    if (c.op == Op::Toggle) ToggleUnitFlag(*game, unit, c.bit);
    EXPECT_EQ(game->Units[unit].UnitFlags, c.expected) << "flags " << c.flags << " bit " << c.bit;
  }
  game->Units[unit].UnitFlags = 1 << ShieldOnFlag;
  EXPECT_TRUE(HasUnitFlag(*game, unit, ShieldOnFlag));
  EXPECT_FALSE(HasUnitFlag(*game, unit, AutoGatherFlag));
  game->Units[unit].UnitFlags = -32768;
  EXPECT_TRUE(HasUnitFlag(*game, unit, kSignBit));
  EXPECT_FALSE(HasUnitFlag(*game, unit, kSignBit - 1));
}

TEST_F(UnitTableTest, FixedWingAircraftCirclesBesideItselfWhenStopped) {
  // The Dragonfly turns 4 degrees a frame at 9.2: a circle of 131.8, rounded 132, units.
  const int16_t fighter = Spawn(DragonflyType, 2, Vec3{2000, 3000, 95});
  struct Case {
    int16_t heading;
    float dx;
    float dy;
  };
  const Case cases[] = {{0, 0, 132}, {90, -132, 0}, {300, 132 * game->CosTable[30], 132 * game->SinTable[30]}};
  for (const Case& c : cases) {
    game->Units[fighter].Heading = c.heading;
    game->Units[fighter].MovePoint = Vec3{0, 0, 77};
    StopAtPosition(*game, fighter);
    EXPECT_NEAR(game->Units[fighter].MovePoint.x, 2000 + c.dx, 1e-3) << "heading " << c.heading;
    EXPECT_NEAR(game->Units[fighter].MovePoint.y, 3000 + c.dy, 1e-3) << "heading " << c.heading;
  }
  // CircleInPlace keeps the height of the move point; StopAtPosition takes the unit's own.
  EXPECT_EQ(game->Units[fighter].MovePoint.z, 95);
  const int16_t tank = Spawn(PlasmaTankType, 2, Vec3{500, 600, 0});
  game->Units[tank].MovePoint = Vec3{900, 900, 0};
  StopAtPosition(*game, tank);
  EXPECT_EQ(game->Units[tank].MovePoint, (Vec3{500, 600, 0}));
}

TEST_F(UnitTableTest, SendingToASphereDrawsAngleThenDistance) {
  const Sphere area{{5000, 4000, 0}, 150};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const int16_t unit = Spawn(ScavengerType);
    game->Units[unit].Order = Harvesting;
    game->GameRandom.Seed(seed);
    Rng expected = game->GameRandom;
    const int angle = static_cast<int>(std::floor(expected.Uniform() * 360.0));
    const double distance = std::floor(expected.Uniform() * 150.0);
    SetMovePointInSphere(*game, area, unit);
    const Unit& record = game->Units[unit];
    EXPECT_NEAR(record.MovePoint.x, 5000 + distance * game->CosTable[angle], 1e-3);
    EXPECT_NEAR(record.MovePoint.y, 4000 + distance * game->SinTable[angle], 1e-3);
    EXPECT_EQ(record.MovePoint.z, game->UnitTypes[ScavengerType].CruiseAltitude);
    EXPECT_EQ(record.Order, Harvesting);  // the order is kept
    EXPECT_EQ(record.OrderPhase, MovePhase);
    EXPECT_EQ(game->GameRandom.State(), expected.State());  // exactly two draws
  }
  const int16_t fighter = Spawn(DragonflyType, 2, Vec3{1, 1, 95});
  game->Units[fighter].OrderPhase = TargetPhase;
  SendUnitTo(*game, Sphere{{700, 800, 0}, 0}, fighter);
  EXPECT_EQ(game->Units[fighter].MovePoint, (Vec3{700, 800, 95}));
  EXPECT_EQ(game->Units[fighter].Order, Moving);
  EXPECT_EQ(game->Units[fighter].OrderPhase, MovePhase);
}

TEST_F(UnitTableTest, MovePointDistanceIsThreeDimensional) {
  const int16_t unit = Spawn(DragonflyType, 2, Vec3{100, 200, 50});
  game->Units[unit].MovePoint = Vec3{103, 204, 62};
  EXPECT_FLOAT_EQ(MovePointDistance(*game, unit), 13.0f);
}

}  // namespace
