// The unit lifecycle: spawning, damage with bounce and critical hits, crashes and kills,
// experience, knock-back and the consequences of a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "fixtures.h"
#include "world/camera.h"
#include "sim/projectiles.h"
#include "sim/quark_blobs.h"

namespace {

constexpr uint8_t kTestWeapon = 20;  // an unused weapon slot, set up by each test that needs it

const std::array<std::string, 6> kChatter{"Eat lead, scum!!!", "I got him!", "Target terminated", "Die!!!!!!",
                                          "How do you like THEM apples?", "Scratch one enemy"};

class LifecycleTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The detonating projectile: a direct hit flying along +x with a weapon of no knock-back.
    game->WeaponTypes[kTestWeapon] = WeaponType{};
    game->Projectiles[0].Weapon = kTestWeapon;
    game->Projectiles[0].Velocity = Vec3{10, 0, 0};
    game->DetonatingProjectile = 0;
  }

  int Loss(int16_t victim, int16_t damage, int16_t kind, bool mayBounce = false, int16_t attacker = 0,
           float critical = 0) {
    const int before = game->Units[victim].HitPoints;
    DamageUnit(*game, victim, damage, kind, critical, mayBounce, attacker);
    return before - game->Units[victim].HitPoints;
  }

  void ClearMessages() { game->Messages.fill(Message{}); }
};

TEST_F(LifecycleTest, SpawnTakesItsValuesFromTheTypeAndStartsClean) {
  const int16_t gyro = Spawn(GyrocopterType, 3, Vec3{100, 200, 60});
  const Unit& unit = game->Units[gyro];
  EXPECT_EQ(unit.InUse, 255);
  EXPECT_EQ(unit.Owner, 3);
  EXPECT_EQ(unit.UnitType, GyrocopterType);
  EXPECT_EQ(unit.HitPoints, 65);
  EXPECT_EQ(unit.Charges, 12);
  EXPECT_EQ(unit.MovePoint, (Vec3{100, 200, 60}));
  EXPECT_EQ(unit.OrderPhase, MovePhase);
  EXPECT_EQ(unit.Airborne, 0);  // an aircraft does not fall
  EXPECT_EQ(unit.SpreadSkill, 14);
  EXPECT_EQ(unit.EvadeSkill, 3);
  EXPECT_EQ(game->Units[Spawn(ScavengerType)].UnitFlags, 1 << AutoGatherFlag);  // automatic gathering from the start

  // A tracked tank put down above the ground falls; a hover tank does not.
  EXPECT_EQ(game->Units[Spawn(PlasmaTankType, 2, Vec3{10, 10, 30})].Airborne, -1);
  EXPECT_EQ(game->Units[Spawn(LightningType, 2, Vec3{10, 10, 30})].Airborne, 0);

  // A core becomes its owner's core unit.
  const int16_t core = Spawn(CoreType, 2);
  EXPECT_EQ(game->Players[2].CoreUnit, core);
  EXPECT_EQ(game->Units[core].Order, Standing);
}

TEST_F(LifecycleTest, ReusedSlotKeepsNothingOfItsLastOccupant) {
  const int16_t victim = Spawn(PlasmaTankType, 2);
  const int16_t attacker = Spawn(PlasmaTankType, 1);
  game->Units[victim].Impulse = Vec3{5, 5, 5};
  game->Units[victim].EvadeTimer = 12;
  game->Units[victim].Kills = 4;
  DamageUnit(*game, victim, 1000, 1, 0, false, attacker);
  ASSERT_EQ(game->Units[victim].InUse, 0);
  const int16_t fresh = Spawn(PlasmaTankType, 2);
  ASSERT_EQ(fresh, victim);
  EXPECT_EQ(game->Units[fresh].KilledBy, 0);
  EXPECT_EQ(game->Units[fresh].Kills, 0);
  EXPECT_EQ(game->Units[fresh].Impulse, (Vec3{0, 0, 0}));
  EXPECT_EQ(game->Units[fresh].EvadeTimer, 0);
  EXPECT_EQ(game->Units[fresh].HitPoints, 300);
  // Self-destructing the newcomer credits no one with a kill.
  const int32_t killsBefore = game->Players[1].Kills;
  game->Units[fresh].Selected = -1;
  SelfDestructSelected(*game, 2);
  EXPECT_EQ(game->Players[1].Kills, killsBefore);
}

TEST_F(LifecycleTest, DamageIsScaledByTheVictimsTypeAndRounded) {
  struct Case {
    uint8_t type;
    int16_t damage;
    int16_t kind;
    int expectedLoss;
  };
  const Case cases[] = {
      {PlasmaTankType, 100, 1, 100},  // factor 1.0
      {ScavengerType, 100, 1, 60},    // factor 0.6
      {ReaverTankType, 100, 2, 150},  // factor 1.5
      {DragonflyType, 10, 8, 40},     // factor 4
      {PlasmaTankType, 2, 0, 2},      // 0.75 x 2 = 1.5, ties to the even 2
      {PlasmaTankType, 6, 0, 4},      // 4.5 to 4
      {PlasmaTankType, 100, 5, 0},    // kind 5 hurts no one
  };
  for (const Case& c : cases) {
    const int16_t victim = Spawn(c.type);
    EXPECT_EQ(Loss(victim, c.damage, c.kind), c.expectedLoss)
        << "type " << int{c.type} << " damage " << c.damage << " kind " << c.kind;
  }
}

TEST_F(LifecycleTest, LightHitsOnHeavyArmourAlwaysBounceUnlessTheKindCannot) {
  // Reaver Tank: 10 x 2 = 20 damage of kind 8; chance 30 / 21 x 1.0 > 1.
  const int16_t reaver = Spawn(ReaverTankType);
  const int16_t attacker = Spawn(PlasmaTankType, 1);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    game->GameRandom.Seed(seed);
    // A huge critical factor: would be certain, but a bounce rules out a critical hit.
    EXPECT_EQ(Loss(reaver, 10, 8, true, attacker, 1000.0f), 2) << "seed " << seed;
  }
  EXPECT_GT(Shown("Bounce!"), 0);
  EXPECT_EQ(Shown("Critical Hit!!!"), 0);
  // Kind 4 has a bounce scale of 0: the same 20 damage never bounces.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    game->GameRandom.Seed(seed);
    game->Units[reaver].HitPoints = 600;
    EXPECT_EQ(Loss(reaver, 20, 4, true), 20) << "seed " << seed;
  }
  // Without the may-bounce flag nothing bounces at all.
  EXPECT_EQ(Loss(reaver, 10, 8, false), 20);
}

TEST_F(LifecycleTest, CriticalHitMultipliesTheScaledDamageAndCancelsTheKnockBack) {
  game->WeaponTypes[kTestWeapon].KnockbackStrength = 1000;
  const int16_t attacker = Spawn(PlasmaTankType, 1);
  const int16_t victim = Spawn(PlasmaTankType, 2);
  // 0.8 x 100 x 7 / 10 = 56: certain. 10 damage of kind 0: 7.5 rounds to 8, times 8.
  EXPECT_EQ(Loss(victim, 10, 0, false, attacker, 100.0f), 64);
  EXPECT_EQ(game->Units[victim].Impulse, (Vec3{0, 0, 0}));
  EXPECT_EQ(Shown("Critical Hit!!!"), 1);
  // No critical factor, no critical hit: the same hit pushes the tank along the shot.
  const int16_t other = Spawn(PlasmaTankType, 2);
  EXPECT_EQ(Loss(other, 10, 0, false, attacker, 0.0f), 8);
  // push = 10 x 1000 / 500 = 20; / mass 200 = 0.1 per unit of the shot's velocity of 10.
  EXPECT_NEAR(game->Units[other].Impulse.x, 1.0f, 1e-6);
  EXPECT_EQ(game->Units[other].Impulse.y, 0.0f);
  // Without an attacker there is no critical hit.
  const int16_t third = Spawn(PlasmaTankType, 2);
  EXPECT_EQ(Loss(third, 10, 0, false, 0, 100.0f), 8);
}

TEST_F(LifecycleTest, ShotDownAircraftCrashesFourTimesInFiveUnlessTheHitIsOverwhelming) {
  // F1 Dragonfly, 60 hit points: 130 damage is below -60 and destroys it outright.
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    game->GameRandom.Seed(seed);
    const int16_t fighter = Spawn(DragonflyType);
    DamageUnit(*game, fighter, 130, 0, 0, false, 0);
    EXPECT_EQ(game->Units[fighter].InUse, 0) << "seed " << seed;
  }
  int crashed = 0;
  const int trials = 1000;
  for (int trial = 0; trial < trials; ++trial) {
    const int16_t fighter = Spawn(DragonflyType);
    DamageUnit(*game, fighter, 70, 0, 0, false, 0);
    const Unit& unit = game->Units[fighter];
    if (unit.InUse != 0) {
      EXPECT_EQ(unit.Crashing, -1);
      ++crashed;
      DestroyUnit(*game, fighter);
    } else {
      EXPECT_EQ(unit.Crashing, 0);
    }
  }
  EXPECT_GT(crashed, trials * 75 / 100);
  EXPECT_LT(crashed, trials * 85 / 100);
}

TEST_F(LifecycleTest, OnlyTheHitThatBringsAUnitDownCountsAKill) {
  const int16_t first = Spawn(PlasmaTankType, 2);
  const int16_t second = Spawn(PlasmaTankType, 3);
  int16_t fighter = 0;
  for (int attempt = 0; attempt < 50 && fighter == 0; ++attempt) {
    const int16_t candidate = Spawn(DragonflyType, 1);
    DamageUnit(*game, candidate, 70, 0, 0, false, first);
    if (game->Units[candidate].InUse != 0) fighter = candidate;
  }
  ASSERT_NE(fighter, 0) << "no hit made the aircraft crash";
  const int16_t killsOfFirst = game->Units[first].Kills;
  ASSERT_GE(killsOfFirst, 1);
  EXPECT_EQ(game->Units[fighter].KilledBy, 2);
  // Further hits on the falling aircraft run the death step again but credit no one.
  while (game->Units[fighter].InUse != 0) DamageUnit(*game, fighter, 5, 0, 0, false, second);
  EXPECT_EQ(game->Units[second].Kills, 0);
  EXPECT_EQ(game->Units[first].Kills, killsOfFirst);
  EXPECT_EQ(game->Units[fighter].KilledBy, 2);  // the player who shot it down keeps the kill
  EXPECT_EQ(game->Players[3].Kills, 0);
}

TEST_F(LifecycleTest, HitOnAFreedSlotStillCountsAsAHitButNotAsAKill) {
  // Two shells of one volley: the first destroys the tank, the second lands on its freed slot.
  const int16_t attacker = Spawn(PlasmaTankType, 1, kOffScreen);
  const int16_t victim = Spawn(PlasmaTankType, 2, kOffScreen);
  DamageUnit(*game, victim, 400, 1, 0, false, attacker);
  ASSERT_EQ(game->Units[victim].InUse, 0);
  EXPECT_EQ(game->Units[attacker].Kills, 1);
  EXPECT_EQ(game->Units[victim].KilledBy, 1);
  const int32_t experience = game->Units[attacker].Experience;
  const int16_t hitPoints = game->Units[victim].HitPoints;
  const int32_t playerKills = game->Players[1].Kills;
  const int32_t playerLosses = game->Players[2].Losses;
  // The hit draws as on a live tank: the critical chance, then the death step's chatter.
  Rng expected = game->GameRandom;
  expected.Uniform();
  expected.Uniform();
  DamageUnit(*game, victim, 50, 1, 0, false, attacker);
  EXPECT_EQ(game->GameRandom.State(), expected.State());
  EXPECT_EQ(game->Units[victim].HitPoints, hitPoints - 50);
  EXPECT_EQ(game->Units[attacker].Experience, experience + 50);
  EXPECT_EQ(game->Units[victim].InUse, 0);
  // One tank, one kill.
  EXPECT_EQ(game->Units[attacker].Kills, 1);
  EXPECT_EQ(game->Players[1].Kills, playerKills);
  EXPECT_EQ(game->Players[2].Losses, playerLosses);

  // A unit blown up by its owner keeps its points; a shell landing on it afterwards kills no one.
  const int16_t scrapped = Spawn(PlasmaTankType, 2, kOffScreen);
  DestroyUnit(*game, scrapped);
  DamageUnit(*game, scrapped, 400, 1, 0, false, attacker);
  EXPECT_EQ(game->Units[attacker].Kills, 1);
  EXPECT_EQ(game->Units[scrapped].KilledBy, 0);
}

TEST_F(LifecycleTest, ExperienceGrowsWithTheVictimsLevelAndWeight) {
  struct Case {
    uint8_t victimType;
    int32_t victimExperience;  // sets its level
    int16_t damage;            // of kind 1
    int32_t expected;
  };
  const Case cases[] = {
      {PlasmaTankType, 0, 50, 50},      // level 0, weights 3 / 3
      {PlasmaTankType, 1001, 50, 150},  // level 2 counts three times
      {ScavengerType, 0, 50, 20},       // 30 damage x 2 / 3
      {ReaverTankType, 0, 40, 200},     // 30 damage x 20 / 3 = 6.6666665 as a float, 199.99 rounds to 200
  };
  for (const Case& c : cases) {
    const int16_t attacker = Spawn(PlasmaTankType, 1, kOffScreen);
    const int16_t victim = Spawn(c.victimType, 2, kOffScreen);
    game->Units[victim].Experience = c.victimExperience;
    UpdateExperienceLevel(*game, victim);
    DamageUnit(*game, victim, c.damage, 1, 0, false, attacker);
    EXPECT_EQ(game->Units[attacker].Experience, c.expected) << "victim type " << int{c.victimType};
  }
}

TEST_F(LifecycleTest, ExperienceLevelsAndTheirSkills) {
  struct Case {
    int32_t experience;
    int32_t level;
    std::array<int16_t, 7> skills;  // spread, critical, dodge, lead, reload, evade, manoeuvre
  };
  const Case cases[] = {
      {200, 0, {14, 7, 5, 5, 10, 3, 0}},    {201, 1, {10, 10, 10, 3, 8, 6, 10}},
      {1000, 1, {10, 10, 10, 3, 8, 6, 10}}, {1001, 2, {6, 18, 15, 1, 6, 10, 20}},
      {5000, 2, {6, 18, 15, 1, 6, 10, 20}}, {5001, 3, {3, 25, 25, 0, 4, 20, 30}},
  };
  for (const Case& c : cases) {
    const int16_t unit = Spawn(PlasmaTankType, 2);
    AddExperience(*game, unit, static_cast<float>(c.experience));
    const Unit& u = game->Units[unit];
    EXPECT_EQ(u.ExperienceLevel, c.level) << c.experience;
    const std::array<int16_t, 7> skills{u.SpreadSkill, u.CriticalSkill, u.DodgeSkill, u.LeadSkill,
                                        u.ReloadSkill, u.EvadeSkill,    u.ManoeuvreSkill};
    EXPECT_EQ(skills, c.skills) << c.experience;
  }
  // A freed slot gains nothing.
  const int16_t gone = Spawn(PlasmaTankType, 2);
  DestroyUnit(*game, gone);
  AddExperience(*game, gone, 300.0f);
  EXPECT_EQ(game->Units[gone].Experience, 0);
}

TEST_F(LifecycleTest, LevelGainIsAnnouncedOnlyOverTheHumansUnitsOnScreen) {
  const std::string text = "Experience Level Gained: Lvl 1";
  const int16_t mine = Spawn(PlasmaTankType, 1);
  AddExperience(*game, mine, 200.0f);
  EXPECT_EQ(Shown(text), 0);
  AddExperience(*game, mine, 1.0f);
  EXPECT_EQ(Shown(text), 1);
  AddExperience(*game, mine, 50.0f);  // still level 1: said once
  EXPECT_EQ(Shown(text), 1);
  AddExperience(*game, Spawn(PlasmaTankType, 2), 201.0f);
  AddExperience(*game, Spawn(PlasmaTankType, 1, kOffScreen), 201.0f);
  EXPECT_EQ(Shown(text), 1);
  // The text stands above the unit: at its screen column less its size, on its body row.
  for (const Message& message : game->Messages) {
    if (message.Active == 0 || message.Text != text) continue;
    EXPECT_EQ(message.ScreenX, 399);
    EXPECT_EQ(message.ScreenY, 180);
    EXPECT_EQ(message.Colour, 0x60FF60u);
    EXPECT_EQ(message.Life, 40);
  }
}

TEST_F(LifecycleTest, KillChatterIsForTheHumansUnitsOnly) {
  const int16_t mine = Spawn(PlasmaTankType, 1);
  const int16_t theirs = Spawn(PlasmaTankType, 2);
  int said = 0;
  for (int i = 0; i < 60; ++i) {
    ClearMessages();
    KillChatter(*game, theirs);
    KillChatter(*game, 0);
    for (const std::string& line : kChatter) EXPECT_EQ(Shown(line), 0);
    KillChatter(*game, mine);
    for (const std::string& line : kChatter) said += Shown(line);
  }
  EXPECT_EQ(said, 60);
}

TEST_F(LifecycleTest, KnockBackOfBlastsAndDirectHits) {
  const int16_t tank = Spawn(PlasmaTankType, 2, Vec3{1000, 1000, 0});  // mass 200
  Projectile& shot = game->Projectiles[0];
  shot.Velocity = Vec3{0, -20, 0};
  KnockBack(*game, tank, 0, 100.0f, false);  // a direct hit pushes along the flight
  EXPECT_EQ(game->Units[tank].Impulse, (Vec3{0, -10, 0}));
  KnockBack(*game, tank, 0, -100.0f, true);  // recoil pushes against it
  EXPECT_EQ(game->Units[tank].Impulse, (Vec3{0, 0, 0}));
  // A blast throws the unit away from its centre, by 5 x strength / mass whatever the distance.
  game->WeaponTypes[kTestWeapon].BlastRadius = 50;
  shot.Position = Vec3{1000, 1030, 40};
  KnockBack(*game, tank, 0, 200.0f, false);
  EXPECT_NEAR(game->Units[tank].Impulse.x, 0.0f, 1e-6);
  EXPECT_NEAR(game->Units[tank].Impulse.y, -3.0f, 1e-5);
  EXPECT_NEAR(game->Units[tank].Impulse.z, -4.0f, 1e-5);
  // The push per unit of mass is held as a 32-bit value: 0.5 / 200 is 0.00249999994, so a
  // direct hit at 2.25 per frame pushes by 0.00562499976, not by 0.0056250002.
  game->WeaponTypes[kTestWeapon].BlastRadius = 0;
  game->Units[tank].Impulse = Vec3{};
  shot.Velocity = Vec3{2.25f, 0, 0};
  KnockBack(*game, tank, 0, 0.5f, false);
  EXPECT_EQ(game->Units[tank].Impulse.x, 0.00562499976f);
  // In a blast too: 1 below and 40 beside the centre.
  game->WeaponTypes[kTestWeapon].BlastRadius = 50;
  game->Units[tank].Impulse = Vec3{};
  shot.Position = Vec3{1000, 1001, 40};
  KnockBack(*game, tank, 0, 0.5f, false);
  EXPECT_EQ(game->Units[tank].Impulse.y, -0.000312402379f);
  // At the very centre there is no direction: nothing happens.
  game->Units[tank].Impulse = Vec3{};
  shot.Position = Vec3{1000, 1000, 0.05f};
  KnockBack(*game, tank, 0, 200.0f, false);
  EXPECT_EQ(game->Units[tank].Impulse, (Vec3{0, 0, 0}));
}

TEST_F(LifecycleTest, DeathReleasesQuarksAndEveryReference) {
  const int16_t victim = Spawn(PlasmaTankType, 2, Vec3{2000, 2000, 0});  // costs 200
  const int16_t other = Spawn(PlasmaTankType, 1);
  Projectile& fired = game->Projectiles[1];
  fired = Projectile{};
  fired.Active = -1;
  fired.Shooter = victim;
  fired.Target = other;
  fired.Weapon = kTestWeapon;
  Projectile& homing = game->Projectiles[2];
  homing = Projectile{};
  homing.Active = -1;
  homing.Target = victim;
  homing.Weapon = 3;  // a homing missile
  Projectile& shell = game->Projectiles[3];
  shell = Projectile{};
  shell.Active = -1;
  shell.Target = victim;
  shell.Weapon = kTestWeapon;  // not homing: it flies on
  game->DataFeedOpen = -1;
  game->DataFeedUnit = victim;

  DestroyUnit(*game, victim);
  EXPECT_EQ(game->Units[victim].InUse, 0);
  EXPECT_EQ(fired.Shooter, 0);
  EXPECT_NE(fired.Active, 0);
  EXPECT_EQ(homing.Active, 0);
  EXPECT_NE(shell.Active, 0);
  EXPECT_EQ(game->DataFeedOpen, 0);
  int quarks = 0;
  for (const QuarkBlob& blob : game->QuarkBlobs) {
    if (blob.Active == 0) continue;
    EXPECT_EQ(blob.Position.x, 2000.0f);
    quarks += blob.Amount;
  }
  EXPECT_GT(quarks, 0);
  EXPECT_LT(quarks, 200 + 50);
  EXPECT_EQ(game->Players[2].Losses, 1);

  // A second destruction of the same slot does nothing.
  const uint64_t draws = game->GameRandom.State();
  DestroyUnit(*game, victim);
  EXPECT_EQ(game->Players[2].Losses, 1);
  EXPECT_EQ(game->GameRandom.State(), draws);
}

TEST_F(LifecycleTest, LosingTheCoreDefeatsItsOwner) {
  const int16_t core = Spawn(CoreType, 2, Vec3{8000, 8000, 20});
  const int16_t tank = Spawn(PlasmaTankType, 2, Vec3{8100, 8000, 0});
  const int16_t human = Spawn(PlasmaTankType, 1);
  DamageUnit(*game, core, 20000, 0, 0, false, human);
  EXPECT_EQ(game->Units[core].InUse, 0);
  EXPECT_EQ(Shown("Computer 1 defeated"), 1);
  EXPECT_EQ(game->Players[2].InGame, 0);
  EXPECT_EQ(game->Units[tank].InUse, 0);  // the rest of the army goes with it
  EXPECT_EQ(game->Players[1].Kills, 1);
  for (const Message& message : game->Messages) {
    if (message.Active == 0 || message.Text != "Computer 1 defeated") continue;
    EXPECT_EQ(message.Colour, game->Players[2].Palette[0]);
    EXPECT_EQ(message.TextFlags, TextBold | TextRightAligned);
  }
}

TEST_F(LifecycleTest, SelfDestructTakesTheSelectedUnitsOfThePlayerOnly) {
  const int16_t tank = Spawn(PlasmaTankType, 1);
  const int16_t fighter = Spawn(DragonflyType, 1, Vec3{400, 300, 95});
  const int16_t idle = Spawn(PlasmaTankType, 1);
  const int16_t enemy = Spawn(PlasmaTankType, 2);
  game->Units[tank].Selected = -1;
  game->Units[fighter].Selected = -1;
  game->Units[enemy].Selected = -1;
  SelfDestructSelected(*game, 1);
  EXPECT_EQ(game->Units[tank].InUse, 0);
  EXPECT_EQ(game->Units[fighter].InUse, 255);  // an aircraft falls first
  EXPECT_EQ(game->Units[fighter].Crashing, -1);
  EXPECT_EQ(game->Units[idle].InUse, 255);
  EXPECT_EQ(game->Units[enemy].InUse, 255);
  EXPECT_EQ(game->Players[1].Losses, 1);
}

TEST_F(LifecycleTest, HitDrawsBounceCriticalEvasionCrashAndChatterInThatOrder) {
  // An F1 Dragonfly (60 hit points, bounce factor 4, evades, crashes) takes 70 of kind 0 from
  // the human's tank: bounce 4 / 71, no critical chance, evasion 0.3, destroyed outright one
  // time in five, kill chatter one time in four. Each draw shows in its own outcome.
  const int16_t attacker = Spawn(PlasmaTankType, 1);
  int bounces = 0;
  int crashes = 0;
  int chatters = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    ClearMessages();
    game->GameRandom.Seed(seed);
    Rng draws = game->GameRandom;
    const bool bounce = 4.0f / 71.0f * 1.0f > draws.Uniform();
    if (!bounce) draws.Uniform();  // the critical hit, which cannot happen here
    const bool evade = 0.3 > draws.Uniform();
    const bool crash = !bounce && draws.Uniform() < 0.8f;
    // Destroyed outright, the death itself draws (the wreck's quarks) before the chatter.
    const bool destroyed = !bounce && !crash;
    const bool chatter = crash && draws.Uniform() < 0.25f;
    const int line = chatter ? static_cast<int>(draws.Uniform() * 6.0f) : -1;  // which line is said
    const int16_t fighter = Spawn(DragonflyType, 2);
    DamageUnit(*game, fighter, 70, 0, 0.0f, true, attacker);
    const Unit& unit = game->Units[fighter];
    if (!destroyed) {
      EXPECT_EQ(game->GameRandom.State(), draws.State()) << "seed " << seed;
    }
    EXPECT_EQ(Shown("Bounce!"), bounce ? 1 : 0) << "seed " << seed;
    EXPECT_EQ(unit.HitPoints, bounce ? 53 : -10) << "seed " << seed;
    EXPECT_EQ(unit.EvadeTimer, evade ? 30 : 0) << "seed " << seed;
    EXPECT_EQ(unit.InUse != 0, bounce || crash) << "seed " << seed;
    EXPECT_EQ(unit.Crashing, !bounce && crash ? -1 : 0) << "seed " << seed;
    if (!destroyed) {
      int chatterLines = 0;
      for (const Message& message : game->Messages) {
        chatterLines += message.Active != 0 && message.Text != "Bounce!" && message.Text.rfind("Experience", 0) != 0;
      }
      EXPECT_EQ(chatterLines, chatter ? 1 : 0) << "seed " << seed;
      if (chatter) {
        EXPECT_EQ(Shown(kChatter[line]), 1) << "seed " << seed;
      }
    }
    bounces += bounce;
    crashes += crash;
    chatters += chatter;
    if (unit.InUse != 0) DestroyUnit(*game, fighter);
  }
  // The seeds cover every branch.
  EXPECT_GT(bounces, 0);
  EXPECT_GT(crashes, 0);
  EXPECT_GT(chatters, 0);
}

TEST_F(LifecycleTest, HitMayStartAnEvasion) {
  // The Gyrocopter evades when hit: three times in ten at level 0, always from level 2 on.
  struct Case {
    int32_t experience;
    int low;
    int high;
  };
  const Case cases[] = {{0, 120, 180}, {2000, 500, 500}};
  for (const Case& c : cases) {
    int evasions = 0;
    for (int i = 0; i < 500; ++i) {
      const int16_t gyro = Spawn(GyrocopterType, 2, kOffScreen);
      game->Units[gyro].Experience = c.experience;
      UpdateExperienceLevel(*game, gyro);
      DamageUnit(*game, gyro, 1, 1, 0, false, 0);
      if (game->Units[gyro].EvadeTimer == 30) ++evasions;
      game->Units[gyro].InUse = 0;
    }
    EXPECT_GE(evasions, c.low) << "experience " << c.experience;
    EXPECT_LE(evasions, c.high) << "experience " << c.experience;
  }
  // A unit already evading is not started again.
  const int16_t busy = Spawn(GyrocopterType, 2, kOffScreen);
  game->Units[busy].Experience = 2000;
  UpdateExperienceLevel(*game, busy);
  game->Units[busy].EvadeTimer = 7;
  DamageUnit(*game, busy, 1, 1, 0, false, 0);
  EXPECT_EQ(game->Units[busy].EvadeTimer, 7);
}

}  // namespace
