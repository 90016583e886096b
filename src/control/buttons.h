// Command buttons: the button table and its panels, what a click does, which buttons are shown,
// the captions, the squad buttons, the hover test and the help lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;

enum ButtonKindCode : int32_t {
  ProductionButton = 0,  // code: the unit type it orders
  SquadButton = 1,       // code: the human's squad it shows; 0 = free
  CommandButton = 2,     // code: CommandButtonCode
  SystemButton = 3,      // code: SystemButtonCode
};

enum CommandButtonCode : uint8_t {
  AutoRepairCommand = 1,
  AutoGatherCommand = 2,
  DisautomateCommand = 3,
  HuntCommand = 4,
  ScatterCommand = 5,
  RetreatCommand = 6,
  CloakCommand = 7,
  DecloakCommand = 8,
  ShieldCommand = 9,
  DeployCommand = 10,
  ScrambleCommand = 11,
  TrackCommand = 12,
  LandCommand = 13,
  WildWeaselCommand = 14,
  TeleDropCommand = 15,
  LayMinesCommand = 16,
};

enum SystemButtonCode : uint8_t {
  ResearchSystemButton = 1,
  ExitSystemButton = 2,
};

struct Button {
  int16_t X = 0;  // rectangle in window pixels
  int16_t Y = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t Kind = 0;                     // ButtonKindCode
  uint8_t Code = 0;                     // unit type, squad number, command or system number
  std::array<std::string, 3> Help{};    // title, description and extra line while hovered
  std::string Caption;                  // queued units or squad members
  std::array<uint32_t, 8> Colours{};    // outline and fill of the states normal, lit, hovered, pressed
  int16_t Lit = 0;                      // -1 = drawn lit when not hovered
  int16_t Visible = 0;                  // -1 = drawn, hover-tested and clickable
  uint8_t PressedBy = 0;                // 1 + the mouse button that went down on it; 0 = none
  int16_t FigureType = 0;               // unit type drawn on the button; 0 = none
};

inline constexpr int kLastButton = 100;
inline constexpr int kProductionButtons = 40;  // buttons 0..39, for unit types 1..40
inline constexpr int kFirstSquadButton = 40;   // buttons 40..79
inline constexpr int kSquadButtons = 40;
inline constexpr int kFirstCommandButton = 80; // buttons 80..95, codes 1..16
inline constexpr int kCommandButtons = 16;
inline constexpr int kResearchButton = 96;
inline constexpr int kExitButton = 97;
inline constexpr uint8_t kHelpFadeLimit = 100;

struct ButtonState {
  std::array<Button, kLastButton + 1> ButtonTable{};  // indexed 0..100
  uint8_t ButtonCount = 0;
  int16_t ButtonHovered = 0;               // -1 while a shown button is under the cursor
  uint8_t HoverButton = 0;
  std::array<std::string, 3> HelpText{};   // help lines of the hovered button
  uint8_t HelpFade = 0;                    // frames the cursor has rested on buttons, 0..100
};

// What MakeButton puts into the next free record.
struct ButtonParams {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Width = 20;
  int16_t Height = 20;
  int32_t Kind = ProductionButton;
  uint8_t Code = 0;
  std::array<std::string, 3> Help{};
  int16_t Lit = -1;
  std::string Caption;
};

// Builds the button table and its panels; once at start-up, after the world's colours.
void BuildButtonTable(Game& game);
// Appends one button at ButtonCount, in the half-transparent standard colours.
void MakeButton(Game& game, const ButtonParams& params);
// What a release does to the button a press started on (PressedBy tells which mouse button).
void ButtonClick(Game& game, uint8_t index);
void ButtonHoverTest(Game& game, uint8_t index);
// Finds the shown button under the cursor, in drawing order; runs right before the picture.
void ButtonHoverStep(Game& game);
// The help lines of the hovered button and their typewriter count; the end of the info texts.
void UpdateHelpLines(Game& game);
// Visibility of the production buttons by tech level, and the research button's texts.
void RefreshProductionButtons(Game& game);
// The production buttons' captions: how many of each type the human has queued.
void RefreshQueueCounts(Game& game);
// Visibility of the command buttons from what the selection can do.
void RefreshCommandButtons(Game& game);
// The squad buttons: taken by a squad of the human with its first member, refreshed as members
// come and go, freed when the last one is gone.
void SetUpSquadButton(Game& game, uint8_t squad);
void FreeSquadButton(Game& game, uint8_t squad);
void RefreshSquadButton(Game& game, uint8_t squad);
