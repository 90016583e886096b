// Shield projectors: the surface band for shots and units, energy, recharge, upkeep, the dome.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures.h"
#include "world/camera.h"
#include "sim/projectiles.h"
#include "sim/shields.h"
#include "sim/unit_update.h"

namespace {

constexpr uint8_t kHuman = 1;
constexpr uint8_t kEnemy = 2;  // owns the projector
constexpr uint8_t kShellWeapon = 2;    // the Plasma Tank's shell: ShotSpeed 18, Damage 30
constexpr uint8_t kMissileWeapon = 3;  // Damage 40
constexpr uint8_t kHeavyWeapon = 4;    // Damage 600

class ShieldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    projector = Spawn(ShieldcasterDeployedType, kEnemy, kCentre);
    SetUnitFlag(*game, projector, ShieldOnFlag, true);
    U(projector).ShieldEnergy = 1000;
    game->Players[kEnemy].Money = 100;
    shooter = Spawn(PlasmaTankType, kHuman, kOffScreen);
  }

  // A shot in flight at `offset` from the projector, fired by `by` (0: its shooter is gone).
  Projectile& ShotAt(Vec3 offset, int16_t by, uint8_t weapon = kShellWeapon) {
    Projectile& shot = game->Projectiles[3];
    shot = Projectile{};
    shot.Active = -1;
    shot.Position = {kCentre.x + offset.x, kCentre.y + offset.y, kCentre.z + offset.z};
    shot.Weapon = weapon;
    shot.Shooter = by;
    return shot;
  }

  int16_t Energy() { return U(projector).ShieldEnergy; }

  static constexpr Vec3 kCentre{400, 300, 0};
  int16_t projector = 0;
  int16_t shooter = 0;
};

struct ShotCase {
  const char* name;
  Vec3 offset;
  bool enemy;    // fired by an enemy of the projector, else by its own side
  bool stopped;
};

class ShieldShotTest : public ShieldTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShieldShotTest, StopsEnemyShotsOnlyInTheSurfaceBand) {
  const ShotCase& c = GetParam();
  ASSERT_EQ(game->WeaponTypes[kShellWeapon].ShotSpeed, 18);
  ASSERT_EQ(game->UnitTypes[ShieldcasterDeployedType].ShieldRadius, 280);
  const int16_t by = c.enemy ? shooter : Spawn(PlasmaTankType, kEnemy, kOffScreen);
  Projectile& shot = ShotAt(c.offset, by);
  ShieldStep(*game, projector);
  EXPECT_EQ(shot.Active, c.stopped ? 0 : -1);
  // The shot's damage comes off the energy, then the frame's recharge of 1 goes on.
  EXPECT_EQ(Energy(), c.stopped ? 1000 - 30 + 1 : 1000 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldShotTest,
    ::testing::Values(
        // The band for ShotSpeed 18 and radius 280: 280 - 18 - 2 = 260 < d <= 280.
        ShotCase{"inBand", {265, 0, 0}, true, true},
        ShotCase{"onTheSurface", {280, 0, 0}, true, true},
        ShotCase{"outside", {281, 0, 0}, true, false},
        ShotCase{"justInsideTheBand", {261, 0, 0}, true, true},
        ShotCase{"innerEdgeAlreadyInside", {260, 0, 0}, true, false},
        ShotCase{"deepInside", {100, 0, 0}, true, false},
        // The band is a sphere: overhead, and 200 along the ground with 180 up (269 away).
        ShotCase{"overhead", {0, 0, 270}, true, true},
        ShotCase{"slantingIn", {200, 0, 180}, true, true},
        ShotCase{"friendly", {265, 0, 0}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShieldTest, ShotWhoseShooterDiedPasses) {
  Projectile& shot = ShotAt({265, 0, 0}, 0);
  ShieldStep(*game, projector);
  EXPECT_EQ(shot.Active, -1);
  EXPECT_EQ(Energy(), 1001);
}

TEST_F(ShieldTest, DomeAtItsMinimumStopsNothingAndOnlyRecharges) {
  U(projector).ShieldEnergy = 400;
  Projectile& shot = ShotAt({265, 0, 0}, shooter);
  const int16_t tank = Spawn(PlasmaTankType, kHuman, {kCentre.x + 279, kCentre.y, 0});
  U(tank).Speed = 1.6f;
  ShieldStep(*game, projector);
  EXPECT_EQ(shot.Active, -1);
  EXPECT_EQ(U(tank).HitPoints, 300);
  EXPECT_EQ(Energy(), 401);
  for (const Ring& ring : game->Rings) EXPECT_EQ(ring.InUse, 0);
}

TEST_F(ShieldTest, MissileThatDropsTheDomeNeedsThirtyOneFramesOfRecharge) {
  U(projector).ShieldEnergy = 410;
  ShotAt({270, 0, 0}, shooter, kMissileWeapon);
  ShieldStep(*game, projector);
  EXPECT_EQ(Energy(), 371);  // 410 - 40, then the frame's recharge
  for (int frame = 0; frame < 29; ++frame) ShieldStep(*game, projector);
  EXPECT_EQ(Energy(), 400);
  // Still down at 400: the next shot passes, and the recharge makes 401.
  Projectile& passing = ShotAt({270, 0, 0}, shooter);
  ShieldStep(*game, projector);
  EXPECT_EQ(passing.Active, -1);
  EXPECT_EQ(Energy(), 401);
  // Up again: the same shot in the band is stopped now.
  ShieldStep(*game, projector);
  EXPECT_EQ(passing.Active, 0);
}

TEST_F(ShieldTest, EnergyNeverFallsBelowZeroNorRisesAboveItsMaximum) {
  U(projector).ShieldEnergy = 420;
  ShotAt({275, 0, 0}, shooter, kHeavyWeapon);  // ShotSpeed 1: the band is 277 < d <= 280
  ShieldStep(*game, projector);
  EXPECT_EQ(game->Projectiles[3].Active, -1);
  ShotAt({279, 0, 0}, shooter, kHeavyWeapon);
  ShieldStep(*game, projector);
  EXPECT_EQ(game->Projectiles[3].Active, 0);
  EXPECT_EQ(Energy(), 1);  // 421 - 600 held at 0, then recharged by 1

  U(projector).ShieldEnergy = 1800;
  ShieldStep(*game, projector);
  EXPECT_EQ(Energy(), 1800);
}

struct IntruderCase {
  const char* name;
  float gap;    // from the projector along x
  float speed;
  bool enemy;
  bool hit;
};

class ShieldIntruderTest : public ShieldTest, public ::testing::WithParamInterface<IntruderCase> {};

TEST_P(ShieldIntruderTest, HurtsEnemyUnitsCrossingTheSurface) {
  const IntruderCase& c = GetParam();
  const int16_t tank = Spawn(PlasmaTankType, c.enemy ? kHuman : kEnemy, {kCentre.x + c.gap, kCentre.y, 0});
  U(tank).Speed = c.speed;
  ShieldStep(*game, projector);
  // A tenth of the energy as damage (kind 6, factor 1 for the tank); Mass 200 drains 20.
  EXPECT_EQ(U(tank).HitPoints, c.hit ? 300 - 100 : 300);
  EXPECT_EQ(Energy(), c.hit ? 1000 - 20 + 1 : 1000 + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldIntruderTest,
                         ::testing::Values(IntruderCase{"tankReachesTheSurface", 279, 1.6f, true, true},
                                           IntruderCase{"onTheSurface", 280, 2, true, true},
                                           IntruderCase{"outside", 281, 2, true, false},
                                           // Speed 2: the band is 276 < d <= 280.
                                           IntruderCase{"justInsideTheBand", 277, 2, true, true},
                                           IntruderCase{"innerEdge", 276, 2, true, false},
                                           IntruderCase{"deepInside", 200, 2, true, false},
                                           IntruderCase{"friendly", 279, 2, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShieldTest, TankDrivingInIsHitWhileInTheBandAndNotOnceItIsPast) {
  // From 281 at 1.6 a frame: 279.4 and 277.8 lie in the band 276.4 < d <= 280, 276.2 is past it.
  const int16_t tank = Spawn(PlasmaTankType, kHuman, {kCentre.x + 281, kCentre.y, 0});
  U(tank).Speed = 1.6f;
  std::vector<int16_t> hitPoints;
  for (int frame = 0; frame < 6; ++frame) {
    ShieldStep(*game, projector);
    hitPoints.push_back(U(tank).HitPoints);
    U(tank).Position.x -= 1.6f;
  }
  // 1000 energy deals 100 and drains 20 (+1 recharge); 981 deals 98.
  EXPECT_EQ(hitPoints, (std::vector<int16_t>{300, 200, 102, 102, 102, 102}));
  EXPECT_EQ(Energy(), 1000 + 1 + (-20 + 1) + (-20 + 1) + 1 + 1 + 1);
}

TEST_F(ShieldTest, UnitKilledByTheShieldSaysSo) {
  const Vec3 at{kCentre.x + 279, kCentre.y, 0};
  Vec3 screen;
  ASSERT_TRUE(ProjectPosition(*game, at, screen));
  const int16_t mine = Spawn(ProximityMineType, kHuman, at);  // 20 hit points, Mass 5
  ShieldStep(*game, projector);
  EXPECT_EQ(U(mine).InUse, 0);
  EXPECT_EQ(Shown("Ran into shield!"), 1);
  // Mass 5 drains round(1000 - 0.5), which is 1000 with ties to even; then the recharge.
  EXPECT_EQ(Energy(), 1001);
}

struct UpkeepCase {
  const char* name;
  float money;
  float moneyAfter;
  bool stillOn;
};

class ShieldUpkeepTest : public ShieldTest, public ::testing::WithParamInterface<UpkeepCase> {};

TEST_P(ShieldUpkeepTest, OwnerPaysEveryFrameAndTheShieldGoesOffWhenTheMoneyRunsOut) {
  const UpkeepCase& c = GetParam();
  game->Players[kEnemy].Money = c.money;
  ShieldStep(*game, projector);
  EXPECT_FLOAT_EQ(game->Players[kEnemy].Money, c.moneyAfter);
  EXPECT_EQ(HasUnitFlag(*game, projector, ShieldOnFlag), c.stillOn);
  // Switching off is silent.
  for (const Message& message : game->Messages) EXPECT_EQ(message.Active, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldUpkeepTest,
                         ::testing::Values(UpkeepCase{"plenty", 100.0f, 99.8f, true},
                                           UpkeepCase{"lastFifth", 0.2f, 0.0f, true},
                                           UpkeepCase{"tooLittle", 0.1f, 0.0f, false},
                                           UpkeepCase{"broke", 0.0f, 0.0f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShieldTest, ChargingDomePaysUpkeepToo) {
  U(projector).ShieldEnergy = 0;
  game->Players[kEnemy].Money = 0.1f;
  ShieldStep(*game, projector);
  EXPECT_EQ(Energy(), 1);
  EXPECT_EQ(game->Players[kEnemy].Money, 0.0f);
  EXPECT_FALSE(HasUnitFlag(*game, projector, ShieldOnFlag));
}

TEST_F(ShieldTest, FreshDomeChargesFourHundredOneFramesInTheUnitPassBeforeItStopsAShot) {
  U(projector).ShieldEnergy = 0;
  game->Players[kEnemy].Money = 1000;
  Projectile& shot = ShotAt({270, 0, 0}, shooter);
  for (int frame = 0; frame < 401; ++frame) UpdateUnits(*game);
  EXPECT_EQ(Energy(), 401);
  EXPECT_EQ(shot.Active, -1);
  EXPECT_NEAR(game->Players[kEnemy].Money, 1000 - 401 * 0.2, 0.01);
  UpdateUnits(*game);
  EXPECT_EQ(shot.Active, 0);
  // Switched off, the pass holds the dome empty.
  SetUnitFlag(*game, projector, ShieldOnFlag, false);
  UpdateUnits(*game);
  EXPECT_EQ(Energy(), 0);
}

struct DomeRing {
  float height;
  float radius;
};

struct DomeCase {
  const char* name;
  int16_t frame;
  float baseHeight;  // of the projector
  std::vector<DomeRing> rings;
};

class ShieldDomeTest : public ShieldTest, public ::testing::WithParamInterface<DomeCase> {};

TEST_P(ShieldDomeTest, DrawsTheAboveGroundCirclesOfTheSphereMovingDown) {
  const DomeCase& c = GetParam();
  game->FrameCount = c.frame;
  game->GroundColour = 0x002000;
  U(projector).Position.z = c.baseHeight;
  U(projector).ShieldEnergy = 1800;
  ShieldStep(*game, projector);
  std::vector<const Ring*> rings;
  for (const Ring& ring : game->Rings) {
    if (ring.InUse != 0) rings.push_back(&ring);
  }
  ASSERT_EQ(rings.size(), c.rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    EXPECT_EQ(rings[i]->Centre, (Vec3{kCentre.x, kCentre.y, c.baseHeight + c.rings[i].height})) << i;
    EXPECT_EQ(rings[i]->Radius, c.rings[i].radius) << i;
    EXPECT_EQ(rings[i]->Growth, 0.0f);
    EXPECT_EQ(rings[i]->Life, 4);
    // A full dome: half way between cyan and the ground colour 0x002000.
    EXPECT_EQ(rings[i]->Colour, 0x809000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldDomeTest,
    ::testing::Values(
        // Frame 0: heights 210, 140, 70 and 0; the one at ground level is not drawn.
        DomeCase{"frame0", 0, 0, {{210, 185}, {140, 242}, {70, 271}}},
        // Frame 30: the rings have moved down by 300 and wrapped; only 260 is above ground.
        DomeCase{"frame30", 30, 0, {{260, 103}}},
        // Lifted by 100, the rings down to -70 stay above the ground.
        DomeCase{"raised", 30, 100, {{-90, 265}, {260, 103}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
