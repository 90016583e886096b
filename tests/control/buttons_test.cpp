// Command buttons: the panels' layout, which buttons are shown by tech level and selection, the
// captions, the hover test and its precedence, the help-line typewriter and what clicks do.
#include "control/buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "control/players.h"
#include "control/squads.h"
#include "render/frame_renderer.h"
#include "render/info_panel.h"
#include "render/primitives.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "sim/unit_update.h"
#include "world/names.h"
#include "fixtures.h"

namespace {

// The expected colours in the layout test depend on this value: 0x40 and 0x11 halve to 0x20 and
// 0x08, which is where entries ending in 2008 get their last two bytes. Changing it means
// recomputing that whole array.
constexpr uint32_t kGround = 0x2A4011;

// Fixture with a world whose button table is already built. Tests change the state the buttons are
// derived from (tech level, queue, selection, squads), let a refresh function or the game action
// itself update the table, and then read the slots through B. Table indexes carry meaning: a
// production button sits at its unit type minus 1, and a command button at kFirstCommandButton
// plus its code minus 1, so Track with code 12 is slot 80 + 12 - 1 = 91.
class ButtonsTest : public WorldTest {
 protected:
  // The ground colour must be set before the table is built, because BuildButtonTable mixes it
  // into the colours stored in each button.
  void SetUp() override {
    WorldTest::SetUp();
    game->GroundColour = kGround;
    FillResearchCosts(*game);
    BuildButtonTable(*game);
  }

  // Returns a reference into the table, so a test can bind it once and watch the same slot change
  // through later refreshes, even when the slot is freed and given to another squad.
  Button& B(int index) { return game->ButtonTable[static_cast<size_t>(index)]; }
  Player& Human() { return game->Players[game->HumanPlayer]; }
  ProductionQueue& Queue() { return game->ProductionQueues[game->HumanPlayer]; }

  // The unit types whose production buttons are shown.
  std::set<int> ShownTypes() {
    // A set makes the comparison independent of button order, and the codes inserted are unit
    // types, not slot indexes.
    std::set<int> shown;
    for (int i = 0; i < kProductionButtons; ++i) {
      if (B(i).Visible != 0) shown.insert(B(i).Code);
    }
    return shown;
  }
  // Reads only the command panel's slots. The codes of different panels overlap, so a scan of the
  // whole table would mix unit types and squad numbers in with the commands.
  std::set<int> ShownCommands() {
    std::set<int> shown;
    for (int i = kFirstCommandButton; i < kFirstCommandButton + kCommandButtons; ++i) {
      if (B(i).Visible != 0) shown.insert(B(i).Code);
    }
    return shown;
  }
  // A press that went down on the button with mouse button 0 (left) or 1 (right), then released.
  void Click(int index, int mouseButton) {
    // PressedBy holds the mouse button plus 1 so that 0 can mean "not pressed": left (0) is stored
    // as 1, right (1) as 2.
    B(index).PressedBy = static_cast<uint8_t>(mouseButton + 1);
    ButtonClick(*game, static_cast<uint8_t>(index));
    // Cleared by hand so that the press does not linger and make a later ButtonClick on this slot
    // count as a click.
    B(index).PressedBy = 0;
  }
  // The frame's button hover step, then the end of the info texts.
  void HoverFrame(float x, float y) {
    // The cursor has to be in place before the hover step, which compares it with the shown
    // buttons; the help lines then follow from what that step found.
    game->CursorX = x;
    game->CursorY = y;
    ButtonHoverStep(*game);
    UpdateHelpLines(*game);
  }
};

// Checks the first and last slots of the panels. Production buttons are 24 apart (5 + 19 * 24 =
// 461), squad buttons 25 apart (20 + 19 * 25 = 495), with 20 to a row in both, so slot 20 starts
// the second row at y = 5 + 24 = 29.
TEST_F(ButtonsTest, PanelsAreLaidOutInTheirOrder) {
  // 40 production, 40 squad, 16 command and 2 system buttons: slots 0-39, 40-79, 80-95 and 96-97.
  EXPECT_EQ(game->ButtonCount, 98);
  struct Case {
    int index;
    int x, y;
    ButtonKindCode kind;
    int code;
    int figure;
    bool visible;
    const char* title;
  };
  // This is the state straight after building, before any refresh: production and command buttons
  // are all shown, even the untitled ones for types 21 and 40, while squad buttons are hidden
  // until a squad takes them. Slots 80 and 81 share one position on purpose; the hover test
  // further down relies on it.
  const Case cases[] = {
      {0, 5, 5, ProductionButton, ScavengerType, ScavengerType, true, "Scavenger"},
      {19, 461, 5, ProductionButton, StrataType, StrataType, true, "B001 S.T.R.A.T.A."},
      {20, 5, 29, ProductionButton, 21, 21, true, ""},
      {39, 461, 29, ProductionButton, 40, 40, true, ""},
      {40, 20, 550, SquadButton, 0, 0, false, ""},
      {59, 495, 550, SquadButton, 0, 0, false, ""},
      {79, 495, 575, SquadButton, 0, 0, false, ""},
      {80, 775, 100, CommandButton, AutoRepairCommand, 0, true, "Automatic Repair"},
      {81, 775, 100, CommandButton, AutoGatherCommand, 0, true, "Automatic Gathering"},
      {91, 775, 525, CommandButton, TrackCommand, 0, true, "Track"},
      {92, 725, 175, CommandButton, LandCommand, 0, true, "Land"},
      {95, 750, 300, CommandButton, LayMinesCommand, 0, true, "Lay Mines"},
      {96, 750, 5, SystemButton, ResearchSystemButton, 0, true, ""},
      {97, 775, 5, SystemButton, ExitSystemButton, 0, true, "Exit Game"},
  };
  for (const Case& c : cases) {
    const Button& button = B(c.index);
    SCOPED_TRACE(c.index);
    EXPECT_EQ(button.X, c.x);
    EXPECT_EQ(button.Y, c.y);
    EXPECT_EQ(button.Width, 20);
    EXPECT_EQ(button.Height, 20);
    EXPECT_EQ(button.Kind, c.kind);
    EXPECT_EQ(button.Code, c.code);
    EXPECT_EQ(button.FigureType, c.figure);
    EXPECT_EQ(button.Visible != 0, c.visible);
    // Lit goes together with Visible in a new table, so one expected value serves both.
    EXPECT_EQ(button.Lit != 0, c.visible);
    EXPECT_EQ(button.Help[0], c.title);
    EXPECT_EQ(button.Caption, "");
  }
  EXPECT_EQ(B(0).Help[1], "Resource Collector");
  EXPECT_EQ(B(0).Help[2], "375 credits");
  EXPECT_EQ(B(80).Help[2], "Unit will neglect any other duties assigned to it.");
  EXPECT_EQ(B(97).Help[1], "Quits this game and exits to windows");
  // Half transparent: each standard colour mixed half and half with the ground.
  const std::array<uint32_t, 8> colours = {0x4D5840, 0x4D5840, 0x6C2008, 0x942008,
                                           0x942008, 0x945840, 0x942008, 0x94A068};
  EXPECT_EQ(B(0).Colours, colours);
  EXPECT_EQ(B(97).Colours, colours);
  // Slots after the last real button up to kLastButton stay zeroed; a width of 0 shows that
  // building did not run past its count.
  for (int index = 98; index <= kLastButton; ++index) EXPECT_EQ(B(index).Width, 0) << index;
}

// The levels rise within one world, so each refresh must also bring back buttons that an earlier
// one hid: the Repair Drone's is shown by the build, hidden at level 1 and shown again at level 2.
TEST_F(ButtonsTest, ProductionButtonsFollowTheTechLevel) {
  struct Case {
    int16_t level;
    std::set<int> types;
  };
  const Case cases[] = {
      {1, {ScavengerType}},
      {2, {ScavengerType, RepairDroneType, LightningType}},
      {5, {ScavengerType, RepairDroneType, PlasmaTankType, TurretModuleType, DeliveranceType, LightningType,
           FirestormType, GaussPlatformType, DragonflyType, MantaType, InductorType, ElectraType, ShieldcasterType}},
      // Types never built directly (deployed turrets, mines, empty rows) are never offered.
      {10, {ScavengerType, RepairDroneType, PlasmaTankType, ReaverTankType, TurretModuleType, DeliveranceType,
            LightningType, FirestormType, PhantomType, GaussPlatformType, LongbowType, MeteorArtilleryType,
            GyrocopterType, DragonflyType, DoomwraithType, MantaType, StrataType, HoverFortressType, SpawnType,
            InductorType, ElectraType, ShieldcasterType}},
  };
  for (const Case& c : cases) {
    // Writing the level directly bypasses the research code, so the refresh has to be called by
    // hand.
    Human().TechLevel = c.level;
    RefreshProductionButtons(*game);
    EXPECT_EQ(ShownTypes(), c.types) << "level " << c.level;
  }
  // The empty slots after the table are never turned into shown buttons.
  for (int index = 98; index <= kLastButton; ++index) EXPECT_EQ(B(index).Visible, 0) << index;
}

// The help lines are rewritten even when the button ends up hidden: at level 3 with research
// running they already read level 4 and 1500. From level 10 on the text still counts up, but the
// cost reads 0 and the button is hidden.
TEST_F(ButtonsTest, ResearchButtonTellsTheNextLevelAndHidesWhenNoneIsLeft) {
  struct Case {
    int16_t level;
    int16_t researching;
    const char* next;
    const char* cost;
    bool visible;
  };
  const Case cases[] = {
      {1, 0, "Next Level: 2", "Research Cost: 800", true},
      {3, -1, "Next Level: 4", "Research Cost: 1500", false},  // hidden while research runs
      {9, 0, "Next Level: 10", "Research Cost: 8000", true},
      {10, 0, "Next Level: 11", "Research Cost: 0", false},
      // Raised by hand past the top while research ran: no cost entry is read beyond the table.
      {11, 0, "Next Level: 12", "Research Cost: 0", false},
  };
  for (const Case& c : cases) {
    Human().TechLevel = c.level;
    // Any nonzero value means research is running; -1 is the game's usual "true".
    Human().Researching = c.researching;
    RefreshProductionButtons(*game);
    const Button& research = B(kResearchButton);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(research.Help[0], "Upgrade Tech Level");
    EXPECT_EQ(research.Help[1], c.next);
    EXPECT_EQ(research.Help[2], c.cost);
    EXPECT_EQ(research.Visible != 0, c.visible);
  }
}

// No refresh is called here: the economy step that completes the research has to update the button
// on its own.
TEST_F(ButtonsTest, ResearchReachingTheTopLevelHidesTheButton) {
  Human().TechLevel = 9;
  StartResearch(*game, game->HumanPlayer);
  // The frame limit keeps the test from hanging if research never completes. If StartResearch had
  // been refused, the loop would not run at all and the level check below would fail.
  for (int frame = 0; frame < 2000 && Human().Researching != 0; ++frame) PlayerEconomyStep(*game, game->HumanPlayer);
  // Must be an assertion: the button is also hidden while research is running, so without level 10
  // reached the next check could pass for the wrong reason.
  ASSERT_EQ(Human().TechLevel, 10);
  EXPECT_EQ(B(kResearchButton).Visible, 0);
}

// Ordering and cancelling are expected to keep the captions current themselves; only the direct
// write to the queue near the end needs an explicit refresh.
TEST_F(ButtonsTest, CaptionsCountTheQueueButNotTheUnitUnderConstruction) {
  OrderProduction(*game, game->HumanPlayer, PlasmaTankType);  // starts building at once
  EXPECT_EQ(B(PlasmaTankType - 1).Caption, "");
  for (const uint8_t type : {PlasmaTankType, LightningType, PlasmaTankType, ScavengerType}) {
    OrderProduction(*game, game->HumanPlayer, type);
  }
  // Three tanks were ordered in all. The first went straight into construction and is not counted,
  // which leaves 2 waiting.
  EXPECT_EQ(B(PlasmaTankType - 1).Caption, "2");
  EXPECT_EQ(B(LightningType - 1).Caption, "1");
  EXPECT_EQ(B(ScavengerType - 1).Caption, "1");
  EXPECT_EQ(B(RepairDroneType - 1).Caption, "");
  CancelProduction(*game, game->HumanPlayer, LightningType);
  // With nothing waiting the caption is empty, not "0".
  EXPECT_EQ(B(LightningType - 1).Caption, "");
  // An entry past the queue's count is not a waiting unit.
  Queue().Queue[10] = RepairDroneType;
  // Three units are waiting at this point, so entry 10 lies beyond the queue's count and its stale
  // type must not be counted.
  RefreshQueueCounts(*game);
  EXPECT_EQ(B(RepairDroneType - 1).Caption, "");
}

TEST_F(ButtonsTest, CaptionShowsTheTrueCountOfALongQueue) {
  // 1 under construction and 300 waiting: an 8-bit count would show 44.
  for (int order = 0; order < 301; ++order) OrderProduction(*game, game->HumanPlayer, ScavengerType);
  // The first of the 301 orders is under construction, so 300 wait; 300 - 256 = 44 is what a byte
  // would have kept.
  EXPECT_EQ(B(ScavengerType - 1).Caption, "300");
  // A full queue goes on counting orders over its last entry; only the 1000 entries are read.
  for (int order = 0; order < 900; ++order) OrderProduction(*game, game->HumanPlayer, ScavengerType);
  // Makes sure the queue really overflowed: 1201 orders with one in construction exceed the 1000
  // entries. Otherwise the caption check would not exercise the limit.
  ASSERT_GT(Queue().QueueCount, kQueueLength);
  EXPECT_EQ(B(ScavengerType - 1).Caption, "1000");
}

// Each row gives the selection's capability bits, the player's teledrop bits and the commands that
// must then be shown. Track needs only CapSelected, so it appears in every row with a selection.
TEST_F(ButtonsTest, CommandButtonsFollowWhatTheSelectionCanDo) {
  struct Case {
    uint16_t caps;
    uint16_t teledropCaps;
    std::set<int> shown;
  };
  // The second row has teledrop bits but no selection. The two masks share no bit (0 & CapSelected
  // = 0), so TeleDrop stays hidden; in the last row CapSelected & CapCombat is 0 as well.
  const Case cases[] = {
      {0, 0, {}},
      {0, CapSelected, {}},
      {CapSelected, 0, {TrackCommand}},
      {CapSelected | CapCombat, 0, {HuntCommand, ScatterCommand, RetreatCommand, WildWeaselCommand, TrackCommand}},
      {CapSelected | CapCloakable, 0, {CloakCommand, TrackCommand}},
      {CapSelected | CapCloaked, 0, {DecloakCommand, TrackCommand}},
      {CapSelected | CapDeployable, 0, {DeployCommand, TrackCommand}},
      {CapSelected | CapFighter, 0, {ScrambleCommand, TrackCommand}},
      {CapSelected | CapShieldProjector, 0, {ShieldCommand, TrackCommand}},
      {CapSelected | CapAutoGatherable, 0, {AutoGatherCommand, TrackCommand}},
      {CapSelected | CapAutomated, 0, {DisautomateCommand, TrackCommand}},
      {CapSelected | CapLandable, 0, {LandCommand, TrackCommand}},
      {CapSelected | CapMinelayer, 0, {LayMinesCommand, TrackCommand}},
      {CapSelected | CapAutoRepairable, 0, {AutoRepairCommand, TrackCommand}},
      // TeleDrop needs a bit the selection shares with the player's teledrop capabilities.
      {CapSelected, CapSelected, {TeleDropCommand, TrackCommand}},
      {CapSelected, CapCombat, {TrackCommand}},
  };
  for (const Case& c : cases) {
    // The masks are written directly here to isolate the refresh; the next test has them gathered
    // from real units.
    Human().SelectionCaps = c.caps;
    Human().TeledropCaps = c.teledropCaps;
    RefreshCommandButtons(*game);
    EXPECT_EQ(ShownCommands(), c.shown) << "caps " << c.caps << " teledrop " << c.teledropCaps;
  }
}

// Covers the whole path from the Selected field of units, through the player's capability mask, to
// the visible buttons.
TEST_F(ButtonsTest, TheSelectionOfEachFrameDecidesTheCommandButtons) {
  // As a frame runs: the unit pass gathers what the selection can do, the economy step shows
  // the buttons for it.
  const int16_t tank = Spawn(PlasmaTankType, game->HumanPlayer);
  const int16_t phantom = Spawn(PhantomType, game->HumanPlayer, {500, 300, 0});
  const auto frame = [&] {
    // The order matters: the unit pass must gather the mask before the economy step reads it, or
    // the buttons would lag one frame behind the selection.
    UpdateUnits(*game);
    PlayerEconomyStep(*game, game->HumanPlayer);
    return ShownCommands();
  };
  EXPECT_EQ(frame(), std::set<int>{});
  U(tank).Selected = -1;
  EXPECT_EQ(frame(), (std::set<int>{HuntCommand, ScatterCommand, RetreatCommand, WildWeaselCommand, TrackCommand}));
  U(phantom).Selected = -1;
  // Capabilities are joined over the selection, so Cloak is offered as soon as one selected unit
  // can cloak, although the tank cannot.
  EXPECT_EQ(frame(), (std::set<int>{HuntCommand, ScatterCommand, RetreatCommand, WildWeaselCommand, TrackCommand,
                                    CloakCommand}));
  // Deselecting both units must empty the panel again, which shows that the mask is gathered
  // afresh each frame and not only added to.
  U(tank).Selected = 0;
  U(phantom).Selected = 0;
  EXPECT_EQ(frame(), std::set<int>{});
}

// A squad button is handed out by first free slot, not by squad number. Squad 3 therefore gets the
// first button and squad 1, formed later, the second.
TEST_F(ButtonsTest, ASquadTakesTheFirstFreeButtonWithItsFirstMember) {
  // The name lists must be filled before a squad is formed, since the test expects the new squad
  // to have a name that is not empty.
  FillNameLists(*game);
  const int16_t first = Spawn(PlasmaTankType, game->HumanPlayer);
  AddToSquad(*game, first, game->HumanPlayer, 3);
  const Button& button = B(kFirstSquadButton);
  // Code holds the squad number; 0 marks a free button.
  EXPECT_EQ(button.Code, 3);
  EXPECT_NE(button.Visible, 0);
  EXPECT_NE(button.Lit, 0);
  EXPECT_EQ(button.FigureType, PlasmaTankType);
  EXPECT_EQ(button.Help[0], game->Squads[game->HumanPlayer][3].Name);
  EXPECT_FALSE(button.Help[0].empty());
  EXPECT_EQ(button.Help[1], " 1/12 Plasma Tanks");
  EXPECT_EQ(button.Caption, "1");
  // Members of another type count too; the first member still names the kind of squad.
  AddToSquad(*game, Spawn(PlasmaTankType, game->HumanPlayer), game->HumanPlayer, 3);
  AddToSquad(*game, Spawn(LightningType, game->HumanPlayer), game->HumanPlayer, 3);
  EXPECT_EQ(button.Help[1], " 3/12 Plasma Tanks");
  EXPECT_EQ(button.Caption, "3");
  EXPECT_EQ(button.FigureType, PlasmaTankType);
  // With the two tanks gone the Lightning leads: the figure and the help line follow it.
  RemoveFromSquad(*game, first, game->HumanPlayer, 3);
  // The second tank's index was not kept; this relies on Spawn giving out consecutive indexes for
  // the two tanks.
  RemoveFromSquad(*game, static_cast<int16_t>(first + 1), game->HumanPlayer, 3);
  EXPECT_EQ(button.FigureType, LightningType);
  EXPECT_EQ(button.Help[1], " 1/16 G11 Lightnings");
  // A unit that rejoins goes behind the present members, so the former leader does not get its
  // place back and the Lightning still decides the figure.
  AddToSquad(*game, first, game->HumanPlayer, 3);
  EXPECT_EQ(button.FigureType, LightningType);
  // The next squad takes the next button; the computer players' squads take none.
  AddToSquad(*game, Spawn(ScavengerType, game->HumanPlayer), game->HumanPlayer, 1);
  EXPECT_EQ(B(kFirstSquadButton + 1).Code, 1);
  EXPECT_EQ(B(kFirstSquadButton + 1).Help[1], " 1/100 Scavengers");
  // Player 2 forms a squad here; the button after the human's two must remain free.
  AddToSquad(*game, Spawn(PlasmaTankType, 2), 2, 2);
  EXPECT_EQ(B(kFirstSquadButton + 2).Code, 0);
  EXPECT_EQ(B(kFirstSquadButton + 2).Visible, 0);
}

// Follows one slot through its life: taken by squad 4, kept while a member remains, freed, then
// reused by squad 7.
TEST_F(ButtonsTest, ASquadButtonIsFreedWithTheLastMemberAndTakenAgain) {
  FillNameLists(*game);
  const int16_t tank = Spawn(PlasmaTankType, game->HumanPlayer);
  const int16_t other = Spawn(PlasmaTankType, game->HumanPlayer);
  AddToSquad(*game, tank, game->HumanPlayer, 4);
  AddToSquad(*game, other, game->HumanPlayer, 4);
  RemoveFromSquad(*game, tank, game->HumanPlayer, 4);
  EXPECT_EQ(B(kFirstSquadButton).Code, 4);
  EXPECT_EQ(B(kFirstSquadButton).Caption, "1");
  // Destroyed: the unit is gone from the table before its squad lets go of it.
  U(other).InUse = 0;
  // RemoveFromSquad is not called for the destroyed unit, so the refresh itself has to notice that
  // no member is in use any more and free the button.
  RefreshSquadButton(*game, 4);
  const Button& freed = B(kFirstSquadButton);
  EXPECT_EQ(freed.Code, 0);
  EXPECT_EQ(freed.Visible, 0);
  EXPECT_EQ(freed.Lit, 0);
  // The lowest free button serves the next new squad, with that squad's texts only.
  AddToSquad(*game, Spawn(ScavengerType, game->HumanPlayer), game->HumanPlayer, 7);
  // The slot that served squad 4 is reused instead of the next one being taken, and the reference
  // bound above sees the new contents.
  EXPECT_EQ(freed.Code, 7);
  EXPECT_EQ(freed.FigureType, ScavengerType);
  EXPECT_EQ(freed.Help[1], " 1/100 Scavengers");
  EXPECT_EQ(freed.Caption, "1");
}

// Forms one squad more than there are buttons: squads 1 to 40 fill slots 40 to 79 in order and
// squad 41 finds none.
TEST_F(ButtonsTest, WithEverySquadButtonTakenANewSquadGoesWithout) {
  FillNameLists(*game);
  for (int squad = 1; squad <= kSquadButtons + 1; ++squad) {
    AddToSquad(*game, Spawn(PlasmaTankType, game->HumanPlayer), game->HumanPlayer, static_cast<int16_t>(squad));
  }
  for (int i = 0; i < kSquadButtons; ++i) EXPECT_EQ(B(kFirstSquadButton + i).Code, i + 1) << i;
  for (int index = 0; index <= kLastButton; ++index) {
    // Kind is tested along with Code because Code means something different in each panel. The
    // scan covers the whole table so that a write past the squad panel would be noticed too.
    EXPECT_FALSE(B(index).Kind == SquadButton && B(index).Code == kSquadButtons + 1) << index;
  }
  EXPECT_EQ(game->Squads[game->HumanPlayer][kSquadButtons + 1].MemberCount, 1) << "the squad still works";
}

TEST_F(ButtonsTest, ARenamedSquadShowsItsNewNameOnItsButton) {
  FillNameLists(*game);
  const int16_t tank = Spawn(PlasmaTankType, game->HumanPlayer);
  AddToSquad(*game, tank, game->HumanPlayer, 2);
  RenameSquadTo(*game, game->HumanPlayer, 2, "Hammers");
  EXPECT_EQ(B(kFirstSquadButton).Help[0], "Hammers");
  // Adding a member refreshes the button, and that refresh must take the squad's current name
  // rather than bring back the one it was formed with.
  AddToSquad(*game, Spawn(PlasmaTankType, game->HumanPlayer), game->HumanPlayer, 2);
  EXPECT_EQ(B(kFirstSquadButton).Help[0], "Hammers");
}

// The outsider has the same type and owner as the members, so only squad membership can explain
// why it stays unselected.
TEST_F(ButtonsTest, ALeftClickOnASquadButtonSelectsTheSquad) {
  FillNameLists(*game);
  const int16_t first = Spawn(PlasmaTankType, game->HumanPlayer);
  const int16_t second = Spawn(PlasmaTankType, game->HumanPlayer);
  const int16_t outsider = Spawn(PlasmaTankType, game->HumanPlayer);
  AddToSquad(*game, first, game->HumanPlayer, 5);
  AddToSquad(*game, second, game->HumanPlayer, 5);
  Click(kFirstSquadButton, 1);  // the right button does nothing here
  // The right click has to come first: after a left click the units would be selected already and
  // this check could not tell anything.
  EXPECT_EQ(U(first).Selected, 0);
  Click(kFirstSquadButton, 0);
  EXPECT_NE(U(first).Selected, 0);
  EXPECT_NE(U(second).Selected, 0);
  EXPECT_EQ(U(outsider).Selected, 0);
}

// The edges themselves do not count, and positions are not rounded to whole pixels: 5 misses while
// 5.5 hits, and 24.5 hits while 25 misses.
TEST_F(ButtonsTest, HoverTestIsStrictOnEveryEdge) {
  struct Case {
    float x, y;
    bool hovered;
  };
  // Button 0 spans 5..25 in both directions.
  const Case cases[] = {
      {6, 6, true},     {24.5f, 24.5f, true}, {5, 15, false},  {25, 15, false},
      {15, 5, false},   {15, 25, false},      {5.5f, 5.5f, true}, {30, 30, false},
  };
  for (const Case& c : cases) {
    game->ButtonHovered = 0;
    // A marker value: a miss must leave HoverButton as it was. With 0 here a miss could not be
    // told from a hit on button 0.
    game->HoverButton = 7;
    game->CursorX = c.x;
    game->CursorY = c.y;
    ButtonHoverTest(*game, 0);
    EXPECT_EQ(game->ButtonHovered != 0, c.hovered) << c.x << "," << c.y;
    EXPECT_EQ(game->HoverButton, c.hovered ? 0 : 7) << c.x << "," << c.y;
  }
}

// The step tests the shown buttons and a later hit overwrites an earlier one, so 81 wins over 80
// when both are shown. If only one is shown, that one is found.
TEST_F(ButtonsTest, OfOverlappingButtonsTheLaterShownOneTakesTheHover) {
  struct Case {
    uint16_t caps;
    int16_t hovered;
    int hoverButton;
  };
  // Automatic Repair (80) and Automatic Gathering (81) share the place (775, 100).
  const Case cases[] = {
      {CapSelected | CapAutoRepairable | CapAutoGatherable, -1, 81},
      {CapSelected | CapAutoRepairable, -1, 80},
      {CapSelected | CapAutoGatherable, -1, 81},
      {CapSelected, 0, 0},  // hidden buttons are not hover-tested
  };
  for (const Case& c : cases) {
    Human().SelectionCaps = c.caps;
    RefreshCommandButtons(*game);
    game->HoverButton = 0;
    // The point lies inside the square 775..795 by 100..120 that both buttons occupy.
    HoverFrame(785, 110);
    // HoverButton 0 is also a valid slot number, so ButtonHovered is what tells that nothing was
    // hit in the last case.
    EXPECT_EQ(game->ButtonHovered, c.hovered) << c.caps;
    EXPECT_EQ(game->HoverButton, c.hoverButton) << c.caps;
  }
}

TEST_F(ButtonsTest, HelpLinesFadeInWhileAButtonIsHoveredAndVanishOffIt) {
  // Hunt and Scatter must be shown for the cursor to find them, since hidden buttons are skipped.
  Human().SelectionCaps = CapSelected | CapCombat;
  RefreshCommandButtons(*game);
  HoverFrame(785, 185);  // Hunt
  // HelpFade grows by 1 for each hovered frame and stops at 100.
  EXPECT_EQ(game->HelpFade, 1);
  const std::array<std::string, 3> hunt = {"Hunt", "Units Will Actively Seek Out Targets", ""};
  EXPECT_EQ(game->HelpText, hunt);
  HoverFrame(785, 185);
  HoverFrame(785, 185);
  EXPECT_EQ(game->HelpFade, 3);
  // Three frames have run already, hence the start at 3. The total of 150 goes well past the limit
  // of 100.
  for (int frame = 3; frame < 150; ++frame) HoverFrame(785, 185);
  EXPECT_EQ(game->HelpFade, 100);
  // On to the next button: its lines at once, the count goes on.
  HoverFrame(760, 210);  // Scatter
  EXPECT_EQ(game->HelpText[0], "Scatter");
  EXPECT_EQ(game->HelpFade, 100);
  HoverFrame(400, 300);  // open ground
  // Leaving the buttons resets the count at once instead of fading it back, and all three lines
  // are cleared in the same frame.
  EXPECT_EQ(game->HelpFade, 0);
  const std::array<std::string, 3> none = {"", "", ""};
  EXPECT_EQ(game->HelpText, none);
}

// The first left click starts construction and the second one queues. The button is addressed as
// type minus 1.
TEST_F(ButtonsTest, ProductionClicksOrderWithTheLeftAndCancelWithTheRight) {
  Click(ScavengerType - 1, 0);
  EXPECT_NE(Queue().Building, 0);
  EXPECT_EQ(Queue().CurrentType, ScavengerType);
  Click(ScavengerType - 1, 0);
  EXPECT_EQ(Queue().QueueCount, 1);
  EXPECT_EQ(B(ScavengerType - 1).Caption, "1");
  // A right click on the type under construction aborts it with three quarters refunded.
  Queue().Progress = 0.5f;
  const float before = Human().Money;
  Click(ScavengerType - 1, 1);
  // Half of the 375 credits had been spent, and three quarters of that come back: 375 * 0.5 * 0.75
  // = 140.625.
  EXPECT_FLOAT_EQ(Human().Money, before + 375 * 0.5f * 0.75f);
  EXPECT_EQ(Queue().Building, 0);
  // The click only aborts; it does not start the waiting Scavenger, which stays in the queue.
  EXPECT_EQ(Queue().QueueCount, 1);
}

// ButtonClick is called without the Click helper, so PressedBy is 0 and the call must have no
// effect. Slot 0 makes a strict check, because a real left click there would start a Scavenger.
TEST_F(ButtonsTest, AReleaseWhosePressStartedElsewhereClicksNothing) {
  // The mouse step passes PressedButton 0 and button 0 was not pressed.
  ButtonClick(*game, 0);
  EXPECT_EQ(Queue().Building, 0);
  B(kResearchButton).PressedBy = 0;
  ButtonClick(*game, kResearchButton);
  EXPECT_EQ(Human().Researching, 0);
}

TEST_F(ButtonsTest, SystemButtonsResearchAndExitWithEitherMouseButton) {
  for (const int mouseButton : {0, 1}) {
    // The first pass leaves research running, so this and the level are reset for the second mouse
    // button to start from the same state.
    Human().Researching = 0;
    Human().TechLevel = 2;
    Click(kResearchButton, mouseButton);
    EXPECT_NE(Human().Researching, 0) << mouseButton;
    EXPECT_EQ(Human().ResearchLeft, 1000) << mouseButton;

    game->ExitRequested = false;
    Click(kExitButton, mouseButton);
    EXPECT_TRUE(game->ExitRequested) << mouseButton;
  }
}

// The tank's twin is not selected, so the panel must pick its unit by selection and not merely by
// type or owner.
TEST_F(ButtonsTest, TrackOpensTheInformationPanelOnASelectedUnit) {
  const int16_t tank = Spawn(PlasmaTankType, game->HumanPlayer);
  Spawn(PlasmaTankType, game->HumanPlayer);  // not selected
  U(tank).Selected = -1;
  // Set by hand because no unit pass runs in this test to gather the mask.
  Human().SelectionCaps = CapSelected | CapCombat;
  Click(kFirstCommandButton + TrackCommand - 1, 1);
  EXPECT_NE(game->DataFeedOpen, 0);
  EXPECT_EQ(game->DataFeedUnit, tank);
}

// Each row runs once per mouse button with a selected unit and an unselected twin in the same
// starting state. The twin shows that a command reaches only the selection.
TEST_F(ButtonsTest, CommandButtonsCommandTheSelectedUnitsWithEitherMouseButton) {
  struct Case {
    const char* name;
    CommandButtonCode code;
    uint8_t type;
    int16_t flagsBefore;  // UnitFlags of the selected unit before the click
    int32_t order;        // its Order after the click
    int16_t flagsAfter;
  };
  // The flag constants are bit numbers, so they are shifted into masks before being compared with
  // the whole UnitFlags field.
  const int16_t cloak = 1 << CloakRequestedFlag, shield = 1 << ShieldOnFlag;
  const int16_t gather = 1 << AutoGatherFlag, repair = 1 << AutoRepairFlag;
  // The shield has one button for both directions, so its two rows start from opposite flags.
  // Cloaking has a button for each direction, and Disautomate clears the gather and repair bits
  // together.
  const Case cases[] = {
      {"hunt", HuntCommand, PlasmaTankType, 0, Hunting, 0},
      {"hunt by a harvester", HuntCommand, ScavengerType, 0, Harvesting, 0},
      {"cloak", CloakCommand, PhantomType, 0, Standing, cloak},
      {"decloak", DecloakCommand, PhantomType, cloak, Standing, 0},
      {"shield", ShieldCommand, ShieldcasterDeployedType, 0, Standing, shield},
      {"shield off", ShieldCommand, ShieldcasterDeployedType, shield, Standing, 0},
      {"automatic gathering", AutoGatherCommand, ScavengerType, 0, Standing, gather},
      {"automatic repair", AutoRepairCommand, RepairDroneType, 0, Standing, repair},
      {"disautomate", DisautomateCommand, RepairDroneType, repair | gather, Standing, 0},
      {"land", LandCommand, GyrocopterType, 0, LandingCommanded, 0},
  };
  for (const Case& c : cases) {
    for (const int mouseButton : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", mouse button " << mouseButton);
      const int16_t unit = Spawn(c.type, game->HumanPlayer);
      const int16_t bystander = Spawn(c.type, game->HumanPlayer);
      U(unit).Selected = -1;
      U(unit).UnitFlags = c.flagsBefore;
      U(bystander).UnitFlags = c.flagsBefore;
      Click(kFirstCommandButton + c.code - 1, mouseButton);
      EXPECT_EQ(U(unit).Order, c.order);
      EXPECT_EQ(U(unit).UnitFlags, c.flagsAfter);
      EXPECT_EQ(U(bystander).Order, Standing) << "not selected";
      EXPECT_EQ(U(bystander).UnitFlags, c.flagsBefore) << "not selected";
      // Without this the unit would stay selected and would receive the clicks of all later rows
      // as well.
      DestroyUnit(*game, unit);
      DestroyUnit(*game, bystander);
    }
  }
}

TEST_F(ButtonsTest, DeployRetreatAndScatterButtonsMoveTheSelection) {
  const int16_t core = Spawn(CoreType, game->HumanPlayer, {3000, 3000, 0});
  // Retreat takes its target from the player's CoreUnit, so spawning the core alone is not enough.
  game->Players[game->HumanPlayer].CoreUnit = core;
  const int16_t turret = Spawn(TurretModuleType, game->HumanPlayer);
  U(turret).Selected = -1;
  Click(kFirstCommandButton + DeployCommand - 1, 0);
  EXPECT_EQ(U(turret).UnitType, HellbringerType);

  const int16_t west = Spawn(PlasmaTankType, game->HumanPlayer, {1000, 1000, 0});
  const int16_t east = Spawn(PlasmaTankType, game->HumanPlayer, {1100, 1000, 0});
  // The turret must leave the selection, or it would shift the group's centre. The two tanks alone
  // give (1050, 1000), so the scatter points are 1050 - 250 = 800 and 1050 + 250 = 1300.
  U(turret).Selected = 0;
  U(west).Selected = -1;
  U(east).Selected = -1;
  Click(kFirstCommandButton + ScatterCommand - 1, 0);
  // Each along its own bearing onto a circle of 250 around the pair's centre.
  EXPECT_NEAR(U(west).MovePoint.x, 800, 0.01);
  EXPECT_NEAR(U(west).MovePoint.y, 1000, 0.01);
  EXPECT_NEAR(U(east).MovePoint.x, 1300, 0.01);
  EXPECT_EQ(U(east).Order, Moving);
  EXPECT_EQ(Shown("Scatter Command Issued"), 1);

  Click(kFirstCommandButton + RetreatCommand - 1, 1);
  for (const int16_t tank : {west, east}) {
    EXPECT_EQ(U(tank).Order, Moving);
    // The retreat area has a radius of 300 around the core, and each tank gets its own point
    // within it.
    EXPECT_LE(Distance(U(tank).MovePoint, Vec3{3000, 3000, 0}, true), 300.0f);
  }
}

// The click scatters with its own radius and clears the field afterwards. This holds even with
// nothing selected, so a value left by the key does not survive the click.
TEST_F(ButtonsTest, ScatterButtonLeavesNoDivergenceBehind) {
  game->ScatterRadius = 120;  // as left by the X key
  Click(kFirstCommandButton + ScatterCommand - 1, 0);
  EXPECT_EQ(game->ScatterRadius, 0.0f);
}

}  // namespace
