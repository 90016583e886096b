// Command buttons: the button table and its panels, what a click does, which buttons are shown,
// the captions, the squad buttons, the hover test and the help lines.
#include "control/buttons.h"

#include <algorithm>
#include <string>

#include "world/sound_events.h"
#include "control/commands.h"
#include "control/mouse.h"
#include "control/players.h"
#include "control/squads.h"
#include "control/data_feed.h"
#include "world/colour.h"
#include "world/messages.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {

// Outline and fill of the states normal, lit, hovered and pressed, before they are blended
// half and half with the ground so the buttons let the battlefield show through.
constexpr std::array<uint32_t, 8> kButtonColours = {0x707070, 0x707070, 0xAE0000, 0xFF0000,
                                                    0xFF0000, 0xFF7070, 0xFF0000, 0xFFFFC0};

constexpr float kScatterButtonRadius = 250;

// The area missions as ChooseAreaMission numbers them.
constexpr int16_t kChooseWildWeasel = 0;
constexpr int16_t kChooseLayMines = 1;
constexpr int16_t kChooseTeleDrop = 2;

struct CommandButtonRow {
  CommandButtonCode Code;
  int16_t X;
  int16_t Y;
  std::array<const char*, 3> Help;
  uint16_t ShownBy;  // the selection capability that shows the button; 0 = any selection
};

// In button order; the texts are the game's own. Automatic Repair and Automatic Gathering share a
// place: when both are shown, Automatic Gathering is drawn later, lies on top and takes the hover.
constexpr std::array<CommandButtonRow, kCommandButtons> kCommandRows = {{
    {AutoRepairCommand, 775, 100,
     {"Automatic Repair", "Unit will automatically repair damaged friendly units.",
      "Unit will neglect any other duties assigned to it."},
     CapAutoRepairable},
    {AutoGatherCommand, 775, 100, {"Automatic Gathering", "Unit will automatically gather resources.", ""},
     CapAutoGatherable},
    {DisautomateCommand, 750, 100,
     {"Disautomate", "Unit will not take self-initiative actions such as harvest or repair", ""}, CapAutomated},
    {HuntCommand, 775, 175, {"Hunt", "Units Will Actively Seek Out Targets", ""}, CapCombat},
    {ScatterCommand, 750, 200, {"Scatter", "Units Will Expand Their Position Radially", ""}, CapCombat},
    {RetreatCommand, 775, 200, {"Retreat", "Units Will Return To Reactor Core", ""}, CapCombat},
    {CloakCommand, 775, 125, {"Cloak", "Cloak-Capable units will engage Cloaking Device ", "Consumes Quarks"},
     CapCloakable},
    {DecloakCommand, 750, 125, {"Decloak", "Cloaked units will drop their cloak", ""}, CapCloaked},
    {ShieldCommand, 775, 325, {"Shield", "Shield-Capable units will engage the shield", "Consumes Quarks"},
     CapShieldProjector},
    {DeployCommand, 775, 300, {"Deploy", "Units Will Deploy Into a stationary position", ""}, CapDeployable},
    {ScrambleCommand, 750, 175, {"Scramble", "Fighters Will attack incoming enemy air threat", ""}, CapFighter},
    {TrackCommand, 775, 525, {"Track", "Camera Will Track selected units", ""}, 0},
    {LandCommand, 725, 175, {"Land", "Aircraft will land to avoid spending fuel or to undergo repairs", ""},
     CapLandable},
    {WildWeaselCommand, 775, 150,
     {"Wild Weasel", "Selected units will attack all anti-air defenses in designated area",
      "Right Drag to select target area"},
     CapCombat},
    {TeleDropCommand, 750, 325,
     {"TeleDrop", "Will Teleport Units to a specific area of the map", "Right Drag to select target area"}, 0},
    {LayMinesCommand, 750, 300,
     {"Lay Mines", "Unit Will start laying mines to a specific area of the map", "Right Drag to select target area"},
     CapMinelayer},
}};

const CommandButtonRow* CommandRow(uint8_t code) {
  for (const CommandButtonRow& row : kCommandRows) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

std::string Digits(long long value) { return std::to_string(value); }

const SquadRecord& HumanSquad(const Game& game, uint8_t squad) {
  return game.Squads[game.HumanPlayer][std::min<int>(squad, kSquadCount)];
}

// The type of the squad's first member, which stands for the squad; 0 while it has none.
int16_t FirstMemberType(const Game& game, const SquadRecord& record) {
  const int16_t first = record.Members[0];
  if (first <= 0 || static_cast<size_t>(first) >= game.Units.size()) return 0;
  return game.Units[static_cast<size_t>(first)].UnitType;
}

void RunCommand(Game& game, uint8_t code) {
  const int16_t human = game.HumanPlayer;
  switch (code) {
    case AutoRepairCommand: GroupCommand(game, human, GroupAutoRepairOn); break;
    case AutoGatherCommand: GroupCommand(game, human, GroupAutoGatherOn); break;
    case DisautomateCommand:
      GroupCommand(game, human, GroupAutoRepairOff);
      GroupCommand(game, human, GroupAutoGatherOff);
      break;
    case HuntCommand: GroupCommand(game, human, GroupHunt); break;
    case ScatterCommand:
      // The button scatters by a fixed distance and leaves no radius behind for the X key.
      game.ScatterRadius = kScatterButtonRadius;
      GroupCommand(game, human, GroupScatter);
      game.ScatterRadius = 0;
      break;
    case RetreatCommand: GroupCommand(game, human, GroupRetreat); break;
    case CloakCommand: GroupCommand(game, human, GroupCloak); break;
    case DecloakCommand: GroupCommand(game, human, GroupDecloak); break;
    case ShieldCommand: GroupCommand(game, human, GroupShield); break;
    case DeployCommand: DeploySelected(game, human); break;
    case ScrambleCommand: GroupCommand(game, human, GroupScramble); break;
    case TrackCommand: OpenDataFeed(game, 0); break;  // 0: one of the selected units at random
    case LandCommand: GroupCommand(game, human, GroupLand); break;
    case WildWeaselCommand: ChooseAreaMission(game, kChooseWildWeasel); break;
    case TeleDropCommand: ChooseAreaMission(game, kChooseTeleDrop); break;
    case LayMinesCommand: ChooseAreaMission(game, kChooseLayMines); break;
    default: break;
  }
}

}  // namespace

void MakeButton(Game& game, const ButtonParams& params) {
  // The table never grows; a button beyond its end is not made.
  if (game.ButtonCount > kLastButton) return;
  Button& button = game.ButtonTable[game.ButtonCount];
  button = Button{};
  button.Kind = params.Kind;
  button.Code = params.Code;
  button.Lit = params.Lit;
  for (size_t i = 0; i < kButtonColours.size(); ++i) button.Colours[i] = Blend(kButtonColours[i], game.GroundColour, 0.5f);
  button.X = params.X;
  button.Y = params.Y;
  button.Width = params.Width;
  button.Height = params.Height;
  button.Help = params.Help;
  button.Visible = params.Lit;
  button.Caption = params.Caption;
  // A production button shows the figure of the unit type it orders: button i, type i + 1.
  if (params.Kind == ProductionButton) button.FigureType = static_cast<int16_t>(game.ButtonCount + 1);
  game.ButtonCount = static_cast<uint8_t>(game.ButtonCount + 1);
}

void BuildButtonTable(Game& game) {
  game.ButtonTable = {};
  game.ButtonCount = 0;
  game.ButtonHovered = 0;
  game.HoverButton = 0;
  // Production panel: two rows of twenty along the top left, one button per unit type 1..40.
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 20; ++column) {
      const int type = 20 * (row - 1) + column;
      const UnitType& unitType = game.UnitTypes[static_cast<size_t>(type)];
      MakeButton(game, {.X = static_cast<int16_t>(5 + 24 * (column - 1)),
                        .Y = static_cast<int16_t>(5 + 24 * (row - 1)),
                        .Kind = ProductionButton,
                        .Code = static_cast<uint8_t>(type),
                        .Help = {unitType.Name, unitType.Description, Digits(unitType.Cost) + " credits"}});
    }
  }
  // Squad panel along the bottom: free and hidden until a squad of the human takes a button.
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 20; ++column) {
      MakeButton(game, {.X = static_cast<int16_t>(20 + 25 * (column - 1)),
                        .Y = static_cast<int16_t>(550 + 25 * (row - 1)),
                        .Kind = SquadButton,
                        .Lit = 0});
    }
  }
  // Command panel down the right edge.
  for (const CommandButtonRow& row : kCommandRows) {
    MakeButton(game, {.X = row.X,
                      .Y = row.Y,
                      .Kind = CommandButton,
                      .Code = row.Code,
                      .Help = {row.Help[0], row.Help[1], row.Help[2]}});
  }
  // System panel at the top right; the research button's texts follow the tech level.
  MakeButton(game, {.X = 750, .Y = 5, .Kind = SystemButton, .Code = ResearchSystemButton});
  MakeButton(game, {.X = 775,
                    .Y = 5,
                    .Kind = SystemButton,
                    .Code = ExitSystemButton,
                    .Help = {"Exit Game", "Quits this game and exits to windows", ""}});
}

void ButtonClick(Game& game, uint8_t index) {
  if (index > kLastButton) return;
  const Button& button = game.ButtonTable[index];
  // Called on every release: a release whose press did not start on this button does nothing.
  const uint8_t pressedBy = button.PressedBy;
  if (pressedBy == 0) return;
  EmitSound(game, SoundKind::ButtonClick);
  const bool left = pressedBy == 1;
  const bool right = pressedBy == 2;
  switch (button.Kind) {
    case ProductionButton:
      if (left) OrderProduction(game, game.HumanPlayer, button.Code);
      if (right) CancelProduction(game, game.HumanPlayer, button.Code);
      break;
    case SquadButton:
      // A button freed while it was held shows no squad any more.
      if (left && button.Code != 0) SelectSquad(game, game.HumanPlayer, button.Code);
      break;
    case CommandButton:
      RunCommand(game, button.Code);
      break;
    case SystemButton:
      if (button.Code == ExitSystemButton) ExitGame(game);
      if (button.Code == ResearchSystemButton) StartResearch(game, game.HumanPlayer);
      break;
    default:
      break;
  }
}

bool CursorOverButton(const Game& game, uint8_t index) {
  if (index > kLastButton) return false;
  const Button& button = game.ButtonTable[index];
  const double x = game.CursorX, y = game.CursorY;
  return x > button.X && x < static_cast<double>(button.X) + button.Width && y > button.Y &&
         y < static_cast<double>(button.Y) + button.Height;
}

void ButtonHoverTest(Game& game, uint8_t index) {
  if (CursorOverButton(game, index)) {
    game.ButtonHovered = -1;
    game.HoverButton = index;
  }
}

void ButtonHoverStep(Game& game) {
  game.ButtonHovered = 0;
  for (int i = 0; i <= kLastButton; ++i) {
    if (game.ButtonTable[i].Visible != 0) ButtonHoverTest(game, static_cast<uint8_t>(i));
  }
}

void UpdateHelpLines(Game& game) {
  game.HelpText = {"", "", ""};
  if (game.ButtonHovered == 0) {
    game.HelpFade = 0;
    return;
  }
  game.HelpText = game.ButtonTable[std::min<int>(game.HoverButton, kLastButton)].Help;
  // Counts the frames the cursor has rested on buttons; moving from one button to the next
  // keeps the count, so the lines of the new button appear at once.
  if (game.HelpFade < kHelpFadeLimit) game.HelpFade = static_cast<uint8_t>(game.HelpFade + 1);
}

void RefreshProductionButtons(Game& game) {
  const Player& human = game.Players[game.HumanPlayer];
  // Only the buttons made: the empty slots after them would read as production buttons.
  for (int index = 0; index < game.ButtonCount; ++index) {
    Button& button = game.ButtonTable[static_cast<size_t>(index)];
    if (button.Kind == ProductionButton) {
      const bool known = button.FigureType >= 0 && button.FigureType < kUnitTypeCount;
      const bool offered =
          known && human.TechLevel >= game.UnitTypes[static_cast<size_t>(button.FigureType)].TechLevel;
      button.Visible = offered ? -1 : 0;
    } else if (button.Kind == SystemButton && button.Code == ResearchSystemButton) {
      const int next = human.TechLevel + 1;
      // A level pushed past the last by hand while research ran has no cost entry; it costs 0.
      const int cost = next >= 0 && next < static_cast<int>(game.ResearchCost.size())
                           ? game.ResearchCost[static_cast<size_t>(next)]
                           : 0;
      button.Help[0] = "Upgrade Tech Level";
      button.Help[1] = "Next Level: " + Digits(next);
      button.Help[2] = "Research Cost: " + Digits(cost);
      button.Visible = human.Researching != 0 ? 0 : -1;
      if (human.TechLevel > 9) button.Visible = 0;
    }
  }
}

void RefreshQueueCounts(Game& game) {
  const ProductionQueue& production = game.ProductionQueues[game.HumanPlayer];
  // Counted in full width: a long queue of one type shows its true number. The count of entries
  // never reaches past the end of the queue, whatever QueueCount says.
  std::array<int, kProductionButtons + 1> counts{};
  const int entries = std::clamp<int>(production.QueueCount, 0, kQueueLength);
  for (int i = 0; i < entries; ++i) {
    const uint8_t type = production.Queue[static_cast<size_t>(i)];
    if (type >= 1 && type <= kProductionButtons) ++counts[type];
  }
  for (int type = 1; type <= kProductionButtons; ++type) {
    Button& button = game.ButtonTable[static_cast<size_t>(type - 1)];
    if (button.Kind != ProductionButton) continue;
    button.Caption = counts[static_cast<size_t>(type)] == 0 ? "" : Digits(counts[static_cast<size_t>(type)]);
  }
}

void RefreshCommandButtons(Game& game) {
  const Player& human = game.Players[game.HumanPlayer];
  const uint16_t caps = human.SelectionCaps;
  for (Button& button : game.ButtonTable) {
    if (button.Kind != CommandButton) continue;
    bool shown = caps != 0;
    if (button.Code == TeleDropCommand) {
      shown = (caps & human.TeledropCaps) != 0;
    } else if (const CommandButtonRow* row = CommandRow(button.Code); row != nullptr && row->ShownBy != 0) {
      shown = (caps & row->ShownBy) != 0;
    }
    button.Visible = shown ? -1 : 0;
  }
}

void SetUpSquadButton(Game& game, uint8_t squad) {
  const SquadRecord& record = HumanSquad(game, squad);
  for (Button& button : game.ButtonTable) {
    if (button.Kind != SquadButton || button.Code != 0) continue;
    button.Lit = -1;
    button.Visible = -1;
    button.Code = squad;
    button.Help[0] = record.Name;
    button.FigureType = FirstMemberType(game, record);
    return;
  }
  // With every squad button taken the squad goes without one; the keys still reach it.
}

void FreeSquadButton(Game& game, uint8_t squad) {
  for (Button& button : game.ButtonTable) {
    if (button.Kind != SquadButton || button.Code != squad) continue;
    button.Code = 0;
    button.Lit = 0;
    button.Visible = 0;
  }
}

void RefreshSquadButton(Game& game, uint8_t squad) {
  if (squad == 0) return;  // code 0 marks the free buttons, not a squad
  const SquadRecord& record = HumanSquad(game, squad);
  int members = 0;
  const int last = std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const Unit& unit = game.Units[static_cast<size_t>(i)];
    members += unit.InUse != 0 && unit.Owner == game.HumanPlayer && unit.Squad == squad;
  }
  for (Button& button : game.ButtonTable) {
    if (button.Kind != SquadButton || button.Code != squad) continue;
    if (members == 0) {
      FreeSquadButton(game, squad);
      // A free button keeps no texts of the squad it showed.
      button.Help = {};
      button.Caption.clear();
      button.FigureType = 0;
      continue;
    }
    // The name is taken afresh, so a squad renamed by hand shows its new name at once.
    button.Help[0] = record.Name;
    const int16_t first = record.Members[0];
    if (first > 0 && static_cast<size_t>(first) < game.Units.size()) {
      const UnitType& type = game.UnitTypes[game.Units[static_cast<size_t>(first)].UnitType];
      button.Help[1] = Str(members) + "/" + Digits(type.SquadSize) + " " + type.Name + "s";
      // The first member stands for the squad: when it leaves a mixed squad, the figure follows
      // the new first member as the help line does, so the two never tell different types.
      button.FigureType = FirstMemberType(game, record);
    }
    button.Caption = Digits(members);
  }
}
