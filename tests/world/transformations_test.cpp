// Units changed in place: deploying into another type, laying mines, teleporting.
#include <gtest/gtest.h>

#include <vector>

#include "control/squads.h"
#include "fixtures.h"
#include "world/transformations.h"

namespace {

// Checks the operations that change a unit in place or act from its position: deploying into
// another type, laying mines and teleporting. Each test spawns units through the shared world
// fixture, sets the fields the operation reads, makes one call and then inspects the unit, its
// squad, its owner's money, the messages and the visual effects. The case tables vary one
// condition at a time where they can, so a failing case points to the rule that broke. Several
// expected values follow from the unit type data, such as costs, masses and squad sizes, and have
// to change with it.
constexpr uint8_t kHuman = 1;

class TransformTest : public WorldTest {
 protected:
  // Finds the record by the unit's present owner and squad number, so it has to be called again
  // after the unit changes squads. A squad number of 0 means the unit belongs to none; check for
  // that first.
  const SquadRecord& SquadOf(int16_t unit) {
    return game->Squads[U(unit).Owner][U(unit).Squad];
  }
  std::vector<int16_t> Members(uint8_t player, uint8_t squad) const {
    const SquadRecord& record = game->Squads[player][squad];
    // Only the first MemberCount entries are current. The result is a copy, so it doesn't follow
    // later changes to the squad.
    return {record.Members.begin(), record.Members.begin() + record.MemberCount};
  }

  // Lists the rings in slot order, which the teleport test relies on to tell the departure ring
  // from the arrival ring. The pointers lead into the game's table.
  std::vector<const Ring*> RingsInUse() const {
    std::vector<const Ring*> rings;
    for (const Ring& ring : game->Rings) {
      if (ring.InUse != 0) rings.push_back(&ring);
    }
    return rings;
  }
};

// --- Deploying ----------------------------------------------------------------------------------

struct DeployCase {
  const char* name;
  uint8_t from;
  int16_t hitPoints;
  uint8_t to;
  // The old hit points times the new type's maximum, divided by the old type's maximum, rounded to
  // the nearest whole number.
  int16_t hitPointsAfter;
  bool shieldOnBefore;
  // Differs from shieldOnBefore only where the new type switches the shield on by itself.
  bool shieldOnAfter;
};

class DeployTest : public TransformTest, public ::testing::WithParamInterface<DeployCase> {};

TEST_P(DeployTest, ChangesTypeKeepingTheShareOfHitPoints) {
  const DeployCase& c = GetParam();
  const int16_t unit = Spawn(c.from, kHuman, {1200, 800, 0});
  // The reference stays good across DeployUnit because the unit keeps its slot and only its record
  // changes.
  Unit& record = U(unit);
  record.HitPoints = c.hitPoints;
  // Starts above zero so that the zero expected afterwards shows the energy was really emptied.
  record.ShieldEnergy = 500;
  record.Experience = 321;
  record.Order = Moving;
  record.Destination = {1500, 900, 0};
  // An unrelated flag is set to show that deploying touches no flag but the shield's.
  SetUnitFlag(*game, unit, AutoRepairFlag, true);
  SetUnitFlag(*game, unit, ShieldOnFlag, c.shieldOnBefore);

  DeployUnit(*game, unit);

  EXPECT_EQ(record.UnitType, c.to);
  EXPECT_EQ(record.HitPoints, c.hitPointsAfter);
  EXPECT_EQ(HasUnitFlag(*game, unit, ShieldOnFlag), c.shieldOnAfter);
  EXPECT_EQ(record.ShieldEnergy, 0);
  // Everything else carries over.
  EXPECT_EQ(record.InUse, 255);
  EXPECT_EQ(record.Position, (Vec3{1200, 800, 0}));
  EXPECT_EQ(record.Experience, 321);
  EXPECT_EQ(record.Order, Moving);
  EXPECT_EQ(record.Destination, (Vec3{1500, 900, 0}));
  EXPECT_TRUE(HasUnitFlag(*game, unit, AutoRepairFlag));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeployTest,
    ::testing::Values(
        // 150 x 400 / 300 = 200.
        DeployCase{"turretHalfDamaged", TurretModuleType, 150, HellbringerType, 200, false, false},
        DeployCase{"turretWhole", TurretModuleType, 300, HellbringerType, 400, false, false},
        // 1 x 400 / 300 = 1.33 rounds to 1; 2 x 400 / 300 = 2.67 rounds to 3.
        DeployCase{"turretOnePoint", TurretModuleType, 1, HellbringerType, 1, false, false},
        DeployCase{"turretTwoPoints", TurretModuleType, 2, HellbringerType, 3, false, false},
        // The deployed Shieldcaster starts with its shield on.
        DeployCase{"shieldcasterDeploys", ShieldcasterType, 60, ShieldcasterDeployedType, 60, false, true},
        // Packing it up again leaves the shield flag as it was but empties the dome.
        DeployCase{"shieldcasterPacksUp", ShieldcasterDeployedType, 90, ShieldcasterType, 90, true, true},
        DeployCase{"shieldcasterPacksUpOff", ShieldcasterDeployedType, 90, ShieldcasterType, 90, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TransformTest, DeployedUnitLeavesItsSquadAndJoinsOneOfItsNewType) {
  // The three modules must fit into one squad and the two deployed units into another; with
  // smaller squads the member lists below would split.
  ASSERT_GE(game->UnitTypes[TurretModuleType].SquadSize, 3);
  ASSERT_GE(game->UnitTypes[HellbringerType].SquadSize, 2);
  std::vector<int16_t> turrets;
  for (int i = 0; i < 3; ++i) {
    turrets.push_back(Spawn(TurretModuleType, kHuman));
    AutoAssignSquad(*game, turrets.back());
  }
  const uint8_t moduleSquad = U(turrets[0]).Squad;
  ASSERT_NE(moduleSquad, 0);
  // The first module opens a squad and the other two join it, in the order they were assigned.
  ASSERT_EQ(Members(kHuman, moduleSquad), turrets);

  DeployUnit(*game, turrets[1]);
  // Taking out the middle member closes the gap and keeps the order of the rest.
  EXPECT_EQ(Members(kHuman, moduleSquad), (std::vector<int16_t>{turrets[0], turrets[2]}));
  const uint8_t turretSquad = U(turrets[1]).Squad;
  ASSERT_NE(turretSquad, 0);
  EXPECT_NE(turretSquad, moduleSquad);
  EXPECT_EQ(Members(kHuman, turretSquad), (std::vector<int16_t>{turrets[1]}));

  // The next one to deploy joins the new type's squad, which still has room.
  DeployUnit(*game, turrets[0]);
  EXPECT_EQ(U(turrets[0]).Squad, turretSquad);
  // Members are listed in order of joining, not by index: turrets[1] deployed first and so stands
  // before turrets[0].
  EXPECT_EQ(Members(kHuman, turretSquad), (std::vector<int16_t>{turrets[1], turrets[0]}));
  EXPECT_EQ(Members(kHuman, moduleSquad), (std::vector<int16_t>{turrets[2]}));
}

TEST_F(TransformTest, TypeThatDeploysToNothingStaysAsItIs) {
  // DeploysTo 0 marks a type that can't deploy.
  ASSERT_EQ(game->UnitTypes[HellbringerType].DeploysTo, 0);
  const int16_t unit = Spawn(HellbringerType, kHuman);
  U(unit).HitPoints = 123;
  // Deploying empties the shield energy, so a 7 that survives shows the call stopped before
  // changing anything.
  U(unit).ShieldEnergy = 7;
  DeployUnit(*game, unit);
  EXPECT_EQ(U(unit).UnitType, HellbringerType);
  EXPECT_EQ(U(unit).HitPoints, 123);
  EXPECT_EQ(U(unit).ShieldEnergy, 7);
}

// --- Mine laying ----------------------------------------------------------------------------------

struct MineCase {
  const char* name;
  uint8_t owner;
  float money;
  // Laying needs a timer of 0; a timer of 1 already blocks it, however much money there is.
  int16_t timer;
  bool lays;
};

class LayMineTest : public TransformTest, public ::testing::WithParamInterface<MineCase> {};

TEST_P(LayMineTest, LaysAPaidMineWhenTheTimerAllows) {
  const MineCase& c = GetParam();
  const UnitType& layerType = game->UnitTypes[DeliveranceType];
  ASSERT_EQ(layerType.LaysMineType, ProximityMineType);
  // The money cases, 30 for just enough and 29 for one short, are built around this cost.
  ASSERT_EQ(game->UnitTypes[ProximityMineType].Cost, 30);
  const int16_t layer = Spawn(DeliveranceType, c.owner);
  U(layer).Order = LayingMines;
  U(layer).MineLayTimer = c.timer;
  game->Players[c.owner].Money = c.money;

  LayMine(*game, layer);

  int mines = 0;
  // Walks the whole table instead of looking only at the next slot, so a second mine laid by
  // mistake would be counted.
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) {
    const Unit& unit = U(index);
    if (unit.InUse == 0 || unit.UnitType != ProximityMineType) continue;
    ++mines;
    EXPECT_EQ(unit.Owner, c.owner);
    // The mine lies where its layer stands, which is the fixture's kOnScreen.
    EXPECT_EQ(unit.Position, kOnScreen);
  }
  EXPECT_EQ(mines, c.lays ? 1 : 0);
  if (c.lays) {
    // The mine, in the next free slot, joins a squad of mines of its owner.
    const auto mine = static_cast<int16_t>(layer + 1);
    ASSERT_EQ(U(mine).UnitType, ProximityMineType);
    ASSERT_NE(U(mine).Squad, 0);
    // No other mine exists yet, so this one opens its squad and is its first member.
    EXPECT_EQ(SquadOf(mine).Members[0], mine);
  }
  // The price is taken only when a mine is laid: 1000 becomes 970, and 29 stays 29.
  EXPECT_FLOAT_EQ(game->Players[c.owner].Money, c.lays ? c.money - 30 : c.money);
  // The timer restarts at the type's delay only after a mine is laid. A failed try leaves it as it
  // was, so it costs no waiting time.
  EXPECT_EQ(U(layer).MineLayTimer, c.lays ? layerType.MineLayDelay : c.timer);
  // Only the human player is told; the computer's mine posts nothing.
  EXPECT_EQ(Shown("Mine Layed"), c.lays && c.owner == kHuman ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayMineTest,
                         ::testing::Values(MineCase{"exactlyTheCost", kHuman, 30, 0, true},
                                           MineCase{"plenty", kHuman, 1000, 0, true},
                                           // 29 credits: no mine, and the timer stays 0 for the next try.
                                           MineCase{"oneShort", kHuman, 29, 0, false},
                                           MineCase{"timerRunning", kHuman, 1000, 1, false},
                                           MineCase{"computerLaysSilently", 2, 100, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TransformTest, NoMineAndNoChargeWhenTheUnitTableIsAtItsLimit) {
  const int16_t layer = Spawn(DeliveranceType, kHuman);
  U(layer).Order = LayingMines;
  // There is money enough and the timer is not running, so only the full table can stop the mine.
  game->Players[kHuman].Money = 100;
  while (game->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*game);
  // The slots are filled after the table has been raised, because raising it adds free ones.
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) U(index).InUse = 255;
  LayMine(*game, layer);
  // A mine that could not be made must not be paid for, so the money depends on the spawn having
  // succeeded.
  EXPECT_EQ(game->Players[kHuman].Money, 100.0f);
  EXPECT_EQ(U(layer).MineLayTimer, 0);
  EXPECT_EQ(Shown("Mine Layed"), 0);
}

TEST_F(TransformTest, MineLaidByAHoveringLayerStartsInTheAirAndFalls) {
  // The layer hovers at height 12, and the mine takes over its whole position, height included.
  const int16_t layer = Spawn(DeliveranceType, kHuman, {kOnScreen.x, kOnScreen.y, 12});
  U(layer).Order = LayingMines;
  LayMine(*game, layer);
  int16_t mine = 0;
  for (int16_t index = 1; index <= game->UnitUpperBound; ++index) {
    if (U(index).InUse != 0 && U(index).UnitType == ProximityMineType) mine = index;
  }
  ASSERT_NE(mine, 0);
  EXPECT_EQ(U(mine).Position.z, 12.0f);
  // -1 marks a unit as falling. Without it the mine would stay hanging at the layer's height.
  EXPECT_EQ(U(mine).Airborne, -1);  // the Proximity Mine is a tracked ground type
}

// --- Teleporting ----------------------------------------------------------------------------------

TEST_F(TransformTest, TeleportMovesTheUnitAndClearsItsOrderAndEveryFlag) {
  const int16_t unit = Spawn(ScavengerType, kHuman, kOnScreen);
  Unit& record = U(unit);
  // An order and three flags are set beforehand so that the cleared values below mean something.
  record.Order = Harvesting;
  SetUnitFlag(*game, unit, AutoGatherFlag, true);
  SetUnitFlag(*game, unit, AutoRepairFlag, true);
  SetUnitFlag(*game, unit, TeledropPendingFlag, true);
  const Vec3 destination{450, 320, 0};

  TeleportUnit(*game, unit, destination, -1);

  EXPECT_EQ(record.Position, destination);
  // Destination and MovePoint move along with the unit; left at their old values, they would still
  // name places it was heading for before the jump.
  EXPECT_EQ(record.Destination, destination);
  EXPECT_EQ(record.MovePoint, destination);
  // The whole flag word is compared, so the pending teledrop is cleared along with the automatic
  // behaviours.
  EXPECT_EQ(record.UnitFlags, 0);
  EXPECT_EQ(record.Order, Standing);
  EXPECT_EQ(record.Airborne, 0);

  // A fading orange ring where it left, a white one where it arrives, both growing by Mass / 100.
  const std::vector<const Ring*> rings = RingsInUse();
  // The ring at the departure point is made first and so takes the lower slot.
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[0]->Centre, kOnScreen);
  EXPECT_EQ(rings[0]->Colour, 0xFF4400u);
  EXPECT_EQ(rings[1]->Centre, destination);
  EXPECT_EQ(rings[1]->Colour, 0xFFFFFFu);
  for (const Ring* ring : rings) {
    EXPECT_EQ(ring->Growth, 1.5f);  // Scavenger Mass 150
    EXPECT_EQ(ring->Life, 50);
    // The rings have not been stepped yet, so their radius is still 0 and only their growth is
    // set.
    EXPECT_EQ(ring->Radius, 0.0f);
  }
  int arcSets = 0;
  for (const ArcSet& set : game->Arcs) {
    if (set.InUse == 0) continue;
    ++arcSets;
    EXPECT_EQ(set.Centre, destination);
    EXPECT_EQ(set.ArcCount, 5);
    EXPECT_EQ(set.FollowProjectile, -1);
  }
  // Arcs appear at the arrival point only, unlike the rings, which mark both ends.
  EXPECT_EQ(arcSets, 1);
}

struct DropCase {
  const char* name;
  uint8_t type;
  float height;
  // Nonzero lets the unit drop to the ground; 0 leaves it at the height it was sent to.
  int16_t land;
  int16_t airborne;
};

class TeleportDropTest : public TransformTest, public ::testing::WithParamInterface<DropCase> {};

// Falling takes three things at once: a tracked type, a height above 0 and a nonzero land
// argument. The first case has all three, and each other case lacks one.
TEST_P(TeleportDropTest, OnlyATrackedUnitDroppedAboveTheGroundFalls) {
  const DropCase& c = GetParam();
  const int16_t unit = Spawn(c.type, kHuman, {1000, 1000, 0});
  TeleportUnit(*game, unit, {2000, 2000, c.height}, c.land);
  EXPECT_EQ(U(unit).Airborne, c.airborne);
  // The call only starts the fall. The unit is still at its full height afterwards, and a unit
  // that doesn't fall stays there as well.
  EXPECT_EQ(U(unit).Position.z, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeleportDropTest,
                         ::testing::Values(DropCase{"trackedAbove", PlasmaTankType, 200, -1, -1},
                                           DropCase{"trackedNotLanding", PlasmaTankType, 200, 0, 0},
                                           DropCase{"trackedOnGround", PlasmaTankType, 0, -1, 0},
                                           DropCase{"hoverAbove", ScavengerType, 200, -1, 0},
                                           DropCase{"aircraftAbove", GyrocopterType, 200, -1, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct ShakeCase {
  const char* name;
  uint8_t type;
  uint8_t shakeBefore;
  // The larger of the shake before and a fifth of the unit's mass; the two are not added.
  uint8_t shakeAfter;
};

class TeleportShakeTest : public TransformTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(TeleportShakeTest, ShakesTheViewByAFifthOfTheMassUnlessItShakesMore) {
  const ShakeCase& c = GetParam();
  const int16_t unit = Spawn(c.type, kHuman, kOffScreen);
  game->ShakeAmount = c.shakeBefore;
  // The unit is sent to the place where it already stands, so the shake can't come from the
  // distance travelled.
  TeleportUnit(*game, unit, kOffScreen, -1);
  EXPECT_EQ(game->ShakeAmount, c.shakeAfter);
}

// The tank's 40 replaces a still view but leaves a shake of 50 alone. The heaviest type takes 10
// to 200, not to 210, which shows that shakes don't add up.
INSTANTIATE_TEST_SUITE_P(Cases, TeleportShakeTest,
                         ::testing::Values(ShakeCase{"tankFromStill", PlasmaTankType, 0, 40},
                                           ShakeCase{"tankIntoStrongerShake", PlasmaTankType, 50, 50},
                                           ShakeCase{"mineIsAFlicker", ProximityMineType, 0, 1},
                                           ShakeCase{"strataHeaviest", StrataType, 10, 200}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
