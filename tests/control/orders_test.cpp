// The order state machine: the staggered order check, each order's reaction to each event, the
// approach to targets and blobs, and the bomber's attack cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "control/orders.h"
#include "control/targeting.h"
#include "fixtures.h"
#include "shell/frame.h"
#include "sim/unit_update.h"

namespace {

// Ground level, and the point the tests measure from: an offset of 300 along one axis is also a
// distance of 300, so offsets can be read directly against the ranges given for each type.
constexpr Vec3 kHome{2000, 2000, 0};

// dx and dy are added to the base, but z replaces its altitude. From({2000, 2000, 60}, 100) gives
// {2100, 2000, 0}, so an aircraft needs its height passed each time.
Vec3 From(const Vec3& base, float dx, float dy = 0, float z = 0) { return {base.x + dx, base.y + dy, z}; }
// Distance on the map with altitude left out. Move points often differ in height from their
// target, so most closeness checks use this; calls to Distance with false count the height too.
float Flat(const Vec3& a, const Vec3& b) { return Distance(a, b, true); }

// Player 1 is the side under test and player 2 its enemy. Most tests set a unit's order fields by
// hand and send one event through Event, so nothing moves between steps; the InPlay tests use
// RunFrames and let the units fly or drive there themselves.
class OrdersTest : public WorldTest {
 protected:
  int16_t Own(uint8_t type, Vec3 position = kHome) { return Spawn(type, 1, position); }
  int16_t Enemy(uint8_t type, Vec3 position) { return Spawn(type, 2, position); }
  // Delivers a single event with no clock or movement step, so what changes afterwards comes from
  // the reaction to that event alone.
  void Event(int16_t unit, OrderEventCode event) { OrderEvent(*game, unit, event); }
  // The frame's unit steps: the clocks, the unit pass and the order check.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clocks go first, since the order check picks its slots by the frame count; it also
      // comes after the unit pass, so it sees the positions of the current frame.
      StepFrameClocks(*game);
      UpdateUnits(*game);
      OrderCheckStep(*game);
    }
  }
  // A blob of quarks at rest.
  int16_t Blob(int16_t slot, Vec3 position) {
    QuarkBlob& blob = game->QuarkBlobs[static_cast<size_t>(slot)];
    // Nonzero counts as present; a test marks a blob as spent by setting this to 0. The slot is
    // chosen by the caller because the search for a blob breaks ties by index.
    blob.Active = -1;
    blob.Position = position;
    blob.Amount = 10;
    return slot;
  }
};

// ---- The order check's stagger ----

struct StaggerCase {
  // Set directly before a single order check, so a late frame such as 999 needs no simulated
  // run-up.
  int16_t FrameCount;
  // The unit indexes expected to be checked on that frame, counted from 1.
  std::set<int16_t> Checked;
};

// Inherits the world helpers from OrdersTest and takes its frame numbers as a parameter, so each
// case starts with a fresh world of 60 drones.
class StaggerTest : public OrdersTest, public ::testing::WithParamInterface<StaggerCase> {};

TEST_P(StaggerTest, EachSlotIsCheckedOnItsFrameOfTwentyFive) {
  // Repair drones without automation: a check sets their phase to 0.
  for (int i = 0; i < 60; ++i) Own(RepairDroneType, From(kHome, 10.0f * i));
  U(31).InUse = 0;  // a free slot is skipped
  // A slot is due when its index less one leaves the same remainder by 25 as the frame count.
  // Frame 5 gives 6, 31 and 56; frame 999 leaves 24, so 25 and 50, just like frame 24.
  game->FrameCount = GetParam().FrameCount;
  OrderCheckStep(*game);
  std::set<int16_t> checked;
  for (int16_t index = 1; index <= 60; ++index) {
    // The phase serves as the mark of a check: the drones do not start in NoPhase, so finding one
    // in it means the check reached that slot. This needs a type whose standing check ends there,
    // which is why drones are used and not tanks.
    if (U(index).OrderPhase == NoPhase) checked.insert(index);
  }
  // Comparing whole sets catches both a slot that was missed and one that was checked out of turn.
  EXPECT_EQ(checked, GetParam().Checked);
}

INSTANTIATE_TEST_SUITE_P(Frames, StaggerTest,
                         ::testing::Values(StaggerCase{0, {1, 26, 51}}, StaggerCase{24, {25, 50}},
                                           StaggerCase{5, {6, 56}},  // 31 is free
                                           StaggerCase{999, {25, 50}}));

// ---- Standing ----

struct StandingCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* Name;
  uint8_t Type;
  // Replaces the whole flag word, so automation the unit was spawned with does not leak into the
  // case.
  int16_t Flags;
  OrderCode Order;
};

class StandingTest : public OrdersTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StandingTest, TakesUpAutomaticWork) {
  const int16_t unit = Own(GetParam().Type);
  U(unit).UnitFlags = GetParam().Flags;
  // Moved 300 away first; otherwise the last expectation would hold even if the check left the
  // move point alone.
  U(unit).MovePoint = From(kHome, 300);
  Event(unit, OrderCheckEvent);
  EXPECT_EQ(U(unit).Order, GetParam().Order);
  // It holds where it is.
  EXPECT_EQ(U(unit).MovePoint, U(unit).Position);
}

// The flag constants are bit numbers, so a value for UnitFlags needs the shift. SetUnitFlag, used
// further down, takes the bit number itself.
constexpr int16_t kGather = 1 << AutoGatherFlag;
constexpr int16_t kRepair = 1 << AutoRepairFlag;

// A flag alone is not enough: the type must be able to do the work, so a drone with the gather
// flag and a tank with it both stay Standing. With both flags on a scavenger, repairing wins over
// harvesting.
INSTANTIATE_TEST_SUITE_P(
    Automation, StandingTest,
    ::testing::Values(StandingCase{"HarvesterGathers", ScavengerType, kGather, Harvesting},
                      StandingCase{"BothFlagsEndInRepairing", ScavengerType, kGather | kRepair, Repairing},
                      StandingCase{"RepairerRepairs", RepairDroneType, kRepair, Repairing},
                      StandingCase{"RepairerDoesNotGather", RepairDroneType, kGather, Standing},
                      StandingCase{"TankDoesNotGather", PlasmaTankType, kGather, Standing},
                      StandingCase{"NoFlagsNoWork", ScavengerType, 0, Standing}),
    [](const ::testing::TestParamInfo<StandingCase>& param) { return std::string(param.param.Name); });

TEST_F(OrdersTest, StandingUnitEngagesEnemiesWithinItsWeaponRange) {
  const int16_t tank = Own(PlasmaTankType);  // weapon range 220
  // 210 lies between the tank's EngageDistance of 200 and its weapon range of 220, so taking this
  // target shows that standing units go by the weapon range.
  const int16_t near = Enemy(PlasmaTankType, From(kHome, 210));
  Event(tank, OrderCheckEvent);
  EXPECT_EQ(U(tank).Order, Standing);
  EXPECT_EQ(U(tank).OrderPhase, TargetPhase);
  EXPECT_EQ(U(tank).OrderTarget, near);

  // Ten beyond the weapon range of 220. The enemy is still near, but a standing unit does not go
  // after it.
  U(near).Position = From(kHome, 230);
  // Cleared by hand, so the 0 expected below means that the check picked no target, not that it
  // dropped the old one.
  U(tank).OrderTarget = 0;
  Event(tank, OrderCheckEvent);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  EXPECT_EQ(U(tank).OrderTarget, 0);

  // Without automatic engagement the standing unit is in phase 0.
  const int16_t drone = Own(RepairDroneType);
  Event(drone, OrderCheckEvent);
  // NoPhase differs from the MovePhase of the tank above: the tank looked and found nothing, while
  // the drone does not look at all.
  EXPECT_EQ(U(drone).OrderPhase, NoPhase);
}

TEST_F(OrdersTest, StandingEvasiveUnitStartsEvadingWithChanceThreePercent) {
  const int16_t fighter = Own(DragonflyType, From(kHome, 0, 0, 95));  // Evasion 1
  const int16_t copter = Own(GyrocopterType, From(kHome, 0, 0, 60));  // Evasion 2: never
  int evaded = 0;
  for (int i = 0; i < 400; ++i) {
    // Both fields are put back for each round, so an evasion begun in one round cannot carry over
    // into the next.
    U(fighter).EvadeTimer = 0;
    U(fighter).Order = Standing;
    // A copy of the generator yields the number the game will draw next without using it up. The
    // prediction holds only while the chance to evade is the first draw of the check; another draw
    // placed before it would break this test.
    Rng probe = game->GameRandom;
    const bool expected = probe.Uniform() < 0.03f;
    Event(fighter, OrderCheckEvent);
    // A draw below 0.03 starts the evasion with the timer at 30; any other leaves it at 0.
    ASSERT_EQ(U(fighter).EvadeTimer, expected ? 30 : 0);
    evaded += expected ? 1 : 0;
    const Rng before = game->GameRandom;
    Event(copter, OrderCheckEvent);
    ASSERT_EQ(U(copter).EvadeTimer, 0);
    // An equal state shows that the copter drew nothing, not merely that its draw failed. An extra
    // draw would shift every later random result of the game.
    ASSERT_EQ(before.State(), game->GameRandom.State());
  }
  // 400 rounds at 0.03 give about 12 evasions. The bounds are wide and only rule out a chance that
  // never comes up or comes up far too often.
  EXPECT_GT(evaded, 0);
  EXPECT_LT(evaded, 40);
}

// ---- Moving, Hunting, Attacking ----

TEST_F(OrdersTest, MovingUnitRetargetsOnlyIfItsTypeDoes) {
  const int16_t firestorm = Own(FirestormType);  // retargets within EngageDistance 380
  const int16_t tank = Own(PlasmaTankType);
  const int16_t aircraft = Enemy(DragonflyType, From(kHome, 300, 0, 100));
  Enemy(PlasmaTankType, From(kHome, 0, 50));
  // Both units are merely marked as Moving; no destination is needed, as only the order check runs
  // here.
  for (const int16_t unit : {firestorm, tank}) U(unit).Order = Moving;
  Event(firestorm, OrderCheckEvent);
  Event(tank, OrderCheckEvent);
  EXPECT_EQ(U(firestorm).Order, Moving);
  // The aircraft, 300 away, is preferred to the tank only 50 away, so nearness alone does not
  // decide.
  EXPECT_EQ(U(firestorm).OrderTarget, aircraft);
  EXPECT_EQ(U(firestorm).OrderPhase, TargetPhase);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  // The same enemy tank stands 50 from this one, well within its weapon range of 220. It is
  // ignored because of the type, not for want of a target.
  EXPECT_EQ(U(tank).OrderTarget, 0);
}

TEST_F(OrdersTest, HunterFindsTheNearestEnemyAnywhereAndClosesToItsEngageDistance) {
  const int16_t hunter = Own(PlasmaTankType);  // EngageDistance 200, spread 20
  // About 3162 away, many times the hunter's EngageDistance, so the search of a hunter without a
  // class is not bound to its reach.
  const int16_t far = Enemy(ReaverTankType, From(kHome, 3000, 1000));
  U(hunter).Order = Hunting;
  Event(hunter, OrderCheckEvent);
  EXPECT_EQ(U(hunter).OrderTarget, far);
  EXPECT_EQ(U(hunter).OrderPhase, TargetPhase);
  // On the hunter's side of the target, at the engage distance, on the ground like the target.
  EXPECT_NEAR(Flat(U(hunter).MovePoint, U(far).Position), 200, 1);
  // The distance of 200 fits a whole circle around the target. Being nearer to home than the
  // target is what places the point on the hunter's side.
  EXPECT_LT(Flat(U(hunter).MovePoint, kHome), Flat(U(far).Position, kHome));
  EXPECT_EQ(U(hunter).MovePoint.z, 0);
}

TEST_F(OrdersTest, HunterOfAClassLooksOnlyWithinFourHundred) {
  const int16_t hunter = Own(LightningType);
  // 450 is just past the limit of 400. The scavenger at 50 is within it but of the wrong class, so
  // the first check must come back empty.
  const int16_t tank = Enemy(PlasmaTankType, From(kHome, 450));  // class 5
  Enemy(ScavengerType, From(kHome, 50));                         // class 1
  U(hunter).Order = Hunting;
  U(hunter).TargetClass = 5;
  // Kept to show that a fruitless search leaves the move point as it was, while finding a target
  // sets a new one.
  const Vec3 before = U(hunter).MovePoint;
  Event(hunter, OrderCheckEvent);
  EXPECT_EQ(U(hunter).OrderPhase, MovePhase);
  EXPECT_EQ(U(hunter).OrderTarget, 0);
  EXPECT_EQ(U(hunter).MovePoint, before);

  // Within 400 now, and the only thing changed, so distance was what ruled the tank out before.
  U(tank).Position = From(kHome, 390);
  Event(hunter, OrderCheckEvent);
  EXPECT_EQ(U(hunter).OrderTarget, tank);
  EXPECT_EQ(U(hunter).OrderPhase, TargetPhase);
  EXPECT_NE(U(hunter).MovePoint, before);
}

TEST_F(OrdersTest, AttackerClosesInAndStopsPlacingMovePointsInReachUnlessItStrafes) {
  const int16_t tank = Own(PlasmaTankType);   // EngageDistance 200
  const int16_t hover = Own(LightningType);   // EngageDistance 250, strafes
  const int16_t target = Enemy(ReaverTankType, From(kHome, 600));
  for (const int16_t unit : {tank, hover}) {
    U(unit).Order = Attacking;
    // Sets the target and its phase together; the order is assigned separately, as SetTarget is
    // given only the unit and its target.
    SetTarget(*game, unit, target);
  }
  // 600 away and out of reach, so the check places a move point 200 short of the target.
  Event(tank, OrderCheckEvent);
  EXPECT_NEAR(Flat(U(tank).MovePoint, U(target).Position), 200, 1);

  // In reach: the tank keeps its move point, the strafing hover tank keeps manoeuvring.
  U(tank).Position = From(kHome, 450);
  // 150 from the target, inside the reach of both types (200 and 250), so any difference in what
  // follows comes from strafing.
  U(hover).Position = From(kHome, 450);
  U(hover).ManoeuvreSkill = 10;
  const Vec3 tankPoint = U(tank).MovePoint;
  U(hover).MovePoint = U(hover).Position;
  Event(tank, OrderCheckEvent);
  Event(hover, OrderCheckEvent);
  EXPECT_EQ(U(tank).MovePoint, tankPoint);
  EXPECT_NE(U(hover).MovePoint, U(hover).Position);
  // The point is on the circle of the engage distance, although the hover tank is already closer
  // at 150. The margin of 15 leaves room for variation in the manoeuvre.
  EXPECT_NEAR(Flat(U(hover).MovePoint, U(target).Position), 250, 15);
  // Kept inside its altitude band (10..40).
  EXPECT_GE(U(hover).MovePoint.z, 10);
  EXPECT_LE(U(hover).MovePoint.z, 40);
  EXPECT_EQ(U(tank).Order, Attacking);
  EXPECT_EQ(U(hover).Order, Attacking);
}

TEST_F(OrdersTest, AttackerLosesACloakedTargetAndMovesToWhereItWas) {
  const int16_t tank = Own(PlasmaTankType);
  // Offsets on all three axes, so that the destination below can match only if the whole position
  // is taken over, altitude included.
  const int16_t target = Enemy(PhantomType, From(kHome, 500, 100, 10));
  U(tank).Order = Attacking;
  SetTarget(*game, tank, target);
  // Nonzero counts as cloaked. The unit is still there and in use; only its visibility changes.
  U(target).Cloaked = -1;
  Event(tank, OrderCheckEvent);
  // The attack turns into an ordinary move: the target is forgotten, but the place where it stood
  // becomes the destination.
  EXPECT_EQ(U(tank).Order, Moving);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  EXPECT_EQ(U(tank).OrderTarget, 0);
  EXPECT_EQ(U(tank).Destination, U(target).Position);
}

TEST_F(OrdersTest, RetargetingAttackerSearchesTwiceItsEngageDistance) {
  const int16_t firestorm = Own(FirestormType);  // EngageDistance 380
  // Aircraft count a quarter of their distance to anti-air: 3000 away weighs 750, within 760.
  const int16_t old = Enemy(DragonflyType, From(kHome, 5000, 0, 100));
  const int16_t near = Enemy(DragonflyType, From(kHome, 3000, 0, 100));
  U(firestorm).Order = Attacking;
  SetTarget(*game, firestorm, old);
  Event(firestorm, OrderCheckEvent);
  EXPECT_EQ(U(firestorm).OrderTarget, near);
  // 3100 weighs 775, just over 760, so nothing qualifies. The attacker then has no target phase
  // but keeps its order, and later checks can search again.
  U(near).Position = From(kHome, 3100, 0, 100);
  Event(firestorm, OrderCheckEvent);
  EXPECT_EQ(U(firestorm).OrderPhase, MovePhase);
  EXPECT_EQ(U(firestorm).Order, Attacking);
}

TEST_F(OrdersTest, InPlayAHunterDrivesUpToItsPreyAndAMovingUnitStandsWhereItArrives) {
  const int16_t hunter = Own(PlasmaTankType);
  const int16_t prey = Enemy(ReaverTankType, From(kHome, 900, 600));
  const int16_t mover = Own(LightningType, From(kHome, -500));
  U(hunter).Order = Hunting;
  // The small radius pins the spot down closely; the path is 700 long, which leaves ample time to
  // arrive within the frames below.
  SendUnitTo(*game, {.Centre = From(kHome, -500, -700), .Radius = 1}, mover);
  // Read before any frame runs, because arrival ends in Standing, which puts the move point on the
  // unit's own position.
  const Vec3 goal = U(mover).MovePoint;
  // Once there it fires, and each order check picks a new firing point at the edge of its reach
  // around the prey, so it weaves in and out of reach: over its last hundred frames it is in
  // reach again and again, and never far out.
  RunFrames(1400);
  int framesInReach = 0;
  for (int frame = 0; frame < 100; ++frame) {
    RunFrames(1);
    framesInReach += TargetInReach(*game, hunter) ? 1 : 0;
    // The limit of 200 + 50 is checked on each frame, so a single wide swing fails the test; being
    // in reach is only counted, as the weaving makes it come and go.
    EXPECT_LT(Distance(U(hunter).Position, U(prey).Position, false), game->UnitTypes[PlasmaTankType].EngageDistance + 50);
  }
  EXPECT_GT(framesInReach, 20);
  EXPECT_EQ(U(hunter).Order, Hunting);
  EXPECT_EQ(U(hunter).OrderTarget, prey);
  EXPECT_GT(Flat(U(hunter).Position, U(prey).Position), 100);  // it keeps its distance
  EXPECT_EQ(U(mover).Order, Standing);
  EXPECT_LT(Flat(U(mover).Position, goal), 40);
}

// ---- Harvesting and returning ----

TEST_F(OrdersTest, HarvesterHeadsForTheNearestBlobWithinAThousand) {
  const int16_t scavenger = Own(ScavengerType);  // EngageDistance -2: right over the blob
  U(scavenger).Order = Harvesting;
  // Four blobs test three rules at once: 600 loses to 400 on distance, slot 9 loses to slot 7 on
  // index, and the nearest of all, at 100, is passed over as spent.
  Blob(3, From(kHome, 600));
  const int16_t tie = Blob(7, From(kHome, 0, 400));
  Blob(9, From(kHome, 0, -400));  // as near: the lower index wins
  Blob(12, From(kHome, 100, 0));
  game->QuarkBlobs[12].Active = 0;  // spent
  Event(scavenger, OrderCheckEvent);
  EXPECT_EQ(U(scavenger).OrderPhase, QuarkPhase);
  // In QuarkPhase the target field holds a blob slot and not a unit index, so it must be read
  // together with the phase.
  EXPECT_EQ(U(scavenger).OrderTarget, tie);
  // Altitude counts here: the point is 2 from the blob in space, which matches the size of the
  // negative engage distance.
  EXPECT_NEAR(Distance(U(scavenger).MovePoint, game->QuarkBlobs[7].Position, false), 2, 0.01);
  EXPECT_EQ(U(scavenger).Order, Harvesting);
}

TEST_F(OrdersTest, HarvesterWithNoBlobNearStaysInPhaseOne) {
  const int16_t scavenger = Own(ScavengerType);
  U(scavenger).Order = Harvesting;
  // An old value that should survive: a search without a result changes the phase and leaves this
  // field alone, so a target means something only in a phase that uses it.
  U(scavenger).OrderTarget = 4;
  // Exactly 1000 away, which is already too far: the limit itself is excluded.
  Blob(2, From(kHome, 1000));
  Event(scavenger, OrderCheckEvent);
  EXPECT_EQ(U(scavenger).OrderPhase, MovePhase);
  EXPECT_EQ(U(scavenger).OrderTarget, 4);
}

TEST_F(OrdersTest, FullHarvesterReturnsToItsCoreAndAPartLoadGoesBackToWork) {
  const int16_t core = Own(CoreType, From(kHome, -800));
  const int16_t scavenger = Own(ScavengerType);
  // Work lies close by, so the return below is due to the full hold and not to a lack of blobs.
  Blob(0, From(kHome, 50));
  U(scavenger).Order = Harvesting;
  U(scavenger).Cargo = 50;  // CargoCapacity
  Event(scavenger, OrderCheckEvent);
  // The first check only changes the order. Finding the core and heading for it takes the next
  // check, hence the second event.
  EXPECT_EQ(U(scavenger).Order, ReturningHarvest);

  Event(scavenger, OrderCheckEvent);
  EXPECT_EQ(U(scavenger).Order, ReturningHarvest);
  EXPECT_EQ(U(scavenger).OrderPhase, TargetPhase);
  EXPECT_EQ(U(scavenger).OrderTarget, core);
  // The harvester goes right to the core's position, unlike an attacker, which stops at its engage
  // distance.
  EXPECT_NEAR(Flat(U(scavenger).MovePoint, U(core).Position), 0, 0.01);

  // Unloaded part of the way: with automatic gathering it goes back to work.
  U(scavenger).Cargo = 20;
  Event(scavenger, OrderCheckEvent);
  EXPECT_EQ(U(scavenger).Order, Harvesting);
  // Put back by hand, so that the next check differs from the last one only in the missing flags.
  U(scavenger).Order = ReturningHarvest;
  U(scavenger).UnitFlags = 0;
  Event(scavenger, OrderCheckEvent);
  EXPECT_EQ(U(scavenger).Order, ReturningHarvest);
}

// ---- Repairing ----

TEST_F(OrdersTest, RepairerSeeksAPatientAndApproachesIt) {
  const int16_t drone = Own(RepairDroneType);  // EngageDistance 10
  U(drone).Order = Repairing;
  Event(drone, OrderCheckEvent);
  // With nobody to repair the drone keeps its order and waits on the spot, ready for a patient to
  // turn up.
  EXPECT_EQ(U(drone).OrderTarget, 0);
  EXPECT_EQ(U(drone).OrderPhase, MovePhase);
  EXPECT_EQ(U(drone).MovePoint, U(drone).Position);

  const int16_t patient = Own(PlasmaTankType, From(kHome, 400));
  // Below its maximum, which is what makes it a patient.
  U(patient).HitPoints = 100;
  Event(drone, OrderCheckEvent);
  EXPECT_EQ(U(drone).OrderTarget, patient);
  EXPECT_EQ(U(drone).OrderPhase, TargetPhase);
  EXPECT_NEAR(Flat(U(drone).MovePoint, U(patient).Position), 10, 0.5);

  // The patient repaired: the next one.
  const int16_t next = Own(ReaverTankType, From(kHome, -300));
  U(next).HitPoints = 100;
  // Healed to the maximum before the event, or the search could return the same unit instead of
  // the one at 300.
  U(patient).HitPoints = game->UnitTypes[PlasmaTankType].MaxHitPoints;
  Event(drone, PatientRepairedEvent);
  EXPECT_EQ(U(drone).OrderTarget, next);
  // The patient destroyed: the next one too, or none.
  U(next).HitPoints = game->UnitTypes[ReaverTankType].MaxHitPoints;
  // Both units are now at full strength, so the search finds none; here the old target is cleared
  // to 0, unlike the harvester's, which is left standing.
  Event(drone, TargetGoneEvent);
  EXPECT_EQ(U(drone).OrderTarget, 0);
  EXPECT_EQ(U(drone).OrderPhase, MovePhase);
}

// ---- Arrival, damage, target gone ----

struct ArrivalCase {
  OrderCode Order;
  OrderCode After;
  // Whether the move point ends up on the unit's own position, so that it has nowhere left to go.
  bool Stops;
};

class ArrivalTest : public OrdersTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, MovesEndInStanding) {
  const int16_t tank = Own(PlasmaTankType);
  U(tank).Order = GetParam().Order;
  // A small offset of 3 keeps the two positions apart, so a stop can be told from a move point
  // left alone.
  U(tank).MovePoint = From(kHome, 3);
  Event(tank, ArrivedEvent);
  EXPECT_EQ(U(tank).Order, GetParam().After);
  EXPECT_EQ(U(tank).MovePoint == U(tank).Position, GetParam().Stops);
}

// Arrival ends only the orders whose purpose is the move. An attacker or hunter has merely reached
// a firing point, so it keeps its order and its move point.
INSTANTIATE_TEST_SUITE_P(Orders, ArrivalTest,
                         ::testing::Values(ArrivalCase{Standing, Standing, true}, ArrivalCase{Moving, Standing, true},
                                           ArrivalCase{Retreating, Standing, true},
                                           ArrivalCase{Attacking, Attacking, false},
                                           ArrivalCase{Hunting, Hunting, false}));

struct HurtCase {
  OrderCode Order;
  // When false, the target must still be 0 after the hit.
  bool TurnsOnEnemy;
};

class HurtTest : public OrdersTest, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(HurtTest, StandingOrMovingUnitTurnsOnTheNearestEnemy) {
  const int16_t tank = Own(PlasmaTankType);
  // 1500 away, far beyond the 220 within which a standing tank looks for enemies, so a hit widens
  // the search. The event names no attacker; the unit turns on the nearest enemy, here the only
  // one.
  const int16_t attacker = Enemy(LongbowType, From(kHome, 1500));
  U(tank).Order = GetParam().Order;
  Event(tank, HurtEvent);
  // Only the target changes. A moving unit stays Moving and so does not give up its trip.
  EXPECT_EQ(U(tank).Order, GetParam().Order);
  EXPECT_EQ(U(tank).OrderTarget, GetParam().TurnsOnEnemy ? attacker : 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, HurtTest,
                         ::testing::Values(HurtCase{Standing, true}, HurtCase{Moving, true}, HurtCase{Attacking, false},
                                           HurtCase{Hunting, false}, HurtCase{Retreating, false}));

TEST_F(OrdersTest, HurtCoreSearchesForNoTarget) {
  for (const uint8_t owner : {1, 2}) {
    // The cores stand 100 apart and belong to opposing sides, so the second has the first as an
    // enemy close by, just as the first has the tank. Neither may take a target.
    const int16_t core = Spawn(CoreType, owner, From(kHome, 100.0f * owner));
    Enemy(PlasmaTankType, From(kHome, 50, 50));
    Event(core, HurtEvent);
    EXPECT_EQ(U(core).OrderTarget, 0);
    EXPECT_EQ(U(core).OrderPhase, MovePhase);
  }
}

TEST_F(OrdersTest, AttackerWhoseTargetDiesTakesTheNextWithinOneAndAHalfEngageDistances) {
  const int16_t tank = Own(PlasmaTankType);  // EngageDistance 200: the search reaches 300
  const int16_t dead = Enemy(PlasmaTankType, From(kHome, 100));
  // 290 is inside the search of 1.5 x 200 = 300; moved to 310 below, it is outside. Both are
  // beyond the engage distance, so a search of plain reach would miss even the first.
  const int16_t next = Enemy(PlasmaTankType, From(kHome, 0, 290));
  U(tank).Order = Attacking;
  SetTarget(*game, tank, dead);
  // Freeing the slot stands in for the unit's death; the event has to be sent by hand, as no frame
  // runs here.
  U(dead).InUse = 0;
  Event(tank, TargetGoneEvent);
  EXPECT_EQ(U(tank).OrderTarget, next);
  EXPECT_EQ(U(tank).Order, Attacking);

  U(next).Position = From(kHome, 0, 310);
  Event(tank, TargetGoneEvent);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  // With no next target the order stays Attacking and only the phase falls back, the same result
  // as a fruitless order check.
  EXPECT_EQ(U(tank).Order, Attacking);
}

TEST_F(OrdersTest, CloakingAttackerWhoseTargetDiesRetreatsToItsCore) {
  const int16_t core = Own(CoreType, From(kHome, -1500));
  const int16_t phantom = Own(PhantomType);
  const int16_t dead = Enemy(PlasmaTankType, From(kHome, 100));
  Enemy(PlasmaTankType, From(kHome, 0, 150));  // near enough to be the next target otherwise
  U(phantom).Order = Attacking;
  SetTarget(*game, phantom, dead);
  // The request to cloak is what turns this case into a retreat; without it the tank at 150 would
  // be taken as the next target.
  SetUnitFlag(*game, phantom, CloakRequestedFlag, true);
  U(dead).InUse = 0;
  Event(phantom, TargetGoneEvent);
  EXPECT_EQ(U(phantom).Order, Moving);
  EXPECT_EQ(U(phantom).OrderPhase, MovePhase);
  EXPECT_EQ(U(phantom).Destination, U(core).Position);
  // The destination is the core itself, while the move point may be any spot within 300 of it.
  EXPECT_LT(Flat(U(phantom).MovePoint, U(core).Position), 300);
}

TEST_F(OrdersTest, HurtComputerCoreCallsItsArmyHomeOnceAndAHumanCoreOnlyInAutoplay) {
  const int16_t core = Spawn(CoreType, 2, kHome);
  const int16_t tank = Spawn(PlasmaTankType, 2, From(kHome, 3000));
  const int16_t humanCore = Own(CoreType, From(kHome, 0, 4000));
  const int16_t humanTank = Own(PlasmaTankType, From(kHome, 3000, 4000));
  // A precondition: the alarm acts on the change to DefendingCore, so a side already defending
  // would not show it.
  ASSERT_EQ(game->AIStates[2], BuildingUp);
  Event(core, HurtEvent);
  EXPECT_EQ(game->AIStates[2], DefendingCore);
  // The tank started 3000 away, so a move point within 1000 can only come from the call home.
  EXPECT_LT(Flat(U(tank).MovePoint, U(core).Position), 1000);
  // Already defending: another hit does not send the army again.
  const Vec3 sent = U(tank).MovePoint;
  // The generator's state is compared too: it shows that the second hit drew no random numbers,
  // where an equal move point alone would say less about whether the orders were given again.
  const Rng before = game->GameRandom;
  Event(core, HurtEvent);
  EXPECT_EQ(U(tank).MovePoint, sent);
  EXPECT_EQ(before.State(), game->GameRandom.State());

  game->Players[1].CoreUnit = humanCore;
  Event(humanCore, HurtEvent);
  EXPECT_EQ(game->AIStates[1], BuildingUp);
  // The human side's state stays as it was and its tank is neither moved, given an order nor
  // selected, so a player's own commands are not overridden.
  EXPECT_EQ(U(humanTank).MovePoint, U(humanTank).Position);
  EXPECT_EQ(U(humanTank).Order, Standing);
  EXPECT_EQ(U(humanTank).Selected, 0);
  // In a game the computer plays for the human too (--autoplay), that side defends like the others.
  game->Autoplay = true;
  // The same event to the same core; only Autoplay has changed since the call that did nothing.
  Event(humanCore, HurtEvent);
  EXPECT_EQ(game->AIStates[1], DefendingCore);
  EXPECT_LT(Flat(U(humanTank).MovePoint, U(humanCore).Position), 1000);
}

TEST_F(OrdersTest, InPlayAComputerCoreLosingHitPointsSwitchesToDefence) {
  const int16_t core = Spawn(CoreType, 3, kHome);
  // One quiet frame first, to show that running the unit steps does not by itself raise the alarm.
  RunFrames(1);
  EXPECT_EQ(game->AIStates[3], BuildingUp);
  // No event is sent here: the frame's steps must notice the lost hit points and raise the alarm
  // themselves.
  U(core).HitPoints -= 10;
  RunFrames(1);
  EXPECT_EQ(game->AIStates[3], DefendingCore);
}

TEST_F(OrdersTest, WildWeaselGoesOnToTheNextAntiAirUnitInItsArea) {
  const int16_t weasel = Own(GyrocopterType, From(kHome, 0, 0, 60));
  const int16_t next = Enemy(FirestormType, From(kHome, 300));  // class 7
  Enemy(FirestormType, From(kHome, 900));                        // outside the area
  Enemy(PlasmaTankType, From(kHome, 250));                       // not anti-air
  U(weasel).Order = WildWeasel;
  U(weasel).Destination = From(kHome, 400);
  // The area reaches from 200 to 600 along x. The unit at 300 is inside; the one at 900 is 500
  // from the centre; the tank at 250 is inside but of another class.
  U(weasel).DestinationRadius = 200;
  Event(weasel, TargetGoneEvent);
  EXPECT_EQ(U(weasel).Order, WildWeasel);
  EXPECT_EQ(U(weasel).OrderTarget, next);
  EXPECT_EQ(U(weasel).OrderPhase, TargetPhase);
  // The mission goes on while a target is left, so success must not be reported yet.
  EXPECT_EQ(Shown("Mission Accomplished - Wild Weasel"), 0);
  // Its order check closes on the new target.
  Event(weasel, OrderCheckEvent);
  EXPECT_EQ(U(weasel).Order, WildWeasel);
  // The event for the lost target chose the next one; placing a move point near it is left to this
  // check.
  EXPECT_NEAR(Flat(U(weasel).MovePoint, U(next).Position), 160, 20);
}

TEST_F(OrdersTest, WildWeaselWithNoAntiAirLeftGoesHomeAndReportsSuccessToItsOwnerOnly) {
  for (const uint8_t owner : {1, 2}) {
    const int16_t core = Spawn(CoreType, owner, From(kHome, 1000.0f * owner, 2000));
    const int16_t weasel = Spawn(GyrocopterType, owner, From(kOnScreen, 0, 0, 60));
    // The area holds no anti-air unit, so the search after the event must come back empty and end
    // the mission.
    U(weasel).Order = WildWeasel;
    U(weasel).Destination = kOnScreen;
    U(weasel).DestinationRadius = 200;
    Event(weasel, TargetGoneEvent);
    EXPECT_EQ(U(weasel).OrderTarget, 0);
    EXPECT_EQ(U(weasel).Order, Moving);
    EXPECT_EQ(U(weasel).Destination, U(core).Position);
    EXPECT_LT(Flat(U(weasel).MovePoint, U(core).Position), 300);
    // The count is expected to be 1 in both rounds: player 1's success shows the message once, and
    // player 2's must not add a second.
    EXPECT_EQ(Shown("Mission Accomplished - Wild Weasel"), 1) << "owner " << int{owner};
  }
}

// ---- The bomber ----

TEST_F(OrdersTest, BomberWithATargetCloseAheadFirstFliesOutToTwiceItsTurnDistance) {
  // B5 Manta: a full turn at minimum speed covers 360 / 3 x 5.5 = 660. On the ground level with
  // its target, the run-up point lies 1320 away in the flat.
  const int16_t bomber = Own(MantaType);
  const int16_t target = Enemy(PlasmaTankType, From(kHome, 100));
  SetTarget(*game, bomber, target);
  // The target is already in reach, so the flight outward that follows is not made in order to
  // close in.
  ASSERT_TRUE(TargetInReach(*game, bomber));
  StartAttackRun(*game, bomber);
  EXPECT_EQ(U(bomber).Order, MovingToDistance);
  EXPECT_NEAR(Flat(U(bomber).MovePoint, U(target).Position), 1320, 1);
  EXPECT_EQ(U(bomber).MovePoint.z, 125);  // its lowest altitude

  // Abeam, 600 to the side: inside the reach of the turning circle on that side.
  const int16_t beside = Enemy(PlasmaTankType, From(kHome, 0, -600));
  SetTarget(*game, bomber, beside);
  // The first run left the bomber in MovingToDistance, so without this reset the next expectation
  // would hold even if nothing happened.
  U(bomber).Order = Attacking;
  StartAttackRun(*game, bomber);
  EXPECT_EQ(U(bomber).Order, MovingToDistance);

  const int16_t far = Enemy(PlasmaTankType, From(kHome, 4000));
  SetTarget(*game, bomber, far);
  const Vec3 before = U(bomber).MovePoint;
  StartAttackRun(*game, bomber);
  EXPECT_EQ(U(bomber).Order, PerformingAirstrike);
  // At 4000 there is room to line up, so the run begins at once. StartAttackRun leaves the move
  // point alone in this case; the order check places it on the way in.
  EXPECT_EQ(U(bomber).MovePoint, before);
}

TEST_F(OrdersTest, BomberCycleRunsPassAfterPassUntilTheTargetIsGone) {
  const int16_t core = Own(CoreType, From(kHome, -1500, 0));
  const int16_t bomber = Own(MantaType, From(kHome, 0, 0, 150));
  const int16_t target = Enemy(ReaverTankType, From(kHome, 200));
  const Vec3 aim = U(target).Position;
  const int16_t release = game->UnitTypes[MantaType].EngageDistance;
  // Whether the move point lies on the far side of the target, seen from the bomber.
  const auto beyond = [&] {
    const Vec3& point = U(bomber).MovePoint;
    const Vec3& from = U(bomber).Position;
    // A dot product of the directions from the target to the move point and to the bomber;
    // negative means opposite sides. With the bomber 700 short of the target and the point 1000
    // past it, the sum is -700 x 1000, so the point is beyond.
    return (point.x - aim.x) * (from.x - aim.x) + (point.y - aim.y) * (from.y - aim.y) < 0;
  };
  // Collects the candidates that the next call picks from, so the order of the two calls matters.
  GatherEnemiesInArea(*game, 1, {.Centre = aim, .Radius = 100});
  PickTargetFromCandidates(*game, bomber, Attacking);
  ASSERT_EQ(U(bomber).OrderTarget, target);
  // Attacking was asked for, but a bomber only 200 from its target first flies out to gain
  // distance.
  ASSERT_EQ(U(bomber).Order, MovingToDistance);

  // Two rounds show that the cycle closes: the point where the first pass turns away must serve as
  // the start of the second.
  for (int pass = 0; pass < 2; ++pass) {
    // Out at its distance: straight at the target.
    U(bomber).Position = U(bomber).MovePoint;
    // Flight is replaced by setting the bomber on its move point and reporting the arrival, so
    // each step depends only on the events.
    Event(bomber, ArrivedEvent);
    EXPECT_EQ(U(bomber).Order, PerformingAirstrike);
    EXPECT_EQ(U(bomber).MovePoint, aim);
    // On the way in, the order check sets it towards its release point.
    Event(bomber, OrderCheckEvent);
    EXPECT_EQ(U(bomber).Order, PerformingAirstrike);
    // The margin is a tenth of the engage distance, as the point is not expected to be exact.
    EXPECT_NEAR(Flat(U(bomber).MovePoint, aim), release, 0.1 * release);
    // At the release point: on through the target to 1000 beyond.
    U(bomber).Position = U(bomber).MovePoint;
    Event(bomber, ArrivedEvent);
    EXPECT_EQ(U(bomber).Order, DroppingBombs);
    EXPECT_TRUE(beyond());
    EXPECT_NEAR(Flat(U(bomber).MovePoint, aim), 1000, 100);
    // Shots while bombs are left change nothing; the salvo spent, it turns away.
    U(bomber).BombsLeft = 1;
    Event(bomber, FiredEvent);
    EXPECT_EQ(U(bomber).Order, DroppingBombs);
    // The counter is set by hand, since no shot is really fired. At 0 the event does two things:
    // it reloads the salvo to 3 and ends the pass.
    U(bomber).BombsLeft = 0;
    Event(bomber, FiredEvent);
    EXPECT_EQ(U(bomber).BombsLeft, 3);
    EXPECT_EQ(U(bomber).Order, MovingToDistance);
    // The bomber has not moved since its release point, so this still means the far side: it flies
    // on over the target instead of turning back in front of it.
    EXPECT_TRUE(beyond());
    EXPECT_NEAR(Flat(U(bomber).MovePoint, aim), 1000, 100);
  }
  // The target gone: the bomber stops its runs and heads home.
  Event(bomber, TargetGoneEvent);
  EXPECT_EQ(U(bomber).Order, Moving);
  EXPECT_EQ(U(bomber).Destination, U(core).Position);
}

TEST_F(OrdersTest, InPlayABomberFliesOutRunsAtItsTargetAndTurnsAwayForTheNextPass) {
  const int16_t bomber = Own(MantaType, From(kHome, 0, 0, 150));
  const int16_t target = Enemy(ReaverTankType, From(kHome, 300));
  // Starts in flight at 5.5, the minimum speed used in the turn calculation above, and does not
  // have to gather speed first.
  U(bomber).Speed = 5.5f;
  GatherEnemiesInArea(*game, 1, {.Centre = U(target).Position, .Radius = 100});
  PickTargetFromCandidates(*game, bomber, Attacking);
  ASSERT_EQ(U(bomber).Order, MovingToDistance);
  // The orders in the order the bomber takes them up, each listed once.
  std::vector<int32_t> taken{U(bomber).Order};
  float nearest = 1e9f;
  // Ends at the fourth order, or after 3000 frames, so a bomber stuck in one order fails the
  // comparison below instead of running forever.
  for (int frame = 0; frame < 3000 && taken.size() < 4; ++frame) {
    RunFrames(1);
    // Records changes only, so the many frames spent in one order add a single entry.
    if (U(bomber).Order != taken.back()) taken.push_back(U(bomber).Order);
    // Measured only on the way in; the pass itself crosses the target and would make the nearest
    // distance small in any case.
    if (U(bomber).Order == PerformingAirstrike) nearest = std::min(nearest, Flat(U(bomber).Position, U(target).Position));
  }
  // Its salvo dropped on the pass, it turns away for the next one with its bombs reloaded.
  EXPECT_EQ(taken, (std::vector<int32_t>{MovingToDistance, PerformingAirstrike, DroppingBombs, MovingToDistance}));
  EXPECT_EQ(U(bomber).BombsLeft, 3);
  // It came in to its release point before the pass began.
  EXPECT_LT(nearest, game->UnitTypes[MantaType].EngageDistance + 50);
  EXPECT_EQ(U(bomber).OrderTarget, target);
}

struct FiredCase {
  const char* Name;
  uint8_t Type;
  OrderCode Order;
  // The count at the moment of the event, as if the shot had already been taken off.
  uint8_t BombsLeft;
  uint8_t BombsAfter;
  OrderCode After;
};

class FiredTest : public OrdersTest, public ::testing::WithParamInterface<FiredCase> {};

TEST_P(FiredTest, ReloadsTheSalvoWhenSpent) {
  const FiredCase& test = GetParam();
  const int16_t unit = Own(test.Type, From(kHome, 0, 0, 150));
  // Given a target because a spent salvo over it sends the bomber to its distance, which is
  // measured from that target.
  SetTarget(*game, unit, Enemy(PlasmaTankType, From(kHome, 100)));
  U(unit).Order = test.Order;
  U(unit).BombsLeft = test.BombsLeft;
  Event(unit, FiredEvent);
  EXPECT_EQ(U(unit).BombsLeft, test.BombsAfter);
  EXPECT_EQ(U(unit).Order, test.After);
}

// Reloading and turning away are separate: a salvo spent on the way in is refilled to 3, yet the
// run goes on, and only DroppingBombs leads to MovingToDistance. The refill depends on the type, 3
// for the one bomber and 1 for the other, and a type without a salvo stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Salvos, FiredTest,
    ::testing::Values(FiredCase{"SpentOverTheTarget", MantaType, DroppingBombs, 0, 3, MovingToDistance},
                      FiredCase{"SpentOnTheWayIn", MantaType, PerformingAirstrike, 0, 3, PerformingAirstrike},
                      FiredCase{"BombsLeft", MantaType, DroppingBombs, 2, 2, DroppingBombs},
                      FiredCase{"OneBombCarrier", StrataType, DroppingBombs, 0, 1, MovingToDistance},
                      FiredCase{"NoSalvoWeapon", PlasmaTankType, Attacking, 0, 0, Attacking}),
    [](const ::testing::TestParamInfo<FiredCase>& param) { return std::string(param.param.Name); });

TEST_F(OrdersTest, BomberOnItsWayInApproachesToItsEngageDistance) {
  const int16_t bomber = Own(MantaType, From(kHome, 0, 0, 150));
  const int16_t target = Enemy(PlasmaTankType, From(kHome, 3000));
  SetTarget(*game, bomber, target);
  U(bomber).Order = PerformingAirstrike;
  Event(bomber, OrderCheckEvent);
  const int16_t engage = game->UnitTypes[MantaType].EngageDistance;
  EXPECT_NEAR(Flat(U(bomber).MovePoint, U(target).Position), engage, 0.01 * engage);
  // Nearer to home than the target, so the release point is on the near side and the bomber
  // reaches it before the target.
  EXPECT_LT(Flat(U(bomber).MovePoint, kHome), 3000);
}

// ---- Mines, landing ----

TEST_F(OrdersTest, MinelayerHeadsForAnotherPointOfItsArea) {
  const int16_t layer = Own(DeliveranceType);
  U(layer).Order = LayingMines;
  U(layer).Destination = From(kHome, 500);
  U(layer).DestinationRadius = 150;
  std::set<std::pair<float, float>> points;
  // Repeated because one point could not show variety; more than five different points in ten
  // proves that the choice changes, while allowing some repeats.
  for (int i = 0; i < 10; ++i) {
    Event(layer, MineLaidEvent);
    // Each point must stay inside the area around the destination, which itself is not altered by
    // laying a mine.
    EXPECT_LT(Flat(U(layer).MovePoint, U(layer).Destination), 150);
    EXPECT_EQ(U(layer).Order, LayingMines);
    EXPECT_EQ(U(layer).OrderPhase, MovePhase);
    points.insert({U(layer).MovePoint.x, U(layer).MovePoint.y});
  }
  EXPECT_GT(points.size(), 5u);
}

TEST_F(OrdersTest, TouchedDownAircraftWaitsForTakeOff) {
  const int16_t copter = Own(GyrocopterType);
  U(copter).Order = LandingCommanded;
  // Set 40 away, so that the expectation below shows the landed aircraft giving up its old move
  // point.
  U(copter).MovePoint = From(kHome, 40);
  Event(copter, TouchedDownEvent);
  EXPECT_EQ(U(copter).Order, WaitingTakeOff);
  EXPECT_EQ(U(copter).MovePoint, U(copter).Position);
}

// ---- Reach and altitude ----

struct ReachCase {
  Vec3 Offset;  // target position relative to the unit
  bool InReach;
};

class ReachTest : public OrdersTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, InsideTheBoxAndTheSphereOfTheEngageDistance) {
  const int16_t tank = Own(PlasmaTankType);  // EngageDistance 200
  const Vec3& offset = GetParam().Offset;
  // Phase and target are written directly, without SetTarget, so the case depends on nothing but
  // the test of reach.
  U(tank).OrderPhase = TargetPhase;
  U(tank).OrderTarget = Enemy(GyrocopterType, From(kHome, offset.x, offset.y, offset.z));
  EXPECT_EQ(TargetInReach(*game, tank), GetParam().InReach);
}

// The limit is excluded: 199 is in, 200 is out. On the diagonal, {150, 150, 0} is 212 away and out
// although each side is below 200, while {140, 140, 0} is 198 and in. Altitude counts: {150, 0,
// 140} is 205 and out, {150, 0, 130} about 198.5 and in.
INSTANTIATE_TEST_SUITE_P(Offsets, ReachTest,
                         ::testing::Values(ReachCase{{199, 0, 0}, true}, ReachCase{{200, 0, 0}, false},
                                           ReachCase{{0, -199, 0}, true}, ReachCase{{150, 150, 0}, false},
                                           ReachCase{{140, 140, 0}, true}, ReachCase{{150, 0, 140}, false},
                                           ReachCase{{150, 0, 130}, true}));

TEST_F(OrdersTest, MovePointAltitudeIsKeptInsideTheBand) {
  const int16_t copter = Own(GyrocopterType);  // 40..85
  // Both ends of the band belong to it: 85 stays 85, while 39.5 is raised to 40 and 300 lowered to
  // 85. Heights inside, such as 60, pass through unchanged.
  for (const auto& [z, kept] : std::vector<std::pair<float, float>>{{0, 40}, {39.5f, 40}, {60, 60}, {85, 85}, {300, 85}}) {
    U(copter).MovePoint.z = z;
    ClampMovePointAltitude(*game, copter);
    EXPECT_EQ(U(copter).MovePoint.z, kept) << z;
  }
}

}  // namespace
