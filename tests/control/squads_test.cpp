// Squads: automatic assignment, the member list's order on removal, hand-made squads, recall,
// names, and the limits of a player's 100 squads of 250 members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/buttons.h"
#include "control/squads.h"
#include "fixtures.h"

namespace {

constexpr int16_t kHuman = 1;
constexpr int16_t kComputer = 2;

class SquadsTest : public WorldTest {
 protected:
  const SquadRecord& SquadOf(int16_t player, int16_t squad) const { return game->Squads[player][squad]; }
  std::vector<int16_t> Members(int16_t player, int16_t squad) const {
    const SquadRecord& record = SquadOf(player, squad);
    return {record.Members.begin(), record.Members.begin() + record.MemberCount};
  }
  int16_t Built(uint8_t type, int16_t owner = kComputer) {
    const int16_t unit = Spawn(type, static_cast<uint8_t>(owner));
    AutoAssignSquad(*game, unit);
    return unit;
  }
};

// New units fill the lowest squad of their type up to the type's SquadSize, then open the lowest
// free number: twelve tanks, or the mines a layer lays, 120 ground mines or 60 aerial ones.
TEST_F(SquadsTest, AutoAssignmentFillsTheLowestSquadOfTheType) {
  struct Case {
    uint8_t type;
    int size;
  };
  const Case cases[] = {{PlasmaTankType, 12}, {ProximityMineType, 120}, {BarrageMineType, 60}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(game->UnitTypes[c.type].Name);
    ASSERT_EQ(game->UnitTypes[c.type].SquadSize, c.size);
    const int16_t scavenger = Built(ScavengerType);  // squad 1 is of another type
    std::vector<int16_t> units;
    for (int i = 0; i < c.size + 1; ++i) units.push_back(Built(c.type));
    EXPECT_EQ(U(scavenger).Squad, 1);
    EXPECT_EQ(Members(kComputer, 2), std::vector<int16_t>(units.begin(), units.begin() + c.size));
    for (int i = 0; i < c.size; ++i) EXPECT_EQ(U(units[i]).Squad, 2);
    EXPECT_EQ(U(units[c.size]).Squad, 3);
    EXPECT_EQ(Members(kComputer, 3), std::vector<int16_t>{units[c.size]});
    // Another player's squads are numbered on their own.
    EXPECT_EQ(U(Built(c.type, 3)).Squad, 1);
  }
}

// In a mixed squad made by hand only the first member's type draws new units in, and the whole
// member count, other types included, is held against that type's SquadSize.
TEST_F(SquadsTest, TheFirstMembersTypeDecidesWhoJoinsAMixedSquad) {
  const int16_t tank = Spawn(PlasmaTankType, kComputer);
  const int16_t scavenger = Spawn(ScavengerType, kComputer);
  AddToSquad(*game, tank, kComputer, 1);
  AddToSquad(*game, scavenger, kComputer, 1);
  EXPECT_EQ(U(Built(ScavengerType)).Squad, 2) << "a Scavenger does not join a squad led by a tank";
  std::vector<int16_t> expected = {tank, scavenger};
  // Ten more tanks bring the squad to twelve members, eleven of them tanks.
  for (int i = 0; i < 10; ++i) {
    expected.push_back(Built(PlasmaTankType));
    EXPECT_EQ(U(expected.back()).Squad, 1);
  }
  EXPECT_EQ(Members(kComputer, 1), expected);
  EXPECT_EQ(U(Built(PlasmaTankType)).Squad, 3) << "twelve members fill it, whatever their types";
}

TEST_F(SquadsTest, AnEmptiedSquadIsTakenAgainWithAFreshName) {
  std::vector<int16_t> firsts;
  for (int i = 0; i < 4; ++i) firsts.push_back(Built(ReaverTankType));  // SquadSize 4: squad 1 full
  const int16_t fifth = Built(ReaverTankType);
  const int16_t sixth = Built(PlasmaTankType);
  ASSERT_EQ(U(fifth).Squad, 2);
  ASSERT_EQ(U(sixth).Squad, 3);
  RenameSquadTo(*game, kComputer, 1, "Hand Named");
  for (const int16_t unit : firsts) RemoveFromSquad(*game, unit, kComputer, U(unit).Squad);
  EXPECT_EQ(SquadOf(kComputer, 1).MemberCount, 0);
  const int16_t scavenger = Built(ScavengerType);
  EXPECT_EQ(U(scavenger).Squad, 1);
  EXPECT_EQ(SquadOf(kComputer, 1).Name, "Workforce");
}

TEST_F(SquadsTest, RemovalClosesUpTheListInOrder) {
  std::vector<int16_t> units;
  for (int i = 0; i < 4; ++i) units.push_back(Built(PlasmaTankType));
  RemoveFromSquad(*game, units[1], kComputer, 1);
  EXPECT_EQ(Members(kComputer, 1), (std::vector<int16_t>{units[0], units[2], units[3]}));
  EXPECT_EQ(SquadOf(kComputer, 1).Members[3], 0);
  EXPECT_EQ(U(units[1]).Squad, 0);
  // Squad 0 means no squad: nothing happens.
  RemoveFromSquad(*game, units[0], kComputer, 0);
  EXPECT_EQ(SquadOf(kComputer, 1).MemberCount, 3);
  EXPECT_EQ(U(units[0]).Squad, 1);
}

TEST_F(SquadsTest, AssigningTheSelectionMovesUnitsOnceAndKeepsTheRest) {
  std::vector<int16_t> units;
  for (int i = 0; i < 4; ++i) units.push_back(Built(PlasmaTankType, kHuman));
  U(units[1]).Selected = -1;
  U(units[3]).Selected = -1;
  // The keys call this in every frame while they are held.
  for (int frame = 0; frame < 5; ++frame) AssignSelectedToSquad(*game, kHuman, 3);
  EXPECT_EQ(Members(kHuman, 3), (std::vector<int16_t>{units[1], units[3]}));
  EXPECT_EQ(Members(kHuman, 1), (std::vector<int16_t>{units[0], units[2]}));
  EXPECT_EQ(U(units[1]).Squad, 3);
  // Moving the remaining members empties squad 1.
  U(units[0]).Selected = -1;
  U(units[2]).Selected = -1;
  AssignSelectedToSquad(*game, kHuman, 3);
  EXPECT_EQ(SquadOf(kHuman, 1).MemberCount, 0);
  EXPECT_EQ(Members(kHuman, 3), (std::vector<int16_t>{units[1], units[3], units[0], units[2]}));
}

// The squad replaces the selection; an empty squad leaves nothing of the player selected.
TEST_F(SquadsTest, SelectingASquadReplacesTheSelection) {
  const int16_t first = Built(PlasmaTankType, kHuman);
  const int16_t second = Built(PlasmaTankType, kHuman);
  const int16_t other = Built(ScavengerType, kHuman);
  const int16_t enemy = Built(PlasmaTankType, kComputer);
  U(other).Selected = -1;
  U(enemy).Selected = -1;
  SelectSquad(*game, kHuman, 1);
  EXPECT_EQ(U(first).Selected, -1);
  EXPECT_EQ(U(second).Selected, -1);
  EXPECT_EQ(U(other).Selected, 0);
  EXPECT_EQ(U(enemy).Selected, -1);
  SelectSquad(*game, kHuman, 5);
  EXPECT_EQ(U(first).Selected, 0);
  EXPECT_EQ(U(second).Selected, 0);
  EXPECT_EQ(U(other).Selected, 0);
  EXPECT_EQ(U(enemy).Selected, -1);
}

// Unit indices above 255 are members like any other.
TEST_F(SquadsTest, HighUnitIndicesJoinAndLeaveSquads) {
  int16_t unit = 0;
  while (unit <= 300) unit = Spawn(ScavengerType, 3);
  AutoAssignSquad(*game, unit);
  EXPECT_EQ(U(unit).Squad, 1);
  EXPECT_EQ(Members(3, 1), std::vector<int16_t>{unit});
  RemoveFromSquad(*game, unit, 3, 1);
  EXPECT_EQ(SquadOf(3, 1).MemberCount, 0);
  EXPECT_EQ(U(unit).Squad, 0);
}

TEST_F(SquadsTest, WithEverySquadInUseAUnitJoinsNone) {
  for (int squad = 1; squad <= kSquadCount; ++squad) Built(StrataType);  // SquadSize 1
  EXPECT_EQ(SquadOf(kComputer, kSquadCount).MemberCount, 1);
  const int16_t late = Built(StrataType);
  EXPECT_EQ(U(late).Squad, 0);
  for (int squad = 1; squad <= kSquadCount; ++squad) EXPECT_EQ(SquadOf(kComputer, squad).MemberCount, 1);
}

TEST_F(SquadsTest, AFullSquadTakesNoMoreAndStaysClosed) {
  std::vector<int16_t> units;
  for (int i = 0; i < kSquadCapacity + 1; ++i) {
    units.push_back(Spawn(PlasmaTankType, kComputer));
    U(units.back()).Selected = -1;
  }
  AssignSelectedToSquad(*game, kComputer, 7);
  EXPECT_EQ(SquadOf(kComputer, 7).MemberCount, kSquadCapacity);
  EXPECT_EQ(U(units.back()).Squad, 0);
  EXPECT_EQ(SquadOf(kComputer, 7).Members[kSquadCapacity], 0);
  // Removing from a full squad closes the list up over its last entry.
  RemoveFromSquad(*game, units[0], kComputer, 7);
  EXPECT_EQ(SquadOf(kComputer, 7).MemberCount, kSquadCapacity - 1);
  EXPECT_EQ(SquadOf(kComputer, 7).Members[0], units[1]);
  EXPECT_EQ(SquadOf(kComputer, 7).Members[kSquadCapacity - 2], units[kSquadCapacity - 1]);
  EXPECT_EQ(SquadOf(kComputer, 7).Members[kSquadCapacity - 1], 0);
}

TEST_F(SquadsTest, ASquadIsNamedFromItsFirstMembersType) {
  Built(ScavengerType);
  Built(DeliveranceType);
  EXPECT_EQ(SquadOf(kComputer, 1).Name, "Workforce");
  EXPECT_EQ(SquadOf(kComputer, 2).Name, "Minelayers");
  // A template with a number and a word draws from the name lists.
  Built(PlasmaTankType);
  const std::string& name = SquadOf(kComputer, 3).Name;
  EXPECT_NE(name.find(" Armored "), std::string::npos) << name;
  EXPECT_EQ(name.find('%'), std::string::npos) << name;
}

// The human's squads on their buttons: set up with the first member, renamed at once, freed with
// the last member, and the freed number taken again by the next new squad.
TEST_F(SquadsTest, SquadButtonsFollowTheHumansSquads) {
  BuildButtonTable(*game);
  auto buttonOf = [this](int16_t squad) -> const Button* {
    for (const Button& button : game->ButtonTable) {
      if (button.Kind == SquadButton && button.Code == squad && button.Visible != 0) return &button;
    }
    return nullptr;
  };
  std::vector<int16_t> squadOf;
  for (int squad = 1; squad <= 4; ++squad) squadOf.push_back(Built(StrataType, kHuman));  // SquadSize 1
  ASSERT_NE(buttonOf(4), nullptr);
  EXPECT_EQ(buttonOf(4)->Help[0], SquadOf(kHuman, 4).Name);

  RenameSquadTo(*game, kHuman, 2, "Night Watch");
  ASSERT_NE(buttonOf(2), nullptr);
  EXPECT_EQ(buttonOf(2)->Help[0], "Night Watch");
  EXPECT_EQ(buttonOf(1)->Help[0], SquadOf(kHuman, 1).Name);

  DestroyUnit(*game, squadOf[3]);
  EXPECT_EQ(SquadOf(kHuman, 4).MemberCount, 0);
  EXPECT_EQ(buttonOf(4), nullptr);
  const int16_t next = Built(ScavengerType, kHuman);
  EXPECT_EQ(U(next).Squad, 4);
  EXPECT_EQ(SquadOf(kHuman, 4).Name, "Workforce");
  ASSERT_NE(buttonOf(4), nullptr);
  EXPECT_EQ(buttonOf(4)->FigureType, ScavengerType);
  // A computer player's squads take no buttons.
  Built(PlasmaTankType, kComputer);
  int shown = 0;
  for (const Button& button : game->ButtonTable) shown += button.Kind == SquadButton && button.Visible != 0;
  EXPECT_EQ(shown, 4);
}

TEST_F(SquadsTest, AUnitAssignedAgainLeavesItsOldSquad) {
  const int16_t module = Built(TurretModuleType);
  const int16_t stays = Built(TurretModuleType);
  ASSERT_EQ(U(module).Squad, 1);
  U(module).UnitType = HellbringerType;  // as a deployment changes it
  AutoAssignSquad(*game, module);
  EXPECT_EQ(Members(kComputer, 1), std::vector<int16_t>{stays});
  EXPECT_EQ(U(module).Squad, 2);
  EXPECT_EQ(Members(kComputer, 2), std::vector<int16_t>{module});
}

}  // namespace

// Assigning a list of units does what assigning them as the selection does: the same members in
// the same order, the emptied squads freed, and the same squad buttons for the human.
TEST_F(SquadsTest, AssigningAListIsAssigningItAsTheSelection) {
  struct Outcome {
    std::vector<std::vector<int16_t>> Squads;
    std::vector<std::string> Buttons;
  };
  auto play = [this](bool asList) {
    SetUp();
    BuildButtonTable(*game);
    std::vector<int16_t> units;
    for (int i = 0; i < 4; ++i) units.push_back(Built(StrataType, kHuman));  // squads 1..4
    for (int i = 0; i < 3; ++i) units.push_back(Built(PlasmaTankType, kHuman));  // squad 5
    const std::vector<int16_t> moved{units[0], units[2], units[4], units[5]};
    if (asList) {
      AssignUnitsToSquad(*game, kHuman, 9, moved);
    } else {
      for (const int16_t unit : moved) U(unit).Selected = -1;
      AssignSelectedToSquad(*game, kHuman, 9);
    }
    Outcome outcome;
    for (int16_t squad = 1; squad <= 10; ++squad) outcome.Squads.push_back(Members(kHuman, squad));
    for (const Button& button : game->ButtonTable) {
      if (button.Kind != SquadButton || button.Visible == 0) continue;
      outcome.Buttons.push_back(std::to_string(button.Code) + " " + button.Caption + " " + button.Help[0] + " " +
                                button.Help[1] + " " + std::to_string(button.FigureType));
    }
    return outcome;
  };
  const Outcome selected = play(false);
  const Outcome listed = play(true);
  EXPECT_EQ(listed.Squads, selected.Squads);
  EXPECT_EQ(listed.Buttons, selected.Buttons);
  EXPECT_TRUE(listed.Squads[0].empty());
  EXPECT_EQ(listed.Squads[8].size(), 4u);
  EXPECT_EQ(listed.Buttons.size(), 4u);  // squads 2, 4, 5 and 9
}
