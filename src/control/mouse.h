// Mouse selection, hover and mouse orders.
#pragma once
#include <cstdint>
#include <string>

#include "control/mouse_state.h"
#include "world/types.h"

struct Game;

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
void UnitHoverTest(Game& game, int16_t unit, const Vec3& screen);
// Finds the unit under the cursor among those the picture shows, in drawing order, so that the
// last one drawn there wins: what a click of the next frame hits. Runs right before the picture.
void UnitHoverStep(Game& game);
// The three lines about the hovered unit and the help lines of the hovered button.
void UnitInfoText(Game& game);
