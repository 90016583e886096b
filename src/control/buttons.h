// Command buttons: the button table, the hover test and the help lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;

struct Button {
  int16_t X = 0;  // rectangle in window pixels
  int16_t Y = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t Kind = 0;                     // 0 production, 1 squad, 2 command, 3 system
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

struct ButtonState {
  std::array<Button, kLastButton + 1> ButtonTable{};  // indexed 0..100
  uint8_t ButtonCount = 0;
  int16_t ButtonHovered = 0;               // -1 while a shown button is under the cursor
  uint8_t HoverButton = 0;
  std::array<std::string, 3> HelpText{};   // help lines of the hovered button
  uint8_t HelpFade = 0;                    // frames the cursor has rested on buttons, 0..100
};

// Run by the renderer for every shown button, right before the button is drawn.
void ButtonHoverTest(Game& game, uint8_t index);
void DrawButton(Game& game, uint8_t index);

// Builds the button table and its panels; once at start-up.
void BuildButtonTable(Game& game);
// Visibility of the production buttons by tech level, and the research button's texts.
void RefreshProductionButtons(Game& game);
// The production buttons' captions: how many of each type the human has queued.
void RefreshQueueCounts(Game& game);
// Visibility of the command buttons from what the selection can do.
void RefreshCommandButtons(Game& game);
