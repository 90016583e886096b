// The unit table: free-slot search, flag bits and move-point helpers.
#include "world/units.h"

#include "shell/game.h"

int16_t FindFreeUnitSlot(Game& game) {
  (void)game;
  return 0;
}

void SetUnitFlag(Game& game, int16_t unit, int16_t bit, bool on) {
  (void)game;
  (void)unit;
  (void)bit;
  (void)on;
}

bool HasUnitFlag(const Game& game, int16_t unit, int16_t bit) {
  (void)game;
  (void)unit;
  (void)bit;
  return false;
}

void ToggleUnitFlag(Game& game, int16_t unit, int16_t bit) {
  (void)game;
  (void)unit;
  (void)bit;
}

float MovePointDistance(const Game& game, int16_t unit) {
  (void)game;
  (void)unit;
  return 0;
}

void StopAtPosition(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void CircleInPlace(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void SendUnitTo(Game& game, const Sphere& sphere, int16_t unit) {
  (void)game;
  (void)sphere;
  (void)unit;
}

void SetMovePointInSphere(Game& game, const Sphere& sphere, int16_t unit) {
  (void)game;
  (void)sphere;
  (void)unit;
}
