// Group commands and area missions: scatter geometry, the group move's room, the cloak counts,
// landing, the automation switches, the missions and the TeleDrop price.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/commands.h"
#include "control/players.h"
#include "fixtures.h"

namespace {

// The player who gives the group commands in these tests. Player 2 serves as the opponent, and in
// the ApplyOrder test as the owner of the units.
constexpr int16_t kHuman = 1;

// Fixture for commands called directly, without buttons or keys. No unit pass runs, so the tests
// see exactly the orders, flags, money and messages a command leaves behind, before units begin to
// act on them.
class CommandsTest : public WorldTest {
 protected:
  // The owner can be changed so that a test can select an enemy's unit too; commands must go by
  // owner as well as by the Selected field.
  int16_t Selected(uint8_t type, Vec3 position = kOffScreen, int16_t owner = kHuman) {
    const int16_t unit = Spawn(type, static_cast<uint8_t>(owner), position);
    U(unit).Selected = -1;
    return unit;
  }
  // Returns the first active message with exactly this text, or nullptr. The pointer refers to the
  // game's own message list, so it must not be kept across another SetUp.
  const Message* Find(const std::string& text) const {
    for (const Message& message : game->Messages) {
      if (message.Active != 0 && message.Text == text) return &message;
    }
    return nullptr;
  }
  int ActiveMessages() const {
    int count = 0;
    // Adds the comparison's result, 0 or 1. A total of 0 is a stronger check than looking for one
    // text, as it rules out any message at all.
    for (const Message& message : game->Messages) count += message.Active != 0;
    return count;
  }
};

// The corners lie 200 * sqrt(2) = 282.8 from the centre, so here the scatter pulls units inwards
// to 250. On a diagonal that is 250 / sqrt(2) = 176.78 along each axis.
TEST_F(CommandsTest, ScatterSpreadsASquareOntoACircleAlongEachDiagonal) {
  const Vec3 corners[] = {{1000, 1000, 0}, {1400, 1000, 0}, {1400, 1400, 0}, {1000, 1400, 0}};
  std::vector<int16_t> units;
  for (const Vec3& corner : corners) units.push_back(Selected(PlasmaTankType, corner));
  // GroupScatter takes its radius from the game state, so it has to be set before the command.
  game->ScatterRadius = 250;
  GroupCommand(*game, kHuman, GroupScatter);
  const Vec3 centre{1200, 1200, 0};
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit& unit = U(units[i]);
    SCOPED_TRACE(testing::Message() << "corner " << i);
    EXPECT_EQ(unit.Order, Moving);
    EXPECT_EQ(unit.OrderPhase, MovePhase);
    // With an area this small the point a unit drives to practically equals its destination, which
    // the MovePoint check below relies on.
    EXPECT_EQ(unit.DestinationRadius, 1);
    EXPECT_NEAR(Distance(unit.Destination, centre, true), 250.0f, 0.05f);
    // On the diagonal through its own corner, on that corner's side of the centre.
    const float outX = corners[i].x - centre.x;
    const float outY = corners[i].y - centre.y;
    // Dividing by the half side of 200 leaves only the sign, +1 or -1, so this checks the side of
    // the centre as well as the distance.
    EXPECT_NEAR(unit.Destination.x - centre.x, outX / 200.0f * 176.78f, 0.2f);
    EXPECT_NEAR(unit.Destination.y - centre.y, outY / 200.0f * 176.78f, 0.2f);
    EXPECT_EQ(unit.Destination.z, 0.0f);
    EXPECT_LT(Distance(unit.MovePoint, unit.Destination, true), 1.0f);
  }
  const Message* message = Find("Scatter Command Issued");
  // An assertion, because the checks below dereference the pointer.
  ASSERT_NE(message, nullptr);
  // Life and FadeStep fit together: 50 steps of 0.02 add up to 1.
  EXPECT_EQ(message->Life, 50);
  EXPECT_EQ(message->ScreenX, 350.0f);
  EXPECT_EQ(message->ScreenY, 300.0f);
  EXPECT_EQ(message->TextSize, 7);
  EXPECT_EQ(message->Colour, 0xFFFF00u);
  EXPECT_EQ(message->FadeStep, 0.02f);
  EXPECT_EQ(message->DriftY, -0.5f);
  EXPECT_EQ(message->TextFlags, TextBold | TextRightAligned);
}

// A lone unit is its own centre and has no bearing to spread along, so it gets no order and no
// message appears.
TEST_F(CommandsTest, ScatterOfOneUnitDoesNothing) {
  const int16_t tank = Selected(PlasmaTankType, Vec3{1000, 1000, 0});
  Spawn(PlasmaTankType, 2, Vec3{1300, 1000, 0});  // another player's, not part of the group
  game->ScatterRadius = 250;
  GroupCommand(*game, kHuman, GroupScatter);
  EXPECT_EQ(U(tank).Order, Standing);
  EXPECT_EQ(ActiveMessages(), 0);
}

// The area of a group move widens to round(sqrt(30 n)) for n selected units.
TEST_F(CommandsTest, GroupMoveWidensTheAreaForALargeGroup) {
  struct Case {
    int units;
    int16_t radius;
    int16_t expected;
  };
  // The larger of the given radius and the computed one is used: sqrt(3000) = 54.8 gives 55,
  // sqrt(600) = 24.5 gives 24, and one unit on radius 0 gets sqrt(30) = 5.5, rounded to 5. A
  // radius of 400 is wide enough and is kept.
  const Case cases[] = {{100, 10, 55}, {20, 10, 24}, {20, 24, 24}, {100, 400, 400}, {1, 0, 5}};
  for (const Case& c : cases) {
    // Starts each case in a new world; selected units left from the previous case would be counted
    // into n.
    SetUp();
    std::vector<int16_t> units;
    for (int i = 0; i < c.units; ++i) units.push_back(Selected(PlasmaTankType, Vec3{1000, 1000, 0}));
    const int16_t idle = Spawn(PlasmaTankType, kHuman, Vec3{1000, 1000, 0});
    const Vec3 centre{5000, 6000, 0};
    MoveGroup(*game, Sphere{.Centre = centre, .Radius = c.radius}, kHuman, 0);
    for (const int16_t unit : units) {
      // An assertion, so that a wrong radius is reported once and not for each of up to 100 units.
      ASSERT_EQ(U(unit).DestinationRadius, c.expected) << c.units << " units on radius " << c.radius;
      EXPECT_EQ(U(unit).Order, Moving);
      EXPECT_EQ(U(unit).OrderPhase, MovePhase);
      EXPECT_EQ(U(unit).Destination.x, centre.x);
      // Destination is the common centre, while MovePoint is each unit's own spot inside the area.
      EXPECT_LE(Distance(U(unit).MovePoint, centre, true), c.expected);
    }
    EXPECT_EQ(U(idle).Order, Standing);
  }
}

// The core's position becomes the destination with a radius of 300, so the tank stops near the
// core and not on top of it.
TEST_F(CommandsTest, RetreatSendsTheSelectionToTheCore) {
  const Vec3 home{2000, 2500, 0};
  game->Players[kHuman].CoreUnit = Spawn(CoreType, kHuman, home);
  const int16_t tank = Selected(PlasmaTankType, Vec3{8000, 8000, 0});
  GroupCommand(*game, kHuman, GroupRetreat);
  EXPECT_EQ(U(tank).Order, Moving);
  EXPECT_EQ(U(tank).DestinationRadius, 300);
  EXPECT_LT(Distance(U(tank).MovePoint, home, true), 300.0f);
}

// The order depends on the unit type. The selected enemy shows that the command also checks the
// owner.
TEST_F(CommandsTest, HuntSendsHarvestersHarvestingAndTheRestHunting) {
  const int16_t scavenger = Selected(ScavengerType);
  const int16_t tank = Selected(PlasmaTankType);
  const int16_t unselected = Spawn(PlasmaTankType, kHuman);
  const int16_t enemy = Selected(PlasmaTankType, kOffScreen, 2);
  GroupCommand(*game, kHuman, GroupHunt);
  EXPECT_EQ(U(scavenger).Order, Harvesting);
  EXPECT_EQ(U(tank).Order, Hunting);
  EXPECT_EQ(U(unselected).Order, Standing);
  EXPECT_EQ(U(enemy).Order, Standing);
}

TEST_F(CommandsTest, LandBringsDownHoverVehiclesAndAircraftOnly) {
  const int16_t hover = Selected(LightningType);
  const int16_t aircraft = Selected(GyrocopterType);
  const int16_t tracked = Selected(PlasmaTankType);
  GroupCommand(*game, kHuman, GroupLand);
  EXPECT_EQ(U(hover).Order, LandingCommanded);
  EXPECT_EQ(U(aircraft).Order, LandingCommanded);
  EXPECT_EQ(U(tracked).Order, Standing);
}

// The request flag goes to each selected unit that has a cloak, even one still cooling down, but
// the message counts only those able to act on it now.
TEST_F(CommandsTest, CloakCountsUnitsThatCanCloakNow) {
  const int16_t ready = Selected(PhantomType);
  const int16_t cooling = Selected(PhantomType);
  U(cooling).CloakCooldown = 40;
  const int16_t tank = Selected(PlasmaTankType);
  GroupCommand(*game, kHuman, GroupCloak);
  EXPECT_TRUE(HasUnitFlag(*game, ready, CloakRequestedFlag));
  EXPECT_TRUE(HasUnitFlag(*game, cooling, CloakRequestedFlag));
  EXPECT_FALSE(HasUnitFlag(*game, tank, CloakRequestedFlag));
  EXPECT_EQ(Shown("1 units engaged cloaking device"), 1);

  // Set by hand because no unit pass runs to carry out the request. Only this unit is really
  // cloaked, so the decloak message counts 1 although both requests are cleared.
  U(ready).Cloaked = -1;
  GroupCommand(*game, kHuman, GroupDecloak);
  EXPECT_FALSE(HasUnitFlag(*game, ready, CloakRequestedFlag));
  EXPECT_FALSE(HasUnitFlag(*game, cooling, CloakRequestedFlag));
  EXPECT_EQ(Shown("1 units disengaged the cloaking device"), 1);
}

TEST_F(CommandsTest, CloakWithNoCloakingUnitShowsNothing) {
  Selected(PlasmaTankType);
  GroupCommand(*game, kHuman, GroupCloak);
  GroupCommand(*game, kHuman, GroupDecloak);
  EXPECT_EQ(ActiveMessages(), 0);
}

// The enemy tank is on the ground and is no target for a scramble, so the fighter keeps its order
// and no message is shown.
TEST_F(CommandsTest, ScrambleWithoutEnemyAircraftSendsNobody) {
  const int16_t fighter = Selected(DragonflyType);
  Spawn(PlasmaTankType, 2);
  GroupCommand(*game, kHuman, GroupScramble);
  EXPECT_EQ(U(fighter).Order, Standing);
  EXPECT_EQ(ActiveMessages(), 0);
}

// Each switch acts on the types it applies to and leaves the other flags alone.
TEST_F(CommandsTest, SwitchesSetTheirFlagOnFittingTypes) {
  // before is a mask for the whole field, while bit is the bit number that HasUnitFlag expects.
  // GroupShield appears twice because one command toggles both ways; gathering and repair have
  // separate commands for on and off.
  struct Case {
    int16_t command;
    uint8_t fitting;
    uint8_t other;
    int16_t bit;
    int16_t before;
    bool after;
  };
  const Case cases[] = {
      {GroupShield, ShieldcasterDeployedType, PlasmaTankType, ShieldOnFlag, 0, true},
      {GroupShield, ShieldcasterDeployedType, PlasmaTankType, ShieldOnFlag, 1 << ShieldOnFlag, false},
      {GroupAutoGatherOn, ScavengerType, PlasmaTankType, AutoGatherFlag, 0, true},
      {GroupAutoGatherOff, ScavengerType, PlasmaTankType, AutoGatherFlag, 1 << AutoGatherFlag, false},
      {GroupAutoRepairOn, RepairDroneType, PlasmaTankType, AutoRepairFlag, 0, true},
      {GroupAutoRepairOff, RepairDroneType, PlasmaTankType, AutoRepairFlag, 1 << AutoRepairFlag, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t fitting = Selected(c.fitting);
    const int16_t other = Selected(c.other);
    // An unrelated flag that must survive, which shows that the switch changes its own bit instead
    // of overwriting the field.
    const int16_t keep = 1 << CloakRequestedFlag;
    U(fitting).UnitFlags = static_cast<int16_t>(c.before | keep);
    // In the "off" rows the unsuitable unit starts with the flag set and must keep it, so being
    // skipped can be told apart from being cleared.
    U(other).UnitFlags = c.before;
    GroupCommand(*game, kHuman, c.command);
    SCOPED_TRACE(testing::Message() << "command " << c.command);
    EXPECT_EQ(HasUnitFlag(*game, fitting, c.bit), c.after);
    EXPECT_TRUE(HasUnitFlag(*game, fitting, CloakRequestedFlag));
    EXPECT_EQ(U(other).UnitFlags, c.before);
  }
}

TEST_F(CommandsTest, LayMinesKeepsTheMovePoint) {
  const int16_t layer = Selected(DeliveranceType);
  const int16_t tank = Selected(PlasmaTankType);
  // A recognisable point far from the mission area: if the mission replaced it, x would no longer
  // be 123.
  U(layer).MovePoint = Vec3{123, 456, 0};
  const Sphere area{.Centre = {3000, 3000, 0}, .Radius = 200};
  AreaMission(*game, kHuman, LayMinesMission, area);
  EXPECT_EQ(U(layer).Order, LayingMines);
  EXPECT_EQ(U(layer).Destination.x, 3000.0f);
  EXPECT_EQ(U(layer).DestinationRadius, 200);
  EXPECT_EQ(U(layer).MovePoint.x, 123.0f);
  EXPECT_EQ(U(tank).Order, Standing);
}

TEST_F(CommandsTest, WildWeaselWithoutAntiAirInTheAreaSendsUnitsHome) {
  const int16_t aircraft = Selected(GyrocopterType);
  const int16_t tank = Selected(PlasmaTankType);
  // The tank starts with another order so that Standing at the end proves the mission reset it and
  // did not simply pass it over.
  U(tank).Order = Hunting;
  const Sphere area{.Centre = {3000, 3000, 0}, .Radius = 200};
  AreaMission(*game, kHuman, WildWeaselMission, area);
  // Going home depends on the unit: the aircraft is sent back, while the tank just stops where it
  // is.
  EXPECT_EQ(U(aircraft).Order, Retreating);
  EXPECT_EQ(U(tank).Order, Standing);
  EXPECT_EQ(U(tank).OrderPhase, MovePhase);
  EXPECT_EQ(ActiveMessages(), 0);
}

// A unit of Mass 1000 jumping 3000 costs 3000 credits, and the price must be exceeded.
TEST_F(CommandsTest, TeleDropIsRefusedAtExactlyThePrice) {
  struct Case {
    float money;
    bool jumps;
  };
  const Case cases[] = {{3000, false}, {2999, false}, {3001, true}, {10000, true}};
  for (const Case& c : cases) {
    SetUp();
    const float cruise = game->UnitTypes[StrataType].CruiseAltitude;
    // The prices in the table hold only for this mass, so a changed unit table stops the test here
    // instead of giving puzzling money failures.
    ASSERT_EQ(game->UnitTypes[StrataType].Mass, 1000);
    // From x = 1000 to x = 4000 at the same y is a jump of exactly 3000. The carrier starts at its
    // cruise altitude, which is also the height it is sent to.
    const int16_t carrier = Selected(StrataType, Vec3{1000, 2000, cruise});
    game->Players[kHuman].Money = c.money;
    // A radius of 0 leaves no room for scatter, so the arrival point can be compared exactly.
    AreaMission(*game, kHuman, TeleDropMission, Sphere{.Centre = {4000, 2000, 0}, .Radius = 0});
    SCOPED_TRACE(testing::Message() << "money " << c.money);
    const Unit& unit = U(carrier);
    // A refused jump must cost nothing; an accepted one is paid at once, so 3001 leaves 1.
    EXPECT_EQ(game->Players[kHuman].Money, c.jumps ? c.money - 3000 : c.money);
    EXPECT_EQ(unit.Order == Teledropping, c.jumps);
    EXPECT_EQ(HasUnitFlag(*game, carrier, TeledropPendingFlag), c.jumps);
    EXPECT_EQ(unit.LandingTimer, c.jumps ? 200 : 0);
    EXPECT_EQ(Shown("Teledrop Initiated: 1 units"), c.jumps ? 1 : 0);
    if (c.jumps) {
      EXPECT_EQ(unit.Destination.x, 4000.0f);
      EXPECT_EQ(unit.Destination.y, 2000.0f);
      EXPECT_EQ(unit.Destination.z, cruise);
    }
  }
}

TEST_F(CommandsTest, TeleDropLandsInsideTheSquareAndDropsTrackedVehiclesFromTheAir) {
  // Enough money that the price does not keep any of the 31 units behind.
  game->Players[kHuman].Money = 1e6f;
  std::vector<int16_t> tanks;
  // Thirty tanks give thirty arrival points, so the bounds below are tried on a spread of values
  // and not on a single one.
  for (int i = 0; i < 30; ++i) tanks.push_back(Selected(PlasmaTankType, Vec3{1000, 1000, 0}));
  const int16_t hover = Selected(LightningType, Vec3{1000, 1000, 20});
  AreaMission(*game, kHuman, TeleDropMission, Sphere{.Centre = {5000, 5000, 0}, .Radius = 400});
  for (const int16_t tank : tanks) {
    const Vec3& point = U(tank).Destination;
    // Each axis is checked separately because the area is a square: a point near a corner may be
    // up to 400 * sqrt(2) = 566 from the centre.
    EXPECT_LE(std::fabs(point.x - 5000), 400.0f);
    EXPECT_LE(std::fabs(point.y - 5000), 400.0f);
    // Tracked vehicles arrive between 68 and 92 above the ground and fall from there, whereas the
    // hover vehicle arrives at its own cruise altitude.
    EXPECT_GE(point.z, 68.0f);
    EXPECT_LE(point.z, 92.0f);
  }
  EXPECT_EQ(U(hover).Destination.z, static_cast<float>(game->UnitTypes[LightningType].CruiseAltitude));
  EXPECT_EQ(Shown("Teledrop Initiated: 31 units"), 1);
}

// ApplyOrder commands one given unit, so nothing is selected here and the owner is passed in.
TEST_F(CommandsTest, ApplyOrderHuntsRetreatsAndTogglesTheCloak) {
  const Vec3 home{2000, 2500, 0};
  game->Players[2].CoreUnit = Spawn(CoreType, 2, home);
  const int16_t scavenger = Spawn(ScavengerType, 2);
  const int16_t phantom = Spawn(PhantomType, 2, Vec3{7000, 7000, 10});
  const int16_t tank = Spawn(PlasmaTankType, 2);
  ApplyOrder(*game, 2, scavenger, GroupHunt);
  ApplyOrder(*game, 2, tank, GroupHunt);
  EXPECT_EQ(U(scavenger).Order, Harvesting);
  EXPECT_EQ(U(tank).Order, Hunting);

  ApplyOrder(*game, 2, phantom, GroupCloak);
  EXPECT_TRUE(HasUnitFlag(*game, phantom, CloakRequestedFlag));
  ApplyOrder(*game, 2, phantom, GroupDecloak);
  EXPECT_FALSE(HasUnitFlag(*game, phantom, CloakRequestedFlag));
  ApplyOrder(*game, 2, tank, GroupCloak);
  // The tank has no cloak, so the order must not even leave a request flag behind.
  EXPECT_EQ(U(tank).UnitFlags, 0);

  ApplyOrder(*game, 2, phantom, GroupRetreat);
  EXPECT_EQ(U(phantom).Order, Moving);
  EXPECT_EQ(U(phantom).OrderPhase, MovePhase);
  EXPECT_EQ(U(phantom).Destination.x, home.x);
  EXPECT_EQ(U(phantom).DestinationRadius, 300);

  // A copy, not a reference, as it has to keep the state from before the call. The tank is still
  // Hunting from above, so a wrongly applied order would show.
  const Unit before = U(tank);
  ApplyOrder(*game, 2, tank, GroupLand);  // not an order of a single unit
  EXPECT_EQ(U(tank).Order, before.Order);
  EXPECT_EQ(U(tank).OrderPhase, before.OrderPhase);
}

// The same move is given with and without force. Both set the same destination area; only the
// unforced one turns into an attack on the enemy 50 from the centre.
TEST_F(CommandsTest, GroupMoveOntoEnemiesAttacksThemUnlessForced) {
  const Vec3 centre{5000, 5000, 0};
  for (const int16_t force : {int16_t{0}, int16_t{-1}}) {
    // Each pass needs a new world, otherwise the units and orders of the first would affect the
    // second.
    SetUp();
    const int16_t enemy = Spawn(PlasmaTankType, 2, Vec3{5050, 5000, 0});
    Spawn(PlasmaTankType, 2, Vec3{7000, 7000, 0});  // outside the area
    const int16_t first = Selected(PlasmaTankType, Vec3{4000, 4000, 0});
    const int16_t second = Selected(PlasmaTankType, Vec3{4100, 4000, 0});
    MoveGroup(*game, Sphere{.Centre = centre, .Radius = 200}, kHuman, force);
    for (const int16_t unit : {first, second}) {
      SCOPED_TRACE(testing::Message() << "force " << force << " unit " << unit);
      EXPECT_EQ(U(unit).Destination.x, centre.x);
      EXPECT_EQ(U(unit).DestinationRadius, 200);
      if (force == 0) {
        EXPECT_EQ(U(unit).Order, Attacking);
        EXPECT_EQ(U(unit).OrderTarget, enemy);
        EXPECT_EQ(U(unit).OrderPhase, TargetPhase);
      } else {
        EXPECT_EQ(U(unit).Order, Moving);
        // 0 stands for no target, so the forced move must not remember the enemy it found.
        EXPECT_EQ(U(unit).OrderTarget, 0);
        EXPECT_EQ(U(unit).OrderPhase, MovePhase);
      }
    }
  }
}

// With one anti-air unit in the area both tanks get the same target, although an enemy tank stands
// just as near to the centre or nearer.
TEST_F(CommandsTest, WildWeaselGoesAfterTheAntiAirInTheArea) {
  const Sphere area{.Centre = {5000, 5000, 0}, .Radius = 300};
  const int16_t battery = Spawn(FirestormType, 2, Vec3{5100, 5000, 0});
  Spawn(PlasmaTankType, 2, Vec3{4950, 5000, 0});  // not anti-air: never a candidate
  const int16_t first = Selected(PlasmaTankType, Vec3{3000, 3000, 0});
  const int16_t second = Selected(ReaverTankType, Vec3{3000, 3100, 0});
  AreaMission(*game, kHuman, WildWeaselMission, area);
  for (const int16_t unit : {first, second}) {
    EXPECT_EQ(U(unit).Order, WildWeasel);
    EXPECT_EQ(U(unit).OrderTarget, battery);
    EXPECT_EQ(U(unit).Destination.x, area.Centre.x);
    EXPECT_EQ(U(unit).DestinationRadius, 300);
  }
  EXPECT_EQ(Shown("2 Units sent on Wild Weasel Mission"), 1);
}

// Of the two aircraft the one at (3000, 3000) is about 2830 away and the other about 11300. The
// far one is spawned first, so taking the first match instead of the nearest would fail.
TEST_F(CommandsTest, ScrambleSendsFightersAfterTheNearestEnemyAircraft) {
  const int16_t fighter = Selected(DragonflyType, Vec3{1000, 1000, 95});
  const int16_t tank = Selected(PlasmaTankType, Vec3{1000, 1100, 0});
  Spawn(GyrocopterType, 2, Vec3{9000, 9000, 60});
  const int16_t near = Spawn(GyrocopterType, 2, Vec3{3000, 3000, 60});
  GroupCommand(*game, kHuman, GroupScramble);
  EXPECT_EQ(U(fighter).Order, Attacking);
  EXPECT_EQ(U(fighter).OrderTarget, near);
  EXPECT_EQ(U(tank).Order, Standing);
  EXPECT_EQ(Shown("1 Units sent on Scramble Mission"), 1);
}

// Deploying changes the type of the existing unit, so the index stays valid and the result is read
// from the same slot. The unselected module and the enemy's selected one show that both owner and
// selection are required.
TEST_F(CommandsTest, DeployChangesOnlySelectedUnitsThatCanDeploy) {
  const int16_t module = Selected(TurretModuleType);
  const int16_t caster = Selected(ShieldcasterType);
  const int16_t tank = Selected(PlasmaTankType);
  const int16_t unselected = Spawn(TurretModuleType, kHuman);
  const int16_t enemy = Selected(TurretModuleType, kOffScreen, 2);
  DeploySelected(*game, kHuman);
  EXPECT_EQ(U(module).UnitType, HellbringerType);
  EXPECT_EQ(U(caster).UnitType, ShieldcasterDeployedType);
  EXPECT_EQ(U(tank).UnitType, PlasmaTankType);
  EXPECT_EQ(U(unselected).UnitType, TurretModuleType);
  EXPECT_EQ(U(enemy).UnitType, TurretModuleType);
}

}  // namespace
