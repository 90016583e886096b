// The unit pass: the selection capability bits, the order of its steps while landing, the
// timers, regeneration on every 25th frame and the cloak with its upkeep spread by index.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "fixtures.h"
#include "sim/burst_types.h"
#include "sim/effects.h"
#include "sim/unit_update.h"

namespace {

// Each test arranges unit slots by hand, runs one or more passes and reads the fields back.
// Nothing advances the frame counter between calls, so a test can jump straight to the frame it
// needs or start the count again.
class UnitPassTest : public WorldTest {
 protected:
  // The count is stored before the pass runs, because periodic work such as regeneration and cloak
  // upkeep depends on its value and not on how many passes came before. RunFrame(975) is thus a
  // 25th frame at once.
  void RunFrame(int16_t frameCount) {
    game->FrameCount = frameCount;
    UpdateUnits(*game);
  }
  // Standing cores far away until the next spawn takes slot `index`.
  void PadTo(int index) {
    while (game->Units[static_cast<size_t>(index)].InUse == 0 && FirstFree() < index) Spawn(CoreType, 3, kOffScreen);
  }
  // Finds the lowest free slot, or UnitUpperBound + 1 when none up to the bound is free. PadTo
  // relies on Spawn filling slots in this same order: in an empty world PadTo(5) puts cores in
  // slots 1 to 4.
  int FirstFree() const {
    // Slot 0 is left out because index 0 stands for "no unit", as in the checks on OrderTarget.
    int index = 1;
    while (index <= game->UnitUpperBound && game->Units[static_cast<size_t>(index)].InUse != 0) ++index;
    return index;
  }
};

// What one selected human unit adds to SelectionCaps.
struct CapsCase {
  const char* name;
  uint8_t type;
  // Runs after the spawn, so it can override what Spawn set. A nullptr in the table becomes an
  // empty std::function, which throws if called; the test therefore checks it first.
  std::function<void(Unit&)> setUp;
  // The whole expected mask. It is compared for equality, so a surplus bit fails the case just as
  // a missing one does.
  uint16_t caps;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CapsCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const CapsCase& c, std::ostream* out) { *out << c.name; }

class SelectionCaps : public UnitPassTest, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(SelectionCaps, SelectedHumanUnitSetsItsBits) {
  const CapsCase& c = GetParam();
  const int16_t unit = Spawn(c.type, 1, {400, 300, 20});
  // True is stored as -1 in these 16-bit fields and false as 0, here as well as in Cloaked and
  // Crashing.
  U(unit).Selected = -1;
  if (c.setUp) c.setUp(U(unit));
  RunFrame(1);
  EXPECT_EQ(game->Players[1].SelectionCaps, c.caps) << c.name;
}

// No name generator is given, so the rows are numbered from 0 in the test names and a reordered
// table renumbers them. The label of a row still appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionCaps,
    ::testing::Values(
        CapsCase{"tank", PlasmaTankType, nullptr, CapSelected | CapCombat},
        // Gathering by default (flag 4), not repairing by itself.
        CapsCase{"scavenger", ScavengerType, nullptr, CapSelected | CapAutomated | CapAutoRepairable},
        CapsCase{"scavenger told to stop gathering", ScavengerType, [](Unit& u) { u.UnitFlags = 0; },
                 CapSelected | CapAutoGatherable | CapAutoRepairable},
        CapsCase{"repair drone repairing by itself", RepairDroneType, [](Unit& u) { u.UnitFlags = 1 << AutoRepairFlag; },
                 CapSelected | CapAutomated},
        CapsCase{"repair drone", RepairDroneType, nullptr, CapSelected | CapAutoRepairable},
        // Cooling down after a shot: it may be told to cloak, though its request stands.
        CapsCase{"stealth tank cooling down", PhantomType,
                 [](Unit& u) {
                   // The flag constants are bit positions and need the shift. Plain assignment
                   // also clears whatever other flags the spawn had set.
                   u.UnitFlags = 1 << CloakRequestedFlag;
                   u.CloakCooldown = 10;
                 },
                 CapSelected | CapCloakable | CapCombat},
        CapsCase{"stealth tank cloaked", PhantomType, [](Unit& u) { u.Cloaked = -1; },
                 CapSelected | CapCloaked | CapCombat},
        CapsCase{"fighter", DragonflyType, nullptr, CapSelected | CapCombat | CapFighter | CapLandable},
        CapsCase{"fighter landing", DragonflyType, [](Unit& u) { u.Order = LandingCommanded; },
                 CapSelected | CapCombat | CapFighter},
        CapsCase{"fighter parked", DragonflyType, [](Unit& u) { u.Order = WaitingTakeOff; },
                 CapSelected | CapCombat | CapFighter},
        CapsCase{"turret module", TurretModuleType, nullptr, CapSelected | CapDeployable},
        CapsCase{"minelayer", DeliveranceType, nullptr, CapSelected | CapMinelayer},
        CapsCase{"deployed shieldcaster", ShieldcasterDeployedType, nullptr,
                 CapSelected | CapDeployable | CapShieldProjector},
        CapsCase{"hover fortress", HoverFortressType, nullptr, CapSelected | CapCombat | CapLandable}));

// The mask is rebuilt from zero in each pass, so a bit lasts only as long as a selected unit of
// player 1 supplies it.
TEST_F(UnitPassTest, SelectionCapsCoverOnlyTheHumansSelectedUnitsAndStartAfresh) {
  const int16_t mine = Spawn(PlasmaTankType, 1);
  const int16_t other = Spawn(TurretModuleType, 1);
  const int16_t enemy = Spawn(DragonflyType, 2, {400, 300, 90});
  U(enemy).Selected = -1;  // not the human's: ignored
  RunFrame(1);
  EXPECT_EQ(game->Players[1].SelectionCaps, 0);
  U(mine).Selected = -1;
  U(other).Selected = -1;
  RunFrame(2);
  // The bits are joined with OR: the tank gives CapSelected | CapCombat, the module CapSelected |
  // CapDeployable, and the shared CapSelected appears once.
  EXPECT_EQ(game->Players[1].SelectionCaps, CapSelected | CapCombat | CapDeployable);
  U(mine).Selected = 0;
  RunFrame(3);
  // CapCombat was set one frame earlier and only the tank supplied it, so this fails if the old
  // mask is carried over.
  EXPECT_EQ(game->Players[1].SelectionCaps, CapSelected | CapDeployable);
}

// A hit is noticed by comparing HitPoints with HitPointsLastFrame, so two passes are needed: the
// first records the starting points, the second sees the loss of 10.
TEST_F(UnitPassTest, OnlyCombatTypesTurnOnTheEnemyWhenHurt) {
  struct Case {
    const char* name;
    uint8_t type;
    uint8_t landingTimer;
    bool turns;
  };
  const Case cases[] = {
      {"a standing tank turns on the nearest enemy", PlasmaTankType, 0, true},
      {"a harvester takes no notice", ScavengerType, 0, false},
      {"a tank still settling after a drop takes no notice", PlasmaTankType, 5, false},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the previous case's units from being picked as the nearest
    // enemy.
    game = MakeWorld();
    const int16_t enemy = Spawn(PlasmaTankType, 1, {450, 300, 0});
    const int16_t unit = Spawn(c.type, 2, {400, 300, 0});
    U(unit).Order = Standing;
    U(unit).OrderPhase = NoPhase;
    // The value 5 outlasts both passes: counting down by one a frame, it is still above zero when
    // the damage is looked at in the second.
    U(unit).LandingTimer = c.landingTimer;
    RunFrame(1);
    // An enemy 50 units away must not draw a target by itself; otherwise the check after the
    // damage would prove nothing about being hurt.
    ASSERT_EQ(U(unit).OrderTarget, 0) << c.name;
    U(unit).HitPoints = static_cast<int16_t>(U(unit).HitPoints - 10);
    RunFrame(2);
    EXPECT_EQ(U(unit).OrderTarget == enemy, c.turns) << c.name;
    // The loss is counted once: the next frame compares with this frame's points.
    EXPECT_EQ(U(unit).HitPointsLastFrame, U(unit).HitPoints) << c.name;
  }
}

TEST_F(UnitPassTest, TrailIsHiddenByTheCloakButCrashSmokeShowsThrough) {
  struct Case {
    const char* name;
    int16_t cloaked;
    int16_t crashing;
    int trailSparks;  // of the type's own trail
    int crashSparks;  // of the trail of a shot-down aircraft
  };
  const Case cases[] = {
      {"visible", 0, 0, 2, 0},
      {"cloaked", -1, 0, 0, 0},
      {"cloaked and going down", -1, -1, 0, 8},
  };
  for (const Case& c : cases) {
    game = MakeWorld();
    FillBurstTypes(*game);
    const int16_t bomber = Spawn(DoomwraithType, 2, {400, 300, 70});
    U(bomber).Cloaked = c.cloaked;
    U(bomber).Crashing = c.crashing;
    // The request is set together with Cloaked so that the two agree when the pass works out the
    // cloak again. Both arms are int16_t, which keeps the conditional from widening to int.
    U(bomber).UnitFlags = c.cloaked != 0 ? int16_t{1 << CloakRequestedFlag} : int16_t{0};
    RunFrame(1);
    // Tells the two trails apart by colour alone, which works only while their burst rows have
    // different colours: the last case expects 0 sparks of one and 8 of the other.
    const auto sparksOf = [&](uint32_t colour) {
      int count = 0;
      for (const Spark& spark : game->Chunks) count += spark.InUse != 0 && spark.Colour == colour;
      return count;
    };
    constexpr size_t kCrashTrailBurst = 6;
    EXPECT_EQ(sparksOf(game->BurstTypes[game->UnitTypes[DoomwraithType].TrailEffect].Colour), c.trailSparks) << c.name;
    EXPECT_EQ(sparksOf(game->BurstTypes[kCrashTrailBurst].Colour), c.crashSparks) << c.name;
  }
}

// The pass walks the slots upwards to a bound it reads once at the start. A unit launched on the
// way gets its first update in the same pass only if its slot lies ahead of the walk and within
// that bound.
TEST_F(UnitPassTest, UnitLaunchedDuringThePassIsUpdatedOnlyWhenTheWalkStillReachesIt) {
  struct Case {
    const char* name;
    int fillers;          // units spawned before the carrier
    bool freeBelow;       // the first filler's slot is freed, below the carrier
    // Judged by whether HitPointsLastFrame equals HitPoints afterwards. The rows with false depend
    // on a new drone starting with the two different.
    bool updatedAtOnce;
  };
  const int bound = game->UnitUpperBound;
  // Row one puts the carrier in slot 1 and the drone in 2, still ahead. Row two has fillers in 1
  // and 2 and the carrier in 3; slot 1 is freed and the drone lands there, behind the walk. Row
  // three fills every slot below the bound, so the carrier takes the last one and the drone has to
  // go above it.
  const Case cases[] = {
      {"into a free slot above the carrier", 0, false, true},
      {"into a free slot the walk has passed", 2, true, false},
      {"above the bound read at the start", bound - 1, false, false},
  };
  for (const Case& c : cases) {
    game = MakeWorld();
    for (int filler = 0; filler < c.fillers; ++filler) Spawn(CoreType, 3, kOffScreen);
    const int16_t carrier = Spawn(GyrocopterType, 2, {400, 300, 60});
    // Freed only after the carrier has spawned, or the carrier itself would take slot 1.
    if (c.freeBelow) DestroyUnit(*game, 1);
    SetUnitFlag(*game, carrier, LaunchCarriedFlag, true);
    const int before = game->UnitUpperBound;
    RunFrame(1);
    // Exactly one drone must have left, so that the search below cannot confuse two.
    ASSERT_EQ(U(carrier).Charges, game->UnitTypes[GyrocopterType].CarriedCount - 1) << c.name;
    int16_t drone = 0;
    // Reads the bound again, since the launch may have raised it during the pass.
    for (int index = 1; index <= game->UnitUpperBound; ++index) {
      if (game->Units[index].InUse != 0 && game->Units[index].UnitType == RepairDroneType) drone = static_cast<int16_t>(index);
    }
    ASSERT_NE(drone, 0) << c.name;
    if (c.fillers == bound - 1) {
      EXPECT_GT(drone, before) << c.name;
    }
    // The pass ends every unit's update by recording its hit points.
    EXPECT_EQ(U(drone).HitPointsLastFrame == U(drone).HitPoints, c.updatedAtOnce) << c.name;
  }
}

// Calls the timer step directly, so no other part of the pass can touch the fields. The starting
// values cover a timer already at zero, ones that end on the first or second call, and ones still
// running: 3 becomes 1 and 4 becomes 2.
TEST_F(UnitPassTest, TimersCountDownToZeroAndStop) {
  const int16_t unit = Spawn(GyrocopterType, 2, {400, 300, 60});
  Unit& u = U(unit);
  u.ReloadTimer = 2;
  u.DeployTimer = 1;
  u.MineLayTimer = 3;
  u.LandingTimer = 0;
  u.DodgeFlash = 4;
  u.TurnLockTimer = 1;
  u.EvadeTimer = 2;
  StepUnitTimers(*game, unit);
  StepUnitTimers(*game, unit);
  EXPECT_EQ(U(unit).ReloadTimer, 0);
  EXPECT_EQ(U(unit).DeployTimer, 0);
  EXPECT_EQ(U(unit).MineLayTimer, 1);
  EXPECT_EQ(U(unit).LandingTimer, 0);
  EXPECT_EQ(U(unit).DodgeFlash, 2);
  EXPECT_EQ(U(unit).TurnLockTimer, 0);
  EXPECT_EQ(U(unit).EvadeTimer, 0);
  U(unit).ReloadTimer = -3;  // never below zero, never counted up either
  StepUnitTimers(*game, unit);
  EXPECT_EQ(U(unit).ReloadTimer, -3);
}

// A frame qualifies when its count divides by 25, zero included: 975 is 39 times 25, while 999
// leaves 24. On such a frame one point is added and the result is capped, so 50 becomes 51, 100
// stays 100 and 130 falls to 100.
TEST_F(UnitPassTest, RegeneratesOnEvery25thFrameUpToTheMaximum) {
  struct Case {
    int16_t frameCount;
    int16_t hitPoints;
    int16_t expected;
  };
  // Scavenger: Regeneration 1, MaxHitPoints 100.
  const Case cases[] = {
      {0, 50, 51}, {975, 50, 51}, {25, 50, 51}, {1, 50, 50}, {999, 50, 50}, {24, 50, 50},
      {0, 100, 100},   // full stays full
      {1, 130, 130},   // an overshoot is kept between the 25th frames...
      {50, 130, 100},  // ...and cut back on one
  };
  for (const Case& c : cases) {
    const int16_t unit = Spawn(ScavengerType, 2);
    U(unit).HitPoints = c.hitPoints;
    // Set equal to HitPoints so that the pass sees no loss and does not treat the unit as hurt.
    U(unit).HitPointsLastFrame = c.hitPoints;
    RunFrame(c.frameCount);
    EXPECT_EQ(U(unit).HitPoints, c.expected) << "frame " << c.frameCount << " from " << c.hitPoints;
    EXPECT_EQ(U(unit).HitPointsLastFrame, c.hitPoints) << "recorded before the regeneration";
    DestroyUnit(*game, unit);
  }
}

// The tank is the control: it gets the same Standing order and must keep it, which shows that the
// change comes from the type.
TEST_F(UnitPassTest, AlwaysHuntingTypesAreHuntingEveryFrame) {
  const int16_t turret = Spawn(HellbringerType, 2);
  U(turret).Order = Standing;
  const int16_t tank = Spawn(PlasmaTankType, 2);
  U(tank).Order = Standing;
  RunFrame(1);
  EXPECT_EQ(U(turret).Order, Hunting);
  EXPECT_EQ(U(tank).Order, Standing);
}

// The store is emptied in a single pass, from 900 straight to 0, and not drained bit by bit.
TEST_F(UnitPassTest, ShieldEnergyIsLostWhileTheShieldIsOff) {
  const int16_t caster = Spawn(ShieldcasterDeployedType, 2);
  U(caster).ShieldEnergy = 900;
  U(caster).UnitFlags = 0;
  RunFrame(1);
  EXPECT_EQ(U(caster).ShieldEnergy, 0);
}

TEST_F(UnitPassTest, LandingUnitSkipsItsAbilitiesButStillMovesAndCounts) {
  // A carrier out of drones drops its launch flag in the ability steps, which a landing timer
  // holds off.
  const int16_t carrier = Spawn(GyrocopterType, 2, {400, 300, 60});
  // With no drones left the ability step cannot launch anything. Its one visible effect is
  // dropping the flag, which shows whether the step ran.
  U(carrier).Charges = 0;
  SetUnitFlag(*game, carrier, LaunchCarriedFlag, true);
  U(carrier).LandingTimer = 2;
  U(carrier).ReloadTimer = 5;
  U(carrier).Heading = 0;
  U(carrier).Speed = 2;
  U(carrier).Order = Moving;
  // The goal is 600 units away, so at speed 2 the carrier is still under way after all three
  // frames.
  U(carrier).MovePoint = {1000, 300, 60};
  RunFrame(1);
  EXPECT_TRUE(HasUnitFlag(*game, carrier, LaunchCarriedFlag));
  EXPECT_GT(U(carrier).Position.x, 401.0f);
  EXPECT_EQ(U(carrier).LandingTimer, 1);
  EXPECT_EQ(U(carrier).ReloadTimer, 4);
  RunFrame(2);  // still held this frame; its count ends the timer
  EXPECT_EQ(U(carrier).LandingTimer, 0);
  EXPECT_TRUE(HasUnitFlag(*game, carrier, LaunchCarriedFlag));
  // The timer was already zero when this pass began. On frame 2 it began at 1, which still held
  // the abilities off, so the count comes after the ability check.
  RunFrame(3);
  EXPECT_FALSE(HasUnitFlag(*game, carrier, LaunchCarriedFlag));
}

// The frames fit (frame + index) % 25 == 0: slot 5 pays on 20, 45, 70 and 95. Changing the slot
// moves them, hence the padding and the check on the index.
TEST_F(UnitPassTest, CloakedUnitPaysOnTheFramesItsIndexPicks) {
  PadTo(5);
  const int16_t tank = Spawn(PhantomType, 1);  // CloakUpkeep 2
  ASSERT_EQ(tank, 5);
  SetUnitFlag(*game, tank, CloakRequestedFlag, true);
  game->Players[1].Money = 100;
  std::vector<int> paidOn;
  for (int frame = 0; frame < 100; ++frame) {
    const float before = game->Players[1].Money;
    RunFrame(static_cast<int16_t>(frame));
    if (game->Players[1].Money != before) paidOn.push_back(frame);
    EXPECT_EQ(U(tank).Cloaked, -1);
  }
  EXPECT_EQ(paidOn, (std::vector<int>{20, 45, 70, 95}));
  // Four payments of 2 out of 100.
  EXPECT_FLOAT_EQ(game->Players[1].Money, 92);
  EXPECT_EQ(Shown("- 2"), 4);
}

// The enemy sits in slot 5 and the mine in slot 6, so they pay on frames 20 and 19. Frames 0 to 24
// are one full cycle, in which each pays exactly once.
TEST_F(UnitPassTest, UpkeepTextOnlyForTheHumansUnitsAndWholeCredits) {
  PadTo(5);
  const int16_t enemy = Spawn(PhantomType, 2);
  const int16_t mine = Spawn(ProximityMineType, 1);  // 0.2 a cycle: too little to show
  SetUnitFlag(*game, enemy, CloakRequestedFlag, true);
  game->Players[1].Money = 10;
  game->Players[2].Money = 10;
  for (int frame = 0; frame < 25; ++frame) RunFrame(static_cast<int16_t>(frame));
  EXPECT_FLOAT_EQ(game->Players[2].Money, 8);
  EXPECT_FLOAT_EQ(game->Players[1].Money, 9.8f);
  EXPECT_EQ(Shown("- 2"), 0);
  // The mine was never given a cloak request; its type cloaks by itself.
  EXPECT_EQ(U(mine).Cloaked, -1);
}

TEST_F(UnitPassTest, MineThatCannotPayDropsItsCloakForOneCooldown) {
  PadTo(5);
  const int16_t mine = Spawn(ProximityMineType, 2);  // AutoCloak, CloakCooldown 25, upkeep 0.2
  game->Players[2].Money = 0;
  RunFrame(0);
  EXPECT_EQ(U(mine).Cloaked, -1);  // cloaked from the first frame, paid for on frame 20
  for (int frame = 1; frame < 20; ++frame) RunFrame(static_cast<int16_t>(frame));
  EXPECT_EQ(U(mine).Cloaked, -1);
  RunFrame(20);
  EXPECT_EQ(U(mine).Cloaked, 0);
  EXPECT_EQ(U(mine).CloakCooldown, 25);
  // Money arriving during the cooldown does not shorten it; the loop below checks that the mine
  // stays visible.
  game->Players[2].Money = 1;
  for (int frame = 21; frame < 45; ++frame) {
    RunFrame(static_cast<int16_t>(frame));
    EXPECT_EQ(U(mine).Cloaked, 0) << "frame " << frame;
  }
  // The 25 passes from frame 21 to 45 bring the cooldown to zero. In this one pass the timer ends,
  // the cloak returns and the upkeep of 0.2 is taken, so the steps must run in that order.
  RunFrame(45);  // the cooldown ends on its next upkeep frame, now paid
  EXPECT_EQ(U(mine).Cloaked, -1);
  EXPECT_FLOAT_EQ(game->Players[2].Money, 0.8f);
}

TEST_F(UnitPassTest, ShotKeepsTheCloakRequestAndMissingMoneyClearsIt) {
  struct Case {
    int16_t clearRequest;
    bool cloakedAfterCooldown;
  };
  // Zero is the case of a shot, where the request stands and the cloak comes back. With -1 the
  // request is cleared and nothing asks for the cloak again.
  const Case cases[] = {{0, true}, {-1, false}};
  for (const Case& c : cases) {
    const int16_t tank = Spawn(PhantomType, 2);  // CloakCooldown 50
    SetUnitFlag(*game, tank, CloakRequestedFlag, true);
    // Plenty of money, so that unpaid upkeep cannot be what keeps the cloak off.
    game->Players[2].Money = 1000;
    RunFrame(1);
    ASSERT_EQ(U(tank).Cloaked, -1);
    SwitchCloakOff(*game, tank, c.clearRequest);
    EXPECT_EQ(U(tank).Cloaked, 0);
    EXPECT_EQ(U(tank).CloakCooldown, 50);
    EXPECT_EQ(HasUnitFlag(*game, tank, CloakRequestedFlag), c.clearRequest == 0);
    // Frames 2 to 50 are 49 passes, one short of the cooldown of 50. Frame 51 is the first on
    // which the tank can cloak again.
    for (int frame = 2; frame < 51; ++frame) {
      RunFrame(static_cast<int16_t>(frame));
      EXPECT_EQ(U(tank).Cloaked, 0);
    }
    RunFrame(51);
    EXPECT_EQ(U(tank).Cloaked != 0, c.cloakedAfterCooldown) << "clearRequest " << c.clearRequest;
    DestroyUnit(*game, tank);
  }
}

// Cloak fields are stepped for a slot even when no unit is in it, so a cooldown left behind by a
// destroyed unit still runs out.
TEST_F(UnitPassTest, FreedSlotCoolsDownWithoutCharge) {
  PadTo(5);
  const int16_t tank = Spawn(PhantomType, 2);
  SetUnitFlag(*game, tank, CloakRequestedFlag, true);
  game->Players[2].Money = 100;
  RunFrame(1);
  DestroyUnit(*game, tank);  // drops the cloak, clears the request, starts the cooldown
  EXPECT_EQ(U(tank).CloakCooldown, 50);
  SetUnitFlag(*game, tank, CloakRequestedFlag, true);  // a leftover request in the free slot
  // These 59 passes outlast the cooldown of 50.
  for (int frame = 2; frame <= 60; ++frame) RunFrame(static_cast<int16_t>(frame));
  EXPECT_EQ(U(tank).CloakCooldown, 0);
  EXPECT_EQ(U(tank).Cloaked, -1);  // recomputed from the leftover fields...
  EXPECT_FLOAT_EQ(game->Players[2].Money, 100);  // ...but a free slot pays nothing
}

}  // namespace
