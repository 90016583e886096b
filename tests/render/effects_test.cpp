// Sparks, bursts, rings, debris and shell casings: slot choice, ageing and the random outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "fixtures.h"
#include "sim/burst_types.h"
#include "render/effect_drawing.h"
#include "sim/effects.h"
#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/tables.h"
#include "world/unit_types.h"

namespace {

constexpr uint8_t kTestType = 5;  // an empty slot of the catalog, shaped by the tests

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.ViewScale = 0.6f;
    game.CameraX = 1000;
    game.CameraY = 1000;
    game.GroundColour = 0x2A4011;
  }

  int SparksInUse() const {
    int count = 0;
    for (const Spark& spark : game.Chunks) count += spark.InUse != 0 ? 1 : 0;
    return count;
  }

  int DebrisInUse() const {
    int count = 0;
    for (const Debris& piece : game.Debris) count += piece.InUse != 0 ? 1 : 0;
    return count;
  }

  // A point in the middle of the view (column 400, ground row 300).
  Vec3 InView() const { return Vec3{1400.0f, 1500.0f, 0.0f}; }

  std::unique_ptr<Game> owner = MakeWorld();
  Game& game = *owner;
  View view;
};

TEST_F(EffectsTest, BurstMakesTwoFifthsOfItsCountRounded) {
  struct Case {
    int16_t count;
    int sparks;
  };
  // round(0.4 x count), ties to even: 1.2 -> 1, 2.0 -> 2, 24.0 -> 24, 0.4 -> 0.
  const Case cases[] = {{1, 0}, {3, 1}, {5, 2}, {20, 8}, {60, 24}};
  for (const Case& c : cases) {
    for (Spark& spark : game.Chunks) spark.InUse = 0;
    SpawnBurst(game, InView(), {.Speed = 0.5f, .Count = c.count, .Colour = 0xFFFFFF, .ColourStep = 0x010101, .Life = 10});
    EXPECT_EQ(SparksInUse(), c.sparks) << "count " << c.count;
  }
}

TEST_F(EffectsTest, TypedBurstsUseTheirTypeRow) {
  game.BurstTypes[7] = BurstType{1, 0xC0F0F0, 12, 0x050D0C, 0.35f};
  game.BurstTypes[8] = BurstType{60, 0xFFFF00, 50, 0x040400, 6.0f};
  SpawnTypedBurst(game, InView(), 7);  // one spark's worth rounds to none
  EXPECT_EQ(SparksInUse(), 0);
  SpawnTypedBurst(game, InView(), 8);
  EXPECT_EQ(SparksInUse(), 24);
  EXPECT_EQ(game.Chunks[0].Colour, 0xFFFF00u);
  EXPECT_EQ(game.Chunks[0].ColourStep, 0x040400u);
  EXPECT_EQ(game.Chunks[0].Life, 50);
  EXPECT_EQ(game.Chunks[0].Falls, 0);
  SpawnTypedBurst(game, InView(), 9);  // an empty row
  EXPECT_EQ(SparksInUse(), 24);
}

TEST_F(EffectsTest, BurstsAreMadeOnlyWhenTheirOriginIsInView) {
  struct Case {
    Vec3 origin;
    bool made;
  };
  const Case cases[] = {
      {{1000.0f, 1500.0f, 0.0f}, false},  // column 0 is off screen, though sparks would fly in
      {{1001.0f, 1500.0f, 0.0f}, true},
      {{1800.0f, 1500.0f, 0.0f}, false},  // column 800
      {{1400.0f, 900.0f, 0.0f}, false},   // above the top edge
      {{1400.0f, 1500.0f, 2000.0f}, true},  // body far above the top, ground point in view
  };
  for (const Case& c : cases) {
    for (Spark& spark : game.Chunks) spark.InUse = 0;
    SpawnBurst(game, c.origin, {.Speed = 6.0f, .Count = 10, .Colour = 0xFFFFFF, .Life = 10});
    SpawnDirectedBurst(game, c.origin,
                       {.Yaw = 0, .Pitch = 180, .Speed = 3.0f, .Life = 15, .Colour = 0xFFFFFF,
                        .ColourStep = 0x0D0D0D, .Count = 10, .Scatter = 2.0f});
    SpawnSphereBurst(game, c.origin,
                     {.Speed = 4.0f, .Count = 4, .Colour = 0xFFFF00, .ColourStep = 0x080800, .Life = 31});
    EXPECT_EQ(SparksInUse() > 0, c.made) << c.origin.x << "," << c.origin.y;
    if (c.made) {
      EXPECT_EQ(SparksInUse(), 4 + 4 + 4);
    }
  }
}

TEST_F(EffectsTest, SparkColourStepBorrowsAcrossChannels) {
  SpawnSpark(game, Vec3{0, 0, 50}, Vec3{}, 0x010005, 0x000805, 10, false);
  StepEffects(game);
  EXPECT_EQ(game.Chunks[0].Colour, 0x00F800u);
  EXPECT_EQ(game.Chunks[0].Life, 9);
}

TEST_F(EffectsTest, SparksFallAndEndBelowTheGroundOrAtTheEndOfTheirLife) {
  SpawnSpark(game, Vec3{0, 0, 0.25f}, Vec3{1, 0, 0}, 0xFFFFFF, 0, 100, true);  // falls through
  SpawnSpark(game, Vec3{0, 0, 0.25f}, Vec3{1, 0, 0}, 0xFFFFFF, 0, 100, false);   // floats
  SpawnSpark(game, Vec3{0, 0, 5}, Vec3{}, 0xFFFFFF, 0, 2, false);                 // two frames
  StepEffects(game);
  EXPECT_NEAR(game.Chunks[0].Position.z, 0.15f, 1e-6);
  StepEffects(game);
  EXPECT_EQ(game.Chunks[0].InUse, 0);  // z = -0.05 although it still had life and speed
  EXPECT_NE(game.Chunks[1].InUse, 0);
  EXPECT_FLOAT_EQ(game.Chunks[1].Position.x, 2.0f);
  EXPECT_EQ(game.Chunks[2].InUse, 0);
}

TEST_F(EffectsTest, SparkSlotsMarkTheTableAndGrowItBeforeRunningPastItsBound) {
  // The lowest free slot is taken; from bound - 100 on the table is marked for growth.
  for (int i = 0; i < 99; ++i) game.Chunks[static_cast<size_t>(i)].InUse = -1;
  SpawnSpark(game, Vec3{0, 0, 5}, Vec3{}, 1, 0, 10, false);
  EXPECT_NE(game.Chunks[99].InUse, 0);
  EXPECT_EQ(game.ChunkTableFull, 0);
  SpawnSpark(game, Vec3{0, 0, 5}, Vec3{}, 1, 0, 10, false);
  EXPECT_NE(game.Chunks[100].InUse, 0);
  EXPECT_EQ(game.ChunkTableFull, -1);

  // Every slot taken, the last one too: the table grows at once instead of losing a spark.
  for (Spark& spark : game.Chunks) spark.InUse = -1;
  SpawnSpark(game, Vec3{0, 0, 5}, Vec3{}, 2, 0, 10, false);
  EXPECT_EQ(game.ChunkUpperBound, 400);
  ASSERT_EQ(game.Chunks.size(), 401u);
  EXPECT_NE(game.Chunks[201].InUse, 0);
  EXPECT_EQ(game.Chunks[201].Colour, 2u);

  // At the limit of 1000 there is no room left: the spark is not made.
  while (game.ChunkUpperBound < kChunkTableLimit) RaiseChunkTable(game);
  for (Spark& spark : game.Chunks) spark = Spark{Vec3{}, Vec3{}, 7, 0, 10, 0, -1};
  SpawnSpark(game, Vec3{0, 0, 5}, Vec3{}, 3, 0, 10, false);
  EXPECT_EQ(game.ChunkUpperBound, kChunkTableLimit);
  EXPECT_EQ(game.Chunks.size(), 1001u);
  for (const Spark& spark : game.Chunks) EXPECT_EQ(spark.Colour, 7u);
}

TEST_F(EffectsTest, RingsFillTheLowSlotsThenReplaceTheLastOne) {
  for (int i = 0; i <= kRingLastSlot; ++i) SpawnRing(game, Vec3{}, 1.0f, static_cast<uint32_t>(i), 50, 0.0f);
  SpawnRing(game, Vec3{}, 1.0f, 1000, 50, 0.0f);
  SpawnRing(game, Vec3{}, 1.0f, 1001, 50, 0.0f);
  for (int i = 0; i < kRingLastSlot; ++i) EXPECT_EQ(game.Rings[static_cast<size_t>(i)].Colour, static_cast<uint32_t>(i));
  EXPECT_EQ(game.Rings[kRingLastSlot].Colour, 1001u);
}

TEST_F(EffectsTest, RingsGrowAndFadeOverTheirLife) {
  SpawnRing(game, Vec3{}, 2.0f, 0xFFFFFF, 3, 5.0f);
  const Ring& ring = game.Rings[0];
  EXPECT_FLOAT_EQ(ring.FadeStep, 0.25f);
  StepEffects(game);
  StepEffects(game);
  EXPECT_FLOAT_EQ(ring.Radius, 9.0f);
  EXPECT_FLOAT_EQ(ring.Brightness, 0.5f);
  EXPECT_NE(ring.InUse, 0);
  StepEffects(game);
  EXPECT_EQ(ring.InUse, 0);
}

TEST_F(EffectsTest, ArcSetsFollowTheirProjectile) {
  game.Projectiles[3].Position = Vec3{10, 20, 30};
  SpawnArcs(game, Vec3{},
            {.Count = 5, .Size = 20.0f, .Width = 1.0f, .Colour = 0xFFFFFF, .TipColour = 0x404000, .Life = 40.0f,
             .FadeStep = 0.0f, .Projectile = 3});
  EXPECT_EQ(game.Projectiles[3].TrailArcSet, 0);
  const ArcSet& set = game.Arcs[0];
  EXPECT_EQ(set.ArcCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set.ArcYaw[i], i * 72);
    EXPECT_GE(set.ArcPitch[i], 60);
    EXPECT_LE(set.ArcPitch[i], 120);
    EXPECT_TRUE(set.ArcLength[i] == 14 || set.ArcLength[i] == 28) << set.ArcLength[i];
  }
  game.Projectiles[3].Position = Vec3{11, 21, 31};
  StepEffects(game);
  EXPECT_EQ(set.Centre, (Vec3{11, 21, 31}));
}

TEST_F(EffectsTest, DebrisPointsAreDrawnTurnedOnTheScreen) {
  // Ground point of (1400, 1500, 20) is row 300, its body row 280.
  const Vec3 point = ProjectDebrisPoint(game, Vec3{1400, 1500, 20}, Vec3{3, 4, 0});
  EXPECT_FLOAT_EQ(point.x, 404.0f);
  EXPECT_FLOAT_EQ(point.y, 277.0f);
  EXPECT_FLOAT_EQ(point.z, 305.0f);  // the shadow is offset by the length 5 less the height 0
}

// Bounce outcomes hang on the eighth cosmetic draw of the bounce, l = round(r x 100). The seed
// search below finds a generator state that yields the wanted l, in the order the bounce draws.
class DebrisBounceTest : public EffectsTest {
 protected:
  uint64_t SeedGiving(int luck) {
    for (uint64_t seed = 1;; ++seed) {
      Rng probe;
      probe.Seed(seed);
      for (int i = 0; i < 7; ++i) probe.Uniform();
      if (std::nearbyint(static_cast<double>(probe.Uniform()) * 100.0) == luck) return seed;
    }
  }

  // A large piece just above the ground that hits it in this step.
  void PlacePiece(uint8_t points) {
    Debris& piece = game.Debris[0];
    piece = Debris{};
    piece.InUse = -1;
    piece.Colour = 0x123456;
    piece.Position = Vec3{1400, 1500, 0.5f};
    piece.Velocity = Vec3{1, 1, -2};
    piece.Spin = Vec3{10, 10, 10};
    piece.Life = 100;
    piece.PointCount = points;
    for (int i = 0; i < 4; ++i) piece.Shape[static_cast<size_t>(i)] = Vec3{40, 0, 0};
  }
};

TEST_F(DebrisBounceTest, BounceKeepsLosesOrBreaksThePiece) {
  struct Case {
    int luck;
    uint8_t points;
    int piecesAfter;
    bool brokeUp;
  };
  const Case cases[] = {
      {29, 3, 0, false},  // lost at the bounce
      {30, 3, 1, false},
      {92, 4, 1, false},
      {95, 3, 2, true},   // breaks into two small pieces
      {95, 2, 1, false},  // a rod never breaks
  };
  for (const Case& c : cases) {
    PlacePiece(c.points);
    game.CosmeticRandom.Seed(SeedGiving(c.luck));
    StepDebris(game, 0);
    EXPECT_EQ(DebrisInUse(), c.piecesAfter) << "l = " << c.luck;
    if (c.piecesAfter == 1 && !c.brokeUp) {
      const Debris& piece = game.Debris[0];
      EXPECT_FLOAT_EQ(piece.Position.z, 1.55f);  // reflected off the ground: -(0.5 - 2 - 0.05)
      EXPECT_GT(piece.Velocity.z, 0.0f);
      EXPECT_LE(piece.Velocity.z, 2.05f);
    }
    if (c.brokeUp) {
      for (int k = 0; k < 2; ++k) {
        const Debris& part = game.Debris[static_cast<size_t>(k)];
        EXPECT_EQ(part.Colour, 0x123456u);
        // Size 5: no point further than 5 x 1.2 from the centre, against 40 for the old piece.
        for (int i = 0; i < part.PointCount; ++i) {
          const Vec3& p = part.Shape[static_cast<size_t>(i)];
          EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 6.0f + 1e-4f);
        }
      }
    }
    for (Debris& piece : game.Debris) piece.InUse = 0;
  }
}

TEST_F(EffectsTest, DebrisEndsWithItsLife) {
  const int16_t k = SpawnDebris(game, Vec3{1400, 1500, 500}, 3.0f, 0.0f, 0xFFFFFF);
  game.Debris[static_cast<size_t>(k)].Life = 2;
  StepDebris(game, k);
  EXPECT_NE(game.Debris[static_cast<size_t>(k)].InUse, 0);
  StepDebris(game, k);
  EXPECT_EQ(game.Debris[static_cast<size_t>(k)].InUse, 0);
}

TEST_F(EffectsTest, DebrisTableReplacesItsLastSlotWhenFull) {
  for (int i = 0; i <= kDebrisLastSlot + 2; ++i) {
    const int16_t k = SpawnDebris(game, Vec3{}, 2.0f, 4.0f, static_cast<uint32_t>(i));
    EXPECT_EQ(k, std::min(i, kDebrisLastSlot));
  }
  EXPECT_EQ(game.Debris[kDebrisLastSlot].Colour, static_cast<uint32_t>(kDebrisLastSlot + 2));
}

class ShellCasingTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    game.Units[1].InUse = 255;
    game.Units[1].UnitType = FirestormType;
    game.Units[1].Heading = 0;
    game.Units[1].Position = Vec3{1400, 1500, 0};
  }
};

TEST_F(ShellCasingTest, TwinGunsEjectToAlternatingSidesSingleGunsToTheRight) {
  for (const bool twin : {true, false}) {
    game.UnitTypes[FirestormType].TwinBarrels = twin ? -1 : 0;
    game.CasingSide = 0;
    for (Debris& piece : game.Debris) piece.InUse = 0;
    // Heading 0: heading + 90 throws the casing towards +y, heading - 90 towards -y.
    const float side[3] = {twin ? -1.0f : 1.0f, 1.0f, twin ? -1.0f : 1.0f};
    for (int shot = 0; shot < 3; ++shot) {
      SpawnShellCasing(game, 1);
      const Debris& casing = game.Debris[static_cast<size_t>(shot)];
      EXPECT_EQ(casing.PointCount, 2);
      EXPECT_EQ(casing.Shape[0], (Vec3{0, 2, 0}));
      EXPECT_EQ(casing.Shape[1], (Vec3{0, -2, 0}));
      EXPECT_GE(casing.Velocity.y * side[shot], 0.32f) << "twin " << twin << " shot " << shot;
      EXPECT_LE(casing.Velocity.y * side[shot], 0.48f);
      EXPECT_GE(casing.Velocity.x, 0.0f);
      EXPECT_LT(casing.Velocity.x, 0.08f);
      EXPECT_GE(casing.Velocity.z, 0.9f);
      EXPECT_LT(casing.Velocity.z, 1.02f);
    }
  }
}

TEST_F(EffectsTest, HelixWindsAroundTheLineTowardsTheTarget) {
  const Vec3 from{1400, 1500, 100};
  const Vec3 to{2400, 1500, 100};
  SpawnHelix(game, from, to, {.Density = 2.0f, .Radius = 6.0f, .Colour = 0xFFFFFF, .ColourStep = 0x080808, .Life = 20});
  ASSERT_EQ(SparksInUse(), 20);  // density 2 over 1000 units: one spark every 50 units
  for (int i = 1; i <= 20; ++i) {
    const Spark& spark = game.Chunks[static_cast<size_t>(i - 1)];
    EXPECT_NEAR(spark.Position.x, 1400.0f + 50.0f * static_cast<float>(i), 1e-3);
    const float dy = spark.Position.y - 1500.0f;
    const float dz = spark.Position.z - 100.0f;
    EXPECT_NEAR(std::sqrt(dy * dy + dz * dz), 6.0f, 1e-3) << "spark " << i;
    EXPECT_EQ(spark.Velocity, Vec3{});
  }
  // Twelve sparks per turn: the 13th stands where the 1st does, 600 units further on.
  EXPECT_NEAR(game.Chunks[12].Position.y, game.Chunks[0].Position.y, 1e-3);
  EXPECT_NEAR(game.Chunks[12].Position.z, game.Chunks[0].Position.z, 1e-3);
}

TEST_F(EffectsTest, TeledropShimmerClosesInOnTheLandingPointOverItsLife) {
  TeleportEffectParams shimmer{
      .Kind = 3, .Size = 10.0f, .Strength = 1.0f, .Colour = 0xFFDDAA, .SecondColour = 0x903010, .Life = 200};
  SpawnTeleportEffect(game, Vec3{1400, 1500, 0}, shimmer);
  EXPECT_EQ(game.Rings[0].InUse, 0);  // only the teledrop's look is defined
  shimmer.Kind = kTeledropShimmer;
  SpawnTeleportEffect(game, Vec3{1400, 1500, 0}, shimmer);
  const Ring& closing = game.Rings[0];
  ASSERT_NE(closing.InUse, 0);
  EXPECT_EQ(closing.Colour, 0x903010u);
  EXPECT_FLOAT_EQ(closing.Radius, 20.0f);
  EXPECT_NE(game.Arcs[0].InUse, 0);
  for (int frame = 1; frame < 200; ++frame) StepEffects(game);
  EXPECT_NE(closing.InUse, 0);
  EXPECT_NEAR(closing.Radius, 0.1f, 1e-3);  // almost at the centre as the unit arrives
  StepEffects(game);
  EXPECT_EQ(closing.InUse, 0);
}

class WreckTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    game.Players[2].Palette[0] = 0x0000AA;
    game.Players[2].Palette[1] = 0x00BB00;
    UnitType& type = game.UnitTypes[kTestType];
    type.Mass = 300;
    type.MainColourSlot = 0;
    type.SecondColourSlot = 1;
    Unit& unit = game.Units[4];
    unit.InUse = 255;
    unit.UnitType = kTestType;
    unit.Owner = 2;
    unit.Position = Vec3{1400, 1500, 200};
    unit.Velocity = Vec3{10, 0, 0};
  }
};

TEST_F(WreckTest, WreckPiecesTakeTheOwnersColoursAndAircraftKeepMomentum) {
  for (const MoveClassCode moveClass : {TrackedMove, AirMove}) {
    for (Debris& piece : game.Debris) piece.InUse = 0;
    game.UnitTypes[kTestType].MoveClass = moveClass;
    SpawnWreck(game, 4);
    // 4 + round(300 / 100 + r x 6) pieces.
    EXPECT_GE(DebrisInUse(), 7);
    EXPECT_LE(DebrisInUse(), 13);
    float fastest = 0;
    for (const Debris& piece : game.Debris) {
      if (piece.InUse == 0) continue;
      EXPECT_TRUE(piece.Colour == 0x0000AAu || piece.Colour == 0x00BB00u) << std::hex << piece.Colour;
      // Each piece has been stepped once already: it has left the unit's position.
      EXPECT_NE(piece.Position, game.Units[4].Position);
      fastest = std::max(fastest, piece.Velocity.x);
    }
    // Spread 10 over sizes 3..6 gives at most 10 x 0.5 / 3 along x; a wrecked aircraft adds up
    // to 0.6 of its velocity.
    if (moveClass == AirMove) {
      EXPECT_GT(fastest, 10.0f * 0.5f / 3.0f);
    } else {
      EXPECT_LE(fastest, 10.0f * 0.5f / 3.0f);
    }
  }
}

TEST_F(EffectsTest, GroundDebrisIsShadedBetweenGroundAndLightGreen) {
  SpawnGroundDebris(game, Vec3{1400, 1500, 0}, 10.0f);
  EXPECT_GE(DebrisInUse(), 5);   // round((r + 0.5) x 10)
  EXPECT_LE(DebrisInUse(), 15);
  for (const Debris& piece : game.Debris) {
    if (piece.InUse == 0) continue;
    const uint32_t channels[3][2] = {{0x11, 0x70}, {0x40, 0xF0}, {0x2A, 0x70}};
    for (int c = 0; c < 3; ++c) {
      const uint32_t value = (piece.Colour >> (8 * c)) & 0xFF;
      EXPECT_GE(value, channels[c][0]);
      EXPECT_LE(value, channels[c][1]);
    }
  }
}

class EffectDrawingTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    view.Screen.Clear(game.GroundColour);
  }
};

TEST_F(EffectDrawingTest, SparkIsOnePixelAtItsProjection) {
  SpawnSpark(game, Vec3{}, Vec3{}, 0x123456, 0, 10, false);
  view.TempVec = Vec3{100.4f, 50.6f, 70.0f};
  DrawSpark(game, view, 0);
  EXPECT_EQ(view.Screen.Get(100, 51), 0x123456u);
  EXPECT_EQ(view.Screen.Get(100, 50), game.GroundColour);
  EXPECT_EQ(view.Screen.Get(101, 51), game.GroundColour);
}

TEST_F(EffectDrawingTest, RodDebrisDrawsItsShadowOnTheGroundRow) {
  Debris& rod = game.Debris[0];
  rod.InUse = -1;
  rod.Colour = 0x96A6A6;
  rod.PointCount = 2;
  rod.ScreenPoints[0] = Vec3{100, 40, 60};
  rod.ScreenPoints[1] = Vec3{110, 40, 60};
  DrawDebris(game, view, 0);
  EXPECT_EQ(view.Screen.Get(105, 60), 0x303030u);
  EXPECT_EQ(view.Screen.Get(105, 40), 0x96A6A6u);
}

TEST_F(EffectDrawingTest, BeamIsDrawnOnlyWhenItsEndIsInView) {
  for (const bool endInView : {false, true}) {
    view.Screen.Clear(game.GroundColour);
    // Start at column 100, row 300; end at column 300 or far off to the right.
    SpawnBeam(game, Vec3{1100, 1500, 0}, Vec3{endInView ? 1300.0f : 3000.0f, 1500, 0},
              {.Colour = 0xFFFFFF, .FadeStep = 0.0f, .Life = 5, .BeamStyle = 1, .EndColour = 0xFFFFFF});
    view.TempVec = Vec3{100, 300, 300};
    DrawBeam(game, view, 0);
    EXPECT_EQ(view.Screen.Get(200, 300) == 0xFFFFFFu, endInView);
    game.Beams[0].InUse = 0;
  }
}

TEST_F(EffectDrawingTest, RingFadesIntoTheGroundColour) {
  SpawnRing(game, Vec3{}, 0.0f, 0xFFFFFF, 3, 10.0f);
  StepEffects(game);  // brightness 0.75
  view.TempVec = Vec3{400, 300, 300};
  DrawRing(game, view, 0);
  const uint32_t faded = Blend(0xFFFFFF, game.GroundColour, 0.75f);
  int lit = 0;
  for (int x = 370; x <= 430; ++x) {
    for (int y = 280; y <= 320; ++y) {
      const uint32_t pixel = view.Screen.Get(x, y);
      if (pixel == game.GroundColour) continue;
      EXPECT_EQ(pixel, faded);
      ++lit;
    }
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(view.Screen.Get(400, 300), game.GroundColour);  // hollow
}

}  // namespace
