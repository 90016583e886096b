// Keyboard commands and squad name entry: keys held, pressed and released over a run of frames,
// on a small world and through scripts of the whole program.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "../automation/session_helpers.h"
#include "../fixtures.h"
#include "control/buttons.h"
#include "control/input.h"
#include "control/mouse.h"
#include "control/players.h"
#include "control/squads.h"
#include "sim/meteors.h"
#include "world/messages.h"

namespace {

using Keys = std::initializer_list<int>;

// The digit row has consecutive scan codes, so a digit key is written as Digit1 plus an offset:
// this one is Digit1 + 2, the code 4 that the script tests below send for the key 3.
constexpr int kDigit3 = Scan::Digit1 + 2;
constexpr int kKeyO = 24, kKeyP = 25, kKeyB = 48;
constexpr uint16_t kCombatCaps = 0x100;
constexpr uint16_t kMinelayerCaps = 0x400;
constexpr uint8_t kSquadButton = 45;  // one of the squad panel's buttons

// What the human's production holds: the type under construction, then the queue.
std::string Production(const Game& game) {
  const ProductionQueue& production = game.ProductionQueues[game.HumanPlayer];
  // A dash stands for an idle production, and the queue still follows it. Type 3 in work with 8
  // and 9 waiting gives "3 8 9"; the same queue with nothing in work gives "- 8 9".
  std::string text = production.Building != 0 ? std::to_string(production.CurrentType) : "-";
  for (int i = 0; i < production.QueueCount; ++i) text += " " + std::to_string(production.Queue[i]);
  return text;
}

// Fixture that drives KeyCommands alone, without the mouse step or the economy step. Production
// ordered by a key therefore stays as the key left it, and messages and markers can be checked
// straight after the frame that made them.
class KeyCommandsTest : public WorldTest {
 protected:
  // One frame of the keyboard: exactly the listed keys are down, then the key commands run.
  void KeyFrame(Keys keys) {
    for (uint8_t& key : game->KeyboardBuffer) key = 0;
    for (int code : keys) game->KeyboardBuffer[code] = 0x80;
    // The poll has to come first: the commands work on what it read, so in the other order a key
    // would act one frame late and the one-frame rows below would fail.
    PollKeyboard(*game);
    KeyCommands(*game);
  }
  void KeyFrames(std::initializer_list<Keys> frames) {
    for (const Keys& keys : frames) KeyFrame(keys);
  }
  // A one-frame prompt of the area missions, found by its text.
  const Message* Prompt(std::string_view text) const {
    for (const Message& message : game->Messages) {
      if (message.Active != 0 && message.Text == text) return &message;
    }
    return nullptr;
  }
};

TEST_F(KeyCommandsTest, AltWithADigitOrdersThatTypeOncePerPress) {
  struct Case {
    const char* name;
    std::initializer_list<Keys> frames;
    const char* production;
  };
  // A press counts when the digit goes down while Alt is already down or goes down with it. The
  // offsets count from key 1: Digit1 + 8 and Digit1 + 7 are the keys 9 and 8, listed in that
  // order, yet "8 9" comes out because the keys are taken in scan code order. Digit1 + 4 is key 5,
  // for which nothing is ordered.
  const Case cases[] = {
      {"a press orders one", {{Scan::LeftAlt, kDigit3}}, "3"},
      {"holding does not order more", {{Scan::LeftAlt, kDigit3}, {Scan::LeftAlt, kDigit3}, {Scan::LeftAlt, kDigit3}}, "3"},
      {"a second press queues a second", {{Scan::LeftAlt, kDigit3}, {Scan::LeftAlt}, {Scan::LeftAlt, kDigit3}}, "3 3"},
      {"Alt held down first", {{Scan::LeftAlt}, {Scan::LeftAlt, kDigit3}}, "3"},
      {"Alt coming to a held digit orders nothing", {{kDigit3}, {Scan::LeftAlt, kDigit3}}, "-"},
      {"a digit alone orders nothing", {{kDigit3}}, "-"},
      {"key 0 gives type 10, key 1 type 1", {{Scan::LeftAlt, Scan::Digit0}, {Scan::LeftAlt, Scan::Digit1}}, "10 1"},
      {"two digits in one frame, lower first", {{Scan::LeftAlt, Scan::Digit1 + 8, Scan::Digit1 + 7}}, "8 9"},
      {"a digit without a unit type is ignored", {{Scan::LeftAlt, Scan::Digit1 + 4}}, "-"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    game = MakeWorld();
    ASSERT_EQ(game->Players[game->HumanPlayer].TechLevel, 1);  // no tech level check applies
    KeyFrames(test.frames);
    EXPECT_EQ(Production(*game), test.production);
    EXPECT_EQ(game->ProductionQueues[2].Building, 0) << "only the human's production is touched";
  }
}

TEST_F(KeyCommandsTest, ArrowsScrollTenUnitsEachAndStopTheCameraFollowing) {
  struct Case {
    Keys keys;
    int16_t scrollX, scrollY;
    int16_t dataFeedOpen;
  };
  const Case cases[] = {
      {{Scan::Left}, -10, 0, 0},
      {{Scan::Right}, 10, 0, 0},
      {{Scan::Up}, 0, -10, 0},
      {{Scan::Down}, 0, 10, 0},
      {{Scan::Left, Scan::Right}, 0, 0, 0},  // cancel out, yet the panel closes
      {{Scan::Right, Scan::Down}, 10, 10, 0},
      {{Scan::Tab}, 0, 0, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(test.keys)));
    // The rows share one world and an arrow adds to the scroll, so both values go back to zero
    // first. The data feed is opened for each row as well: an arrow has to close it, while the Tab
    // row shows that another key leaves it open.
    game->ScrollX = 0;
    game->ScrollY = 0;
    game->DataFeedOpen = -1;
    KeyFrame(test.keys);
    EXPECT_EQ(game->ScrollX, test.scrollX);
    EXPECT_EQ(game->ScrollY, test.scrollY);
    EXPECT_EQ(game->DataFeedOpen, test.dataFeedOpen);
    KeyFrame({});
  }
}

TEST_F(KeyCommandsTest, WSelectsTheHumansHarvestersOnly) {
  const int16_t tank = Spawn(PlasmaTankType, 1);
  const int16_t scavenger = Spawn(ScavengerType, 1);
  const int16_t enemyScavenger = Spawn(ScavengerType, 2);
  // Flags such as Selected, Paused and Renaming hold -1 for true and 0 for false. The tank is
  // selected first so that its 0 afterwards shows W replacing the selection instead of adding to
  // it.
  U(tank).Selected = -1;
  KeyFrame({Scan::W});
  EXPECT_EQ(U(tank).Selected, 0);
  EXPECT_EQ(U(scavenger).Selected, -1);
  EXPECT_EQ(U(enemyScavenger).Selected, 0);
}

TEST_F(KeyCommandsTest, DeleteBlowsUpTheHumansSelectedUnits) {
  const int16_t selected = Spawn(PlasmaTankType, 1);
  const int16_t unselected = Spawn(PlasmaTankType, 1, Vec3{600, 300, 0});
  const int16_t enemy = Spawn(PlasmaTankType, 2, Vec3{700, 300, 0});
  U(selected).Selected = -1;
  U(enemy).Selected = -1;
  KeyFrame({Scan::Delete});
  EXPECT_EQ(U(selected).InUse, 0);
  EXPECT_NE(U(unselected).InUse, 0);
  EXPECT_NE(U(enemy).InUse, 0);
}

TEST_F(KeyCommandsTest, HoldingXGrowsTheScatterCircleAndLettingGoResetsIt) {
  // The radius grows by 8 in each frame that X is down: 25 frames make 200.
  for (int frame = 0; frame < 25; ++frame) KeyFrame({Scan::X});
  EXPECT_EQ(game->ScatterRadius, 200.0f);
  KeyFrame({});
  EXPECT_EQ(game->ScatterRadius, 0.0f);
  KeyFrame({});
  EXPECT_EQ(game->ScatterRadius, 0.0f);
}

// The units move straight away from the middle of the selection out to the circle. Tanks at x 1000
// and 1100 have their middle at 1050, so with a radius of 200 they go to 850 and 1250; y is the
// same for both and does not change. The order is given by the release, with the radius reached by
// then, before that radius is cleared.
TEST_F(KeyCommandsTest, ReleasingXAfterTwentyFiveFramesScattersOnACircleOfTwoHundred) {
  const int16_t west = Spawn(PlasmaTankType, 1, {1000, 1000, 0});
  const int16_t east = Spawn(PlasmaTankType, 1, {1100, 1000, 0});
  U(west).Selected = -1;
  U(east).Selected = -1;
  for (int frame = 0; frame < 25; ++frame) KeyFrame({Scan::X});
  EXPECT_EQ(U(west).Order, Standing) << "nothing moves while X is held";
  KeyFrame({});
  EXPECT_EQ(U(west).Order, Moving);
  EXPECT_EQ(U(west).Destination, (Vec3{850, 1000, 0}));
  EXPECT_EQ(U(east).Destination, (Vec3{1250, 1000, 0}));
  EXPECT_EQ(Shown("Scatter Command Issued"), 1);
}

TEST_F(KeyCommandsTest, CommandKeysReachTheHumansSelection) {
  struct Case {
    const char* name;
    uint8_t type;
    std::initializer_list<Keys> frames;
    std::function<bool(const Game&, const Unit&)> done;
  };
  const auto order = [](int32_t code) {
    return [code](const Game&, const Unit& unit) { return unit.Order == code; };
  };
  // The flag names are bit numbers, not masks, so they have to be shifted before they are tested.
  const auto flag = [](int16_t bit) {
    return [bit](const Game&, const Unit& unit) { return (unit.UnitFlags & (1 << bit)) != 0; };
  };
  // In the row that holds D for four frames, an action in every frame would switch the
  // Shieldcaster four times and bring it back to its first type, and the row expects the deployed
  // one. The row after it makes two presses with an empty frame between them and so does expect
  // the first type again.
  const Case cases[] = {
      {"H hunts", PlasmaTankType, {{Scan::H}}, order(Hunting)},
      {"H sends a harvester harvesting", ScavengerType, {{Scan::H}}, order(Harvesting)},
      {"L lands a hover tank", LightningType, {{Scan::L}}, order(LandingCommanded)},
      {"C cloaks", PhantomType, {{Scan::C}}, flag(CloakRequestedFlag)},
      {"S switches a shield on once per press", ShieldcasterDeployedType,
       {{Scan::S}, {Scan::S}, {Scan::S}}, flag(ShieldOnFlag)},
      {"a second press of S switches it off", ShieldcasterDeployedType,
       {{Scan::S}, {}, {Scan::S}}, [](const Game&, const Unit& unit) { return (unit.UnitFlags & (1 << ShieldOnFlag)) == 0; }},
      {"D deploys", TurretModuleType, {{Scan::D}},
       [](const Game& world, const Unit&) {
         for (const Unit& unit : world.Units) {
           if (unit.InUse != 0 && unit.UnitType == HellbringerType) return true;
         }
         return false;
       }},
      // Deploying the Shieldcaster is a toggle, so a key held for a few frames must act once.
      {"D held deploys a Shieldcaster once", ShieldcasterType, {{Scan::D}, {Scan::D}, {Scan::D}, {Scan::D}},
       [](const Game&, const Unit& unit) { return unit.UnitType == ShieldcasterDeployedType; }},
      {"a second press of D deploys it back", ShieldcasterType, {{Scan::D}, {Scan::D}, {}, {Scan::D}, {Scan::D}},
       [](const Game&, const Unit& unit) { return unit.UnitType == ShieldcasterType; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    game = MakeWorld();
    const int16_t own = Spawn(test.type, 1);
    const int16_t enemy = Spawn(test.type, 2, {700, 300, 0});
    U(own).Selected = -1;
    U(enemy).Selected = -1;
    // This has to be a copy taken before the keys are sent. A reference would follow the live
    // unit, and the comparisons below would compare it with itself.
    const Unit enemyBefore = U(enemy);
    KeyFrames(test.frames);
    EXPECT_TRUE(test.done(*game, U(own)));
    EXPECT_EQ(U(enemy).Order, enemyBefore.Order) << "the computer players' selections are not commanded";
    EXPECT_EQ(U(enemy).UnitFlags, enemyBefore.UnitFlags);
  }
}

TEST_F(KeyCommandsTest, CtrlLRaisesTheTechLevelOncePerPressUpToTen) {
  struct Case {
    int16_t start;
    std::initializer_list<Keys> frames;
    int16_t level;
  };
  const Case cases[] = {
      {1, {{Scan::LeftCtrl, Scan::L}}, 2},
      {1, {{Scan::LeftCtrl, Scan::L}, {Scan::LeftCtrl, Scan::L}, {Scan::LeftCtrl, Scan::L}}, 2},
      {1, {{Scan::LeftCtrl, Scan::L}, {Scan::LeftCtrl}, {Scan::LeftCtrl, Scan::L}}, 3},
      {1, {{Scan::L}}, 1},
      {1, {{Scan::L}, {Scan::L, Scan::LeftCtrl}}, 1},  // Ctrl coming to a held L
      {9, {{Scan::LeftCtrl, Scan::L}}, 10},
      {10, {{Scan::LeftCtrl, Scan::L}}, 10},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.start);
    game = MakeWorld();
    game->Players[game->HumanPlayer].TechLevel = test.start;
    KeyFrames(test.frames);
    EXPECT_EQ(game->Players[game->HumanPlayer].TechLevel, test.level);
  }
}

// Left Ctrl with a digit puts the selection into that squad, Left Shift with a digit makes the
// squad the selection; four tanks of the human start in squads 1, 1, 1 and 2.
TEST_F(KeyCommandsTest, CtrlAndShiftWithADigitFormAndRecallSquads) {
  constexpr int kRightCtrl = 157;
  // The strings have one character for each tank, in the order of creation. In squads the
  // character is '0' plus the squad number, so squad 10 reads as ':', the character after '9'.
  struct Case {
    const char* name;
    const char* selected;  // which of the four tanks are selected, '1' = yes
    std::initializer_list<Keys> frames;
    const char* squads;    // the squad of each tank afterwards
    const char* selection;
  };
  // With Ctrl and Shift together the order of the two commands matters. The first tank joins squad
  // 2, giving "2112", and then squad 2 is recalled, which selects the first and the last tank:
  // "1001". Recalling first would select the last tank alone and leave the squads at "1112".
  const Case cases[] = {
      {"Ctrl+3 moves the selection to squad 3", "1100", {{Scan::LeftCtrl, kDigit3}}, "3312", "1100"},
      {"held, each unit is listed once", "1100", {{Scan::LeftCtrl, kDigit3}, {Scan::LeftCtrl, kDigit3}, {Scan::LeftCtrl, kDigit3}},
       "3312", "1100"},
      {"Ctrl+0 is squad 10", "0001", {{Scan::LeftCtrl, Scan::Digit0}}, "111:", "0001"},
      {"Shift+2 replaces the selection by squad 2", "1100", {{Scan::LeftShift, Scan::Digit1 + 1}}, "1112", "0001"},
      {"Shift+5 with squad 5 empty selects nothing", "1101", {{Scan::LeftShift, Scan::Digit1 + 4}}, "1112", "0000"},
      {"Ctrl+Shift+2 adds the selection to squad 2, then selects all of it", "1000",
       {{Scan::LeftCtrl, Scan::LeftShift, Scan::Digit1 + 1}}, "2112", "1001"},
      {"Right Ctrl forms no squad", "1100", {{kRightCtrl, kDigit3}}, "1112", "1100"},
      {"Alt with a digit leaves the squads alone", "1100", {{Scan::LeftAlt, kDigit3}}, "1112", "1100"},
      {"Ctrl alone does nothing", "1100", {{Scan::LeftCtrl}}, "1112", "1100"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    game = MakeWorld();
    int16_t tanks[4];
    for (int i = 0; i < 4; ++i) {
      tanks[i] = Spawn(PlasmaTankType, 1, {static_cast<float>(300 + 20 * i), 300, 0});
      AddToSquad(*game, tanks[i], 1, i < 3 ? 1 : 2);
      U(tanks[i]).Selected = test.selected[i] == '1' ? -1 : 0;
    }
    // A computer player's selected unit in its squad 3 is never touched by the human's keys.
    const int16_t enemy = Spawn(PlasmaTankType, 2, {700, 300, 0});
    AddToSquad(*game, enemy, 2, 3);
    U(enemy).Selected = -1;
    KeyFrames(test.frames);
    std::string squads, selection;
    for (const int16_t tank : tanks) {
      squads += static_cast<char>('0' + U(tank).Squad);
      selection += U(tank).Selected != 0 ? '1' : '0';
    }
    EXPECT_EQ(squads, test.squads);
    EXPECT_EQ(selection, test.selection);
    // Each squad's member count is compared with the number of tanks that name that squad. This
    // finds a unit still listed in the squad it left, and one listed again for every frame the key
    // was held, neither of which the units' own squad numbers would show.
    for (uint8_t squad = 1; squad <= 10; ++squad) {
      const SquadRecord& record = game->Squads[1][squad];
      int listed = 0;
      for (const char tankSquad : squads) listed += tankSquad - '0' == squad;
      EXPECT_EQ(record.MemberCount, listed) << "squad " << int(squad);
    }
    EXPECT_EQ(U(enemy).Squad, 3);
    EXPECT_EQ(game->Squads[2][3].MemberCount, 1);
    EXPECT_NE(U(enemy).Selected, 0);
  }
}

// The state changes in the frame of the press and then stays through the held frame and the
// release: on in frame 0, off in frame 3. KeyCommands must go on answering this key while the game
// is paused, or the second press could not end the pause.
TEST_F(KeyCommandsTest, PauseTogglesOncePerPress) {
  const int16_t expected[] = {-1, -1, -1, 0, 0};
  const std::initializer_list<Keys> frames = {{Scan::Pause}, {Scan::Pause}, {}, {Scan::Pause}, {}};
  int i = 0;
  for (const Keys& keys : frames) {
    KeyFrame(keys);
    EXPECT_EQ(game->Paused, expected[i]) << "frame " << i;
    ++i;
  }
}

TEST_F(KeyCommandsTest, BackspaceAbortsTheBuildOrWithShiftEmptiesTheQueue) {
  struct Case {
    std::initializer_list<Keys> frames;
    const char* production;
  };
  const Case cases[] = {
      {{{Scan::Backspace}}, "-"},   // the next type starts only in the economy step
      {{{Scan::LeftShift, Scan::Backspace}}, "3"},
      {{{Scan::Backspace}, {Scan::Backspace}}, "-"},  // held: one abort only
      {{{Scan::LeftShift}}, "3 8 9"},
  };
  for (const Case& test : cases) {
    game = MakeWorld();
    for (uint8_t type : {PlasmaTankType, LightningType, FirestormType}) OrderProduction(*game, 1, type);
    KeyFrames(test.frames);
    const ProductionQueue& production = game->ProductionQueues[1];
    std::string text = production.Building != 0 ? std::to_string(production.CurrentType) : "-";
    for (int index = 0; index < production.QueueCount; ++index) text += " " + std::to_string(production.Queue[index]);
    if (test.production[0] == '-') {
      EXPECT_EQ(production.Building, 0);
    } else {
      EXPECT_EQ(text, test.production);
    }
  }
}

TEST_F(KeyCommandsTest, AreaPromptsShowWhileTheirKeyOrModeHoldsAndTheSelectionCanDoIt) {
  const char* const weasel = "Right-Drag to select Area For Wild Weasel Mission:";
  const char* const mines = "Right-Drag to select Area For Minelaying:";
  const char* const teledrop = "Right-Drag to select Area For Teledrop:";
  struct Case {
    Keys keys;
    int16_t areaMode;
    uint16_t caps;
    uint16_t teledropCaps;
    std::vector<const char*> shown;
  };
  // A prompt needs two things: its key held or its bit in the area mode, and its bit in the
  // capability mask. V with the minelayer bit alone shows nothing; V and M with both bits show
  // both prompts. The Ctrl prompt looks at TeledropCaps instead of SelectionCaps, as the row with
  // mode 4 and 0xFFFF shows.
  const Case cases[] = {
      {{Scan::V}, 0, kCombatCaps, 0, {weasel}},
      {{Scan::V}, 0, kMinelayerCaps, 0, {}},
      {{}, 1, kCombatCaps, 0, {weasel}},
      {{Scan::M}, 0, kMinelayerCaps | kCombatCaps, 0, {mines}},
      {{}, 2, kMinelayerCaps, 0, {mines}},
      {{Scan::M, Scan::V}, 0, kMinelayerCaps | kCombatCaps, 0, {weasel, mines}},
      {{Scan::LeftCtrl}, 4, 0xFFFF, 0, {}},  // nothing sets TeledropCaps: never shown in a game
      {{Scan::LeftCtrl}, 0, kCombatCaps, kCombatCaps, {teledrop}},
      {{}, 0, 0xFFFF, 0xFFFF, {}},
  };
  for (const Case& test : cases) {
    game = MakeWorld();
    game->AreaMode = test.areaMode;
    game->Players[1].SelectionCaps = test.caps;
    game->Players[1].TeledropCaps = test.teledropCaps;
    KeyFrame(test.keys);
    std::vector<const char*> shown;
    // The texts are looked up in a fixed order, so an expected list has to name the prompts in
    // that order too. The vectors hold pointers and are compared as pointers; this works because
    // both sides take them from the same three variables.
    for (const char* text : {weasel, mines, teledrop}) {
      if (const Message* message = Prompt(text)) {
        shown.push_back(text);
        EXPECT_EQ(message->Life, 1);
        EXPECT_EQ(message->ScreenX, 800.0f);
        EXPECT_EQ(message->ScreenY, 600.0f);
        EXPECT_EQ(message->TextSize, 7);
        EXPECT_EQ(message->Colour, 16777215u);
        EXPECT_EQ(message->FadeStep, 0.0f);
        EXPECT_EQ(message->TextFlags, TextRightAligned | TextBottom);
      }
    }
    EXPECT_EQ(shown, test.shown) << "area mode " << test.areaMode << ", caps " << test.caps;
  }
}

// The Impact marker of the meteor key: where it points, or nothing.
std::string ImpactMarker(const Game& game) {
  std::string text;
  for (const Marker& marker : game.Markers) {
    if (marker.Active == 0 || marker.Text != "Impact") continue;
    text += std::to_string(marker.Position.x) + "," + std::to_string(marker.Position.y) + ";";
  }
  return text;
}

TEST_F(KeyCommandsTest, TheMeteorKeyDrawsItsPointInEveryFrameHeldOrNot) {
  // Not held: two draws, and nothing falls.
  Rng expected = game->GameRandom;
  // The two draws are made on a copy of the generator, which leaves the game's own sequence alone.
  // Equal states afterwards show that the frame took exactly these two, so the key being up or
  // down does not shift the random numbers that follow.
  expected.Uniform();
  expected.Uniform();
  KeyFrame({});
  EXPECT_EQ(game->GameRandom.State(), expected.State());
  EXPECT_EQ(ImpactMarker(*game), "");
  // Held: the meteor is sent at the point of this frame's two draws.
  Rng copy = game->GameRandom;
  // The copy must be drawn from in the game's order, x before y. Each draw is scaled to 2000 in
  // double and then narrowed to float, since the marker's text is compared digit by digit.
  const float x = static_cast<float>(2000.0 * copy.Uniform());
  const float y = static_cast<float>(2000.0 * copy.Uniform());
  KeyFrame({Scan::Enter});
  EXPECT_EQ(ImpactMarker(*game), std::to_string(x) + "," + std::to_string(y) + ";");
  EXPECT_EQ(Shown("Meteor On Collision Course"), 1);
  EXPECT_EQ(game->Meteors[1].Active, -1);
  // Holding it sends one more in every frame.
  KeyFrame({Scan::Enter});
  EXPECT_EQ(game->Meteors[2].Active, -1);
}

TEST_F(KeyCommandsTest, EscapeAndAltF4EndTheGame) {
  struct Case {
    Keys keys;
    bool exits;
  };
  const Case cases[] = {
      {{Scan::Escape}, true},
      {{Scan::LeftAlt, Scan::F4}, true},
      {{Scan::F4}, false},
      {{Scan::LeftAlt}, false},
  };
  for (const Case& test : cases) {
    game = MakeWorld();
    KeyFrame(test.keys);
    EXPECT_EQ(game->ExitRequested, test.exits);
  }
}

TEST_F(KeyCommandsTest, NOverASquadButtonStartsTypingItsName) {
  game->ButtonTable[kSquadButton].Kind = 1;
  game->ButtonTable[kSquadButton].Code = 7;
  game->ButtonTable[3].Kind = 0;  // a production button
  game->ButtonTable[3].Code = 4;
  struct Case {
    int16_t hovered;
    uint8_t button;
    int16_t renaming;
  };
  // The name box needs a hovered button, and that button must be a squad's. In the second row
  // HoverButton still names the squad button but the hovered flag is off; in the third the cursor
  // is on a production button.
  const Case cases[] = {{-1, kSquadButton, -1}, {0, kSquadButton, 0}, {-1, 3, 0}};
  for (const Case& test : cases) {
    EndRename(*game);
    game->ButtonHovered = test.hovered;
    game->HoverButton = test.button;
    KeyFrames({{}, {Scan::N}});
    EXPECT_EQ(game->Renaming, test.renaming);
    EXPECT_EQ(game->RenamingShown, test.renaming);
    if (test.renaming != 0) {
      EXPECT_EQ(game->RenameSquad, 7);
    }
  }
}

// Name entry runs inside the whole input step, in place of the key commands.
class RenameTest : public KeyCommandsTest {
 protected:
  // The order matters. The button is looked up in the table built first, the squad gets its member
  // before its name is read, and the entry starts last because it copies that name. The button
  // pointer leads into this game's table, so a test of this class must not replace the game.
  void SetUp() override {
    KeyCommandsTest::SetUp();
    BuildButtonTable(*game);
    AddToSquad(*game, Spawn(PlasmaTankType, 1), 1, kSquad);
    oldName = game->Squads[1][kSquad].Name;
    for (size_t index = 0; index < game->ButtonTable.size(); ++index) {
      const Button& candidate = game->ButtonTable[index];
      if (candidate.Kind == SquadButton && candidate.Code == kSquad) button = &game->ButtonTable[index];
    }
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->Help[0], oldName);
    StartSquadRename(*game, kSquad);
  }
  static constexpr uint8_t kSquad = 4;
  std::string oldName;
  const Button* button = nullptr;
  // Unlike KeyFrame this runs the whole input step, which chooses between typing and the key
  // commands. That choice is what these tests are about: the same Enter stores a name in one frame
  // and sends a meteor in the next.
  void InputFrame(Keys keys) {
    for (uint8_t& key : game->KeyboardBuffer) key = 0;
    for (int code : keys) game->KeyboardBuffer[code] = 0x80;
    InputStep(*game);
  }
  void Type(std::initializer_list<Keys> frames) {
    for (const Keys& keys : frames) InputFrame(keys);
  }
};

TEST_F(RenameTest, TheEntryStartsWithTheSquadsCurrentName) {
  EXPECT_FALSE(oldName.empty());
  EXPECT_EQ(game->RenameText, oldName);
  EXPECT_EQ(game->RenameSquad, kSquad);
  EXPECT_EQ(game->Renaming, -1);
  EXPECT_EQ(game->RenamingShown, -1);
}

TEST_F(RenameTest, KeysTypeOneCharacterPerPress) {
  struct Case {
    const char* name;
    std::initializer_list<Keys> frames;
    const char* text;
  };
  // Characters come once per press, whereas Backspace acts in each frame it is down: a, s and d
  // followed by two frames of Backspace leave "a". While Backspace is down, a newly pressed key
  // adds nothing, and on an empty text Backspace does nothing. D and A pressed together give "ad"
  // because A has the lower scan code.
  const Case cases[] = {
      {"letters", {{Scan::H}, {}, {Scan::W}, {}}, "hw"},
      {"a held key types once", {{Scan::A}, {Scan::A}, {Scan::A}}, "a"},
      {"Shift gives capitals and signs", {{Scan::LeftShift}, {Scan::LeftShift, Scan::A}, {Scan::LeftShift, Scan::Digit1}}, "A!"},
      {"the right Shift too", {{Scan::RightShift, Scan::M}}, "M"},
      {"two keys in one frame, in scan code order", {{Scan::D, Scan::A}}, "ad"},
      {"space and digits", {{Scan::Digit1 + 6}, {57}, {Scan::Digit0}}, "7 0"},
      {"modifiers and function keys type nothing", {{Scan::LeftCtrl}, {Scan::LeftAlt}, {59}, {Scan::Up}}, ""},
      {"backspace held deletes one per frame",
       {{Scan::A}, {Scan::S}, {Scan::D}, {Scan::Backspace}, {Scan::Backspace}}, "a"},
      {"backspace on an empty name", {{Scan::Backspace}, {Scan::Backspace}, {Scan::A}}, "a"},
      {"a key pressed with backspace held is not typed", {{Scan::Backspace}, {Scan::Backspace, Scan::A}, {}}, ""},
      {"Escape types nothing and does not end the game", {{Scan::Escape}, {}}, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StartSquadRename(*game, kSquad);
    // Starting the entry fills in the squad's current name, which has to be cleared for the
    // expected texts to hold the typed characters alone.
    game->RenameText.clear();
    game->AreaMode = 2;
    Type(test.frames);
    EXPECT_EQ(game->RenameText, test.text);
    EXPECT_EQ(game->Renaming, -1);
    EXPECT_FALSE(game->ExitRequested);
    Type({{}});
  }
}

TEST_F(RenameTest, EscapeOnlyCancelsAPendingAreaMission) {
  game->AreaMode = 1;
  Type({{Scan::Escape}});
  EXPECT_EQ(game->AreaMode, 0);
  EXPECT_EQ(game->Renaming, -1);
  EXPECT_FALSE(game->ExitRequested);
}

TEST_F(RenameTest, EnterStoresTheNameAndTheKeyStillDownSendsAMeteorNextFrame) {
  game->RenameText.clear();
  Type({{Scan::LeftShift, Scan::T}, {kKeyO}, {kKeyP}});
  Type({{Scan::Enter, Scan::A}});
  EXPECT_EQ(game->Renaming, 0);
  EXPECT_EQ(game->RenamingShown, 0);
  EXPECT_EQ(game->RenameText, "");
  EXPECT_EQ(game->Squads[1][kSquad].Name, "Top");
  EXPECT_EQ(button->Help[0], "Top") << "the button shows the new name at once";
  EXPECT_EQ(ImpactMarker(*game), "") << "the key commands did not run in that frame";
  // Enter has been down since the frame before, but the meteor key acts while held and needs no
  // new press. As the entry is now closed, the key commands run again and take it.
  Type({{Scan::Enter}});
  EXPECT_NE(ImpactMarker(*game), "") << "the key still down sends a meteor";
  EXPECT_EQ(game->Meteors[1].Active, -1);
}

TEST_F(RenameTest, AltF4DropsTheNameWithoutEndingTheGame) {
  // The entry holds the old name plus "b" when Alt and F4 come. Here they close the entry and drop
  // its text, where the key commands would end the game.
  Type({{kKeyB}, {Scan::LeftAlt, Scan::F4}});
  EXPECT_EQ(game->Renaming, 0);
  EXPECT_EQ(game->RenameText, "");
  EXPECT_EQ(game->Squads[1][kSquad].Name, oldName);
  EXPECT_EQ(button->Help[0], oldName);
  EXPECT_FALSE(game->ExitRequested);
}

TEST(KeyCharacterTest, ScanCodesTypeTheCharactersOfAUsKeyboard) {
  struct Case {
    int code;
    bool shift;
    char character;
  };
  // A result of 0 means that the key types nothing, as for modifiers and the codes 0 and 255 at
  // the ends of the range. Shift does not change the keypad digits or the space: code 71 with
  // Shift is still '7'.
  const Case cases[] = {
      {Scan::Digit1, false, '1'}, {Scan::Digit0, false, '0'}, {Scan::Digit0, true, ')'},
      {12, false, '-'},           {13, true, '+'},            {16, false, 'q'},
      {25, true, 'P'},            {26, false, '['},           {30, false, 'a'},
      {38, true, 'L'},            {39, true, ':'},            {40, false, '\''},
      {41, true, '~'},            {43, false, '\\'},          {44, false, 'z'},
      {50, true, 'M'},            {53, false, '/'},           {53, true, '?'},
      {57, true, ' '},            {71, true, '7'},            {82, false, '0'},
      {83, false, '.'},           {Scan::PadDivide, false, '/'},
      {Scan::Escape, false, 0},   {Scan::Backspace, false, 0}, {Scan::Tab, false, 0},
      {Scan::Enter, false, 0},    {Scan::LeftCtrl, false, 0}, {Scan::LeftShift, false, 0},
      {Scan::RightShift, true, 0}, {Scan::LeftAlt, false, 0},  {58, false, 0},
      {59, false, 0},             {Scan::Up, false, 0},       {Scan::Delete, false, 0},
      {0, false, 0},              {255, false, 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(KeyCharacter(test.code, test.shift), test.character) << "scan code " << test.code;
  }
}

// The whole program: the script holds Alt, taps 3 twice and once more without Alt.
TEST(KeyCommandsScriptTest, AltDigitTapsOrderOneUnitEach) {
  // Key 56 is Alt and key 4 is the digit 3. The presses at frames 3 and 11 fall while Alt is down
  // and order one unit each; the one at frame 15 comes after Alt went up at frame 12 and orders
  // nothing.
  const std::string script =
      "seed 5\n"
      "2 key 56 down\n"
      "3 key 4 down\n"
      "9 key 4 up\n"
      "11 key 4 down\n"
      "12 key 4 up\n"
      "12 key 56 up\n"
      "15 key 4 down\n"
      "16 key 4 up\n";
  std::string seen;
  RunScriptedSession(script, 20, false, [&](Game& game, int64_t frame) {
    if (frame == 2 || frame == 3 || frame == 10 || frame == 11 || frame == 20) {
      seen += std::to_string(frame) + ":" + Production(game) + ";";
    }
  });
  EXPECT_EQ(seen, "2:-;3:3;10:3;11:3 3;20:3 3;");
}

// The whole program: X held for 25 frames shows the growing circle, its release clears it.
TEST(KeyCommandsScriptTest, HoldingXShowsTheDivergenceDistance) {
  const std::string script =
      "seed 5\n"
      "10 key 45 down\n"
      "35 key 45 up\n";
  std::vector<std::string> texts;
  RunScriptedSession(script, 36, false, [&](Game& game, int64_t frame) {
    // X is down in frames 10 to 34. Frame 10 shows no text because the radius was still 0; frame
    // 34 shows 24 steps of 8, which is 192; frame 35 shows the full 200, read just before the keys
    // handle the release.
    if (frame != 10 && frame != 34 && frame != 35) return;
    std::string shown;
    for (const Message& message : game.Messages) {
      if (message.Active != 0 && message.Text.starts_with("Divergence")) shown = message.Text;
    }
    texts.push_back(shown);
  });
  // The mouse step runs before the keys: the text of a frame shows the radius of the one before.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Divergence Distance: 192", "Divergence Distance: 200"}));
}

// The whole program: N with the cursor on a squad button opens the name box; Backspace held
// clears the generated name, Shift makes a capital, Escape leaves the game running, and Enter
// stores the name, which the button shows at once.
TEST(KeyCommandsScriptTest, NOverASquadButtonRenamesTheSquadByTyping) {
  const std::string script =
      "seed 5\n"
      "2 mouse -370 260\n"  // to (30, 560), on the first squad button
      "5 key 49 down\n"     // N
      "6 key 49 up\n"
      "8 key 14 down\n"     // Backspace held for 40 frames
      "48 key 14 up\n"
      "50 key 42 down\n"    // Left Shift + A
      "51 key 30 down\n"
      "52 key 30 up\n"
      "52 key 42 up\n"
      "54 key 45 down\n"    // x
      "55 key 45 up\n"
      "57 key 1 down\n"     // Escape
      "58 key 1 up\n"
      "60 key 2 down\n"     // 1
      "61 key 2 up\n"
      "63 key 28 down\n"    // Enter
      "64 key 28 up\n";
  std::string typed, name, help;
  int16_t renamingAfter = -1;
  bool boxOpen = false;
  const SessionResult result = RunScriptedSession(script, 70, false, [&](Game& game, int64_t frame) {
    // The squad has to exist before the cursor gets to its button and N is pressed, so a unit
    // joins squad 1 in the first frame.
    if (frame == 1) AddToSquad(game, SpawnUnit(game, PlasmaTankType, Vec3{1500, 1500, 0}, 1), 1, 1);
    if (frame == 7) boxOpen = game.RenamingShown != 0;
    if (frame == 62) typed = game.RenameText;
    if (frame == 70) {
      name = game.Squads[1][1].Name;
      help = game.ButtonTable[kFirstSquadButton].Help[0];
      renamingAfter = game.Renaming;
    }
  });
  EXPECT_TRUE(boxOpen);
  EXPECT_EQ(typed, "Ax1");
  EXPECT_EQ(result.Frames, 70) << "Escape while typing does not end the game";
  EXPECT_EQ(name, "Ax1");
  EXPECT_EQ(help, "Ax1");
  EXPECT_EQ(renamingAfter, 0);
}

}  // namespace
