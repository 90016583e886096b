// The mouse's records (drags, hover results, the texts about the hovered unit) and the read-only
// queries the hover step and the picture share.
// What changes them is in control/mouse.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <cstdint>
#include <string>

#include "world/types.h"

struct Game;

struct MouseState {
  int16_t DragStartX = 0;      // ground point under the cursor when a button went down (world units)
  int16_t DragStartY = 0;
  int16_t DragEndX = 0;        // ground point under the cursor in the latest frame the button was held
  int16_t DragEndY = 0;
  int16_t DragRadius = 0;      // drag start to drag end, rounded; 0 after each release
  uint8_t MouseButtonHeld = 0; // 1 + the last of left (0) and right (1) found down; 0 = neither
  int16_t HoldFrames = 0;      // frames the left or right button has been held without a break
  int16_t UnitHovered = 0;     // -1 when a unit lies under the cursor (set by UnitHoverStep)
  int16_t HoverUnit = 0;       // index of that unit
  uint8_t PressedButton = 0;   // command button a mouse button went down on; 0 = none
  int16_t AreaMode = 0;        // area mission chosen with a button: 1 Wild Weasel, 2 Lay Mines, 4 TeleDrop
  uint8_t ShakeAmount = 0;     // strength of the view shake
  float ScatterRadius = 0;
  std::string InfoName;        // the three lines about the hovered unit
  std::string InfoHealth;
  std::string InfoStatus;
};

// Whether the area mission of area button k (0 Wild Weasel, 1 Lay Mines, 2 TeleDrop) is chosen.
bool AreaMissionChosen(const Game& game, int k);
// Whether the unit is drawn in this frame: in use, not hidden by its cloak, on screen; its
// projection is left in screen. The hover step and the renderer go over the units alike.
bool UnitShown(const Game& game, int16_t unit, Vec3& screen);
// Whether the cursor lies on the unit, drawn at the projection screen.
bool CursorOverUnit(const Game& game, int16_t unit, const Vec3& screen);
// The line of a unit's order, as UnitInfoText shows it.
std::string OrderStatusText(const Game& game, int16_t unit);
