// Target choice: the weighted searches, the altitude band, the area candidate lists and the
// random picks of a player's own units.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "control/data_feed.h"
#include "control/targeting.h"
#include "fixtures.h"
#include "render/info_panel.h"

namespace {

constexpr Vec3 kOrigin{1000, 1000, 0};

Vec3 At(float dx, float dy = 0, float z = 0) { return {kOrigin.x + dx, kOrigin.y + dy, z}; }

class TargetingTest : public WorldTest {
 protected:
  // A searcher of player 1 at kOrigin, facing +x.
  int16_t Searcher(uint8_t type, Vec3 position = kOrigin) { return Spawn(type, 1, position); }
};

// One enemy (or own unit) placed for a search case.
struct Placed {
  uint8_t Type;
  Vec3 Position;
  uint8_t Owner = 2;
  bool Cloaked = false;
};

struct WeightCase {
  const char* Name;
  uint8_t Searcher;
  int32_t TargetClass;
  int16_t MaxDistance;
  std::vector<Placed> Units;
  int Expected;  // index into Units of the unit chosen; -1 = none
};

class AcquireTargetTest : public TargetingTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AcquireTargetTest, PicksTheBestWeightedEnemy) {
  const WeightCase& test = GetParam();
  const int16_t searcher = Searcher(test.Searcher);
  U(searcher).TargetClass = test.TargetClass;
  std::vector<int16_t> placed;
  for (const Placed& unit : test.Units) {
    placed.push_back(Spawn(unit.Type, unit.Owner, unit.Position));
    U(placed.back()).Cloaked = unit.Cloaked ? -1 : 0;
  }
  const int16_t result = AcquireTarget(*game, searcher, test.MaxDistance);
  if (test.Expected < 0) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(U(searcher).OrderPhase, MovePhase);
    EXPECT_EQ(U(searcher).OrderTarget, 0);
  } else {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(U(searcher).OrderPhase, TargetPhase);
    EXPECT_EQ(U(searcher).OrderTarget, placed[static_cast<size_t>(test.Expected)]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Weights, AcquireTargetTest,
    ::testing::Values(
        // A support unit counts one and a half times its distance: 250 weighs 375.
        WeightCase{"SupportUnitCountsFartherThanATank", PlasmaTankType, 0, 0,
                   {{PlasmaTankType, At(300)}, {ScavengerType, At(0, 250)}}, 0},
        WeightCase{"NearSupportUnitStillWins", PlasmaTankType, 0, 0,
                   {{PlasmaTankType, At(300)}, {ScavengerType, At(0, 190)}}, 1},
        // Anti-air quarters an aircraft's distance; high aircraft only are in its band.
        WeightCase{"AntiAirTakesTheNearerWeightedAircraft", FirestormType, 0, 0,
                   {{DragonflyType, At(400, 0, 100)}, {GyrocopterType, At(0, 150, 100)}}, 1},
        WeightCase{"AntiAirIgnoresGroundUnitsHoweverNear", FirestormType, 0, 0,
                   {{PlasmaTankType, At(20)}, {DragonflyType, At(2000, 0, 100)}}, 1},
        WeightCase{"GroundWeaponIgnoresHighAircraft", PlasmaTankType, 0, 0,
                   {{GyrocopterType, At(50, 0, 60)}, {PlasmaTankType, At(900)}}, 1},
        // Cloaked enemies are seen only within the detect range.
        WeightCase{"CloakedEnemyUnseenWithoutDetectRange", PlasmaTankType, 0, 0,
                   {{PhantomType, At(50), 2, true}}, -1},
        WeightCase{"CloakedEnemyFoundByTheInductor", InductorType, 0, 0, {{PhantomType, At(50, 0, 10), 2, true}}, 0},
        WeightCase{"CloakedEnemyBeyondDetectRangeUnseen", InductorType, 0, 0,
                   {{PhantomType, At(310, 0, 10), 2, true}}, -1},
        // The preferred class counts half its distance.
        WeightCase{"PreferredClassHalvesTheDistance", LightningType, 5, 0,
                   {{LightningType, At(200)}, {PlasmaTankType, At(0, 300)}}, 1},
        WeightCase{"OwnUnitsAreNeverTargets", PlasmaTankType, 0, 0,
                   {{PlasmaTankType, At(10), 1}, {PlasmaTankType, At(500)}}, 1},
        WeightCase{"MaximumDistanceLimitsTheSearch", PlasmaTankType, 0, 200, {{PlasmaTankType, At(250)}}, -1},
        WeightCase{"WithinTheMaximumDistance", PlasmaTankType, 0, 260, {{PlasmaTankType, At(250)}}, 0},
        WeightCase{"NoLimitReachesAcrossTheMap", PlasmaTankType, 0, 0, {{PlasmaTankType, {9000, 9000, 0}}}, 0},
        // The first candidate closer than 30 ends the scan even if a nearer one follows.
        WeightCase{"EarlyStopBelowThirty", PlasmaTankType, 0, 0,
                   {{PlasmaTankType, At(29)}, {PlasmaTankType, At(5)}}, 0},
        WeightCase{"NoEarlyStopAtThirty", PlasmaTankType, 0, 0,
                   {{PlasmaTankType, At(30)}, {PlasmaTankType, At(5)}}, 1},
        // 19 weighed 1.5 times is 28.5: it stops the scan, as the weighted distance counts.
        WeightCase{"EarlyStopUsesTheWeightedDistance", PlasmaTankType, 0, 0,
                   {{ScavengerType, At(19)}, {PlasmaTankType, At(5)}}, 0},
        WeightCase{"WeightedPastThirtyDoesNotStop", PlasmaTankType, 0, 0,
                   {{ScavengerType, At(21)}, {PlasmaTankType, At(25)}}, 1}),
    [](const ::testing::TestParamInfo<WeightCase>& param) { return std::string(param.param.Name); });

TEST_F(TargetingTest, SetTargetKeepsToTheAltitudeBand) {
  const int16_t tank = Searcher(PlasmaTankType);  // band 0..30
  const int16_t low = Spawn(GyrocopterType, 2, At(100, 0, 30));
  const int16_t high = Spawn(GyrocopterType, 2, At(100, 0, 31));
  U(tank).OrderPhase = MovePhase;
  EXPECT_EQ(SetTarget(*game, tank, high), 0);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  EXPECT_EQ(U(tank).OrderTarget, 0);
  EXPECT_EQ(SetTarget(*game, tank, low), -1);
  EXPECT_EQ(U(tank).OrderPhase, TargetPhase);
  EXPECT_EQ(U(tank).OrderTarget, low);

  const int16_t firestorm = Searcher(FirestormType);  // band 30..550
  const int16_t ground = Spawn(PlasmaTankType, 2, At(50));
  EXPECT_EQ(SetTarget(*game, firestorm, ground), 0);
  EXPECT_EQ(U(firestorm).OrderTarget, 0);
}

TEST_F(TargetingTest, RepairerChoosesTheNearestDamagedOwnUnitOrItself) {
  const int16_t drone = Searcher(RepairDroneType);
  const int16_t healthy = Spawn(PlasmaTankType, 1, At(20));
  const int16_t enemy = Spawn(PlasmaTankType, 2, At(30));
  const int16_t patient = Spawn(PlasmaTankType, 1, At(300));
  U(enemy).HitPoints = 1;
  U(patient).HitPoints = 10;
  EXPECT_EQ(AcquireRepairTarget(*game, drone, 0), -1);
  EXPECT_EQ(U(drone).OrderTarget, patient);
  EXPECT_EQ(U(drone).OrderPhase, TargetPhase);
  (void)healthy;

  // Damaged itself, the drone is its own nearest patient.
  U(drone).HitPoints = 99;
  EXPECT_EQ(AcquireRepairTarget(*game, drone, 0), -1);
  EXPECT_EQ(U(drone).OrderTarget, drone);

  // Nobody damaged within the limit: phase 1 and no new target.
  U(drone).HitPoints = 100;
  U(drone).OrderTarget = 0;
  EXPECT_EQ(AcquireRepairTarget(*game, drone, 200), 0);
  EXPECT_EQ(U(drone).OrderPhase, MovePhase);
  EXPECT_EQ(U(drone).OrderTarget, 0);
}

TEST_F(TargetingTest, RepairSearchRoundsEveryStep) {
  // A support unit at 19.6: rounded to 20 and weighed 1.5 times it is 30, which does not stop
  // the scan, so the nearer tank after it in the table is chosen. Unrounded it would weigh 29.4.
  const int16_t drone = Searcher(RepairDroneType);
  const int16_t scavenger = Spawn(ScavengerType, 1, At(19.6f));
  const int16_t tank = Spawn(PlasmaTankType, 1, At(0, 28));
  U(scavenger).HitPoints = 50;
  U(tank).HitPoints = 50;
  EXPECT_EQ(AcquireRepairTarget(*game, drone, 0), -1);
  EXPECT_EQ(U(drone).OrderTarget, tank);

  // At 19.4 the support unit weighs 28 (19 x 1.5 = 28.5, rounded to even): the scan stops.
  U(scavenger).Position = At(19.4f);
  EXPECT_EQ(AcquireRepairTarget(*game, drone, 0), -1);
  EXPECT_EQ(U(drone).OrderTarget, scavenger);
}

TEST_F(TargetingTest, SearchByClassByMoveClassAndInArea) {
  const int16_t hunter = Searcher(LightningType);  // band 0..120
  const int16_t tank = Spawn(PlasmaTankType, 2, At(350));          // class 5
  const int16_t nearTank = Spawn(ReaverTankType, 2, At(0, 300));   // class 5, nearer
  const int16_t scavenger = Spawn(ScavengerType, 2, At(10));       // class 1
  const int16_t copter = Spawn(GyrocopterType, 2, At(0, -600, 60));  // aircraft
  U(nearTank).Cloaked = -1;  // no cloak test in these searches

  EXPECT_EQ(AcquireTargetOfClass(*game, hunter, 5, 400), -1);
  EXPECT_EQ(U(hunter).OrderTarget, nearTank);
  // No enemy of the class within the limit: phase 1, false, the target left as it was.
  U(hunter).OrderTarget = 0;
  EXPECT_EQ(AcquireTargetOfClass(*game, hunter, 5, 250), 0);
  EXPECT_EQ(U(hunter).OrderPhase, MovePhase);
  EXPECT_EQ(U(hunter).OrderTarget, 0);
  EXPECT_EQ(AcquireTargetOfClass(*game, hunter, 8, 0), -1);
  EXPECT_EQ(U(hunter).OrderTarget, copter);

  EXPECT_EQ(AcquireTargetOfMoveClass(*game, hunter, AirMove, 20000), -1);
  EXPECT_EQ(U(hunter).OrderTarget, copter);
  EXPECT_EQ(AcquireTargetOfMoveClass(*game, hunter, AirMove, 500), 0);
  EXPECT_EQ(U(hunter).OrderPhase, MovePhase);

  // Nearest to the area's centre, not to the searcher, and inside the radius.
  const Sphere area{.Centre = At(360), .Radius = 100};
  EXPECT_EQ(AcquireTargetInArea(*game, hunter, area, 0, 0), -1);
  EXPECT_EQ(U(hunter).OrderTarget, tank);
  EXPECT_EQ(AcquireTargetInArea(*game, hunter, area, AirMove, 0), 0);
  EXPECT_EQ(AcquireTargetInArea(*game, hunter, {.Centre = At(0), .Radius = 50}, 0, 1), -1);
  EXPECT_EQ(U(hunter).OrderTarget, scavenger);
  EXPECT_EQ(AcquireTargetInArea(*game, hunter, {.Centre = At(0), .Radius = 50}, 0, 5), 0);
}

TEST_F(TargetingTest, GatherSortsVisibleEnemiesInTheAreaByKind) {
  const Sphere area{.Centre = kOrigin, .Radius = 300};
  const int16_t tank = Spawn(PlasmaTankType, 2, At(10));
  const int16_t scavenger = Spawn(ScavengerType, 3, At(20));
  const int16_t fighter = Spawn(DragonflyType, 2, At(30, 0, 100));
  const int16_t tank2 = Spawn(LightningType, 3, At(-40));
  Spawn(PlasmaTankType, 1, At(50));                       // own
  Spawn(PlasmaTankType, 2, At(400));                      // outside
  U(Spawn(PhantomType, 2, At(60))).Cloaked = -1;          // unseen
  EXPECT_FALSE(AnyCandidates(*game));
  GatherEnemiesInArea(*game, 1, area);
  EXPECT_TRUE(AnyCandidates(*game));
  EXPECT_EQ(game->CandidateCount[OrdinaryCandidate], 2);
  EXPECT_EQ(game->Candidates[OrdinaryCandidate][1], tank);
  EXPECT_EQ(game->Candidates[OrdinaryCandidate][2], tank2);
  EXPECT_EQ(game->CandidateCount[SupportCandidate], 1);
  EXPECT_EQ(game->Candidates[SupportCandidate][1], scavenger);
  EXPECT_EQ(game->CandidateCount[AircraftCandidate], 1);
  EXPECT_EQ(game->Candidates[AircraftCandidate][1], fighter);

  // The class search puts every match into list 1 and empties the others.
  GatherEnemiesOfClassInArea(*game, 1, area, 9);
  EXPECT_EQ(game->CandidateCount[OrdinaryCandidate], 1);
  EXPECT_EQ(game->Candidates[OrdinaryCandidate][1], tank2);
  EXPECT_EQ(game->CandidateCount[SupportCandidate], 0);
  EXPECT_EQ(game->CandidateCount[AircraftCandidate], 0);
  GatherEnemiesOfClassInArea(*game, 1, area, 7);
  EXPECT_FALSE(AnyCandidates(*game));
}

TEST_F(TargetingTest, AFullCandidateListKeepsTheFirstEnemiesItMet) {
  // More enemies in one area than a list holds: the list stays full, never writes past its end
  // and never looks empty.
  const int extra = 5;
  std::vector<int16_t> tanks;
  for (int i = 0; i < kCandidateCapacity + extra; ++i) tanks.push_back(Spawn(PlasmaTankType, 2, At(i % 40, i / 40)));
  GatherEnemiesInArea(*game, 1, {.Centre = kOrigin, .Radius = 200});
  EXPECT_EQ(game->CandidateCount[OrdinaryCandidate], kCandidateCapacity);
  EXPECT_EQ(game->Candidates[OrdinaryCandidate][1], tanks.front());
  EXPECT_EQ(game->Candidates[OrdinaryCandidate][kCandidateCapacity], tanks[kCandidateCapacity - 1]);
  EXPECT_EQ(game->CandidateCount[SupportCandidate], 0);
  EXPECT_TRUE(AnyCandidates(*game));
}

struct PickCase {
  const char* Name;
  uint8_t Picker;
  CandidateKind Drawn;  // the list the first preference draws from
};

class PickTest : public TargetingTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, FirstPreferenceWithCandidatesIsDrawnFrom) {
  const PickCase& test = GetParam();
  // One enemy of each kind, each inside every band that could take it.
  const int16_t tank = Spawn(PlasmaTankType, 2, At(100));
  const int16_t scavenger = Spawn(ScavengerType, 2, At(120));
  const int16_t fighter = Spawn(DragonflyType, 2, At(140, 0, 100));
  GatherEnemiesInArea(*game, 1, {.Centre = kOrigin, .Radius = 500});
  const int16_t picker = Searcher(test.Picker);
  PickTargetFromCandidates(*game, picker, Attacking);
  const int16_t expected = test.Drawn == OrdinaryCandidate ? tank : test.Drawn == SupportCandidate ? scavenger : fighter;
  EXPECT_EQ(U(picker).OrderTarget, expected);
  EXPECT_EQ(U(picker).OrderPhase, TargetPhase);
  EXPECT_EQ(U(picker).Order, Attacking);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PickTest,
                         ::testing::Values(PickCase{"GroundUnitTakesAnOrdinaryEnemy", PlasmaTankType, OrdinaryCandidate},
                                           PickCase{"AntiAirTakesAnAircraft", FirestormType, AircraftCandidate},
                                           PickCase{"AirOnlyTakesAnAircraft", BarrageMineType, AircraftCandidate}),
                         [](const ::testing::TestParamInfo<PickCase>& param) { return std::string(param.param.Name); });

TEST_F(TargetingTest, PickFallsThroughThePreferencesWhenADrawFails) {
  // A ground tank prefers (ordinary, ordinary, support). Its only ordinary enemy is lifted above
  // its band, so both draws from that list fail and the support list is tried next.
  const int16_t lifted = Spawn(PlasmaTankType, 2, At(100, 0, 80));
  const int16_t scavenger = Spawn(ScavengerType, 2, At(120));
  GatherEnemiesInArea(*game, 1, {.Centre = kOrigin, .Radius = 500});
  const int16_t picker = Searcher(PlasmaTankType);
  PickTargetFromCandidates(*game, picker, Attacking);
  EXPECT_EQ(U(picker).OrderTarget, scavenger);
  (void)lifted;
}

TEST_F(TargetingTest, AirOnlyUnitGetsItsOrderWithoutATargetWhenEveryAircraftIsTooHigh) {
  // Three aircraft above the Barrage Aerial Mine's band (20..500): each of its three draws fails.
  for (int i = 0; i < 3; ++i) Spawn(DragonflyType, 2, At(100 + 10 * i, 0, 600));
  GatherEnemiesInArea(*game, 1, {.Centre = kOrigin, .Radius = 700});
  ASSERT_EQ(game->CandidateCount[AircraftCandidate], 3);
  const int16_t mine = Searcher(BarrageMineType, At(0, 0, 100));
  U(mine).OrderPhase = MovePhase;
  Rng before = game->GameRandom;
  PickTargetFromCandidates(*game, mine, WildWeasel);
  EXPECT_EQ(U(mine).Order, WildWeasel);
  EXPECT_EQ(U(mine).OrderPhase, MovePhase);
  EXPECT_EQ(U(mine).OrderTarget, 0);
  // One draw per preference, all three from the aircraft list.
  for (int i = 0; i < 3; ++i) before.Uniform();
  EXPECT_EQ(before.State(), game->GameRandom.State());
}

TEST_F(TargetingTest, PickWithEmptyListsDrawsNothingAndStillGivesTheOrder) {
  GatherEnemiesInArea(*game, 1, {.Centre = kOrigin, .Radius = 100});
  const int16_t picker = Searcher(PlasmaTankType);
  const Rng before = game->GameRandom;
  PickTargetFromCandidates(*game, picker, Attacking);
  EXPECT_EQ(U(picker).Order, Attacking);
  EXPECT_EQ(U(picker).OrderTarget, 0);
  EXPECT_EQ(before.State(), game->GameRandom.State());
}

TEST_F(TargetingTest, AttackUnitOrdersTheSelectedUnitsThatCanTakeTheTarget) {
  const int16_t target = Spawn(PlasmaTankType, 2, At(300));
  const int16_t selected = Searcher(PlasmaTankType);
  const int16_t idle = Searcher(PlasmaTankType);
  const int16_t antiAir = Searcher(FirestormType);  // cannot reach a ground unit
  const int16_t otherSide = Spawn(PlasmaTankType, 3, At(10));
  for (const int16_t unit : {selected, antiAir, otherSide}) U(unit).Selected = -1;
  AttackUnit(*game, 1, target);
  EXPECT_EQ(U(selected).Order, Attacking);
  EXPECT_EQ(U(selected).OrderTarget, target);
  EXPECT_EQ(U(selected).OrderPhase, TargetPhase);
  EXPECT_EQ(U(idle).Order, Standing);
  EXPECT_EQ(U(idle).OrderTarget, 0);
  EXPECT_EQ(U(antiAir).Order, Standing);
  EXPECT_EQ(U(antiAir).OrderTarget, 0);
  EXPECT_EQ(U(otherSide).OrderTarget, 0);
}

TEST_F(TargetingTest, RandomOwnUnitDrawsEverySelectedUnitAndNoOther) {
  // More selected units than a scratch list of two hundred would hold: the last ones are drawn too.
  std::set<int16_t> selected;
  for (int i = 0; i < 230; ++i) {
    const int16_t unit = Searcher(PlasmaTankType, At(i));
    if (i % 3 != 0) {
      U(unit).Selected = -1;
      selected.insert(unit);
    }
  }
  U(Spawn(PlasmaTankType, 2, At(5))).Selected = -1;  // another player's selection
  std::set<int16_t> drawn;
  for (int i = 0; i < 5000; ++i) {
    const int16_t unit = RandomOwnUnit(*game, 1, true);
    ASSERT_TRUE(selected.count(unit)) << unit;
    drawn.insert(unit);
  }
  EXPECT_EQ(drawn, selected);
  // Without the selection filter the unselected ones are drawn as well.
  std::set<int16_t> any;
  for (int i = 0; i < 5000; ++i) any.insert(RandomOwnUnit(*game, 1, false));
  EXPECT_EQ(any.size(), 230u);
  // A player with no units: 0, and nothing drawn.
  const Rng before = game->GameRandom;
  EXPECT_EQ(RandomOwnUnit(*game, 4, false), 0);
  EXPECT_EQ(before.State(), game->GameRandom.State());
}

TEST_F(TargetingTest, DataFeedOnNoUnitFollowsARandomSelectedUnit) {
  const int16_t first = Searcher(PlasmaTankType);
  const int16_t second = Searcher(LightningType, At(50));
  Searcher(ReaverTankType, At(90));  // not selected
  U(first).Selected = -1;
  U(second).Selected = -1;
  game->Players[1].SelectionCaps = 1;
  std::set<int16_t> shown;
  for (int i = 0; i < 200; ++i) {
    game->DataFeedOpen = 0;
    OpenDataFeed(*game, 0);
    EXPECT_EQ(game->DataFeedOpen, -1);
    shown.insert(game->DataFeedUnit);
  }
  EXPECT_EQ(shown, (std::set<int16_t>{first, second}));
}

}  // namespace
