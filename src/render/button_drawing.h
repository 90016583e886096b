// Drawing one button of the button table: its face in the colours of its state, the unit figure
// on it, the large preview of the hovered unit type, and its caption.
#pragma once
#include <cstdint>

struct Game;
struct View;

// Drawing state of a button, which picks its pair of colours.
enum ButtonDrawState : uint8_t {
  ButtonNormal = 0,   // not lit, whatever the cursor does
  ButtonLit = 1,
  ButtonHoveredState = 2,
  ButtonPressed = 3,  // hovered with the left button held
};

// The state button `index` is drawn in: lit, and hovered or pressed while the cursor is over it.
ButtonDrawState ButtonStateOf(const Game& game, uint8_t index);
// Draws button `index` in the state ButtonStateOf gives it.
void DrawButton(const Game& game, View& view, uint8_t index);
