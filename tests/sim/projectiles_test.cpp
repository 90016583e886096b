// Projectiles in flight: homing, the approach with its dodge, near misses, falling bombs, ground
// hits, expiry, blasts and the free-slot search with its growth mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "fixtures.h"
#include "sim/effects.h"
#include "sim/projectiles.h"
#include "sim/shields.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/random.h"

namespace {

constexpr uint8_t kPlasmaShot = 2;     // homing at 18, direct hit
constexpr uint8_t kMantaBomb = 10;     // falls, blast 65
constexpr uint8_t kGaussSlug = 15;     // straight at 40, direct hit
constexpr uint8_t kGyroRocket = 9;     // straight at 8, bursts at the end of its life, blast 20
constexpr uint8_t kPhantomMissile = 13;  // homing, trailed by arcs

// A window that one of the next draws of the game's generator must fall into.
struct DrawWindow {
  int which;  // 1 = the next draw
  float low, high;
};

// Seeds the game's generator so that each listed draw falls into its window [low, high).
void PinDraws(Game& game, std::initializer_list<DrawWindow> windows) {
  for (uint64_t seed = 1; seed < 10'000'000; ++seed) {
    Rng probe;
    probe.Seed(seed);
    float draws[8] = {};
    for (float& draw : draws) draw = probe.Uniform();
    const bool fits = std::all_of(windows.begin(), windows.end(), [&](const DrawWindow& window) {
      const float draw = draws[window.which - 1];
      return draw >= window.low && draw < window.high;
    });
    if (fits) {
      game.GameRandom.Seed(seed);
      return;
    }
  }
  FAIL() << "no seed fits the draw windows";
}

void PinDraw(Game& game, int which, float low, float high) { PinDraws(game, {{which, low, high}}); }

class ProjectilesTest : public WorldTest {
 protected:
  int16_t Shoot(uint8_t weapon, Vec3 from, Vec3 velocity, int16_t target, int16_t life, int16_t shooter = 0) {
    game->FiringUnit = shooter;
    return SpawnProjectile(*game, weapon, from, velocity, target, life);
  }
  Projectile& P(int16_t index) { return game->Projectiles[static_cast<size_t>(index)]; }
  int16_t Full(uint8_t type) const { return game->UnitTypes[type].MaxHitPoints; }
};

// A homing shot of speed 18 at a standing target 100 units away closes 18 units a frame and runs
// the dodge test in the frame that starts 10 away. A standing target dodges one shot in ten.
TEST_F(ProjectilesTest, HomingShotClosesInAndIsDodgedOrHits) {
  struct Case {
    float low, high;  // the window of the dodge draw
    bool dodged;
  };
  const Case cases[] = {{0.09f, 0.1f, true}, {0.1f, 0.11f, false}};
  for (const Case& c : cases) {
    game->Messages.fill(Message{});
    const int16_t target = Spawn(ReaverTankType, 2, kOnScreen);
    const int16_t shot = Shoot(kPlasmaShot, Vec3{300, 300, 0}, Vec3{}, target, 18);
    // Frames starting 46 and 28 away are near misses with one evasion draw each (kept above the
    // evasion chance, 3 / 20, so the target does not start evading); the third draw is the dodge.
    PinDraws(*game, {{1, 0.15f, 1.0f}, {2, 0.15f, 1.0f}, {3, c.low, c.high}});
    for (int frame = 1; frame <= 5; ++frame) {
      UpdateProjectile(*game, shot);
      ASSERT_NE(P(shot).Active, 0) << frame;
      EXPECT_NEAR(P(shot).Position.x, 300 + 18 * frame, 1e-3);
      EXPECT_EQ(P(shot).Velocity, (Vec3{18, 0, 0}));
    }
    UpdateProjectile(*game, shot);
    EXPECT_EQ(P(shot).Missed != 0, c.dodged);
    EXPECT_EQ(P(shot).Active != 0, c.dodged);
    EXPECT_EQ(Shown("Miss!"), c.dodged ? 1 : 0);
    EXPECT_EQ(U(target).DodgeFlash, c.dodged ? 4 : 0);
    EXPECT_EQ(U(target).HitPoints < Full(ReaverTankType), !c.dodged);
    if (c.dodged) {
      // It flies on along its last velocity and can no longer hit this target; it ends silently
      // when its life runs out.
      for (int frame = 7; frame <= 18; ++frame) UpdateProjectile(*game, shot);
      EXPECT_EQ(P(shot).Active, 0);
      EXPECT_NEAR(P(shot).Position.x, 300 + 18 * 18, 1e-3);
      EXPECT_EQ(U(target).HitPoints, Full(ReaverTankType));
    }
    P(shot).Active = 0;
    DestroyUnit(*game, target);
  }
}

// A homing shot diving at a ground target from close above overshoots into the ground in the
// frame of its dodge test and goes off under the target. Dodged, it must not hurt the unit that
// dodged it, though its blast still hurts a bystander beside it; not dodged, it hits.
TEST_F(ProjectilesTest, ADodgedShotThatGoesOffUnderItsTargetSparesIt) {
  struct Case {
    uint8_t weapon;
    bool blast;  // else a direct hit
  };
  const Case cases[] = {{kPlasmaShot, false}, {kPhantomMissile, true}, {14, true}};  // 14: Doomwraith missile
  for (const Case& c : cases) {
    for (const bool dodged : {true, false}) {
      SCOPED_TRACE(testing::Message() << "weapon " << int{c.weapon} << (dodged ? " dodged" : " not dodged"));
      SetUp();
      const Vec3 at = kOnScreen;
      const int16_t target = Spawn(ReaverTankType, 2, at);
      const int16_t bystander = Spawn(ScavengerType, 2, Vec3{at.x + 10, at.y, 0});
      const float speed = game->WeaponTypes[c.weapon].ShotSpeed;
      // Within the shot's speed of the target, so the first frame runs the dodge test; steered
      // straight at it, the shot ends its move below the ground.
      const int16_t shot = Shoot(c.weapon, Vec3{at.x - 5, at.y, speed - 6}, Vec3{}, target, 50, 0);
      // A standing target dodges when the draw is below 0.1.
      if (dodged) {
        PinDraw(*game, 1, 0.0f, 0.1f);
      } else {
        PinDraw(*game, 1, 0.1f, 1.0f);
      }
      UpdateProjectile(*game, shot);
      ASSERT_EQ(P(shot).Missed != 0, dodged);
      ASSERT_LT(P(shot).Position.z, 0);
      EXPECT_EQ(P(shot).Active, 0) << "it went off in the ground";
      EXPECT_EQ(Shown("Miss!"), dodged ? 1 : 0);
      EXPECT_EQ(U(target).HitPoints < Full(ReaverTankType), !dodged);
      EXPECT_EQ(U(bystander).HitPoints < Full(ScavengerType), c.blast);
    }
  }
}

// A shot 30 units away at speed 18 does not hit (30 >= 20) but may start the target's evasive
// manoeuvre (30 < 58): a level-0 unit starts one when the draw is below 3 / 20.
TEST_F(ProjectilesTest, NearMissMayStartAnEvasion) {
  struct Case {
    float low, high;
    int16_t evadeBefore;
    int16_t evadeAfter;
  };
  const Case cases[] = {
      {0.14f, 0.15f, 0, 30},
      {0.15f, 0.16f, 0, 0},
      {0.0f, 0.01f, 7, 7},  // already evading: the manoeuvre is not restarted
  };
  for (const Case& c : cases) {
    const int16_t target = Spawn(ReaverTankType, 2, Vec3{1030, 1000, 0});
    U(target).EvadeTimer = c.evadeBefore;
    const int16_t shot = Shoot(kPlasmaShot, Vec3{1000, 1000, 0}, Vec3{}, target, 18);
    PinDraw(*game, 1, c.low, c.high);
    UpdateProjectile(*game, shot);
    EXPECT_NE(P(shot).Active, 0);
    EXPECT_EQ(U(target).EvadeTimer, c.evadeAfter);
    EXPECT_EQ(U(target).HitPoints, Full(ReaverTankType));
    P(shot).Active = 0;
    DestroyUnit(*game, target);
  }
}

// The dodge chance: speed x sqrt(crossing angle) / (3 x shot speed) x dodge skill / 10 + 0.1, times
// the type's factor while evading, at most 0.9. Each case is tried with the draw just below and
// just above the chance.
TEST_F(ProjectilesTest, DodgeChanceFollowsSpeedAngleSkillAndEvasion) {
  struct Case {
    const char* name;
    uint8_t type;
    float speed;
    int16_t heading;
    int16_t dodgeSkill;
    int16_t evadeTimer;
    double chance;
  };
  const Case cases[] = {
      {"standing", ReaverTankType, 0, 0, 5, 0, 0.1},
      {"evading fighter", DragonflyType, 0, 0, 5, 12, 0.2},
      {"crossing", ReaverTankType, 4, 90, 5, 0, 4 * std::sqrt(90.0) / 54 * 0.5 + 0.1},
      {"head-on", ReaverTankType, 4, 180, 5, 0, 0.1},
      {"from behind at an angle", ReaverTankType, 4, 30, 10, 0, 4 * std::sqrt(30.0) / 54 + 0.1},
      {"fast veteran", DragonflyType, 12, 270, 25, 0, 0.9},
  };
  for (const Case& c : cases) {
    for (const bool below : {true, false}) {
      const auto chance = static_cast<float>(c.chance);
      const int16_t target = Spawn(c.type, 2, Vec3{1010, 1000, 0});
      U(target).Speed = c.speed;
      U(target).Heading = c.heading;
      U(target).DodgeSkill = c.dodgeSkill;
      U(target).EvadeTimer = c.evadeTimer;
      const int16_t shot = Shoot(kPlasmaShot, Vec3{1000, 1000, 0}, Vec3{18, 0, 0}, target, 18);
      if (below) {
        PinDraw(*game, 1, chance - 0.003f, chance);
      } else {
        PinDraw(*game, 1, chance, chance + 0.003f);
      }
      TestDodge(*game, shot);
      EXPECT_EQ(P(shot).Missed != 0, below) << c.name << (below ? " below" : " above");
      P(shot).Active = 0;
      DestroyUnit(*game, target);
    }
  }
}

// A bomb keeps the aircraft's horizontal velocity, gains 0.1 downward every frame and bursts where
// it goes below the ground: from 50 up at 7.5 that is frame 32, 240 units on.
TEST_F(ProjectilesTest, BombFallsAndBlastsWhereItLands) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{4000, 4000, 0});
  const int16_t underneath = Spawn(ScavengerType, 3, Vec3{1240, 1000, 0});
  const int16_t beside = Spawn(ScavengerType, 3, Vec3{1240, 1100, 0});
  const int16_t bomb = Shoot(kMantaBomb, Vec3{1000, 1000, 50}, Vec3{7.5f, 0, 0}, target, 120);
  for (int frame = 1; frame <= 31; ++frame) {
    UpdateProjectile(*game, bomb);
    ASSERT_NE(P(bomb).Active, 0) << frame;
    EXPECT_NEAR(P(bomb).Velocity.z, -0.1 * frame, 1e-4);
    EXPECT_EQ(P(bomb).Velocity.x, 7.5f);
  }
  EXPECT_GT(P(bomb).Position.z, 0.0f);
  UpdateProjectile(*game, bomb);
  EXPECT_EQ(P(bomb).Active, 0);
  EXPECT_NEAR(P(bomb).Position.x, 1240, 1e-2);
  EXPECT_LT(U(underneath).HitPoints, Full(ScavengerType));
  EXPECT_EQ(U(beside).HitPoints, Full(ScavengerType));  // 100 away: outside the radius of 65
  EXPECT_EQ(U(target).HitPoints, Full(ReaverTankType));
  EXPECT_EQ(game->ShakeAmount, 18);
}

// A direct hit (no blast) damages its target wherever it detonates: on the ground far away, or
// at the end of a flak life.
TEST_F(ProjectilesTest, DirectHitOnTheGroundStillDamagesItsTarget) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1000, 1000, 0});
  const int16_t shot = Shoot(kGaussSlug, Vec3{5000, 5000, 3}, Vec3{0, 0, -5}, target, 30);
  UpdateProjectile(*game, shot);
  EXPECT_EQ(P(shot).Active, 0);
  EXPECT_LT(U(target).HitPoints, Full(ReaverTankType));
}

// When its life runs out a shell that bursts at the end detonates where it is; any other shot
// just ends.
TEST_F(ProjectilesTest, ExpiryDetonatesOnlyShotsThatBurstAtTheEnd) {
  struct Case {
    uint8_t weapon;
    bool damages;
  };
  const Case cases[] = {{kGyroRocket, true}, {kGaussSlug, false}};
  for (const Case& c : cases) {
    const int16_t target = Spawn(ReaverTankType, 2, Vec3{8000, 8000, 0});
    const int16_t bystander = Spawn(ScavengerType, 2, Vec3{2010, 2000, 0});
    const int16_t shot = Shoot(c.weapon, Vec3{2000, 2000, 5}, Vec3{}, target, 1);
    UpdateProjectile(*game, shot);
    EXPECT_EQ(P(shot).Active, 0) << int{c.weapon};
    EXPECT_EQ(U(bystander).HitPoints < Full(ScavengerType), c.damages) << int{c.weapon};
    EXPECT_EQ(U(target).HitPoints, Full(ReaverTankType));
    DestroyUnit(*game, target);
    DestroyUnit(*game, bystander);
  }
}

// A blast of radius 100 and damage 600 deals (0.8 to 1.2) x (600 x (1 - d / 100) - BounceFactor),
// then the type's factor for the damage kind; it spares no side, and a unit exactly 100 away or
// one whose armour exceeds what is left takes nothing.
TEST_F(ProjectilesTest, BlastDamageFadesWithDistanceDownToItsEdge) {
  struct Case {
    float distance;
    double before;  // blast damage before the draw and the type's factor
  };
  const Case cases[] = {
      {0, 600 - 30},
      {50, 300 - 30},
      {90, 60 - 30},
      {96, 0},  // 24 - 30: the armour takes it all
      {100, -1},  // on the edge: outside
  };
  const Vec3 centre{3000, 3000, 0};
  const uint8_t kind = 3;  // Reaver Tank: factor 0.5, bounce factor 30
  const float factor = game->UnitTypes[ReaverTankType].DamageFactors[kind];
  for (const Case& c : cases) {
    const int16_t tank = Spawn(ReaverTankType, 1, Vec3{centre.x + c.distance, centre.y, 0});
    Rng probe = game->GameRandom;
    const double draw = probe.Uniform();
    BlastDamage(*game, Sphere{.Centre = centre, .Radius = 100}, 600, kind, 0.0f, 0);
    int expected = 0;
    if (c.before > 0) {
      const double dealt = std::nearbyint((0.8 + 0.4 * draw) * c.before);
      expected = static_cast<int>(std::nearbyint(dealt * factor));
    }
    EXPECT_EQ(Full(ReaverTankType) - U(tank).HitPoints, expected) << c.distance;
    DestroyUnit(*game, tank);
  }
}

// The blast hurts the firer's own side as well, the firer included, and credits the shooter.
TEST_F(ProjectilesTest, BlastHasNoFriendOrFoe) {
  const int16_t firer = Spawn(LongbowType, 1, Vec3{3060, 3000, 0});
  const int16_t friendly = Spawn(ReaverTankType, 1, Vec3{3020, 3000, 0});
  const int16_t enemy = Spawn(ScavengerType, 2, Vec3{2980, 3000, 0});
  U(enemy).HitPoints = 1;
  const int16_t shot = Shoot(6, Vec3{3000, 3000, 1}, Vec3{0, 0, -3}, enemy, 100, firer);
  UpdateProjectile(*game, shot);
  EXPECT_LT(U(firer).HitPoints, Full(LongbowType));
  EXPECT_NE(U(firer).InUse, 0);
  EXPECT_LT(U(friendly).HitPoints, Full(ReaverTankType));
  EXPECT_NE(U(friendly).InUse, 0);
  EXPECT_EQ(U(enemy).InUse, 0);
  EXPECT_EQ(U(firer).Kills, 1);
  EXPECT_EQ(game->Players[1].Kills, 1);
}

// The arcs that trail a missile go out with its detonation.
TEST_F(ProjectilesTest, DetonationFreesTheTrailingArcs) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1300, 1000, 0});
  const int16_t stealth = Spawn(PhantomType, 1, Vec3{1000, 1000, 0});
  U(stealth).OrderTarget = target;
  FireWeapon(*game, stealth);
  const Projectile& missile = P(0);
  ASSERT_EQ(missile.Weapon, kPhantomMissile);
  ASSERT_GE(missile.TrailArcSet, 0);
  const int16_t arcs = missile.TrailArcSet;
  EXPECT_NE(game->Arcs[static_cast<size_t>(arcs)].InUse, 0);
  DetonateProjectile(*game, 0);
  EXPECT_EQ(game->Arcs[static_cast<size_t>(arcs)].InUse, 0);
  EXPECT_EQ(P(0).TrailArcSet, -1);
  EXPECT_EQ(P(0).Active, 0);
}

// The arcs that trail a missile go with it however it ends without a detonation: its target
// dies, an enemy shield stops it, its life runs out. Left behind they hung where it vanished and
// then followed whatever projectile took the slot next.
TEST_F(ProjectilesTest, TrailingArcsGoWithAShotThatEndsWithoutADetonation) {
  struct Case {
    const char* how;
    void (*End)(Game& game, int16_t missile, int16_t target);
  };
  const Case cases[] = {
      {"its target dies", [](Game& game, int16_t, int16_t target) { DestroyUnit(game, target); }},
      {"a shield stops it",
       [](Game& game, int16_t missile, int16_t) {
         const Vec3 at = game.Projectiles[static_cast<size_t>(missile)].Position;
         const int16_t projector = SpawnUnit(game, ShieldcasterDeployedType, Vec3{at.x + 270, at.y, at.z}, 2);
         SetUnitFlag(game, projector, ShieldOnFlag, true);
         game.Units[static_cast<size_t>(projector)].ShieldEnergy = 1000;
         ShieldStep(game, projector);
       }},
      {"its life runs out",
       [](Game& game, int16_t missile, int16_t) {
         game.Projectiles[static_cast<size_t>(missile)].Life = 1;
         UpdateProjectile(game, missile);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetUp();
    const int16_t target = Spawn(ReaverTankType, 2, Vec3{1600, 1000, 0});
    const int16_t stealth = Spawn(PhantomType, 1, Vec3{1000, 1000, 0});
    U(stealth).OrderTarget = target;
    FireWeapon(*game, stealth);
    ASSERT_EQ(P(0).Weapon, kPhantomMissile);
    const int16_t arcs = P(0).TrailArcSet;
    ASSERT_GE(arcs, 0);
    const ArcSet& set = game->Arcs[static_cast<size_t>(arcs)];
    ASSERT_EQ(set.FollowProjectile, 0);
    for (int frame = 0; frame < 3; ++frame) {
      UpdateProjectile(*game, 0);
      StepEffects(*game);
    }
    ASSERT_NE(P(0).Active, 0);
    ASSERT_NE(set.InUse, 0);

    // No arc set is left following the slot (a shield's own stop arcs, which stay where it
    // stopped the shot, follow nothing).
    const auto followed = [&] {
      return std::any_of(game->Arcs.begin(), game->Arcs.end(),
                         [](const ArcSet& any) { return any.InUse != 0 && any.FollowProjectile == 0; });
    };
    c.End(*game, 0, target);
    ASSERT_EQ(P(0).Active, 0) << "the missile flies on";
    StepEffects(*game);
    EXPECT_FALSE(followed()) << "its arcs stay behind";
    EXPECT_EQ(P(0).TrailArcSet, -1);

    // The next shot in the slot is not followed by the old arcs.
    const int16_t next = Shoot(kPlasmaShot, Vec3{3000, 3000, 10}, Vec3{}, 0, 18);
    ASSERT_EQ(next, 0);
    StepEffects(*game);
    EXPECT_FALSE(followed()) << "arcs follow the next shot in the slot";
  }
}

// The lowest free slot below the bound, else the last one; finding one within ten of the bound
// marks the table for growth at the start of the next frame.
TEST_F(ProjectilesTest, FreeSlotSearchAndGrowthMark) {
  struct Case {
    int taken;  // slots 0..taken-1 are in flight
    int16_t found;
    int16_t full;
  };
  const Case cases[] = {{0, 0, 0}, {9, 9, 0}, {10, 10, -1}, {19, 19, -1}, {20, 20, -1}};
  ASSERT_EQ(game->BulletUpperBound, 20);
  for (const Case& c : cases) {
    game->Projectiles.assign(game->Projectiles.size(), Projectile{});
    game->BulletTableFull = 0;
    for (int slot = 0; slot < c.taken; ++slot) P(static_cast<int16_t>(slot)).Active = -1;
    EXPECT_EQ(FindFreeProjectile(*game), c.found) << c.taken;
    EXPECT_EQ(game->BulletTableFull, c.full) << c.taken;
  }
  // A slot freed below the others is found first.
  P(4).Active = 0;
  EXPECT_EQ(FindFreeProjectile(*game), 4);
}

// At the table's limit nothing grows, so a full table makes no projectile rather than reuse the
// last slot: the shot in it flies on, and neither a gun, a beam nor a mine's blast writes
// anywhere. A slot freed anywhere is used again.
TEST_F(ProjectilesTest, FullTableAtItsLimitMakesNoProjectile) {
  while (game->BulletUpperBound < kBulletTableLimit) RaiseBulletTable(*game);
  const int16_t last = kBulletTableLimit;
  for (Projectile& shot : game->Projectiles) shot = Projectile{.Active = -1, .Life = 50, .Shooter = 0};
  P(last).Position = Vec3{123, 456, 7};
  const int16_t target = Spawn(PlasmaTankType, 2, Vec3{1100, 1000, 0});
  EXPECT_EQ(FindFreeProjectile(*game), -1);
  EXPECT_EQ(Shoot(kGaussSlug, Vec3{1000, 1000, 0}, Vec3{}, target, 30), -1);

  for (const uint8_t type : {GaussPlatformType, PhantomType, LightningType}) {
    SCOPED_TRACE(static_cast<int>(type));
    const int16_t gun = Spawn(type, 1, Vec3{1000, 1000, 0});
    U(gun).OrderTarget = target;
    game->Players[1].Money = 1000;
    FireWeapon(*game, gun);
    EXPECT_NE(U(gun).ReloadTimer, 0) << "the gun went through its shot";
    DestroyUnit(*game, gun);
  }
  DestroyUnit(*game, Spawn(ProximityMineType, 1, Vec3{1000, 1000, 0}));
  EXPECT_EQ(U(target).HitPoints, Full(PlasmaTankType));
  EXPECT_EQ(P(last).Position.x, 123);
  EXPECT_EQ(P(last).Life, 50);
  EXPECT_EQ(game->BulletUpperBound, kBulletTableLimit);

  P(last).Active = 0;
  EXPECT_EQ(FindFreeProjectile(*game), last);
  P(last).Active = -1;
  P(777).Active = 0;
  EXPECT_EQ(Shoot(kGaussSlug, Vec3{1000, 1000, 0}, Vec3{}, target, 30), 777);
}

TEST_F(ProjectilesTest, SpawnRecordsTheFiringUnitAndStartsClean) {
  const int16_t firer = Spawn(GaussPlatformType, 1, Vec3{1000, 1000, 0});
  P(0) = Projectile{.Active = 0, .Missed = -1, .Shooter = 9, .TrailArcSet = 3};
  const int16_t shot = Shoot(kGaussSlug, Vec3{1, 2, 3}, Vec3{4, 5, 6}, 7, 30, firer);
  ASSERT_EQ(shot, 0);
  EXPECT_EQ(P(0).Active, -1);
  EXPECT_EQ(P(0).Position, (Vec3{1, 2, 3}));
  EXPECT_EQ(P(0).Velocity, (Vec3{4, 5, 6}));
  EXPECT_EQ(P(0).Weapon, kGaussSlug);
  EXPECT_EQ(P(0).Target, 7);
  EXPECT_EQ(P(0).Life, 30);
  EXPECT_EQ(P(0).Missed, 0);
  EXPECT_EQ(P(0).Shooter, firer);
  EXPECT_EQ(P(0).TrailArcSet, -1);
}

// The entity step flies every active projectile once.
TEST_F(ProjectilesTest, EntityStepFliesEveryActiveProjectile) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{9000, 9000, 0});
  const int16_t first = Shoot(kGaussSlug, Vec3{1000, 1000, 100}, Vec3{40, 0, 0}, target, 30);
  const int16_t second = Shoot(kGaussSlug, Vec3{2000, 1000, 100}, Vec3{0, 40, 0}, target, 30);
  UpdateEntities(*game);
  EXPECT_EQ(P(first).Position, (Vec3{1040, 1000, 100}));
  EXPECT_EQ(P(second).Position, (Vec3{2000, 1040, 100}));
  EXPECT_EQ(P(first).Life, 29);
}

}  // namespace
