// Firing and aiming: launch velocities worked out by hand, the rules of a shot (cost, reload,
// turn lock, barrels, instant hits, bombs, recoil) and the blast of a mine going off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fixtures.h"
#include "sim/projectiles.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"

namespace {

class WeaponsTest : public WorldTest {
 protected:
  // A firer of the type at `from` aiming at a target of the type at `to`.
  int16_t Firer(uint8_t type, Vec3 from, int16_t target, uint8_t owner = 1) {
    const int16_t unit = Spawn(type, owner, from);
    U(unit).OrderTarget = target;
    U(unit).OrderPhase = TargetPhase;
    return unit;
  }

  // The velocity AimProjectile gives a projectile of the firer's weapon standing at `from`.
  Vec3 Aim(int16_t firer, Vec3 from, float spread, int16_t highArc) {
    game->FiringUnit = firer;
    const int16_t shot =
        SpawnProjectile(*game, game->UnitTypes[U(firer).UnitType].WeaponType, from, Vec3{}, U(firer).OrderTarget, 99);
    Vec3 velocity;
    AimProjectile(*game, firer, shot, velocity, spread, highArc);
    return velocity;
  }

  int ActiveProjectiles() const {
    return static_cast<int>(std::count_if(game->Projectiles.begin(), game->Projectiles.end(),
                                          [](const Projectile& shot) { return shot.Active != 0; }));
  }
};

// Direct fire is normalised by the sum of the absolute differences: along a diagonal the shot is
// slower than its speed. The GW Gauss Platform's shot flies at 40 and does not lead.
TEST_F(WeaponsTest, DirectFireVelocityIsTheDifferencesOverTheirAbsoluteSumTimesTheSpeed) {
  struct Case {
    Vec3 offset;  // target minus muzzle
    Vec3 expected;
  };
  const Case cases[] = {
      {{30, 40, 0}, {30.0f / 70 * 40, 40.0f / 70 * 40, 0}},
      {{30, -40, 30}, {12, -16, 12}},
      {{-100, 0, 0}, {-40, 0, 0}},
  };
  const Vec3 muzzle{2000, 2000, 0};
  for (const Case& c : cases) {
    const Vec3 at{muzzle.x + c.offset.x, muzzle.y + c.offset.y, muzzle.z + c.offset.z};
    const int16_t target = Spawn(ReaverTankType, 2, at);
    const int16_t gun = Firer(GaussPlatformType, muzzle, target);
    const Vec3 v = Aim(gun, muzzle, 0, 0);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4) << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(WeaponsTest, DirectFireSpreadScalesEachComponentWithinItsPercentage) {
  const Vec3 muzzle{2000, 2000, 0};
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{2030, 2040, 0});
  const int16_t gun = Firer(GaussPlatformType, muzzle, target);
  std::set<float> seen;
  for (int shot = 0; shot < 20; ++shot) {
    const Vec3 v = Aim(gun, muzzle, 10, 0);  // each component within +-10 %
    EXPECT_GE(v.x, 30.0f / 70 * 40 * 0.9f - 1e-4f);
    EXPECT_LE(v.x, 30.0f / 70 * 40 * 1.1f + 1e-4f);
    EXPECT_GE(v.y, 40.0f / 70 * 40 * 0.9f - 1e-4f);
    EXPECT_LE(v.y, 40.0f / 70 * 40 * 1.1f + 1e-4f);
    EXPECT_EQ(v.z, 0.0f);
    seen.insert(v.x);
  }
  EXPECT_GT(seen.size(), 10u);
}

// A flak shell gets the life that brings it to its aim point: the Gyrocopter's shot (speed 8).
TEST_F(WeaponsTest, FlakLifeIsTheManhattanDistanceOverTheSpeedRounded) {
  struct Case {
    Vec3 offset;
    int16_t life;
  };
  const Case cases[] = {
      {{30, 40, 0}, 9},    // 70 / 8 = 8.75
      {{60, 40, 0}, 12},   // 100 / 8 = 12.5, ties to even
      {{0, 0, 0}, 0},      // on top of it: bursts at once
  };
  const Vec3 muzzle{2000, 2000, 100};
  for (const Case& c : cases) {
    const int16_t target =
        Spawn(DragonflyType, 2, Vec3{muzzle.x + c.offset.x, muzzle.y + c.offset.y, muzzle.z + c.offset.z});
    const int16_t gyro = Firer(GyrocopterType, muzzle, target);
    game->FiringUnit = gyro;
    const int16_t shot = SpawnProjectile(*game, game->UnitTypes[GyrocopterType].WeaponType, muzzle, Vec3{}, target, 80);
    Vec3 velocity;
    AimProjectile(*game, gyro, shot, velocity, 0, 0);
    EXPECT_EQ(game->Projectiles[shot].Life, c.life) << c.offset.x;
    game->Projectiles[shot].Active = 0;
  }
}

// The K7 Longbow (shot speed 12, reach 1440): at 1000 the arcsine of 0.694 is 43.97, floored to
// 43 and halved to 22 (ties to even); the high arc is 68. At full reach the low angle is 45.
TEST_F(WeaponsTest, LongbowElevationsLowAndHigh) {
  struct Case {
    Vec3 offset;  // target minus muzzle
    int16_t highArc;
    int16_t heading;
    int16_t elevation;
  };
  const Case cases[] = {
      {{1000, 0, 0}, 0, 0, 22},
      {{1000, 0, 0}, -1, 0, 68},
      {{0, 1440, 0}, 0, 90, 45},
      {{0, 1440, 0}, -1, 90, 45},
      {{-60, -80, 0}, 0, 233, 2},  // 0.0694: 3 degrees, halved 1.5, to even 2
      {{-60, -80, 0}, -1, 233, 88},
  };
  const Vec3 muzzle{3000, 3000, 0};
  for (const Case& c : cases) {
    const int16_t target = Spawn(ReaverTankType, 2, Vec3{muzzle.x + c.offset.x, muzzle.y + c.offset.y, 0});
    const int16_t longbow = Firer(LongbowType, muzzle, target);
    const Vec3 v = Aim(longbow, muzzle, 0, c.highArc);
    const double e = c.elevation * std::acos(-1.0) / 180.0;
    const double h = c.heading * std::acos(-1.0) / 180.0;
    EXPECT_NEAR(v.x, 12 * std::cos(h) * std::cos(e), 1e-4) << c.offset.x << " " << c.highArc;
    EXPECT_NEAR(v.y, 12 * std::sin(h) * std::cos(e), 1e-4) << c.offset.x << " " << c.highArc;
    EXPECT_NEAR(v.z, 12 * std::sin(e), 1e-4) << c.offset.x << " " << c.highArc;
  }
}

// A ballistic shell's spread turns heading and elevation by whole degrees, never below the ground.
TEST_F(WeaponsTest, BallisticSpreadMovesWholeDegreesAndNeverAimsDown) {
  const Vec3 muzzle{1000, 1000, 0};
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1010, 1000, 0});  // elevation 0 on the low arc
  const int16_t longbow = Firer(LongbowType, muzzle, target);
  bool turned = false;
  for (int shot = 0; shot < 30; ++shot) {
    const Vec3 v = Aim(longbow, muzzle, 5, 0);
    EXPECT_GE(v.z, 0.0f);
    const double heading = std::atan2(v.y, v.x) * 180.0 / std::acos(-1.0);
    EXPECT_LE(std::fabs(heading), 5.0 + 1e-3);
    EXPECT_NEAR(heading, std::round(heading), 1e-3);
    turned = turned || std::fabs(heading) > 0.5;
  }
  EXPECT_TRUE(turned);
}

// Leading: the G20 Firestorm (speed 31) aims where a target moving at 5 along +y will be when
// the shot arrives, round(310 / 31 x 5) = 50 units ahead. A veteran target (lead skill 0) is
// predicted exactly; a green one (lead skill 5) within a quarter either way.
TEST_F(WeaponsTest, LeadingAimsAheadOfAMovingTarget) {
  const Vec3 muzzle{1000, 1000, 0};
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1310, 1000, 0});
  U(target).Heading = 90;
  U(target).Speed = 5;
  U(target).Velocity = Vec3{0, 5, 0};
  U(target).LeadSkill = 0;
  const int16_t gun = Firer(FirestormType, muzzle, target);
  const Vec3 v = Aim(gun, muzzle, 0, 0);
  EXPECT_NEAR(v.x, 310.0 / 360 * 31, 1e-3);
  EXPECT_NEAR(v.y, 50.0 / 360 * 31, 1e-3);
  EXPECT_EQ(v.z, 0.0f);

  U(target).LeadSkill = 5;
  std::set<long> leads;
  for (int shot = 0; shot < 40; ++shot) {
    const Vec3 aimed = Aim(gun, muzzle, 0, 0);
    // y / x of the velocity is the lead over 310.
    const long lead = std::lround(aimed.y / aimed.x * 310);
    EXPECT_GE(lead, 37);
    EXPECT_LE(lead, 63);
    leads.insert(lead);
  }
  EXPECT_GT(leads.size(), 5u);

  // A standing target is aimed at where it stands.
  U(target).Speed = 0;
  U(target).Velocity = Vec3{};
  const Vec3 still = Aim(gun, muzzle, 0, 0);
  EXPECT_NEAR(still.x, 31, 1e-4);
  EXPECT_NEAR(still.y, 0, 1e-4);
}

// The reload time follows the firer's skill: round(ReloadSkill / 10 x ReloadTime).
TEST_F(WeaponsTest, ReloadTimeFollowsTheReloadSkill) {
  struct Case {
    uint8_t type;
    int16_t skill;
    int16_t reload;
  };
  const Case cases[] = {
      {GaussPlatformType, 10, 200}, {GaussPlatformType, 8, 160}, {GaussPlatformType, 4, 80},
      {ReaverTankType, 6, 22},  // 36 x 0.6 = 21.6
      {ReaverTankType, 4, 14},  // 14.4
      {FirestormType, 6, 4},    // 6 x 0.6 = 3.6
  };
  for (const Case& c : cases) {
    const int16_t target = Spawn(ReaverTankType, 2, Vec3{1200, 1000, 0});
    const int16_t gun = Firer(c.type, Vec3{1000, 1000, 0}, target);
    U(gun).ReloadSkill = c.skill;
    FireWeapon(*game, gun);
    EXPECT_EQ(U(gun).ReloadTimer, c.reload) << int{c.type} << " skill " << c.skill;
  }
}

// A unit with TurnLockAfterShot 70 (the F1 Dragonfly) cannot turn for 70 to 91 frames.
TEST_F(WeaponsTest, TurnLockAfterAShotLastsOneToOnePointThreeTimesTheTypes) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1200, 1000, 0});
  const int16_t fighter = Firer(DragonflyType, Vec3{1000, 1000, 200}, target);
  std::set<int> locks;
  for (int shot = 0; shot < 200; ++shot) {
    FireWeapon(*game, fighter);
    locks.insert(U(fighter).TurnLockTimer);
  }
  EXPECT_GE(*locks.begin(), 70);
  EXPECT_LE(*locks.rbegin(), 91);
  EXPECT_GT(locks.size(), 15u);

  // A type without a lock draws the same but stays free to turn.
  const int16_t tank = Firer(GaussPlatformType, Vec3{1000, 1100, 0}, target);
  FireWeapon(*game, tank);
  EXPECT_EQ(U(tank).TurnLockTimer, 0);
}

// The Reaver Tank's shot costs 1: with 0.5 credits it does not fire, shows nothing and keeps its
// reload at 0, so it tries again next frame; with 1 credit it fires, shows "- 1" and leaves 0.
TEST_F(WeaponsTest, ShotCostTooHighIsRetriedNextFrame) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{600, 300, 0});
  const int16_t tank = Firer(ReaverTankType, kOnScreen, target, game->HumanPlayer);
  game->Players[game->HumanPlayer].Money = 0.5f;
  FireWeapon(*game, tank);
  EXPECT_EQ(ActiveProjectiles(), 0);
  EXPECT_EQ(U(tank).ReloadTimer, 0);
  EXPECT_EQ(Shown("- 1"), 0);
  EXPECT_EQ(game->Players[game->HumanPlayer].Money, 0.5f);

  game->Players[game->HumanPlayer].Money = 1.0f;
  FireWeapon(*game, tank);
  EXPECT_EQ(ActiveProjectiles(), 1);
  EXPECT_GT(U(tank).ReloadTimer, 0);
  EXPECT_EQ(Shown("- 1"), 1);
  EXPECT_EQ(game->Players[game->HumanPlayer].Money, 0.0f);
}

// Without the money the cloak still drops (and recloaks after its cooldown: the request stays),
// and the order logic still hears of a shot: a bomb carrier's bay counts down and is refilled.
TEST_F(WeaponsTest, ShotNotPaidStillDropsTheCloakAndRaisesTheEvent) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1200, 1000, 0});
  const int16_t stealth = Firer(PhantomType, Vec3{1000, 1000, 0}, target, 2);
  game->Players[2].Money = 2;  // the shot costs 4
  U(stealth).Cloaked = -1;
  SetUnitFlag(*game, stealth, CloakRequestedFlag, true);
  FireWeapon(*game, stealth);
  EXPECT_EQ(ActiveProjectiles(), 0);
  EXPECT_EQ(U(stealth).Cloaked, 0);
  EXPECT_EQ(U(stealth).CloakCooldown, game->UnitTypes[PhantomType].CloakCooldown);
  EXPECT_TRUE(HasUnitFlag(*game, stealth, CloakRequestedFlag));
  EXPECT_EQ(U(stealth).ReloadTimer, 0);

  const int16_t carrier = Firer(StrataType, Vec3{1000, 1200, 300}, target, 2);  // SalvoSize 1, shot cost 200
  U(carrier).Order = DroppingBombs;
  FireWeapon(*game, carrier);
  EXPECT_EQ(ActiveProjectiles(), 0);
  EXPECT_EQ(U(carrier).BombsLeft, 1);  // down to 0, and the fired event refilled it
  EXPECT_EQ(game->Players[2].Money, 2.0f);
}

// The cost text appears over the human's own units only, in the classic number form.
TEST_F(WeaponsTest, ShotCostTextOnlyForOwnUnits) {
  struct Case {
    uint8_t type;
    uint8_t owner;
    std::string text;
    int shown;
  };
  const Case cases[] = {
      {GaussPlatformType, 1, "- 4", 1},
      {GaussPlatformType, 2, "- 4", 0},
      {ElectraType, 1, "- .2", 1},  // fractions drop the leading zero
  };
  for (const Case& c : cases) {
    game->Messages.fill(Message{});
    const int16_t target = Spawn(ReaverTankType, 3, Vec3{500, 300, 0});
    const int16_t gun = Firer(c.type, kOnScreen, target, c.owner);
    const float before = game->Players[c.owner].Money;
    FireWeapon(*game, gun);
    EXPECT_EQ(Shown(c.text), c.shown) << c.text;
    EXPECT_FLOAT_EQ(game->Players[c.owner].Money, before - game->UnitTypes[c.type].ShotCost);
  }
}

// The twin-barrelled G20 Firestorm fires from 8 units either side, the left barrel first.
TEST_F(WeaponsTest, TwinBarrelsFireFromBothSidesInOrder) {
  struct Case {
    int16_t heading;
    Vec3 first, second;
  };
  const Case cases[] = {
      {0, {1000, 992, 0}, {1000, 1008, 0}},
      {90, {1008, 1000, 0}, {992, 1000, 0}},
  };
  for (const Case& c : cases) {
    game->Projectiles.assign(game->Projectiles.size(), Projectile{});
    const int16_t target = Spawn(DragonflyType, 2, Vec3{1200, 1200, 200});
    const int16_t gun = Firer(FirestormType, Vec3{1000, 1000, 0}, target);
    U(gun).Heading = c.heading;
    FireWeapon(*game, gun);
    ASSERT_EQ(ActiveProjectiles(), 2);
    EXPECT_NEAR(game->Projectiles[0].Position.x, c.first.x, 1e-3);
    EXPECT_NEAR(game->Projectiles[0].Position.y, c.first.y, 1e-3);
    EXPECT_NEAR(game->Projectiles[1].Position.x, c.second.x, 1e-3);
    EXPECT_NEAR(game->Projectiles[1].Position.y, c.second.y, 1e-3);
    EXPECT_EQ(game->Projectiles[0].Shooter, gun);
    EXPECT_EQ(game->Projectiles[1].Target, target);
  }
}

// The muzzle stands MuzzleHeight above the unit: the Hellbringer turret's missiles start 12 up.
TEST_F(WeaponsTest, MuzzleHeightLiftsTheShot) {
  const int16_t target = Spawn(DragonflyType, 2, Vec3{1200, 1000, 200});
  const int16_t turret = Firer(HellbringerType, Vec3{1000, 1000, 0}, target);
  FireWeapon(*game, turret);
  EXPECT_EQ(game->Projectiles[0].Position.z, 12.0f);
  EXPECT_EQ(game->Projectiles[0].Velocity, Vec3{});  // homing: steers itself from the next frame
}

// An instant hit damages its target in the frame it is fired and leaves no projectile behind.
TEST_F(WeaponsTest, InstantHitDamagesAtOnceAndDrawsItsBeam) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1200, 1000, 0});
  const int16_t hover = Firer(LightningType, Vec3{1000, 1000, 0}, target);
  const int16_t before = U(target).HitPoints;
  FireWeapon(*game, hover);
  EXPECT_LT(U(target).HitPoints, before);
  EXPECT_EQ(ActiveProjectiles(), 0);
  const bool beam = std::any_of(game->Beams.begin(), game->Beams.end(), [](const Beam& b) { return b.InUse != 0; });
  EXPECT_TRUE(beam);
  EXPECT_EQ(game->Projectiles[0].Shooter, hover);
}

// A bomber in a bomb run drops on every reload until its salvo is out; outside a run with a full
// bay it drops nothing, and no range or facing is asked.
TEST_F(WeaponsTest, BomberReleasesOnlyInABombRunAndFinishesItsSalvo) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{3000, 3000, 0});
  const int16_t bomber = Firer(MantaType, Vec3{1000, 1000, 150}, target);
  U(bomber).Velocity = Vec3{7.5f, 0, 0};
  ASSERT_EQ(U(bomber).BombsLeft, 3);

  U(bomber).Order = Attacking;
  Engage(*game, bomber);
  EXPECT_EQ(ActiveProjectiles(), 0);

  U(bomber).Order = DroppingBombs;
  for (int bomb = 1; bomb <= 3; ++bomb) {
    Engage(*game, bomber);
    EXPECT_EQ(ActiveProjectiles(), bomb);
    // After the last bomb the order logic may refill the bay and end the run.
    if (bomb < 3) {
      EXPECT_EQ(U(bomber).BombsLeft, 3 - bomb);
    }
    U(bomber).ReloadTimer = 0;
    U(bomber).Order = DroppingBombs;
  }
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(game->Projectiles[slot].Velocity, (Vec3{7.5f, 0, 0}));  // the bomber's own velocity
  }

  // A salvo once started is finished even outside the run.
  U(bomber).BombsLeft = 2;
  U(bomber).Order = Attacking;
  Engage(*game, bomber);
  EXPECT_EQ(ActiveProjectiles(), 4);
  // A reload running stops everything.
  Engage(*game, bomber);
  EXPECT_EQ(ActiveProjectiles(), 4);
}

// Anything but a bomber fires only at a live target in range, within its firing arc, not while
// reloading, and a tracked vehicle not while it is off the ground.
TEST_F(WeaponsTest, EngageFiresOnlyAtALiveTargetInRangeAndInItsArc) {
  struct Case {
    const char* name;
    uint8_t type;
    Vec3 firerAt;
    Vec3 targetAt;
    int16_t heading;
    bool targetAlive;
    int16_t reload;
    bool fires;
  };
  const Case cases[] = {
      {"in range, facing", GaussPlatformType, {1000, 1000, 0}, {1799, 1000, 0}, 0, true, 0, true},
      {"out of range", GaussPlatformType, {1000, 1000, 0}, {1801, 1000, 0}, 0, true, 0, false},
      {"facing away", GaussPlatformType, {1000, 1000, 0}, {1100, 1000, 0}, 180, true, 0, false},
      {"just outside the arc", GaussPlatformType, {1000, 1000, 0}, {1100, 1000, 0}, 10, true, 0, false},
      {"target gone", GaussPlatformType, {1000, 1000, 0}, {1100, 1000, 0}, 0, false, 0, false},
      {"reloading", GaussPlatformType, {1000, 1000, 0}, {1100, 1000, 0}, 0, true, 3, false},
      {"tracked, on the ground", ReaverTankType, {1000, 1000, 0}, {1100, 1000, 0}, 0, true, 0, true},
      {"tracked, in the air", ReaverTankType, {1000, 1000, 5}, {1100, 1000, 0}, 0, true, 0, false},
  };
  for (const Case& c : cases) {
    game->Projectiles.assign(game->Projectiles.size(), Projectile{});
    const int16_t target = Spawn(ReaverTankType, 2, c.targetAt);
    const int16_t gun = Firer(c.type, c.firerAt, target);
    U(gun).Heading = c.heading;
    U(gun).ReloadTimer = c.reload;
    if (!c.targetAlive) U(target).InUse = 0;
    Engage(*game, gun);
    EXPECT_EQ(ActiveProjectiles(), c.fires ? 1 : 0) << c.name;
    EXPECT_EQ(U(gun).ReloadTimer != c.reload, c.fires) << c.name;
    U(target).InUse = 0;
    U(gun).InUse = 0;
  }
}

// Recoil pushes the firer against its shot's velocity; a homing shot is born at rest and pushes
// nothing.
TEST_F(WeaponsTest, RecoilPushesAgainstTheShot) {
  const int16_t target = Spawn(ReaverTankType, 2, Vec3{1400, 1000, 0});
  const int16_t gun = Firer(GaussPlatformType, Vec3{1000, 1000, 0}, target);
  FireWeapon(*game, gun);
  const Vec3 shot = game->Projectiles[0].Velocity;
  const float push = 50.0f / game->UnitTypes[GaussPlatformType].Mass;
  EXPECT_NEAR(U(gun).Impulse.x, -shot.x * push, 1e-4);
  EXPECT_LT(U(gun).Impulse.x, 0.0f);

  const int16_t stealth = Firer(DoomwraithType, Vec3{1000, 1200, 200}, target);
  FireWeapon(*game, stealth);
  EXPECT_EQ(U(stealth).Impulse, Vec3{});
}

// A mine that fires is destroyed, and its death sets off its blast where it lies; the blast's
// kills go to the mine's owner.
TEST_F(WeaponsTest, MineBlastCarriesTheMineAsShooter) {
  const int16_t victim = Spawn(ScavengerType, 2, Vec3{1010, 1000, 0});
  U(victim).HitPoints = 1;
  const int16_t far = Spawn(ScavengerType, 2, Vec3{1100, 1000, 0});
  const int16_t mine = Spawn(ProximityMineType, 1, Vec3{1000, 1000, 0});
  U(mine).OrderTarget = victim;
  FireWeapon(*game, mine);
  EXPECT_EQ(U(mine).InUse, 0);
  EXPECT_EQ(U(victim).InUse, 0);
  EXPECT_EQ(U(victim).KilledBy, 1);
  EXPECT_EQ(game->Players[1].Kills, 1);
  EXPECT_EQ(U(far).HitPoints, game->UnitTypes[ScavengerType].MaxHitPoints);
  EXPECT_EQ(game->FiringUnit, mine);
}

// A mine destroyed by other means (a blast, the Delete key) goes off as well, and a chain of mines
// in each other's blasts goes off in turn.
TEST_F(WeaponsTest, MinesSetEachOtherOff) {
  const int16_t first = Spawn(ProximityMineType, 1, Vec3{1000, 1000, 0});
  const int16_t second = Spawn(ProximityMineType, 1, Vec3{1030, 1000, 0});
  const int16_t third = Spawn(ProximityMineType, 1, Vec3{1060, 1000, 0});
  const int16_t tank = Spawn(ReaverTankType, 2, Vec3{1090, 1000, 0});
  const int16_t harvester = Spawn(ScavengerType, 2, Vec3{1080, 1000, 0});
  for (int16_t mine : {first, second, third}) U(mine).HitPoints = 1;
  U(harvester).HitPoints = 1;
  DestroyUnit(*game, first);
  EXPECT_EQ(U(second).InUse, 0);
  EXPECT_EQ(U(third).InUse, 0);
  EXPECT_LT(U(tank).HitPoints, game->UnitTypes[ReaverTankType].MaxHitPoints);
  EXPECT_EQ(U(harvester).InUse, 0);
  EXPECT_EQ(U(harvester).KilledBy, 1);  // the mine's owner, though no one fired
  EXPECT_EQ(game->FiringUnit, third);
  EXPECT_EQ(ActiveProjectiles(), 0);
}

}  // namespace
