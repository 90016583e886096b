// The movement controller: braking toward the move point, the speed floor and its creep, the
// arrival box, facing within the fire arc, turning with bank and pitch, and whole trips.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "fixtures.h"
#include "sim/motion.h"
#include "sim/steering.h"
#include "sim/unit_update.h"

namespace {

class SteeringTest : public WorldTest {
 protected:
  // A unit at kOnScreen facing +x, steering at a point `ahead` units along +x.
  int16_t Facing(uint8_t type, float ahead, int16_t heading = 0) {
    const int16_t unit = Spawn(type);
    U(unit).Heading = heading;
    U(unit).MovePoint = {kOnScreen.x + ahead, kOnScreen.y, kOnScreen.z};
    return unit;
  }
};

// Below the braking distance the target speed falls in proportion to the distance left; the
// speed then steps one Acceleration toward it. Scavenger: MaxSpeed 5, Acceleration 0.2, braking
// distance 62.5; Firestorm: 2.5, 0.1, 31.25.
struct BrakeCase {
  const char* name;
  uint8_t type;
  float distance;
  int16_t heading;  // 0 faces the point
  float speed;
  float expected;
};
void PrintTo(const BrakeCase& c, std::ostream* out) { *out << c.name; }

class BrakingProfile : public SteeringTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakingProfile, SpeedStepsTowardTheDistanceScaledTarget) {
  const BrakeCase& c = GetParam();
  const int16_t unit = Facing(c.type, c.distance, c.heading);
  U(unit).Speed = c.speed;
  MoveUnit(*game, unit);
  EXPECT_NEAR(U(unit).Speed, c.expected, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrakingProfile,
    ::testing::Values(
        BrakeCase{"at 25 the target is 2: above it slows", ScavengerType, 25, 0, 2.1f, 1.9f},
        BrakeCase{"at 25 the target is 2: below it speeds up", ScavengerType, 25, 0, 1.9f, 2.1f},
        BrakeCase{"at 50 the target is 4", ScavengerType, 50, 0, 4.1f, 3.9f},
        BrakeCase{"beyond the braking distance full speed, capped", ScavengerType, 500, 0, 4.9f, 5.0f},
        BrakeCase{"slow to turn: behind it drops to its minimum speed", ScavengerType, 500, 180, 1.0f, 0.8f},
        BrakeCase{"slow to turn: inside the fire arc it drives on", ScavengerType, 500, 19, 1.0f, 1.2f},
        BrakeCase{"slow to turn: at the arc's edge it does not", ScavengerType, 500, 20, 1.0f, 0.8f},
        BrakeCase{"not slow to turn: accelerates while turning", FirestormType, 500, 180, 1.0f, 1.1f},
        BrakeCase{"Firestorm at 12.5 has the target 1", FirestormType, 12.5f, 0, 1.05f, 0.95f}));

// One frame of ControlSpeed after another toward a target of 0: where the speed ends up.
struct FloorCase {
  const char* name;
  uint8_t type;
  int32_t order;
  int16_t braking;
  float start;
  float low;   // every speed after the first step lies in [low, high]
  float high;
  float settled;  // the speed after 120 frames
};
void PrintTo(const FloorCase& c, std::ostream* out) { *out << c.name; }

class SpeedFloor : public SteeringTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(SpeedFloor, NeverSettlesBelowTheFloor) {
  const FloorCase& c = GetParam();
  const int16_t unit = Spawn(c.type);
  U(unit).Order = c.order;
  U(unit).Braking = c.braking;
  U(unit).Speed = c.start;
  for (int frame = 0; frame < 120; ++frame) {
    ControlSpeed(*game, unit, 0.0f);
    EXPECT_GE(U(unit).Speed, c.low) << c.name << " frame " << frame;
    EXPECT_LE(U(unit).Speed, c.high) << c.name << " frame " << frame;
  }
  EXPECT_NEAR(U(unit).Speed, c.settled, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeedFloor,
    ::testing::Values(
        // The step that would reach 0 is given back: the tank creeps on at one step a frame.
        FloorCase{"tank creeps", PlasmaTankType, Standing, 0, 1.6f, 0.09f, 1.6f, 0.1f},
        FloorCase{"tank at rest stays at rest", PlasmaTankType, Standing, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        // MinSpeed 9.2 rounds to the floor 9: it hovers just above it.
        FloorCase{"fighter keeps its floor", DragonflyType, Moving, 0, 9.2f, 9.05f, 9.2f, 9.1f},
        // From 9.2 the steps of 0.1 end a hair above 0, where it crawls on.
        FloorCase{"a landing fighter slows to a crawl", DragonflyType, LandingCommanded, 0, 9.2f, 0.0f, 9.2f, 0.0f},
        FloorCase{"braking drops the floor too", DragonflyType, Moving, -1, 9.2f, 0.0f, 9.2f, 0.0f},
        // MinSpeed 5.5 rounds to even: the floor is 6.
        FloorCase{"bomber floor rounds half to even", MantaType, Moving, 0, 6.3f, 6.0f, 6.3f, 6.06f},
        FloorCase{"waiting for take-off holds at 0", DragonflyType, WaitingTakeOff, 0, 9.2f, 0.0f, 0.0f, 0.0f}));

TEST_F(SteeringTest, CreepIsOneStepInSinglePrecision) {
  const int16_t tank = Spawn(PlasmaTankType);
  U(tank).Speed = 1.6f;
  for (int frame = 0; frame < 40; ++frame) ControlSpeed(*game, tank, 0.0f);
  EXPECT_GT(U(tank).Speed, 0.0f);
  EXPECT_FLOAT_EQ(U(tank).Speed, 0.0999998f);
}

TEST_F(SteeringTest, SpeedIsCappedAtMaximum) {
  const int16_t tank = Spawn(PlasmaTankType);
  U(tank).Speed = 1.55f;
  ControlSpeed(*game, tank, 100.0f);
  EXPECT_FLOAT_EQ(U(tank).Speed, 1.6f);
}

// The arrival box: 2 x MaxSpeed rounded, on each axis apart; altitude ignored on the ground.
struct ArrivalCase {
  const char* name;
  uint8_t type;
  Vec3 offset;  // MovePoint - Position
  bool arrived;
};
void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.name; }

class ArrivalBox : public SteeringTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalBox, EachAxisWithinTheReach) {
  const ArrivalCase& c = GetParam();
  const int16_t unit = Spawn(c.type, 2, {400, 300, 50});
  U(unit).MovePoint = {400 + c.offset.x, 300 + c.offset.y, 50 + c.offset.z};
  EXPECT_EQ(HasArrived(*game, unit), c.arrived ? -1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrivalBox,
    ::testing::Values(
        ArrivalCase{"hover: the box's corner", ScavengerType, {10, -10, 10}, true},
        ArrivalCase{"hover: just outside on x", ScavengerType, {10.01f, 0, 0}, false},
        ArrivalCase{"hover: just outside on y", ScavengerType, {0, -10.01f, 0}, false},
        ArrivalCase{"hover: just outside on z", ScavengerType, {0, 0, 10.5f}, false},
        ArrivalCase{"a box, not a sphere: the corner is 17 away", ScavengerType, {10, 10, 10}, true},
        ArrivalCase{"tank: 3.2 rounds to 3", PlasmaTankType, {3, 3, 0}, true},
        ArrivalCase{"tank: 3.5 is out", PlasmaTankType, {3.5f, 0, 0}, false},
        ArrivalCase{"tank ignores altitude", PlasmaTankType, {0, 0, 30}, true},
        ArrivalCase{"aircraft 30 above its point has not arrived", GyrocopterType, {0, 0, -30}, false},
        ArrivalCase{"aircraft inside its box of 12", GyrocopterType, {-12, 12, -12}, true},
        ArrivalCase{"fighter: 18.4 rounds to 18", DragonflyType, {18.4f, 0, 0}, false},
        ArrivalCase{"core: 0.5 rounds to even, a box of 0", CoreType, {0.1f, 0, 0}, false},
        ArrivalCase{"core: exactly on the point", CoreType, {0, 0, 0}, true}));

// Facing: the bearing within FireArc, exclusive, and the angle left in AimError.
struct FacingCase {
  uint8_t type;
  int16_t heading;  // the point lies at bearing 0
  bool facing;
  int16_t aimError;
};
void PrintTo(const FacingCase& c, std::ostream* out) { *out << "type " << int{c.type} << " heading " << c.heading; }

class Facing : public SteeringTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, WithinTheArcExclusive) {
  const FacingCase& c = GetParam();
  const int16_t unit = Spawn(c.type);
  U(unit).Heading = c.heading;
  const Vec3 point{kOnScreen.x + 100, kOnScreen.y, 0};
  EXPECT_EQ(IsFacing(*game, unit, point), c.facing ? -1 : 0) << "heading " << c.heading;
  EXPECT_EQ(U(unit).AimError, c.aimError);
}

INSTANTIATE_TEST_SUITE_P(Table, Facing,
                         ::testing::Values(
                             // Gyrocopter: FireArc 20.
                             FacingCase{GyrocopterType, 0, true, 0}, FacingCase{GyrocopterType, 19, true, 19},
                             FacingCase{GyrocopterType, 20, false, 20}, FacingCase{GyrocopterType, 45, false, 20},
                             FacingCase{GyrocopterType, 341, true, 19}, FacingCase{GyrocopterType, 340, false, 20},
                             // Plasma Tank: FireArc 180, only straight behind is not facing.
                             FacingCase{PlasmaTankType, 179, true, 179}, FacingCase{PlasmaTankType, 180, false, 180},
                             FacingCase{PlasmaTankType, 181, true, 179}));

TEST_F(SteeringTest, PointAlmostStraightAlongYIsSteeredAtNotAwayFrom) {
  struct Case {
    float dx;  // MovePoint.x - Position.x, inside the near-vertical band
    float dy;
    int16_t bearing;
  };
  const Case cases[] = {{0.01f, -500, 270}, {-0.01f, -500, 270}, {0.01f, 500, 90}, {-0.01f, 500, 90}};
  for (const Case& c : cases) {
    const int16_t hover = Spawn(FirestormType, 2, {3428.31f, 5000, 15});
    U(hover).MovePoint = {3428.31f + c.dx, 5000 + c.dy, 15};
    const float before = Distance(U(hover).Position, U(hover).MovePoint, false);
    UpdateUnits(*game);
    EXPECT_EQ(U(hover).MoveBearing, c.bearing) << c.dx << ", " << c.dy;
    for (int frame = 0; frame < 100; ++frame) UpdateUnits(*game);
    EXPECT_LT(Distance(U(hover).Position, U(hover).MovePoint, false), before - 50) << c.dx << ", " << c.dy;
    DestroyUnit(*game, hover);
  }
}

TEST_F(SteeringTest, TurnsAtItsRateAndBanksOneDegreeAFrame) {
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 60});  // TurnRate 6
  Vec3 point{400, 1000, 60};                                        // bearing 90
  int16_t braking = 0;
  std::vector<int16_t> headings, banks;
  for (int frame = 0; frame < 20; ++frame) {
    Vec3 steer = point;
    SteerUnit(*game, heli, -1, steer, 0, braking);
    headings.push_back(U(heli).Heading);
    banks.push_back(U(heli).Bank);
  }
  // 15 turns of 6 degrees reach 90; then the turn stops and the bank winds back one a frame.
  EXPECT_EQ(headings[0], 6);
  EXPECT_EQ(headings[14], 90);
  EXPECT_EQ(headings[19], 90);
  EXPECT_EQ(U(heli).TurnThisFrame, 0);
  EXPECT_EQ((std::vector<int16_t>{banks.begin(), banks.begin() + 6}), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(banks[14], 6);
  EXPECT_EQ(banks[15], 5);
  EXPECT_EQ(banks[19], 1);
}

TEST_F(SteeringTest, TurnsRightWithNegativeBankAndHoldsWhileLocked) {
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 60});
  int16_t braking = 0;
  Vec3 steer{400, 0, 60};  // bearing 270: a right turn from 0
  SteerUnit(*game, heli, -1, steer, 0, braking);
  EXPECT_EQ(U(heli).Heading, 354);
  EXPECT_EQ(U(heli).Bank, -1);
  U(heli).TurnLockTimer = 3;
  steer = {400, 0, 60};
  SteerUnit(*game, heli, -1, steer, 0, braking);
  EXPECT_EQ(U(heli).Heading, 354);
  EXPECT_EQ(U(heli).TurnThisFrame, 0);
  EXPECT_EQ(U(heli).MoveBearing, 270);
}

TEST_F(SteeringTest, PitchFollowsTheElevationWithinMaxPitch) {
  struct Case {
    float pointZ;
    int16_t keepAltitude;
    int16_t pitch;
    float steeredZ;
  };
  // Gyrocopter at z 60, MaxPitch 90, altitude band 40..85; the point 100 ahead.
  const Case cases[] = {
      {60, 0, 0, 60},     // level
      {80, 0, 11, 80},    // atan(20 / 100) = 11.3 degrees up
      {200, 0, 14, 85},   // above the band: clamped to 85 first, atan(25 / 100)
      {200, -1, 54, 200}, // keepAltitude leaves the point alone
      {0, 0, 349, 40},    // below the band: raised to 40, 11 degrees down, wrapped
  };
  for (const Case& c : cases) {
    const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 60});
    Vec3 steer{500, 300, c.pointZ};
    int16_t braking = 0;
    SteerUnit(*game, heli, -1, steer, c.keepAltitude, braking);
    EXPECT_EQ(U(heli).Pitch, c.pitch) << "point z " << c.pointZ;
    EXPECT_FLOAT_EQ(steer.z, c.steeredZ) << "point z " << c.pointZ;
  }
  // Without pitch steering it flies level whatever the point.
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 60});
  Vec3 steer{500, 300, 80};
  int16_t braking = 0;
  SteerUnit(*game, heli, 0, steer, 0, braking);
  EXPECT_EQ(U(heli).Pitch, 0);
}

TEST_F(SteeringTest, PitchIsHeldToTheTypesLimit) {
  const int16_t tank = Spawn(ReaverTankType);  // MaxPitch 5
  Vec3 steer{kOnScreen.x + 10, kOnScreen.y, 0};
  int16_t braking = 0;
  // A ground type's band is 0..0: the point is brought down to the ground before the pitch.
  steer.z = 50;
  SteerUnit(*game, tank, -1, steer, -1, braking);
  EXPECT_EQ(U(tank).Pitch, 5);
  steer = {kOnScreen.x + 10, kOnScreen.y, -50};
  SteerUnit(*game, tank, -1, steer, -1, braking);
  EXPECT_EQ(U(tank).Pitch, 355);
}

TEST_F(SteeringTest, EngagingUnitTracksItsTarget) {
  const int16_t target = Spawn(PlasmaTankType, 1, {400, 400, 0});  // due +y of the hover tank
  const int16_t hover = Spawn(LightningType, 2, {400, 300, 20});  // StrafeDrift 0.1, EngageDistance 250
  U(hover).OrderPhase = TargetPhase;
  U(hover).OrderTarget = target;
  U(hover).MovePoint = {500, 300, 20};  // 100 away along +x, not arrived
  U(hover).Speed = 3;
  MoveUnit(*game, hover);
  // Inside the engage distance: it holds (brakes), turns toward the target, not its move point.
  EXPECT_EQ(U(hover).Braking, -1);
  EXPECT_EQ(U(hover).MoveBearing, 0);
  EXPECT_EQ(U(hover).TargetBearing, 90);
  EXPECT_EQ(U(hover).Heading, 5);
  EXPECT_FLOAT_EQ(U(hover).Speed, 2.9f);

  // The same unit not engaging steers for its move point and accelerates.
  const int16_t free = Spawn(LightningType, 2, {400, 300, 20});
  U(free).MovePoint = {500, 300, 20};
  U(free).Heading = 30;
  MoveUnit(*game, free);
  EXPECT_EQ(U(free).Braking, 0);
  EXPECT_EQ(U(free).Heading, 25);
  EXPECT_EQ(U(free).TargetBearing, 0);
}

TEST_F(SteeringTest, ArrivedUnitStopsTurningUnlessEngaging) {
  const int16_t target = Spawn(PlasmaTankType, 1, {400, 400, 0});
  const int16_t idle = Spawn(LightningType, 2, {400, 300, 20});
  U(idle).Heading = 200;
  U(idle).MovePoint = {405, 300, 20};  // inside its box of 10
  MoveUnit(*game, idle);
  EXPECT_EQ(U(idle).Heading, 200);
  EXPECT_EQ(U(idle).Braking, 0);

  const int16_t engaging = Spawn(LightningType, 2, {400, 300, 20});
  U(engaging).Heading = 200;
  U(engaging).MovePoint = {405, 300, 20};
  U(engaging).OrderPhase = TargetPhase;
  U(engaging).OrderTarget = target;
  MoveUnit(*game, engaging);
  EXPECT_EQ(U(engaging).Heading, 195);  // toward bearing 90, by TurnRate 5
  EXPECT_EQ(U(engaging).Braking, 0);    // arrival cancels the hold
}

TEST_F(SteeringTest, TurretModuleDrivesOnceItFacesItsPoint) {
  // FireArc 0 leaves no arc to face within; the module must still be able to drive off.
  const int16_t module = Facing(TurretModuleType, 200, 60);
  for (int frame = 0; frame < 30; ++frame) {
    MoveUnit(*game, module);
    UpdateMotion(*game, module);
  }
  EXPECT_EQ(U(module).Heading, 0);
  EXPECT_GT(U(module).Speed, 0.3f);
  EXPECT_GT(U(module).Position.x, kOnScreen.x + 3);
}

// Whole trips through the unit pass: each movement class reaches its point, having braked on
// the way in, and slows to its creep (or to rest) there.
struct TripCase {
  const char* name;
  uint8_t type;
  Vec3 start;
  Vec3 goal;   // z is replaced by the type's cruise altitude, as orders place it
  int within;  // frames to reach the arrival box
};
void PrintTo(const TripCase& c, std::ostream* out) { *out << c.name; }

class Trip : public SteeringTest, public ::testing::WithParamInterface<TripCase> {};

TEST_P(Trip, ReachesItsMovePointBrakingAndCreepsThere) {
  const TripCase& c = GetParam();
  const UnitType& type = game->UnitTypes[c.type];
  const int16_t unit = Spawn(c.type, 1, c.start);
  SendUnitTo(*game, Sphere{c.goal, 0}, unit);
  int frame = 0;
  while (frame < c.within && HasArrived(*game, unit) == 0) {
    game->FrameCount = static_cast<int16_t>(frame++ % 1000);
    UpdateUnits(*game);
  }
  ASSERT_NE(HasArrived(*game, unit), 0) << c.name;
  EXPECT_LT(U(unit).Speed, type.MaxSpeed * 0.6f) << c.name;
  for (int more = 0; more < 25; ++more) UpdateUnits(*game);
  EXPECT_LE(U(unit).Speed, type.Acceleration + 1e-4f) << c.name;
  EXPECT_EQ(U(unit).HitPoints, type.MaxHitPoints) << c.name;
  EXPECT_GE(U(unit).Position.z, type.MinAltitude - 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Trip,
                         ::testing::Values(TripCase{"tank drives", PlasmaTankType, {300, 300, 0}, {500, 450, 0}, 240},
                                           TripCase{"scavenger hovers", ScavengerType, {300, 300, 0}, {600, 100, 0}, 120},
                                           TripCase{"gyrocopter flies", GyrocopterType, {300, 300, 0}, {100, 500, 0}, 200}));

TEST_F(SteeringTest, FighterNeverStopsAndCirclesNearItsPoint) {
  const int16_t fighter = Spawn(DragonflyType, 1, {2000, 2000, 95});
  U(fighter).Speed = 9.2f;
  SendUnitTo(*game, Sphere{{2600, 2000, 0}, 0}, fighter);
  float nearest = 1e9f;
  for (int frame = 0; frame < 400; ++frame) {
    UpdateUnits(*game);
    EXPECT_GT(U(fighter).Speed, 9.0f);
    EXPECT_GE(U(fighter).Position.z, 55.0f);
    nearest = std::min(nearest, Distance(U(fighter).Position, U(fighter).MovePoint, false));
  }
  EXPECT_LT(nearest, 20.0f);
}

}  // namespace
