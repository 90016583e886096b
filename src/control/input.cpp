// Keyboard and mouse: the per-frame snapshot, the order of the input step and the key commands.
#include "control/input.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "control/commands.h"
#include "control/computer_players.h"
#include "control/mouse.h"
#include "control/players.h"
#include "control/squads.h"
#include "world/input_source.h"
#include "world/camera.h"
#include "control/data_feed.h"
#include "shell/game.h"
#include "sim/meteors.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/messages.h"

void SetUpInput(Game& game) {
  // The game's cursor starts in the middle of the screen, where a player looks first; nothing
  // else sets it before the first mouse movement.
  game.CursorX = 400;
  game.CursorY = 300;
  if (game.platform != nullptr) game.platform->ParkSystemCursor();
}

void ReleaseKeyboard(Game& game) {
  if (game.platform != nullptr) game.platform->ReleaseKeyboard();
}

void InputStep(Game& game) {
  PollMouse(game);
  MouseStep(game);
  PollKeyboard(game);
  if (game.Renaming != 0) {
    RenameStep(game);
  } else {
    KeyCommands(game);
  }
  if (game.ExitRequested) return;  // the exit ends the frame inside the input step
  CameraStep(game);
}

void PollMouse(Game& game) {
  for (int i = 0; i < 3; ++i) game.MouseWasDown[i] = game.MouseDown[i];
  MouseReading reading;
  if (game.platform != nullptr) game.platform->ReadMouse(reading);
  game.MouseBuffer.Dx = reading.Dx;
  game.MouseBuffer.Dy = reading.Dy;
  game.MouseBuffer.Wheel = reading.Wheel;
  for (int i = 0; i < 4; ++i) game.MouseBuffer.Buttons[i] = reading.Buttons[i];
  game.MouseMove = {static_cast<float>(reading.Dx), static_cast<float>(reading.Dy),
                    static_cast<float>(-static_cast<int64_t>(reading.Wheel))};
  for (int i = 0; i < 3; ++i) game.MouseDown[i] = reading.Buttons[i] != 0 ? -1 : 0;
  // While the middle button is held the camera step drags the view and the cursor stands still.
  if (game.MouseDown[2] == 0) {
    game.CursorX = static_cast<float>(static_cast<double>(game.CursorX) + reading.Dx);
    game.CursorY = static_cast<float>(static_cast<double>(game.CursorY) + reading.Dy);
  }
  if (game.platform != nullptr) game.platform->ParkSystemCursor();
}

void PollKeyboard(Game& game) {
  if (game.platform != nullptr) game.platform->ReadKeyboard(game.KeyboardBuffer);
  for (int code = 1; code < kKeyCodes; ++code) {
    game.KeyWasDown[code] = game.KeyDown[code];
    game.KeyDown[code] = game.KeyboardBuffer[code] != 0 ? -1 : 0;
  }
}

namespace {

constexpr uint32_t kWhite = 16777215;
constexpr int16_t kArrowScroll = 10;        // world units per frame
constexpr float kScatterGrowth = 8;         // ScatterRadius gained per frame while X is held
constexpr int16_t kTopTechLevel = 10;
constexpr int kLastCharacterKey = 200;      // name entry reads scan codes 1..200

// SelectionCaps bits that let the prompts show.
constexpr uint16_t kCombatCaps = 0x100;
constexpr uint16_t kMinelayerCaps = 0x400;


// The current name of the player's squad; empty for a number outside 1..100.
std::string SquadName(const Game& game, int16_t player, uint8_t squad) {
  if (squad < 1 || squad > kSquadCount) return {};
  return game.Squads[static_cast<size_t>(player)][squad].Name;
}

int16_t SaturatedInt16(double value) {
  return static_cast<int16_t>(std::clamp(Round(value), -32768.0, 32767.0));
}

// A one-frame prompt at the lower right corner; renewed every frame while its condition holds.
void ShowPrompt(Game& game, std::string_view text) {
  AddMessage(game, text, {.Life = 1, .X = 800, .Y = 600, .Size = 7, .Colour = kWhite, .Fade = 0,
                          .Flags = TextRightAligned | TextBottom});
}

void ScrollBy(Game& game, int16_t dx, int16_t dy) {
  game.DataFeedOpen = 0;  // scrolling by hand stops the camera from following a unit
  game.ScrollX = SaturatedInt16(static_cast<double>(game.ScrollX) + dx);
  game.ScrollY = SaturatedInt16(static_cast<double>(game.ScrollY) + dy);
}

void SelectHarvesters(Game& game) {
  const int last = std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
  for (int index = 1; index <= last; ++index) {
    Unit& unit = game.Units[index];
    if (unit.InUse == 0 || unit.Owner != game.HumanPlayer) continue;
    unit.Selected = game.UnitTypes[unit.UnitType].Harvester != 0 ? -1 : 0;
  }
}

// The meteor of the Enter key. Both coordinates are drawn in every frame, held or not, so the
// game's random sequence does not depend on whether the key is down.
void MeteorKey(Game& game) {
  const float x = ToFloat(2000.0 * Rnd(game));
  const float y = ToFloat(2000.0 * Rnd(game));
  if (KeyIsDown(game, Scan::Enter)) MeteorWarning(game, Vec3{x, y, 0});
}

void AreaPrompts(Game& game) {
  const Player& human = game.Players[game.HumanPlayer];
  if ((KeyIsDown(game, Scan::V) || AreaMissionChosen(game, 0)) && (human.SelectionCaps & kCombatCaps) != 0) {
    ShowPrompt(game, "Right-Drag to select Area For Wild Weasel Mission:");
  }
  if ((KeyIsDown(game, Scan::M) || AreaMissionChosen(game, 1)) && (human.SelectionCaps & kMinelayerCaps) != 0) {
    ShowPrompt(game, "Right-Drag to select Area For Minelaying:");
  }
  if ((KeyIsDown(game, Scan::LeftCtrl) || AreaMissionChosen(game, 2)) &&
      (human.SelectionCaps & human.TeledropCaps) != 0) {
    ShowPrompt(game, "Right-Drag to select Area For Teledrop:");
  }
}

void RaiseTechLevel(Game& game) {
  Player& human = game.Players[game.HumanPlayer];
  human.TechLevel = std::min<int16_t>(static_cast<int16_t>(human.TechLevel + 1), kTopTechLevel);
}

void RenameHoveredSquad(Game& game) {
  if (game.ButtonHovered == 0) return;
  const Button& button = game.ButtonTable[game.HoverButton];
  // A free squad button (code 0) is hidden and so never hovered; the check keeps squad 0 out.
  if (button.Kind == SquadButton && button.Code != 0) StartSquadRename(game, button.Code);
}

}  // namespace

void KeyCommands(Game& game) {
  const int16_t human = game.HumanPlayer;
  if (KeyIsDown(game, Scan::LeftAlt) && KeyIsDown(game, Scan::F4)) {
    ExitGame(game);
    return;
  }
  if (KeyIsDown(game, Scan::Escape)) {
    ExitGame(game);
    return;
  }
  // Each arrow adds its own step, so the left and the right arrow held together cancel out.
  if (KeyIsDown(game, Scan::Left)) ScrollBy(game, -kArrowScroll, 0);
  if (KeyIsDown(game, Scan::Right)) ScrollBy(game, kArrowScroll, 0);
  if (KeyIsDown(game, Scan::Up)) ScrollBy(game, 0, -kArrowScroll);
  if (KeyIsDown(game, Scan::Down)) ScrollBy(game, 0, kArrowScroll);
  if (KeyIsDown(game, Scan::Delete)) SelfDestructSelected(game, game.HumanPlayer);
  if (KeyIsDown(game, Scan::H)) GroupCommand(game, human, GroupHunt);
  if (KeyIsDown(game, Scan::W)) SelectHarvesters(game);
  // X grows the circle while it is held; letting go scatters the selection onto it.
  if (KeyIsDown(game, Scan::X)) {
    game.ScatterRadius = ToFloat(static_cast<double>(game.ScatterRadius) + kScatterGrowth);
  } else if (game.KeyWasDown[Scan::X] != 0) {
    GroupCommand(game, human, GroupScatter);
    game.ScatterRadius = 0;
  }
  if (KeyIsDown(game, Scan::D)) DeploySelected(game, human);
  if (KeyPressed(game, Scan::S)) GroupCommand(game, human, GroupShield);
  if (KeyPressed(game, Scan::T)) OpenDataFeed(game, 0);
  if (KeyIsDown(game, Scan::LeftCtrl) && KeyIsDown(game, Scan::A)) SelectCombatUnits(game, human);
  if (KeyIsDown(game, Scan::C)) GroupCommand(game, human, GroupCloak);
  MeteorKey(game);
  DigitKeys(game);
  if (KeyPressed(game, Scan::Backspace)) {
    if (KeyIsDown(game, Scan::LeftShift)) {
      ClearProductionQueue(game, human);
    } else {
      AbortCurrentBuild(game, human);
    }
  }
  AreaPrompts(game);
  if (KeyPressed(game, Scan::L) && KeyIsDown(game, Scan::LeftCtrl)) RaiseTechLevel(game);
  if (KeyPressed(game, Scan::N)) RenameHoveredSquad(game);
  if (KeyPressed(game, Scan::Pause)) game.Paused = game.Paused != 0 ? 0 : -1;
  if (KeyIsDown(game, Scan::L)) GroupCommand(game, human, GroupLand);
}

void DigitKeys(Game& game) {
  const int16_t human = game.HumanPlayer;
  // Key "1" is scan code 2 and gives k = 1, ..., key "0" is scan code 11 and gives k = 10.
  for (int k = 1; k <= 10; ++k) {
    const int code = Scan::Digit1 + k - 1;
    if (!KeyIsDown(game, code)) continue;
    const auto squad = static_cast<int16_t>(k);
    // Both act in every frame while held; after the first frame nothing changes any more.
    if (KeyIsDown(game, Scan::LeftCtrl)) AssignSelectedToSquad(game, human, squad);
    if (KeyIsDown(game, Scan::LeftShift)) SelectSquad(game, human, squad);
    // Production asks for a fresh press, so holding Alt with a digit orders one unit, not one
    // per frame. The tech level is not checked: the key reaches every type 1..10.
    if (KeyPressed(game, code) && KeyIsDown(game, Scan::LeftAlt)) {
      OrderProduction(game, human, static_cast<uint8_t>(k));
    }
  }
}

// Name entry ---------------------------------------------------------------------------------

namespace {

// The character a key types on a US keyboard, plain and with Shift; 0 for keys that type
// nothing (modifiers, function keys, arrows), so that pressing Shift for a capital letter does
// not put a stray character into the name. The number pad types its digits and signs.
struct KeyCharacters {
  char Plain = 0;
  char Shifted = 0;
};

constexpr std::array<KeyCharacters, kLastCharacterKey + 1> MakeKeyCharacters() {
  std::array<KeyCharacters, kLastCharacterKey + 1> table{};
  const auto row = [&table](int first, const char* plain, const char* shifted) {
    for (int i = 0; plain[i] != 0; ++i) table[first + i] = {plain[i], shifted[i]};
  };
  row(2, "1234567890-=", "!@#$%^&*()_+");  // scan codes 2..13
  row(16, "qwertyuiop[]", "QWERTYUIOP{}");  // 16..27
  row(30, "asdfghjkl;'`", "ASDFGHJKL:\"~");  // 30..41
  row(43, "\\zxcvbnm,./", "|ZXCVBNM<>?");    // 43..53
  row(55, "*", "*");                         // number pad *
  row(57, " ", " ");                         // space bar
  row(71, "789-456+1230.", "789-456+1230.");  // number pad 71..83
  return table;
}

constexpr std::array<KeyCharacters, kLastCharacterKey + 1> kKeyCharacters = MakeKeyCharacters();

}  // namespace

char KeyCharacter(int code, bool shift) {
  if (code == Scan::PadDivide) return '/';
  if (code < 1 || code > kLastCharacterKey) return 0;
  const KeyCharacters& characters = kKeyCharacters[static_cast<size_t>(code)];
  return shift ? characters.Shifted : characters.Plain;
}

void RenameStep(Game& game) {
  bool ended = false;
  if (KeyIsDown(game, Scan::Enter)) {
    CommitSquadName(game);
    EndRename(game);
    ended = true;
  }
  if (KeyIsDown(game, Scan::LeftAlt) && KeyIsDown(game, Scan::F4)) {
    EndRename(game);  // the typed name is dropped
    ended = true;
  }
  // While a name is typed Escape only cancels a pending area mission; it does not end the game.
  if (KeyIsDown(game, Scan::Escape)) game.AreaMode = 0;
  const bool backspace = KeyIsDown(game, Scan::Backspace);
  if (!ended && !backspace) {
    const bool shift = KeyIsDown(game, Scan::LeftShift) || KeyIsDown(game, Scan::RightShift);
    for (int code = 1; code <= kLastCharacterKey; ++code) {
      if (!KeyPressed(game, code)) continue;
      const char character = KeyCharacter(code, shift);
      if (character != 0) game.RenameText += character;
    }
  }
  // Held, it deletes one character in every frame.
  if (backspace && !game.RenameText.empty()) game.RenameText.pop_back();
}

void StartSquadRename(Game& game, uint8_t squad) {
  game.RenameText = SquadName(game, game.HumanPlayer, squad);
  game.RenameSquad = squad;
  game.Renaming = -1;
  game.RenamingShown = -1;
}

void EndRename(Game& game) {
  game.RenameText.clear();
  game.Renaming = 0;
  game.RenamingShown = 0;
}

void CommitSquadName(Game& game) {
  RenameSquadTo(game, game.HumanPlayer, game.RenameSquad, game.RenameText);
}

bool KeyIsDown(const Game& game, int code) { return game.KeyDown[code] != 0; }

bool KeyPressed(const Game& game, int code) { return game.KeyDown[code] != 0 && game.KeyWasDown[code] == 0; }
