// Harvesting, unloading, repairing and launching: the work a unit does once it is in reach.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"
#include "sim/harvesting.h"
#include "control/orders.h"
#include "shell/frame.h"
#include "sim/quark_blobs.h"
#include "sim/unit_update.h"

namespace {

// Owner 1 gets the "+ 50" text over an unloading harvester, while owner 2 unloads without one, so
// the choice of owner matters wherever texts are checked.
constexpr uint8_t kHuman = 1;

// Most tests put units straight into an order and a phase and then call a single step function, so
// neither driving nor the order check can disturb the result. The test at the end of the file runs
// the real unit pass instead. The parameterised suites derive from this class to share its
// helpers.
class HarvestTest : public WorldTest {
 protected:
  // A human Scavenger working at blob 0, which lies `gap` units away along x (and `rise` up).
  int16_t HarvesterAtBlob(float gap, int16_t amount, float rise = 0) {
    // The harvester starts at QuarkPhase, as if it had already arrived, because HarvesterFrame
    // runs HarvestStep in that phase alone.
    const int16_t harvester = Spawn(ScavengerType, kHuman, kOnScreen);
    QuarkBlob& blob = game->QuarkBlobs[0];
    // The whole slot is replaced, so a second call in the same test starts with a fresh blob. An
    // Active of -1 marks a live blob and 0 a free slot.
    blob = QuarkBlob{.Active = -1, .Position = {kOnScreen.x + gap, kOnScreen.y, rise}, .Amount = amount};
    U(harvester).Order = Harvesting;
    U(harvester).OrderPhase = QuarkPhase;
    // Blob 0 is a real target, unlike unit slot 0, which stays unused.
    U(harvester).OrderTarget = 0;
    return harvester;
  }

  // What the unit pass runs for a harvester in one frame, with the frame counter at `frame`.
  void HarvesterFrame(int16_t harvester, int16_t frame) {
    // The counter is set and not advanced, because HarvestStep takes a quark only when the frame
    // number divides by three. A test can thus pick a frame that works or one that does not.
    game->FrameCount = frame;
    // Harvesting comes before unloading, so a hold that fills up in this call can be emptied in
    // the same call if the core is in reach. With the two lines swapped, the load would wait for
    // the next frame and the full cycle test would find 50 quarks still aboard.
    if (U(harvester).OrderPhase == QuarkPhase) HarvestStep(*game, harvester);
    if (U(harvester).Order == ReturningHarvest) UnloadStep(*game, harvester);
  }
};

// The hold of 50 at one quark every three frames gives the 150 frames, counted as 0 to 149; the
// fiftieth quark comes at frame 147.
TEST_F(HarvestTest, FullCycleTakesFiftyQuarksInOneHundredFiftyFramesAndPaysFiftyCredits) {
  // The core lies 15 to one side of the harvester and the blob 19 to the other. Both are under the
  // reach of 20, so the cycle needs no driving.
  const int16_t core = Spawn(CoreType, kHuman, {kOnScreen.x - 15, kOnScreen.y, 0});
  const int16_t harvester = HarvesterAtBlob(19, 80);
  const float money = game->Players[kHuman].Money;
  // The frame counts below hold for a capacity of 50 only, so a changed unit table stops the test
  // here and not at a puzzling number later.
  ASSERT_EQ(game->UnitTypes[ScavengerType].CargoCapacity, 50);

  // Frames 0..146 take a quark on every third frame: 49 quarks, still at work.
  for (int16_t frame = 0; frame < 147; ++frame) HarvesterFrame(harvester, frame);
  // The taking frames are 0, 3, 6 and so on up to 144, which makes 49, and the blob keeps 80 - 49
  // = 31.
  EXPECT_EQ(U(harvester).Cargo, 49);
  EXPECT_EQ(game->QuarkBlobs[0].Amount, 31);
  EXPECT_EQ(U(harvester).Order, Harvesting);
  // Quarks earn nothing while they are in the hold; the money comes with the delivery.
  EXPECT_EQ(game->Players[kHuman].Money, money);

  // Frame 147 fills the hold; with the core in reach the load goes in at once.
  HarvesterFrame(harvester, 147);
  EXPECT_EQ(game->QuarkBlobs[0].Amount, 30);
  // A blob with quarks left stays live, so the harvester can come back to it.
  EXPECT_EQ(game->QuarkBlobs[0].Active, -1);
  EXPECT_EQ(U(harvester).Cargo, 0);
  // Unloading puts the order back to Harvesting, which closes the cycle without a new command from
  // the player.
  EXPECT_EQ(U(harvester).Order, Harvesting);
  EXPECT_EQ(game->Players[kHuman].Money, money + 50.0f);
  EXPECT_EQ(game->Players[kHuman].QuarksDelivered, 50);
  EXPECT_EQ(Shown("+ 50"), 1);
  // The test never sets CoreUnit: the spawned core must have been entered as the player's core, or
  // the harvester would have no place to go.
  EXPECT_EQ(game->Players[kHuman].CoreUnit, core);
}

// The hold starts one quark short, so a single taking frame fills it and shows the change of order
// by itself.
TEST_F(HarvestTest, FullHoldTurnsTheHarvesterHome) {
  const int16_t core = Spawn(CoreType, kHuman, kOffScreen);
  const int16_t harvester = HarvesterAtBlob(10, 100);
  U(harvester).Cargo = 49;
  HarvesterFrame(harvester, 0);
  EXPECT_EQ(U(harvester).Cargo, 50);
  EXPECT_EQ(U(harvester).Order, ReturningHarvest);
  EXPECT_EQ(U(harvester).OrderPhase, TargetPhase);
  // OrderTarget changes its meaning with the phase: a blob index in QuarkPhase, a unit slot in
  // TargetPhase. Order, phase and target must therefore change together, or a blob index would be
  // read as a unit.
  EXPECT_EQ(U(harvester).OrderTarget, core);
  // The core is far away: nothing is unloaded yet, and no more quarks are taken.
  HarvesterFrame(harvester, 3);
  EXPECT_EQ(U(harvester).Cargo, 50);
  // Frame 3 is a taking frame and the blob is still 10 away, so the amount stays at 99 because of
  // the new phase and not because of the counter.
  EXPECT_EQ(game->QuarkBlobs[0].Amount, 99);
}

// Each case gives the blob's offset and the frame number; `takes` says whether exactly one quark
// changes hands.
struct ReachCase {
  const char* name;
  float gap;
  float rise;
  int16_t frame;
  bool takes;
};

class HarvestReachTest : public HarvestTest, public ::testing::WithParamInterface<ReachCase> {};

// The reach is strict: 19 takes and 20 does not. The height counts as well, as the case "above"
// shows. Cargo and blob are both checked, so a quark can neither vanish nor be made from nothing.
TEST_P(HarvestReachTest, TakesAQuarkOnlyWithinReachOnEveryThirdFrame) {
  const ReachCase& c = GetParam();
  const int16_t harvester = HarvesterAtBlob(c.gap, 10, c.rise);
  HarvesterFrame(harvester, c.frame);
  EXPECT_EQ(U(harvester).Cargo, c.takes ? 1 : 0);
  EXPECT_EQ(game->QuarkBlobs[0].Amount, c.takes ? 9 : 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarvestReachTest,
                         ::testing::Values(ReachCase{"at19frame0", 19, 0, 0, true},
                                           ReachCase{"at19frame1", 19, 0, 1, false},
                                           ReachCase{"at19frame2", 19, 0, 2, false},
                                           ReachCase{"at19frame3", 19, 0, 3, true},
                                           ReachCase{"at19frame999", 19, 0, 999, true},
                                           ReachCase{"at20", 20, 0, 0, false},
                                           // 12 along the ground, 16 up: 20 in space, out of reach.
                                           ReachCase{"above", 12, 16, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Blob 0 holds a single quark. Blob 3 comes first in the table but lies 900 away, blob 4 only 300,
// so a search that took the first live blob would fail here.
TEST_F(HarvestTest, DryBlobSendsTheHarvesterOnToTheNearestBlobWithItsPartialLoad) {
  const int16_t harvester = HarvesterAtBlob(5, 1);
  game->QuarkBlobs[3] = QuarkBlob{.Active = -1, .Position = {kOnScreen.x + 900, kOnScreen.y, 0}, .Amount = 40};
  game->QuarkBlobs[4] = QuarkBlob{.Active = -1, .Position = {kOnScreen.x - 300, kOnScreen.y, 0}, .Amount = 40};
  U(harvester).Cargo = 20;
  HarvesterFrame(harvester, 0);
  // Taking the last quark frees the slot in the same step, but the harvester's target is left as
  // it is until its next taking frame.
  EXPECT_EQ(game->QuarkBlobs[0].Active, 0);
  EXPECT_EQ(game->QuarkBlobs[0].Amount, 0);
  EXPECT_EQ(U(harvester).Cargo, 21);
  // The next frame finds the blob gone and picks the nearest other one.
  HarvesterFrame(harvester, 3);
  EXPECT_EQ(U(harvester).Cargo, 21);
  EXPECT_EQ(U(harvester).Order, Harvesting);
  EXPECT_EQ(U(harvester).OrderPhase, QuarkPhase);
  // The new target is set while the harvester is still 300 away from it, and its 21 quarks stay
  // aboard; a blob that runs dry does not send it home.
  EXPECT_EQ(U(harvester).OrderTarget, 4);
}

// The only other blob is 1200 away, too far for the search. The harvester falls back to MovePhase,
// where HarvesterFrame no longer calls HarvestStep, and keeps the one quark it took.
TEST_F(HarvestTest, NoBlobWithinReachLeavesTheHarvesterForTheOrderLogic) {
  const int16_t harvester = HarvesterAtBlob(5, 1);
  game->QuarkBlobs[3] = QuarkBlob{.Active = -1, .Position = {kOnScreen.x + 1200, kOnScreen.y, 0}, .Amount = 40};
  HarvesterFrame(harvester, 0);
  HarvesterFrame(harvester, 3);
  EXPECT_EQ(U(harvester).Cargo, 1);
  EXPECT_EQ(U(harvester).OrderPhase, MovePhase);
}

// The targets lie just below the table, just past its end and far past it. The index must be
// checked before the blob is read, since any of them would reach outside the array.
TEST_F(HarvestTest, TargetOutsideTheBlobTableTakesNothing) {
  for (const int16_t target : {int16_t{-1}, int16_t{kLastQuarkBlob + 1}, int16_t{30000}}) {
    // Each round spawns a new harvester and fills blob 0 again, so the expected amount of 10 does
    // not depend on the rounds before.
    const int16_t harvester = HarvesterAtBlob(5, 10);
    U(harvester).OrderTarget = target;
    HarvesterFrame(harvester, 0);
    EXPECT_EQ(U(harvester).Cargo, 0) << target;
    EXPECT_EQ(game->QuarkBlobs[0].Amount, 10) << target;
  }
}

// `coreAlive` set to false means a core that was there when the order was given and has been
// destroyed since.
struct UnloadCase {
  const char* name;
  uint8_t owner;
  uint8_t cargo;
  float gap;       // from the core along x
  bool coreAlive;
  bool unloads;
  const char* text;  // shown over the harvester; nullptr for none
};

class UnloadTest : public HarvestTest, public ::testing::WithParamInterface<UnloadCase> {};

// The core is spawned first because its slot number goes into the harvester's OrderTarget.
TEST_P(UnloadTest, UnloadsOnlyAFilledHoldNearALiveCore) {
  const UnloadCase& c = GetParam();
  const int16_t core = Spawn(CoreType, c.owner, kOnScreen);
  const int16_t harvester = Spawn(ScavengerType, c.owner, {kOnScreen.x + c.gap, kOnScreen.y, 0});
  U(harvester).Order = ReturningHarvest;
  U(harvester).OrderPhase = TargetPhase;
  U(harvester).OrderTarget = core;
  U(harvester).Cargo = c.cargo;
  // The core dies after it was made the target, so OrderTarget still names its slot and only InUse
  // tells that it is gone.
  if (!c.coreAlive) U(core).InUse = 0;
  const float money = game->Players[c.owner].Money;

  UnloadStep(*game, harvester);

  const Player& player = game->Players[c.owner];
  if (c.unloads) {
    // One quark pays one credit, so the 7 of the partial load bring 7.0 in money and 7 in
    // QuarksDelivered.
    EXPECT_EQ(player.Money, money + static_cast<float>(c.cargo));
    EXPECT_EQ(player.QuarksDelivered, c.cargo);
    EXPECT_EQ(U(harvester).Cargo, 0);
    EXPECT_EQ(U(harvester).Order, Harvesting);
  } else {
    EXPECT_EQ(player.Money, money);
    EXPECT_EQ(player.QuarksDelivered, 0);
    EXPECT_EQ(U(harvester).Cargo, c.cargo);
    // A refused unload keeps both the cargo and the order, so the harvester can unload in a later
    // frame once the conditions are met.
    EXPECT_EQ(U(harvester).Order, ReturningHarvest);
  }
  int texts = 0;
  // Counting every active message also catches a text with different wording, which a search for
  // the expected one would miss.
  for (const Message& message : game->Messages) texts += message.Active != 0;
  if (c.text != nullptr) {
    EXPECT_EQ(Shown(c.text), 1);
    EXPECT_EQ(texts, 1);
  } else {
    EXPECT_EQ(texts, 0);
  }
}

// Apart from "computerSaysNothing", which differs in its owner, the cases vary hold, distance and
// core. Gaps of 19 and 20 sit on either side of the strict reach, and a hold of 7 shows that it
// need not be full.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadTest,
    ::testing::Values(UnloadCase{"fullLoad", kHuman, 50, 19, true, true, "+ 50"},
                      UnloadCase{"partialLoad", kHuman, 7, 0, true, true, "+ 7"},
                      UnloadCase{"computerSaysNothing", 2, 50, 10, true, true, nullptr},
                      UnloadCase{"emptyHold", kHuman, 0, 10, true, false, nullptr},
                      UnloadCase{"outOfReach", kHuman, 50, 20, true, false, nullptr},
                      UnloadCase{"coreDestroyed", kHuman, 50, 10, false, false, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// A CoreUnit of 0 means that the player has no core. The harvester stands at the origin so that
// slot 0, if it were taken for a core with a zero position, would be in reach and swallow the
// cargo.
TEST_F(HarvestTest, HarvesterWithoutACoreKeepsItsCargo) {
  const int16_t harvester = Spawn(ScavengerType, kHuman, {0, 0, 0});
  game->Players[kHuman].CoreUnit = 0;
  U(harvester).Order = ReturningHarvest;
  U(harvester).Cargo = 30;
  UnloadStep(*game, harvester);
  EXPECT_EQ(U(harvester).Cargo, 30);
  EXPECT_EQ(game->Players[kHuman].QuarksDelivered, 0);
}

// --- Repair -----------------------------------------------------------------------------------

struct RepairCase {
  // The name becomes part of the test's name, where GoogleTest allows only letters, digits and
  // underscores.
  const char* name;
  uint8_t repairerType;
  int16_t hitPoints;  // of the Plasma Tank patient, 300 at most
  float money;        // of the patient's owner
  int16_t healedTo;
  // A value of 0 marks a case in which no repair happens; the test derives the expected reload
  // timer from it too.
  float paid;
};

class RepairPatientTest : public HarvestTest, public ::testing::WithParamInterface<RepairCase> {};

// The price is points / MaxHitPoints x Cost x 0.33. The two assertions pin the 300 hit points and
// the cost of 200 that the figures in the case table are worked out from.
TEST_P(RepairPatientTest, MendsAndChargesAThirdOfTheShareOfThePrice) {
  const RepairCase& c = GetParam();
  ASSERT_EQ(game->UnitTypes[PlasmaTankType].MaxHitPoints, 300);
  ASSERT_EQ(game->UnitTypes[PlasmaTankType].Cost, 200);
  const int16_t patient = Spawn(PlasmaTankType, kHuman);
  const int16_t repairer = Spawn(c.repairerType, kHuman);
  U(patient).HitPoints = c.hitPoints;
  U(repairer).Order = Repairing;
  U(repairer).OrderPhase = TargetPhase;
  U(repairer).OrderTarget = patient;
  game->Players[kHuman].Money = c.money;

  // This calls the mending itself; the checks for reload, reach and facing are tested through
  // RepairStep further down.
  RepairPatient(*game, repairer);

  EXPECT_EQ(U(patient).HitPoints, c.healedTo);
  EXPECT_FLOAT_EQ(game->Players[kHuman].Money, c.money - c.paid);
  const bool repaired = c.paid > 0;
  // The reload belongs to a repair that took place. One refused for lack of money leaves the timer
  // at 0, so it can go ahead as soon as the owner has enough.
  EXPECT_EQ(U(repairer).ReloadTimer, repaired ? game->UnitTypes[c.repairerType].ReloadTime : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairPatientTest,
    ::testing::Values(
        // 1 / 300 x 200 x 0.33 = 0.22 credits for the Repair Drone's one point.
        RepairCase{"droneOnePoint", RepairDroneType, 100, 100.0f, 101, 0.22f},
        // The Scavenger mends 2 at a time; the owner pays for both even where one is cut off.
        RepairCase{"scavengerTwoPoints", ScavengerType, 200, 100.0f, 202, 0.44f},
        RepairCase{"cutAtMaximum", ScavengerType, 299, 100.0f, 300, 0.44f},
        // The money must exceed the price; otherwise the repair waits without a reload.
        RepairCase{"justEnough", RepairDroneType, 100, 0.23f, 101, 0.22f},
        RepairCase{"notEnough", RepairDroneType, 100, 0.2f, 100, 0.0f},
        RepairCase{"broke", RepairDroneType, 100, 0.0f, 100, 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

// The repairer's owner has no money at all, so if the bill went to the wrong player, the repair
// would be refused and the patient would stay at 10.
TEST_F(HarvestTest, RepairIsPaidByThePatientsOwner) {
  const int16_t patient = Spawn(PlasmaTankType, 2);
  const int16_t repairer = Spawn(RepairDroneType, kHuman);
  U(patient).HitPoints = 10;
  U(repairer).OrderTarget = patient;
  game->Players[kHuman].Money = 0;
  game->Players[2].Money = 50;
  RepairPatient(*game, repairer);
  EXPECT_EQ(U(patient).HitPoints, 11);
  EXPECT_FLOAT_EQ(game->Players[2].Money, 50.0f - 0.22f);
  EXPECT_EQ(game->Players[kHuman].Money, 0.0f);
}

// The patient lacks one point and the Scavenger mends two at a time, so one call finishes it and
// must also choose the next target, 290 away from the repairer.
TEST_F(HarvestTest, FullyRepairedPatientSendsTheRepairerToTheNextDamagedUnit) {
  const int16_t patient = Spawn(PlasmaTankType, kHuman, kOnScreen);
  const int16_t repairer = Spawn(ScavengerType, kHuman, {kOnScreen.x + 10, kOnScreen.y, 0});
  const int16_t next = Spawn(PlasmaTankType, kHuman, {kOnScreen.x + 300, kOnScreen.y, 0});
  U(patient).HitPoints = 299;
  U(next).HitPoints = 150;
  U(repairer).Order = Repairing;
  U(repairer).OrderPhase = TargetPhase;
  U(repairer).OrderTarget = patient;
  const float money = game->Players[kHuman].Money;
  RepairPatient(*game, repairer);
  EXPECT_EQ(U(patient).HitPoints, 300);
  EXPECT_EQ(U(repairer).OrderTarget, next);
  // The order stays the same and only the target moves on, so the repairer goes on without a new
  // command.
  EXPECT_EQ(U(repairer).Order, Repairing);
  // The finished patient's owner paid the whole two points.
  EXPECT_FLOAT_EQ(game->Players[kHuman].Money, money - 0.44f);
  // The reload of the last repair still applies after the change of patient, so switching targets
  // gives no extra repair.
  EXPECT_EQ(U(repairer).ReloadTimer, 6);
}

// A gap of 20 is in reach for a repair, though it is too far for harvesting or unloading; the
// guard cases below show that 25 is not.
TEST_F(HarvestTest, RepairerFacingItsPatientMendsItOnePointEverySixFrames) {
  const int16_t repairer = Spawn(RepairDroneType, kHuman, kOnScreen);
  const int16_t patient = Spawn(PlasmaTankType, kHuman, {kOnScreen.x + 20, kOnScreen.y, 0});
  U(patient).HitPoints = 100;
  U(repairer).Heading = 0;  // towards +x, where the patient stands
  U(repairer).Order = Repairing;
  U(repairer).OrderPhase = TargetPhase;
  U(repairer).OrderTarget = patient;
  std::vector<int> repairFrames;
  // The repair at frame 0 sets the timer to 6 and the countdown of that same frame takes it to 5.
  // It reaches 0 at the end of frame 5, so frame 6 mends again. Twenty frames thus hold four
  // repairs, from 100 to 104.
  for (int frame = 0; frame < 20; ++frame) {
    const int16_t before = U(patient).HitPoints;
    RepairStep(*game, repairer);
    if (U(patient).HitPoints != before) repairFrames.push_back(frame);
    StepUnitTimers(*game, repairer);
  }
  EXPECT_EQ(repairFrames, (std::vector<int>{0, 6, 12, 18}));
  EXPECT_EQ(U(patient).HitPoints, 104);
}

TEST_F(HarvestTest, RepairerFacingAwayWaits) {
  const int16_t repairer = Spawn(RepairDroneType, kHuman, kOnScreen);
  const int16_t patient = Spawn(PlasmaTankType, kHuman, {kOnScreen.x + 20, kOnScreen.y, 0});
  U(patient).HitPoints = 100;
  // The distance is the same 20 as in the test before, so the heading alone holds the repair back.
  U(repairer).Heading = 180;
  U(repairer).OrderTarget = patient;
  RepairStep(*game, repairer);
  EXPECT_EQ(U(patient).HitPoints, 100);
  // Waiting for the turn costs no reload.
  EXPECT_EQ(U(repairer).ReloadTimer, 0);
}

// Each case breaks one condition and leaves the other two met, so a failure points to the check
// that is missing.
struct RepairStepCase {
  const char* name;
  int16_t reload;
  float gap;  // patient ahead of the repairer along its heading
  bool patientAlive;
};

class RepairStepGuardTest : public HarvestTest, public ::testing::WithParamInterface<RepairStepCase> {};

TEST_P(RepairStepGuardTest, DoesNothingWhileReloadingOrWithoutAPatientInReach) {
  const RepairStepCase& c = GetParam();
  const int16_t repairer = Spawn(RepairDroneType, kHuman);
  const int16_t patient = Spawn(PlasmaTankType, kHuman, {kOnScreen.x + c.gap, kOnScreen.y, 0});
  U(patient).HitPoints = 100;
  U(repairer).Order = Repairing;
  U(repairer).OrderPhase = TargetPhase;
  U(repairer).OrderTarget = patient;
  U(repairer).ReloadTimer = c.reload;
  // The target number stays in the order after the patient's death, so RepairStep has to look at
  // InUse and not just at the target.
  if (!c.patientAlive) U(patient).InUse = 0;
  const float money = game->Players[kHuman].Money;
  RepairStep(*game, repairer);
  EXPECT_EQ(U(patient).HitPoints, 100);
  EXPECT_EQ(game->Players[kHuman].Money, money);
  // The timer keeps its value of 1 in the first case: RepairStep reads it but leaves the countdown
  // to StepUnitTimers.
  EXPECT_EQ(U(repairer).ReloadTimer, c.reload);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairStepGuardTest,
                         ::testing::Values(RepairStepCase{"reloading", 1, 10, true},
                                           RepairStepCase{"patientGone", 0, 10, false},
                                           RepairStepCase{"outOfReach", 0, 25, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Carrier ----------------------------------------------------------------------------------

TEST_F(HarvestTest, CarrierLaunchesItsTwelveDronesAroundItselfOneAFrame) {
  // The carrier flies at 300, so the check of the drones' z below shows that they start at its
  // height and not on the ground.
  const Vec3 at{kOnScreen.x, kOnScreen.y, 300};
  const int16_t carrier = Spawn(GyrocopterType, kHuman, at);
  const UnitType& type = game->UnitTypes[GyrocopterType];
  // The loop and the totals below rest on these two numbers from the unit table.
  ASSERT_EQ(U(carrier).Charges, 12);
  ASSERT_EQ(type.LaunchDelay, 1);

  // The launch sets the timer to 1 and the same frame's countdown takes it back to 0, so with a
  // delay of 1 the carrier launches in every frame.
  int launches = 0;
  // The limit of 40 frames ends the loop even if launches stop before the charges are used up.
  for (int frame = 0; frame < 40 && U(carrier).Charges != 0; ++frame) {
    const uint8_t before = U(carrier).Charges;
    LaunchStep(*game, carrier);
    EXPECT_EQ(U(carrier).Charges, before - 1) << frame;
    EXPECT_EQ(U(carrier).DeployTimer, 1);
    launches += U(carrier).Charges != before;
    // The countdown of the unit pass.
    if (U(carrier).DeployTimer > 0) U(carrier).DeployTimer = static_cast<uint8_t>(U(carrier).DeployTimer - 1);
  }
  EXPECT_EQ(launches, 12);
  EXPECT_EQ(U(carrier).Charges, 0);

  // The carrier is the only other unit in this world, so every other live slot must be a drone.
  int drones = 0;
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) {
    const Unit& unit = U(index);
    if (unit.InUse == 0 || index == carrier) continue;
    ++drones;
    EXPECT_EQ(unit.UnitType, RepairDroneType);
    EXPECT_EQ(unit.Owner, kHuman);
    EXPECT_EQ(unit.Order, Hunting);
    // The offset on each axis is (draw - 0.5) x 18, so it lies within 9 units either way.
    EXPECT_LE(std::fabs(unit.Position.x - at.x), 9.0f);
    EXPECT_LE(std::fabs(unit.Position.y - at.y), 9.0f);
    EXPECT_LE(std::fabs(unit.Position.z - at.z), 9.0f);
  }
  EXPECT_EQ(drones, 12);
  // An empty carrier launches nothing more.
  LaunchStep(*game, carrier);
  EXPECT_EQ(U(carrier).Charges, 0);
}

// The copied generator predicts the launch: a first draw of 0.75, say, would put the drone at x =
// 1000 + 0.25 x 18 = 1004.5. Draws in another order would swap the axes and change every
// fixed-seed game that has a carrier.
TEST_F(HarvestTest, LaunchDrawsTheOffsetInTheOrderXYZ) {
  const int16_t carrier = Spawn(GyrocopterType, kHuman, {1000, 1000, 300});
  Rng copy = game->GameRandom;
  const double x = (copy.Uniform() - 0.5) * 18.0;
  const double y = (copy.Uniform() - 0.5) * 18.0;
  const double z = (copy.Uniform() - 0.5) * 18.0;
  LaunchStep(*game, carrier);
  int16_t child = 0;
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) {
    if (index != carrier && U(index).InUse != 0) child = index;
  }
  ASSERT_NE(child, 0);
  // The sum is made in double and narrowed to float once, as the exact comparison requires.
  EXPECT_EQ(U(child).Position, (Vec3{static_cast<float>(1000 + x), static_cast<float>(1000 + y),
                                     static_cast<float>(300 + z)}));
  // Equal states show that a launch uses three draws and no more.
  EXPECT_EQ(game->GameRandom.State(), copy.State());
}

// The table is first raised to its limit and then marked as full, since below the limit it could
// still grow and make room for the drone.
TEST_F(HarvestTest, CarrierKeepsItsChargeWhenTheUnitTableIsAtItsLimit) {
  const int16_t carrier = Spawn(GyrocopterType, kHuman);
  while (game->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*game);
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) U(index).InUse = 255;
  LaunchStep(*game, carrier);
  EXPECT_EQ(U(carrier).Charges, 12);
  // Neither the charge nor the timer is spent, so the carrier can try again in the next frame.
  EXPECT_EQ(U(carrier).DeployTimer, 0);
  EXPECT_EQ(U(0).Order, Standing);  // nothing written into the unused slot 0
}

TEST_F(HarvestTest, CarrierWaitsWhileItsLaunchTimerRuns) {
  const int16_t carrier = Spawn(GyrocopterType, kHuman);
  U(carrier).DeployTimer = 1;
  // The state must not move: a launch that is held back may not draw its offset, or waiting would
  // shift all later random results.
  const uint64_t draws = game->GameRandom.State();
  LaunchStep(*game, carrier);
  EXPECT_EQ(U(carrier).Charges, 12);
  EXPECT_EQ(game->GameRandom.State(), draws);
}

}  // namespace

namespace {

// The whole cycle in the running game: the unit pass and the order check move the Scavenger
// between its blob and the core; these steps do the work at each end.
TEST_F(HarvestTest, ScavengerFillsUpDrivesHomeAndUnloadsByItself) {
  // The core and the blob are about 269 apart, so the harvester has to drive both ways. It gets an
  // order but no phase and no target; the game has to find blob 7 by itself.
  const int16_t core = Spawn(CoreType, kHuman, kOnScreen);
  game->QuarkBlobs[7] = QuarkBlob{.Active = -1, .Position = {kOnScreen.x + 250, kOnScreen.y + 100, 0}, .Amount = 500};
  const int16_t harvester = Spawn(ScavengerType, kHuman, {kOnScreen.x + 30, kOnScreen.y, 0});
  U(harvester).Order = Harvesting;
  const float money = game->Players[kHuman].Money;

  int frames = 0;
  bool sawFullHold = false;
  // The loop stops in the very frame of the first delivery, so the checks below see the state just
  // after unloading. The limit of 4000 frames turns a stuck harvester into a failure and not an
  // endless test.
  while (game->Players[kHuman].QuarksDelivered == 0 && frames < 4000) {
    StepFrameClocks(*game);
    UpdateUnits(*game);
    OrderCheckStep(*game);
    // With the core out of reach of the blob, the full hold lasts for the whole drive home and can
    // be seen between frames.
    sawFullHold = sawFullHold || U(harvester).Cargo == 50;
    ++frames;
  }
  ASSERT_EQ(game->Players[kHuman].QuarksDelivered, 50) << "after " << frames << " frames";
  EXPECT_TRUE(sawFullHold);
  EXPECT_EQ(game->QuarkBlobs[7].Amount, 450);
  EXPECT_EQ(game->Players[kHuman].Money, money + 50.0f);
  EXPECT_EQ(U(harvester).Cargo, 0);
  EXPECT_EQ(U(harvester).Order, Harvesting);
  EXPECT_EQ(Shown("+ 50"), 1);
  // The harvester is still within unloading reach, because the loop ended before it could drive
  // off.
  EXPECT_LT(Distance(U(harvester).Position, U(core).Position, false), 20.0f);
  // Back to work: the next blob is found at once.
  EXPECT_EQ(U(harvester).OrderPhase, QuarkPhase);
  EXPECT_EQ(U(harvester).OrderTarget, 7);
}

}  // namespace
