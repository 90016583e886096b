// Computer players: the assessment, the decision's thresholds, the class lists and their orders,
// surrender, and defending the core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/commands.h"
#include "control/computer_players.h"
#include "control/players.h"
#include "shell/startup.h"
#include "fixtures.h"

namespace {

// Exercises a computer player's turn, in which AssessPlayer leaves its findings in the game's
// Wealth, HarvesterCount and ArmyStrength, and DecideForPlayer goes by them to give up, order
// units or send classes of units out. Some tests spawn real units and run both steps in that
// order. Others use the fixture's Decide, which writes the three findings by hand and so skips the
// assessment. The class tests go one step lower: OrderClass works from the lists that
// BuildClassLists filled just before. Since parts of a decision are drawn at random, tests repeat
// it, accept either outcome or count over a group of types.
constexpr int16_t kComputer = 2;
constexpr int16_t kHuntNumber = 1;

// Tests that loop over a table call SetUp again for each row. Expecting exactly one notice or one
// order in a row depends on that, because leftovers of the row before would be counted too.
class ComputerPlayersTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Flags like this one are set with -1 and tested against zero, so expectations compare with 0
    // or -1 and not with true.
    game->Players[kComputer].InGame = -1;
    game->Players[kComputer].IsComputer = -1;
  }
  // Units of a type the player has ordered: the one under construction and those queued.
  int Ordered(uint8_t type, int16_t player = kComputer) const {
    // The unit under construction is kept apart from the queue: a first order that goes straight
    // into construction leaves QueueCount at 0, so counting the queue alone would miss it.
    // CurrentType counts only while Building is set.
    const ProductionQueue& production = game->ProductionQueues[player];
    int count = production.Building != 0 && production.CurrentType == type;
    for (int entry = 0; entry < production.QueueCount; ++entry) count += production.Queue[entry] == type;
    return count;
  }
  // The type of a combat unit is drawn at random, so tests that care only whether one was ordered
  // sum over the four possible types.
  int CombatUnitsOrdered() const {
    return Ordered(FirestormType) + Ordered(PlasmaTankType) + Ordered(LongbowType) + Ordered(DragonflyType);
  }
  // Writes the findings that AssessPlayer would otherwise make, so a test can pick strengths and
  // harvester counts without spawning units. Wealth is fixed at 13, inside the band for combat
  // units, whatever money is passed: a row with 374 credits is still decided with 13. A test of
  // the wealth band therefore has to run the real assessment instead.
  void Decide(float money, int16_t harvesters, int16_t strength) {
    game->Players[kComputer].Money = money;
    game->HarvesterCount = harvesters;
    game->ArmyStrength = strength;
    game->Wealth = 13;
    DecideForPlayer(*game, kComputer);
  }
};

// Broke, without a Scavenger and weak: the computer player gives up. Each threshold on its own.
TEST_F(ComputerPlayersTest, SurrendersOnlyWhenBrokeWithoutHarvesterAndWeak) {
  struct Case {
    float money;
    int16_t harvesters;
    int16_t strength;
    bool surrenders;
  };
  // Giving up takes money below 375, no harvester and strength below 1200, all at once. Rows two
  // to four each break one condition: 375 credits, strength 1200, or one harvester with strength
  // 0. The 374.9 row shows that the fraction is not rounded up to 375 before the comparison.
  const Case cases[] = {
      {374, 0, 1199, true},   {375, 0, 1199, false}, {374, 0, 1200, false},
      {374, 1, 0, false},     {0, 0, 10, true},      {374.9f, 0, 1199, true},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t core = Spawn(CoreType, kComputer);
    // CoreUnit has to name the spawned core, since the test expects the surrender to take that
    // unit out of use as well.
    game->Players[kComputer].CoreUnit = core;
    Decide(c.money, c.harvesters, c.strength);
    SCOPED_TRACE(testing::Message() << "money " << c.money << " harvesters " << c.harvesters << " strength " << c.strength);
    EXPECT_EQ(Shown("Computer 1 surrendered"), c.surrenders ? 1 : 0);
    EXPECT_EQ(game->Players[kComputer].InGame == 0, c.surrenders);
    EXPECT_EQ(U(core).InUse == 0, c.surrenders);
    if (c.surrenders) {
      EXPECT_EQ(game->Players[kComputer].Money, 0.0f);
    }
  }
}

// What one decision does, from a side set up with real units: the assessment and the decision
// together, as the 100th frame runs them. The combat unit's type and the attack draw are random,
// so rows that attack start out attacking already.
TEST_F(ComputerPlayersTest, OneDecisionFromTheStateOfItsSide) {
  struct Case {
    const char* what;
    float money;
    int scavengers, tanks, reavers;  // live units besides the core (tanks 5 points, reavers 30)
    int32_t state;
    uint8_t building;                // unit type under construction before the decision; 0 = none
    int queuedBefore;                // Longbows waiting before the decision
    bool surrenders;
    int scavengersOrdered, combatOrdered, tanksHunting;
  };
  // The core itself adds 10 points. Three tanks make 10 + 3 * 5 = 25, more than 10 for each of the
  // two Scavengers, so a third is ordered; two tanks make exactly 20 and none is. Forty Reavers
  // reach 10 + 40 * 30 = 1210, over the 1200 below which a broke side gives up, while ten tanks
  // reach only 60.
  const Case cases[] = {
      {"a new side: only the core", 10000.1f, 0, 0, 0, BuildingUp, 0, 0, false, 1, 1, 0},
      {"broke, no Scavenger, weak", 374, 0, 10, 0, AttackingState, 0, 0, true, 0, 0, 0},
      {"broke with a Scavenger: fights on", 374, 1, 10, 0, BuildingUp, 0, 0, false, 1, 1, 0},
      {"broke, no Scavenger, 40 Reavers: fights on", 374, 0, 0, 40, AttackingState, 0, 0, false, 1, 1, 0},
      {"two Scavengers and 25 points: a third", 5000, 2, 3, 0, BuildingUp, 0, 0, false, 1, 1, 0},
      {"two Scavengers and 20 points: none", 5000, 2, 2, 0, BuildingUp, 0, 0, false, 0, 1, 0},
      {"too rich for combat units", 3e6f, 2, 0, 0, BuildingUp, 0, 0, false, 0, 0, 0},
      {"too poor for combat units", 50, 2, 0, 0, BuildingUp, 0, 0, false, 0, 0, 0},
      {"the waiting queue is replaced, the build goes on", 5000, 2, 0, 0, BuildingUp, ReaverTankType, 3, false, 0,
       1, 0},
      {"attacking with five tanks: four hunt", 5000, 2, 5, 0, AttackingState, 0, 0, false, 1, 1, 4},
      {"attacking with one tank: it stays", 5000, 2, 1, 0, AttackingState, 0, 0, false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    Player& side = game->Players[kComputer];
    // Spawned first, the core takes the lowest unit index. The class scan may begin at index 1 or
    // 2, so it can skip the core but none of the tanks, which keeps the number of hunting tanks
    // fixed.
    side.CoreUnit = Spawn(CoreType, kComputer);
    for (int i = 0; i < c.scavengers; ++i) Spawn(ScavengerType, kComputer);
    std::vector<int16_t> tanks;
    for (int i = 0; i < c.tanks; ++i) tanks.push_back(Spawn(PlasmaTankType, kComputer));
    for (int i = 0; i < c.reavers; ++i) Spawn(ReaverTankType, kComputer);
    side.Money = c.money;
    game->AIStates[kComputer] = c.state;
    ProductionQueue& production = game->ProductionQueues[kComputer];
    // Sets up a build under way by hand. It must come before the Longbows are ordered, or the
    // first of them would go into construction instead of waiting in the queue.
    if (c.building != 0) {
      production.Building = -1;
      production.CurrentType = c.building;
    }
    for (int i = 0; i < c.queuedBefore; ++i) OrderProduction(*game, kComputer, LongbowType);
    const int16_t level = side.TechLevel;

    // The decision reads what the assessment has just stored, so swapping these two calls would
    // decide on stale numbers.
    AssessPlayer(*game, kComputer);
    DecideForPlayer(*game, kComputer);

    EXPECT_EQ(side.InGame == 0, c.surrenders);
    EXPECT_EQ(Shown("Computer 1 surrendered"), c.surrenders ? 1 : 0);
    if (c.surrenders) continue;
    // Only the queue was cleared: a build under way goes on, and the queue holds the new orders
    // alone (with nothing under way the first of them goes straight into construction).
    if (c.building != 0) {
      EXPECT_NE(production.Building, 0);
      EXPECT_EQ(production.CurrentType, c.building);
    }
    // With nothing under way before, one of the new orders has already left the queue for
    // construction and is added back here. If a build was under way, CurrentType is the old one
    // and must not be counted as new.
    const int startedNow = production.Building != 0 && c.building == 0 ? 1 : 0;
    EXPECT_EQ(production.QueueCount + startedNow, c.scavengersOrdered + c.combatOrdered);
    EXPECT_EQ(Ordered(ScavengerType), c.scavengersOrdered);
    EXPECT_EQ(CombatUnitsOrdered(), c.combatOrdered);
    int hunting = 0;
    for (const int16_t tank : tanks) hunting += U(tank).Order == Hunting;
    EXPECT_EQ(hunting, c.tanksHunting);
    // A computer player never researches; it builds whatever it likes at any level.
    EXPECT_EQ(side.TechLevel, level);
    EXPECT_EQ(side.Researching, 0);
  }
}

TEST_F(ComputerPlayersTest, SurrenderNoticeInThePlayersColour) {
  Surrender(*game, kComputer);
  // Other messages may be active, so the notice is looked up by its text. The first match is
  // checked and ends the test; falling out of the loop means that no notice was shown.
  for (const Message& message : game->Messages) {
    if (message.Active == 0 || message.Text != "Computer 1 surrendered") continue;
    EXPECT_EQ(message.Colour, game->Players[kComputer].Palette[0]);
    EXPECT_EQ(message.Life, 200);
    EXPECT_EQ(message.ScreenX, 300.0f);
    EXPECT_EQ(message.ScreenY, 340.0f);
    EXPECT_EQ(message.TextSize, 12);
    EXPECT_EQ(message.FadeStep, 0.004f);
    return;
  }
  ADD_FAILURE() << "no surrender notice";
}

// At least two harvesters, and one for every 10 points of army strength.
TEST_F(ComputerPlayersTest, OrdersAScavengerByTheHarvesterRule) {
  struct Case {
    int16_t strength;
    int16_t harvesters;
    bool orders;
  };
  // A Scavenger is due with fewer than two harvesters, or when strength is more than ten times
  // their number. With three harvesters 30 is not enough and 31 is. The last row takes the largest
  // 16-bit strength: 32767 against 100 * 10 = 1000.
  const Case cases[] = {
      {25, 2, true}, {20, 2, false}, {0, 1, true},  {0, 0, true},
      {0, 2, false}, {30, 3, false}, {31, 3, true}, {32767, 100, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Decide(10000.1f, c.harvesters, c.strength);
    EXPECT_EQ(Ordered(ScavengerType), c.orders ? 1 : 0) << "strength " << c.strength << " harvesters " << c.harvesters;
  }
}

// A combat unit is ordered only while 2^6 <= Money + 1 < 2^21.
TEST_F(ComputerPlayersTest, OrdersACombatUnitOnlyInsideTheWealthBand) {
  struct Case {
    float money;
    uint8_t wealth;
  };
  // Wealth is the whole part of the base-2 logarithm of Money + 1. 62 credits give 63, still below
  // 2^6, so 5; 63 give 64, so 6. At the top 2097150 gives 20 and 2097151 reaches 2^21, so 21. Debt
  // counts as 0.
  const Case cases[] = {
      {0, 0}, {50, 5}, {62, 5}, {63, 6}, {100, 6}, {10000.1f, 13}, {2097150, 20}, {2097151, 21}, {-40, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    game->Players[kComputer].Money = c.money;
    // Two Scavengers keep the poor rows in the game: below 375 credits a side this weak would
    // surrender without a harvester, and the missing combat unit would then prove nothing about
    // the band.
    Spawn(ScavengerType, kComputer);
    Spawn(ScavengerType, kComputer);
    AssessPlayer(*game, kComputer);
    EXPECT_EQ(game->Wealth, c.wealth) << "money " << c.money;
    DecideForPlayer(*game, kComputer);
    const bool inBand = c.wealth >= 6 && c.wealth <= 20;
    EXPECT_EQ(CombatUnitsOrdered(), inBand ? 1 : 0) << "money " << c.money;
  }
}

TEST_F(ComputerPlayersTest, CombatUnitChoiceCoversTheFourTypesOnly) {
  std::vector<int> seen(kUnitTypeCount, 0);
  for (int decision = 0; decision < 200; ++decision) {
    // Two harvesters against strength 10 call for no Scavenger, and 10 is too weak to start an
    // attack, so the combat unit is the only order a decision makes.
    Decide(10000.1f, 2, 10);
    for (int type = 0; type < kUnitTypeCount; ++type) seen[type] += Ordered(static_cast<uint8_t>(type));
    // Emptied after each count, so that seen grows by the orders of one decision and not by those
    // still waiting from earlier ones.
    game->ProductionQueues[kComputer] = ProductionQueue{};
  }
  for (int type = 0; type < kUnitTypeCount; ++type) {
    const bool combat = type == FirestormType || type == PlasmaTankType || type == LongbowType || type == DragonflyType;
    if (combat) {
      EXPECT_GT(seen[type], 10) << "type " << type;
    } else {
      EXPECT_EQ(seen[type], 0) << "type " << type;
    }
  }
  // Plasma Tanks are half of the choices.
  EXPECT_GT(seen[PlasmaTankType], 70);
  EXPECT_LT(seen[PlasmaTankType], 130);
}

TEST_F(ComputerPlayersTest, AssessmentCountsScavengersAndTheWholeArmy) {
  const int16_t core = Spawn(CoreType, kComputer);
  game->Players[kComputer].CoreUnit = core;
  Spawn(ScavengerType, kComputer);
  Spawn(RepairDroneType, kComputer);  // not a harvester by type number
  Spawn(PlasmaTankType, kComputer);
  Spawn(LongbowType, kComputer);
  Spawn(ReaverTankType, 3);           // another player's
  const int16_t gone = Spawn(ScavengerType, kComputer);
  // A unit no longer in use still has its type and owner in its slot, so the assessment must check
  // InUse before it counts the unit.
  U(gone).InUse = 0;
  AssessPlayer(*game, kComputer);
  EXPECT_EQ(game->HarvesterCount, 1);
  // Core, Plasma Tank and Longbow make up the sum; the Scavenger and the Repair Drone add nothing.
  EXPECT_EQ(game->ArmyStrength, 10 + 5 + 15);
}

TEST_F(ComputerPlayersTest, ArmyStrengthStopsAtTheLargest16BitValue) {
  // 33 bomb carriers of 1000 points each: 33000 does not fit in 16 bits.
  for (int i = 0; i < 33; ++i) Spawn(StrataType, kComputer);
  // The sum has to be capped and not merely cut to 16 bits: 33000 would wrap to -32536, and the
  // mightiest army would look like the weakest.
  AssessPlayer(*game, kComputer);
  EXPECT_EQ(game->ArmyStrength, 32767);
  // Such an army neither surrenders nor stays at home.
  game->Players[kComputer].Money = 0;
  game->HarvesterCount = 0;
  // Called directly because Decide would overwrite the ArmyStrength just assessed. Money and
  // harvesters both speak for surrender here, so strength alone keeps the player in the game.
  DecideForPlayer(*game, kComputer);
  EXPECT_NE(game->Players[kComputer].InGame, 0);
}

TEST_F(ComputerPlayersTest, AttackNeedsStrictlyMoreThan30AndThenStays) {
  // A hundred decisions, because the attack is a matter of chance: a single one that stays at home
  // at strength 30 would not show that the limit is strict.
  for (int decision = 0; decision < 100; ++decision) Decide(10000.1f, 5, 30);
  EXPECT_EQ(game->AIStates[kComputer], BuildingUp);
  int decisions = 0;
  while (game->AIStates[kComputer] != AttackingState && decisions < 100) {
    Decide(10000.1f, 5, 31);
    ++decisions;
  }
  EXPECT_EQ(game->AIStates[kComputer], AttackingState);
  EXPECT_GT(decisions, 0);
  // Strength 0 is far below what starting an attack needs, yet the state holds: the limit applies
  // to entering the attack, not to staying in it.
  for (int decision = 0; decision < 20; ++decision) Decide(10000.1f, 5, 0);
  EXPECT_EQ(game->AIStates[kComputer], AttackingState);
}

// The scan starts at index 1 or 2; a class lists at most 29 units in index order.
TEST_F(ComputerPlayersTest, ClassListsHold29UnitsInIndexOrder) {
  std::vector<int16_t> tanks;
  for (int i = 0; i < 40; ++i) tanks.push_back(Spawn(PlasmaTankType, kComputer));
  const int16_t gyro = Spawn(GyrocopterType, kComputer);
  // Another player's unit of the same class; the count of 1 for class 8 below shows that it is
  // left out.
  Spawn(GyrocopterType, 3);
  bool startedAtOne = false;
  bool startedAtTwo = false;
  for (int draw = 0; draw < 40; ++draw) {
    // The start of the scan is drawn anew on each call, so forty calls should show both starts.
    BuildClassLists(*game, kComputer, 1);
    ASSERT_EQ(game->ClassUnitCount[5], 29);
    const int16_t first = game->ClassUnits[5][1];
    startedAtOne |= first == tanks[0];
    startedAtTwo |= first == tanks[1];
    ASSERT_TRUE(first == tanks[0] || first == tanks[1]);
    const size_t offset = first == tanks[0] ? 0 : 1;
    // Lists are filled from entry 1. With the scan starting at index 2 the first tank is skipped
    // and entry 1 holds tanks[1], hence the offset; entry 29 is then tanks[29] and no longer
    // tanks[28].
    for (int entry = 1; entry <= 29; ++entry) EXPECT_EQ(game->ClassUnits[5][entry], tanks[offset + entry - 1]);
    EXPECT_EQ(game->ClassUnits[5][30], 0);
    EXPECT_EQ(game->ClassUnitCount[8], 1);
    EXPECT_EQ(game->ClassUnits[8][1], gyro);
  }
  EXPECT_TRUE(startedAtOne);
  EXPECT_TRUE(startedAtTwo);
}

// Every listed unit of the class but the last gets the order; a class of one gets none.
TEST_F(ComputerPlayersTest, OrderClassLeavesTheLastListedUnitOut) {
  struct Case {
    int units;
    int ordered;
  };
  // With 40 units the list ends at 29, and leaving out the last listed one gives 28. The twelve
  // others, one listed and eleven that never got into the list, keep their old order.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {40, 28}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(ScavengerType, kComputer);  // index 1: whether the scan starts at 1 or 2 changes nothing
    std::vector<int16_t> units;
    for (int i = 0; i < c.units; ++i) units.push_back(Spawn(LongbowType, kComputer));
    BuildClassLists(*game, kComputer, 1);
    OrderClass(*game, kComputer, 6, kHuntNumber, 2);
    int hunting = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      const bool ordered = static_cast<int>(i) < c.ordered;
      EXPECT_EQ(U(units[i]).Order == Hunting, ordered) << c.units << " units, unit " << i;
      EXPECT_EQ(U(units[i]).TargetClass, ordered ? 2 : 0) << c.units << " units, unit " << i;
      hunting += U(units[i]).Order == Hunting;
    }
    EXPECT_EQ(hunting, c.ordered);
  }
}

// Classes are ordered separately, each with its own TargetClass and its own last unit staying
// behind. That is why three of each are spawned and the first two are expected to hunt.
TEST_F(ComputerPlayersTest, AttackingDecisionSendsTheClassesHunting) {
  game->AIStates[kComputer] = AttackingState;
  Spawn(CoreType, kComputer);
  std::vector<int16_t> tanks, raiders, mines, bombers;
  for (int i = 0; i < 3; ++i) {
    tanks.push_back(Spawn(PlasmaTankType, kComputer));
    raiders.push_back(Spawn(LightningType, kComputer));
    mines.push_back(Spawn(ProximityMineType, kComputer));
    bombers.push_back(Spawn(DoomwraithType, kComputer));
  }
  const int16_t firestorm = Spawn(FirestormType, kComputer);
  Decide(10000.1f, 5, 100);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(U(tanks[i]).Order, Hunting);
    EXPECT_EQ(U(tanks[i]).TargetClass, 0);
    EXPECT_EQ(U(raiders[i]).Order, Hunting);
    EXPECT_EQ(U(raiders[i]).TargetClass, 1);
    EXPECT_EQ(U(mines[i]).Order, Hunting);  // the starting minefield hunts with the artillery
    EXPECT_EQ(U(mines[i]).TargetClass, 2);
    EXPECT_EQ(U(bombers[i]).Order, Hunting);
    // The bombers get a cloak request on top of the hunting order.
    EXPECT_TRUE(HasUnitFlag(*game, bombers[i], CloakRequestedFlag));
  }
  EXPECT_EQ(U(tanks[2]).Order, Standing);
  EXPECT_EQ(U(bombers[2]).Order, Standing);
  EXPECT_EQ(U(firestorm).Order, Standing);  // anti-air platforms are never ordered
}

// Now and then an attacking computer player scrambles its fighters after enemy aircraft; the
// last listed fighter stays out as in every class order.
TEST_F(ComputerPlayersTest, AttackingComputerScramblesItsFightersSometimes) {
  game->AIStates[kComputer] = AttackingState;
  std::vector<int16_t> fighters;
  for (int i = 0; i < 3; ++i) fighters.push_back(Spawn(DragonflyType, kComputer, Vec3{1000, 1000, 95}));
  const int16_t enemy = Spawn(GyrocopterType, 1, Vec3{4000, 4000, 60});
  int decisions = 0;
  // The first fighter has unit index 1, so a scan starting at index 2 leaves it off the list and a
  // scramble then reaches only the second. Waiting for the first one means the scan began at 1,
  // and by then the second has its order too. The bound of 200 keeps the loop from running forever
  // if no scramble comes.
  while (U(fighters[0]).Order != Attacking && decisions < 200) {
    Decide(10000.1f, 5, 100);
    ++decisions;
  }
  EXPECT_LT(decisions, 200);
  EXPECT_EQ(U(fighters[0]).OrderTarget, enemy);
  EXPECT_EQ(U(fighters[1]).Order, Attacking);
  EXPECT_EQ(U(fighters[2]).Order, Standing);
}

TEST_F(ComputerPlayersTest, SelectCombatUnitsLeavesCoreHarvestersAndSupportOut) {
  const int16_t core = Spawn(CoreType, kComputer);
  game->Players[kComputer].CoreUnit = core;
  const int16_t scavenger = Spawn(ScavengerType, kComputer);
  const int16_t drone = Spawn(RepairDroneType, kComputer);
  const int16_t tank = Spawn(PlasmaTankType, kComputer);
  const int16_t fighter = Spawn(DragonflyType, kComputer);
  const int16_t enemy = Spawn(PlasmaTankType, 3);
  // Selected beforehand, so the test shows that SelectCombatUnits clears a selection it does not
  // want and not merely that it adds none.
  for (int16_t unit : {core, scavenger, drone}) U(unit).Selected = -1;
  SelectCombatUnits(*game, kComputer);
  EXPECT_EQ(U(core).Selected, 0);
  EXPECT_EQ(U(scavenger).Selected, 0);
  EXPECT_EQ(U(drone).Selected, 0);
  EXPECT_EQ(U(tank).Selected, -1);
  EXPECT_EQ(U(fighter).Selected, -1);
  EXPECT_EQ(U(enemy).Selected, 0);
}

TEST_F(ComputerPlayersTest, DefendingPullsCombatUnitsBackToTheCore) {
  const Vec3 home{3000, 3000, 0};
  const int16_t core = Spawn(CoreType, kComputer, home);
  game->Players[kComputer].CoreUnit = core;
  const int16_t tank = Spawn(PlasmaTankType, kComputer, Vec3{8000, 8000, 0});
  const int16_t scavenger = Spawn(ScavengerType, kComputer, Vec3{7000, 7000, 0});
  U(scavenger).Order = Harvesting;
  game->AIStates[kComputer] = AttackingState;
  SetAIState(*game, kComputer, DefendingCore);
  EXPECT_EQ(game->AIStates[kComputer], DefendingCore);
  EXPECT_EQ(U(tank).Order, Moving);
  // Destination is the core's own position, while MovePoint is the unit's own spot and need only
  // lie within DestinationRadius of it.
  EXPECT_EQ(U(tank).Destination.x, home.x);
  EXPECT_EQ(U(tank).Destination.y, home.y);
  EXPECT_EQ(U(tank).DestinationRadius, 300);
  EXPECT_LT(Distance(U(tank).MovePoint, home, true), 300.0f);
  EXPECT_EQ(U(scavenger).Order, Harvesting);
}

TEST_F(ComputerPlayersTest, TheHumansSelectionIsNotTakenOverByTheDefenceState) {
  const int16_t core = Spawn(CoreType, 1);
  game->Players[1].CoreUnit = core;
  const int16_t tank = Spawn(PlasmaTankType, 1, Vec3{8000, 8000, 0});
  // Player 1 is not run by the computer here, so neither its selection nor its units' orders may
  // change although its core is set.
  SetAIState(*game, 1, DefendingCore);
  EXPECT_EQ(U(tank).Selected, 0);
  EXPECT_EQ(U(tank).Order, Standing);
}

// A started game: only on every 100th frame, only computer players (and the human too with
// --autoplay); the first decision builds a Scavenger and queues one combat unit.
TEST(ComputerPlayersStepTest, DecidesOnEvery100thFrameForComputerPlayers) {
  for (const bool autoplay : {false, true}) {
    Game game;
    // StartUp builds a full game for three players without the fixture, so the step is tested on
    // the real starting position.
    StartUp(game, 11);
    game.Autoplay = autoplay;
    game.FrameCount = 99;
    ComputerPlayersStep(game);
    for (int player = 1; player <= 3; ++player) EXPECT_EQ(game.ProductionQueues[player].Building, 0);
    game.FrameCount = 100;
    ComputerPlayersStep(game);
    for (int player = 1; player <= 3; ++player) {
      const ProductionQueue& production = game.ProductionQueues[player];
      const bool decides = player != 1 || autoplay;
      SCOPED_TRACE(testing::Message() << "player " << player << " autoplay " << autoplay);
      EXPECT_EQ(production.Building != 0, decides);
      if (!decides) continue;
      // The Scavenger is ordered before the combat unit. With nothing under way it goes straight
      // into construction, and the combat unit is left as the single queue entry.
      EXPECT_EQ(production.CurrentType, ScavengerType);
      ASSERT_EQ(production.QueueCount, 1);
      const uint8_t queued = production.Queue[0];
      EXPECT_TRUE(queued == FirestormType || queued == PlasmaTankType || queued == LongbowType ||
                  queued == DragonflyType);
    }
  }
}

TEST(ComputerPlayersStepTest, APlayerOutOfTheGameNoLongerDecides) {
  Game game;
  StartUp(game, 11);
  EliminatePlayer(game, 3);
  // Frame 0 is a multiple of 100 too, so the step decides here. Player 2's build at the end proves
  // it; without that check an idle step would pass as well.
  game.FrameCount = 0;
  ComputerPlayersStep(game);
  EXPECT_EQ(game.ProductionQueues[3].Building, 0);
  EXPECT_EQ(game.ProductionQueues[3].QueueCount, 0);
  EXPECT_NE(game.ProductionQueues[2].Building, 0);
}

}  // namespace
