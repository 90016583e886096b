// Floods of units, projectiles and sparks made within one frame of a running game: every index
// handed out lies inside its table, the tables grow at the next frame's start or stop at their
// limits, and the game goes on. Run in the sanitizer build, any write past a table is reported.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "automation/session.h"
#include "platform/headless_platform.h"
#include "sim/effects.h"
#include "render/view.h"
#include "shell/game.h"
#include "sim/projectiles.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/tables.h"
#include "world/unit_types.h"

namespace {

const uint8_t kEveryType[] = {
    CoreType,          ScavengerType,        RepairDroneType,   PlasmaTankType, ReaverTankType,
    TurretModuleType,  DeliveranceType,      LightningType,     FirestormType,  PhantomType,
    GaussPlatformType, LongbowType,          MeteorArtilleryType, GyrocopterType, DragonflyType,
    DoomwraithType,    MantaType,            StrataType,        HoverFortressType, HellbringerType,
    ProximityMineType, BarrageMineType,      SpawnType,         InductorType,   ElectraType,
    ShieldcasterType,  ShieldcasterDeployedType};

// A started three-sided game (the human's side played by the computer as well, so that every
// side acts on what the flood brings) that runs `frames` frames and calls `flood` once, after
// frame `floodFrame`.
struct FloodedGame {
  HeadlessPlatform platform{std::optional<double>(0.0)};
  std::unique_ptr<Game> game = std::make_unique<Game>();

  void Run(int64_t frames, int64_t floodFrame, const std::function<void(Game&)>& flood) {
    StartSession(*game, platform, 2024, /*autoplay=*/true);
    Script none;
    AutomationObserver observer(none);
    observer.OnFrame = [&](Game& running, int64_t frame) {
      if (frame == floodFrame) flood(running);
    };
    View view;  // the full tables are drawn as well
    RunMainLoop(*game, &view, &observer, frames);
    ASSERT_EQ(game->FramesRun, frames) << "the game stopped early";
  }
};

Vec3 Spread(int i) {
  // Over the whole battlefield and a little beyond its edges, on the ground and in the air.
  return Vec3{static_cast<float>((i * 37) % 900 - 50), static_cast<float>((i * 53) % 700 - 50),
              static_cast<float>((i % 7) * 10)};
}

int UnitsInUse(const Game& game) {
  int count = 0;
  for (int i = 1; i <= game.UnitUpperBound; ++i) count += game.Units[static_cast<size_t>(i)].InUse != 0;
  return count;
}

TEST(BoundsTest, TenThousandUnitsInOneFrame) {
  FloodedGame flooded;
  int before = 0;
  std::set<int16_t> indices;
  flooded.Run(4, 2, [&](Game& game) {
    before = UnitsInUse(game);
    for (int i = 0; i < 10000; ++i) {
      const uint8_t type = kEveryType[i % std::size(kEveryType)];
      const int16_t index = SpawnUnit(game, type, Spread(i), static_cast<uint8_t>(1 + i % 3));
      ASSERT_GE(index, 1) << "spawn " << i;
      ASSERT_LE(index, game.UnitUpperBound) << "spawn " << i;
      ASSERT_LT(static_cast<size_t>(index), game.Units.size()) << "spawn " << i;
      ASSERT_TRUE(indices.insert(index).second) << "slot " << index << " handed out twice";
    }
    EXPECT_EQ(UnitsInUse(game), before + 10000);
  });
  const Game& game = *flooded.game;
  EXPECT_EQ(game.Units.size(), static_cast<size_t>(game.UnitUpperBound) + 1);
  EXPECT_GE(game.UnitUpperBound, before + 10000);
}

TEST(BoundsTest, FullUnitTableMakesNoUnitAndTheGameGoesOn) {
  FloodedGame flooded;
  int refused = 0;
  flooded.Run(3, 1, [&](Game& game) {
    for (int i = 0; i < kUnitTableLimit + 100; ++i) {
      const int16_t index = SpawnUnit(game, PlasmaTankType, Spread(i), static_cast<uint8_t>(1 + i % 3));
      ASSERT_LE(index, kUnitTableLimit);
      if (index == 0) ++refused;
    }
    EXPECT_EQ(UnitsInUse(game), kUnitTableLimit) << "every slot taken";
  });
  const Game& game = *flooded.game;
  EXPECT_EQ(game.UnitUpperBound, kUnitTableLimit);
  EXPECT_EQ(game.Units.size(), static_cast<size_t>(kUnitTableLimit) + 1);
  // The cores and mines of the start took slots, so more than the 100 asked for past the limit
  // were refused, and no index wrapped past the 16-bit range.
  EXPECT_GT(refused, 100);
}

TEST(BoundsTest, TwoThousandProjectilesInOneFrame) {
  FloodedGame flooded;
  int16_t boundAtFlood = 0;
  flooded.Run(4, 2, [&](Game& game) {
    boundAtFlood = game.BulletUpperBound;
    for (int i = 0; i < 2000; ++i) {
      const uint8_t weapon = static_cast<uint8_t>(i % kWeaponTypeCount);
      const int16_t index = SpawnProjectile(game, weapon, Spread(i), Vec3{1, -1, 0.5f}, 0, 50);
      ASSERT_GE(index, 0) << "projectile " << i;
      ASSERT_LE(index, game.BulletUpperBound) << "projectile " << i;
      ASSERT_LT(static_cast<size_t>(index), game.Projectiles.size()) << "projectile " << i;
    }
  });
  const Game& game = *flooded.game;
  EXPECT_EQ(game.Projectiles.size(), static_cast<size_t>(game.BulletUpperBound) + 1);
  EXPECT_GT(game.BulletUpperBound, boundAtFlood) << "a full table grows at the next frame's start";
}

TEST(BoundsTest, FullSparkTable) {
  FloodedGame flooded;
  flooded.Run(5, 2, [&](Game& game) {
    // Far more sparks than the table holds at its limit, then bursts into the full table.
    while (game.ChunkUpperBound < kChunkTableLimit) RaiseChunkTable(game);
    for (int i = 0; i < 3 * kChunkTableLimit; ++i) {
      SpawnSpark(game, Spread(i), Vec3{0.5f, 0.5f, 1}, 0xFFFFFF, 0x010101, 40, true);
    }
    for (int i = 0; i < 50; ++i) {
      SpawnBurst(game, Vec3{400, 300, 0}, {.Speed = 3, .Count = 500, .Colour = 0xFFFFFF, .ColourStep = 0x040404,
                                           .Life = 30, .Falls = true, .Scatter = 2});
    }
    EXPECT_EQ(game.ChunkUpperBound, kChunkTableLimit);
    EXPECT_EQ(game.Chunks.size(), static_cast<size_t>(kChunkTableLimit) + 1);
    int inUse = 0;
    for (const Spark& spark : game.Chunks) inUse += spark.InUse != 0;
    EXPECT_EQ(inUse, kChunkTableLimit + 1) << "every slot taken, none past the end";
  });
  const Game& game = *flooded.game;
  EXPECT_LE(game.ChunkUpperBound, kChunkTableLimit);
  EXPECT_EQ(game.Chunks.size(), static_cast<size_t>(game.ChunkUpperBound) + 1);
}

}  // namespace
