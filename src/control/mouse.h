// Mouse selection, hover and mouse orders.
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

// Clicks, drags and button presses of the left and right button, the view shake and the texts
// about the hovered unit; once per frame, also while paused.
void MouseStep(Game& game);
// What a release of button b (0 left, 1 right) away from the command buttons does with the
// dragged circle.
void AreaRelease(Game& game, int b, const Sphere& area);
// Selects the human's units inside the circle; with replace set, all others are deselected.
void AreaSelect(Game& game, const Sphere& area, bool replace);
// Selects one unit, first deselecting every unit of its owner when replace is set.
void SelectOnly(Game& game, int16_t unit, bool replace);
// Deselects every live unit of the player.
void DeselectAll(Game& game, int16_t player);
// The area mission of an area button: k = 0 Wild Weasel, 1 Lay Mines, 2 TeleDrop.
void ChooseAreaMission(Game& game, int16_t k);
bool AreaMissionChosen(const Game& game, int k);
// Whether the unit is drawn in this frame: in use, not hidden by its cloak, on screen; its
// projection is left in screen. The hover step and the renderer go over the units alike.
bool UnitShown(const Game& game, int16_t unit, Vec3& screen);
// Whether the cursor lies on the unit, drawn at the projection screen.
bool CursorOverUnit(const Game& game, int16_t unit, const Vec3& screen);
void UnitHoverTest(Game& game, int16_t unit, const Vec3& screen);
// Finds the unit under the cursor among those the picture shows, in drawing order, so that the
// last one drawn there wins: what a click of the next frame hits. Runs right before the picture.
void UnitHoverStep(Game& game);
// The three lines about the hovered unit and the help lines of the hovered button.
void UnitInfoText(Game& game);
// The line of a unit's order, as UnitInfoText shows it.
std::string OrderStatusText(const Game& game, int16_t unit);
