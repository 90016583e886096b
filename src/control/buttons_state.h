// The command buttons' records: the button table, its kinds and codes, and the hover results.
// What changes them is in control/buttons.h; the game state joins
// these records, and the picture reads them as const.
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

// Whether the cursor lies inside button `index`, strictly on all four sides: the border pixels
// belong to no button. The hover step and the picture ask it alike.
bool CursorOverButton(const Game& game, uint8_t index);
