// Motion physics: the parachute and free falls of ground vehicles, impact damage, evasion to the
// side of the index's parity, commanded landings and the minimum altitude, the crash dive,
// damping of the knock-back impulse and the ceiling.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "fixtures.h"
#include "sim/motion.h"
#include "sim/unit_update.h"

namespace {

constexpr uint8_t kEmptyType = 5;  // an unused row of the catalog: move class 0, a static object

class MotionTest : public WorldTest {
 protected:
  // A seed whose first draws of the game generator satisfy `wanted`.
  static uint64_t SeedWhere(const std::function<bool(const std::vector<float>&)>& wanted) {
    for (uint64_t seed = 1;; ++seed) {
      Rng rng;
      rng.Seed(seed);
      std::vector<float> draws;
      for (int i = 0; i < 3; ++i) draws.push_back(rng.Uniform());
      if (wanted(draws)) return seed;
    }
  }
  // Fills slots with standing cores until the next spawn lands on an index of the wanted parity.
  void PadToParity(int parity) {
    while ((FirstFree() % 2) != parity) Spawn(CoreType, 3, kOffScreen);
  }
  int FirstFree() const {
    int index = 1;
    while (index <= game->UnitUpperBound && game->Units[index].InUse != 0) ++index;
    return index;
  }
};

TEST_F(MotionTest, TankUnderParachuteSinksEvenlyAndLandsUnhurt) {
  const int16_t tank = Spawn(PlasmaTankType, 2, {400, 300, 20});
  ASSERT_NE(U(tank).Airborne, 0);
  std::vector<float> heights;
  int frame = 0;
  while (U(tank).Airborne != 0 && frame < 200) {
    UpdateUnits(*game);
    heights.push_back(U(tank).Position.z);
    EXPECT_EQ(U(tank).Position.x, 400.0f);
    EXPECT_EQ(U(tank).Position.y, 300.0f);
    ++frame;
  }
  ASSERT_EQ(U(tank).Airborne, 0);
  // A fixed sink, not a fall: three tenths of gravity plus the ceiling's pull, since a ground
  // type's ceiling is the ground itself.
  EXPECT_NEAR(heights[0], 19.6f, 1e-4);
  EXPECT_NEAR(heights[1], 19.2f, 1e-4);
  EXPECT_NEAR(heights[10], 15.6f, 1e-3);
  EXPECT_EQ(frame, 51);
  EXPECT_EQ(U(tank).Position.z, 0.0f);
  EXPECT_EQ(U(tank).Velocity.z, 0.0f);
  EXPECT_EQ(U(tank).HitPoints, 300);
  // The landing timer was held at 40 while it hung; it runs out over the 40 frames after.
  EXPECT_EQ(U(tank).LandingTimer, 39);
  for (int more = 0; more < 39; ++more) UpdateUnits(*game);
  EXPECT_EQ(U(tank).LandingTimer, 0);
  EXPECT_EQ(U(tank).Position.z, 0.0f);
}

// Under its parachute a tank sinks 0.4 a frame, so its last step may end anywhere from just
// above -0.4 to 0: from every drop height it has landed (Airborne cleared) in the frame it
// reaches the ground, even where that step stops short of the bounce depth of -0.1. Knocked up
// again later, it falls freely instead of hanging under a parachute once more.
TEST_F(MotionTest, ATankDroppedFromAnyHeightHasLandedOnceItReachesTheGround) {
  for (const float height : {0.2f, 0.3f, 0.35f, 0.4f, 0.5f, 0.75f, 0.8f, 2.0f, 20.0f, 20.05f}) {
    SCOPED_TRACE(height);
    SetUp();
    const int16_t tank = Spawn(PlasmaTankType, 2, {400, 300, height});
    ASSERT_NE(U(tank).Airborne, 0);
    int frame = 0;
    while (U(tank).Position.z > 0 && frame < 100) {
      UpdateUnits(*game);
      ++frame;
    }
    ASSERT_LE(U(tank).Position.z, 0.0f);
    EXPECT_EQ(U(tank).Airborne, 0) << "still under its parachute on the ground";
    EXPECT_EQ(U(tank).Position.z, 0.0f);
    EXPECT_EQ(U(tank).Velocity.z, 0.0f);
    EXPECT_EQ(U(tank).HitPoints, 300);

    U(tank).Impulse.z = 3.0f;  // a blast from below
    UpdateUnits(*game);
    ASSERT_GT(U(tank).Position.z, 0.0f);
    UpdateUnits(*game);
    EXPECT_EQ(U(tank).Airborne, 0);
    EXPECT_NE(U(tank).Velocity, (Vec3{0, 0, -0.3f})) << "hangs under a parachute again";
  }
}

// A ground contact: the unit at `z` moving down at `vz` (tracked: gravity and the ceiling pull
// add 0.2 before the move). Expected damage is Mass x impact / 50, times the kind-0 factor.
struct ImpactCase {
  const char* name;
  uint8_t type;
  float z;
  float vz;
  float endZ;
  float endVz;
  int16_t hitPointsLost;
};
void PrintTo(const ImpactCase& c, std::ostream* out) { *out << c.name; }

class Impact : public MotionTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(Impact, BouncesAndTakesDamageFromTheFall) {
  const ImpactCase& c = GetParam();
  const int16_t unit = Spawn(c.type, 2, {400, 300, 0});
  U(unit).Position.z = c.z;
  U(unit).Velocity.z = c.vz;
  const int16_t before = U(unit).HitPoints;
  UpdateMotion(*game, unit);
  EXPECT_NEAR(U(unit).Position.z, c.endZ, 1e-4) << c.name;
  EXPECT_NEAR(U(unit).Velocity.z, c.endVz, 1e-4) << c.name;
  EXPECT_EQ(U(unit).Impulse.z, 0.0f) << c.name;
  EXPECT_EQ(before - U(unit).HitPoints, c.hitPointsLost) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Impact,
    ::testing::Values(
        // Ends at -0.3: back up to 0.15, the fall of 2.4 reversed and halved; impact 2, Mass 200
        // gives 8 damage, 6 after the Plasma Tank's factor 0.75.
        ImpactCase{"tank from low", PlasmaTankType, 2.1f, -2.2f, 0.15f, 1.2f, 6},
        // Mass 600 x impact 60 = 36000 is past 16 bits: 720 damage, x 0.55 = 396.
        ImpactCase{"heavy tank from high", ReaverTankType, 30.0f, -59.8f, 15.0f, 30.0f, 396},
        // Artillery is built to be dropped: the bounce, no damage.
        ImpactCase{"artillery takes no damage", LongbowType, 2.1f, -2.2f, 0.15f, 1.2f, 0},
        // Just under the ground is no contact yet.
        ImpactCase{"a graze above -0.1 is no contact", PlasmaTankType, 0.25f, -0.1f, -0.05f, -0.3f, 0}));

TEST_F(MotionTest, FallingTankWithoutParachuteAcceleratesAndIsHurt) {
  const int16_t tank = Spawn(PlasmaTankType, 2, {400, 300, 30});
  U(tank).Airborne = 0;
  float lastVz = 0;
  for (int frame = 0; frame < 10; ++frame) {
    UpdateMotion(*game, tank);
    EXPECT_LT(U(tank).Velocity.z, lastVz);  // gravity and the ceiling pull: 0.2 a frame
    lastVz = U(tank).Velocity.z;
  }
  EXPECT_NEAR(lastVz, -2.0f, 1e-4);
  for (int frame = 0; frame < 100 && U(tank).Position.z > 0.2f; ++frame) UpdateMotion(*game, tank);
  EXPECT_LT(U(tank).HitPoints, 300);
}

TEST_F(MotionTest, EvasionBreaksToTheSideOfTheIndexParity) {
  struct Case {
    uint8_t type;
    int parity;
    Vec3 velocity;
  };
  // Heading 0, Speed 0. Gyrocopter sidesteps by 90 degrees at half its MaxSpeed of 6;
  // Dragonfly jinks by 45 degrees at a third of 9.2 and climbs or dives by its ClimbRate 1.
  const float jink = 9.2f / 3 * 0.70710677f;
  const Case cases[] = {
      {GyrocopterType, 0, {0, -3, 0}},
      {GyrocopterType, 1, {0, 3, 0}},
      {DragonflyType, 0, {jink, -jink, -1}},
      {DragonflyType, 1, {jink, jink, 1}},
  };
  for (const Case& c : cases) {
    PadToParity(c.parity);
    const int16_t unit = Spawn(c.type, 2, {400, 300, 70});
    ASSERT_EQ(unit % 2, c.parity);
    U(unit).EvadeTimer = 10;
    U(unit).Order = Moving;
    UpdateMotion(*game, unit);
    EXPECT_NEAR(U(unit).Velocity.x, c.velocity.x, 1e-5) << "type " << int{c.type} << " index " << unit;
    EXPECT_NEAR(U(unit).Velocity.y, c.velocity.y, 1e-5) << "type " << int{c.type} << " index " << unit;
    EXPECT_NEAR(U(unit).Velocity.z, c.velocity.z, 1e-5) << "type " << int{c.type} << " index " << unit;
  }
  // Without the timer no sidestep.
  const int16_t calm = Spawn(GyrocopterType, 2, {400, 300, 60});
  UpdateMotion(*game, calm);
  EXPECT_EQ(U(calm).Velocity, (Vec3{0, 0, 0}));
}

TEST_F(MotionTest, AircraftBelowMinimumAltitudeClimbsUnlessLanding) {
  struct Case {
    int32_t order;
    float endZ;
  };
  // Gyrocopter: MinAltitude 40, ClimbRate 1.6, Speed 0 and level.
  const Case cases[] = {
      {Moving, 11.6f},           // climbs at its ClimbRate
      {WaitingTakeOff, 10.0f},   // parked: stays
      {LandingCommanded, 8.4f},  // stopped, so it sinks at its ClimbRate
  };
  for (const Case& c : cases) {
    const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 10});
    U(heli).Order = c.order;
    UpdateMotion(*game, heli);
    EXPECT_NEAR(U(heli).Position.z, c.endZ, 1e-4) << "order " << c.order;
  }
}

TEST_F(MotionTest, CommandedLandingBrakesThenSinksAndSettles) {
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 5});
  U(heli).Order = LandingCommanded;
  U(heli).Speed = 0.35f;  // Acceleration 0.1
  UpdateMotion(*game, heli);
  EXPECT_NEAR(U(heli).Speed, 0.25f, 1e-6);
  UpdateMotion(*game, heli);
  UpdateMotion(*game, heli);
  EXPECT_NEAR(U(heli).Speed, 0.05f, 1e-6);
  const float zBefore = U(heli).Position.z;
  UpdateMotion(*game, heli);  // at or below one step: stops and sinks
  EXPECT_EQ(U(heli).Speed, 0.0f);
  EXPECT_NEAR(U(heli).Position.z, zBefore - 1.6f, 1e-4);
  for (int frame = 0; frame < 10; ++frame) UpdateMotion(*game, heli);
  // Touched down slowly: held on the ground, unhurt, however often it tries to sink further.
  EXPECT_EQ(U(heli).Position.z, 0.0f);
  EXPECT_EQ(U(heli).Velocity.z, 0.0f);
  EXPECT_EQ(U(heli).HitPoints, 65);
}

TEST_F(MotionTest, CrashDiveIsFasterForOddIndicesAndEndsNearTheGround) {
  for (const int parity : {0, 1}) {
    // Draws that bring no chatter and no break-up.
    game->GameRandom.Seed(SeedWhere([](const std::vector<float>& d) { return d[0] > 0.5f && d[1] > 0.5f && d[2] > 0.5f; }));
    PadToParity(parity);
    const int16_t fighter = Spawn(DragonflyType, 1, {400, 300, 10.5f});
    U(fighter).Crashing = -1;
    U(fighter).Speed = 2;
    UpdateMotion(*game, fighter);
    // The dive (-1 or -2) and the forward speed, both scaled by 1.5.
    EXPECT_NEAR(U(fighter).Velocity.z, parity == 1 ? -3.0f : -1.5f, 1e-5);
    EXPECT_NEAR(U(fighter).Velocity.x, 3.0f, 1e-5);
    EXPECT_EQ(U(fighter).InUse, 255);  // 10.5 was above the floor of 10 when tested
    const int32_t lossesBefore = game->Players[1].Losses;
    game->GameRandom.Seed(SeedWhere([](const std::vector<float>& d) { return d[0] > 0.5f && d[1] > 0.5f && d[2] > 0.5f; }));
    UpdateMotion(*game, fighter);
    EXPECT_EQ(U(fighter).InUse, 0) << "index " << fighter;
    EXPECT_EQ(game->Players[1].Losses, lossesBefore + 1);
  }
}

TEST_F(MotionTest, CrashDrawsChatterAndOddIndicesMayBreakUp) {
  struct Case {
    int parity;
    bool mayday;
    bool goingDown;
    bool breakUp;  // the third draw below 0.03
    bool destroyed;
  };
  const Case cases[] = {
      {1, true, false, false, false},
      {1, false, true, false, false},
      {1, false, false, true, true},
      {0, false, false, true, false},  // even indices never break up, and do not draw for it
  };
  for (const Case& c : cases) {
    const uint64_t seed = SeedWhere([&](const std::vector<float>& d) {
      return (d[0] < 0.03f) == c.mayday && (d[1] < 0.03f) == c.goingDown && (d[2] < 0.03f) == c.breakUp;
    });
    game = MakeWorld(seed);
    PadToParity(c.parity);
    const int16_t fighter = Spawn(DragonflyType, 1, {400, 300, 100});
    U(fighter).Crashing = -1;
    UpdateMotion(*game, fighter);
    EXPECT_EQ(Shown("Mayday!"), c.mayday ? 1 : 0) << "seed " << seed;
    EXPECT_EQ(Shown("I'm going down!"), c.goingDown ? 1 : 0) << "seed " << seed;
    EXPECT_EQ(U(fighter).InUse == 0, c.destroyed) << "seed " << seed;
    // Exactly two draws for an even index, three for an odd one (when nothing else draws).
    if (!c.destroyed) {
      Rng expected;
      expected.Seed(seed);
      for (int i = 0; i < 2 + c.parity; ++i) expected.Uniform();
      EXPECT_EQ(game->GameRandom.State(), expected.State()) << "seed " << seed;
    }
  }
}

// The knock-back impulse decays by the class's factor each frame and stops below 0.05; the unit
// moves by the damped impulse.
struct DampingCase {
  const char* name;
  uint8_t type;
  float impulse;
  std::vector<float> after;  // Impulse.x after each frame
};
void PrintTo(const DampingCase& c, std::ostream* out) { *out << c.name; }

class Damping : public MotionTest, public ::testing::WithParamInterface<DampingCase> {};

TEST_P(Damping, DecaysByTheClassFactor) {
  const DampingCase& c = GetParam();
  const int16_t unit = Spawn(c.type, 2, {400, 300, 20});
  U(unit).Position.z = game->UnitTypes[c.type].MoveClass == TrackedMove ? 0.0f : 20.0f;
  U(unit).Impulse.x = c.impulse;
  double x = 400;
  for (size_t frame = 0; frame < c.after.size(); ++frame) {
    UpdateMotion(*game, unit);
    EXPECT_NEAR(U(unit).Impulse.x, c.after[frame], 1e-6) << c.name << " frame " << frame;
    x += c.after[frame];
    EXPECT_NEAR(U(unit).Position.x, x, 1e-3) << c.name << " frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Damping,
    ::testing::Values(DampingCase{"hover at rest", ScavengerType, 0.06f, {0.054f, 0.0f, 0.0f}},
                      DampingCase{"tracked slides", PlasmaTankType, 1.0f, {0.7f, 0.49f, 0.343f, 0.2401f}},
                      DampingCase{"aircraft", GyrocopterType, 1.0f, {0.9f, 0.81f, 0.729f}},
                      DampingCase{"a static object keeps none", kEmptyType, 3.0f, {0.0f}}));

TEST_F(MotionTest, HoverAtRestIsMovedOnlyByItsImpulse) {
  const int16_t scavenger = Spawn(ScavengerType, 2, {400, 300, 10});
  for (int frame = 0; frame < 5; ++frame) UpdateMotion(*game, scavenger);
  EXPECT_EQ(U(scavenger).Velocity, (Vec3{0, 0, 0}));
  EXPECT_EQ(U(scavenger).Position, (Vec3{400, 300, 10}));
}

TEST_F(MotionTest, StrafingDriftPushesTowardTheMovePoint) {
  const int16_t hover = Spawn(LightningType, 2, {400, 300, 20});  // StrafeDrift 0.1
  U(hover).Braking = -1;
  U(hover).MoveBearing = 90;
  UpdateMotion(*game, hover);
  // 0.2 along +y, damped by 0.9 in the same frame.
  EXPECT_NEAR(U(hover).Impulse.y, 0.18f, 1e-6);
  EXPECT_NEAR(U(hover).Impulse.x, 0.0f, 1e-6);
  EXPECT_NEAR(U(hover).Position.y, 300.18f, 1e-4);
}

TEST_F(MotionTest, AboveTheCeilingTheAircraftSinks) {
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 100});  // MaxAltitude 85
  U(heli).Order = Moving;
  UpdateMotion(*game, heli);
  EXPECT_NEAR(U(heli).Velocity.z, -0.1f, 1e-6);
  EXPECT_NEAR(U(heli).Position.z, 99.9f, 1e-4);
  U(heli).Position.z = 80;
  UpdateMotion(*game, heli);
  EXPECT_EQ(U(heli).Velocity.z, 0.0f);
}

TEST_F(MotionTest, VelocityFollowsHeadingPitchAndSpeed) {
  const int16_t heli = Spawn(GyrocopterType, 2, {400, 300, 60});
  U(heli).Heading = 90;
  U(heli).Pitch = 30;
  U(heli).Speed = 4;
  U(heli).Order = Moving;
  UpdateMotion(*game, heli);
  EXPECT_NEAR(U(heli).Velocity.x, 0.0f, 1e-5);
  EXPECT_NEAR(U(heli).Velocity.y, 4 * 0.8660254f, 1e-5);
  EXPECT_NEAR(U(heli).Velocity.z, 2.0f, 1e-5);

  // A ground vehicle ignores the climb: its z velocity is its own.
  const int16_t tank = Spawn(ReaverTankType);
  U(tank).Heading = 180;
  U(tank).Pitch = 5;
  U(tank).Speed = 0.9f;
  UpdateMotion(*game, tank);
  EXPECT_NEAR(U(tank).Velocity.x, -0.9f * 0.9961947f, 1e-6);
  EXPECT_EQ(U(tank).Velocity.z, 0.0f);
  EXPECT_EQ(U(tank).Position.z, 0.0f);
}

TEST_F(MotionTest, ScaleVelocityScalesAllThreeAxes) {
  const int16_t unit = Spawn(GyrocopterType);
  U(unit).Velocity = {1, -2, 0.5f};
  ScaleVelocity(*game, unit, 1.5f);
  EXPECT_EQ(U(unit).Velocity, (Vec3{1.5f, -3, 0.75f}));
}

}  // namespace
