// Drawing one unit: its figure, shadow, parachute and status bars; icons.
#include "render/unit_drawing.h"

#include "shell/game.h"

uint32_t UnitColourOf(const Game& game, const Unit& unit, uint8_t slot) {
  (void)game;
  (void)unit;
  (void)slot;
  return 0;
}

Vec3 RotatePoint(const Game& game, const Vec3& v, const Vec3& angles) {
  (void)game;
  (void)angles;
  return v;
}

void DrawUnit(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawUnitModel(Game& game, int16_t index, uint32_t colour, uint32_t fillColour) {
  (void)game;
  (void)index;
  (void)colour;
  (void)fillColour;
}

void DrawParachute(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawStatusBars(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawUnitIcon(Game& game, const Vec3& point, float scale) {
  (void)game;
  (void)point;
  (void)scale;
}

void DrawIconModel(Game& game, const Vec3& point, uint32_t colour, uint32_t fillColour, float scale) {
  (void)game;
  (void)point;
  (void)colour;
  (void)fillColour;
  (void)scale;
}
