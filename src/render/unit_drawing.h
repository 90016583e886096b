// Drawing one unit: its figure in its owner's colours, the ground shadow, the parachute, the
// status bars; the same figures as icons on buttons and in the information panel.
#pragma once
#include <cstdint>

#include "world/types.h"
#include "world/units.h"

struct Game;
struct View;
struct ModelPoly;

struct UnitDrawingState {
  // Scratch unit drawn as an icon: a caller sets UnitType, Owner, Position x and y (a screen
  // point), Heading and InUse, then calls DrawUnitIcon. Its other fields stay 0.
  Unit IconUnit;
};

// Roll (x), pitch (y) and yaw (z) in degrees at which polygon poly of unit index is drawn: the
// heading, the bank and the evasive roll of aircraft, the crash spin, a turret's aim, a spinner.
Vec3 ModelPolygonAngles(const Game& game, int16_t index, const ModelPoly& poly);

// The renderer has put the unit's projection into TempVec.
void DrawUnit(const Game& game, View& view, int16_t index);
void DrawUnitModel(const Game& game, View& view, int16_t index, uint32_t colour, uint32_t fillColour);
void DrawParachute(const Game& game, View& view, int16_t index);
void DrawStatusBars(const Game& game, View& view, int16_t index);
// Draws IconUnit centred on the screen point (point.x, point.y); models scaled by scale.
void DrawUnitIcon(const Game& game, View& view, const Vec3& point, float scale);
void DrawIconModel(const Game& game, View& view, const Vec3& point, uint32_t colour, uint32_t fillColour, float scale);
