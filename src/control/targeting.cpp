// Target choice: which unit a unit or a player picks.
#include "control/targeting.h"

#include "shell/game.h"

int16_t RandomOwnUnit(Game& game, int16_t player, int16_t selectedOnly) {
  (void)game;
  (void)player;
  (void)selectedOnly;
  return 0;
}

int16_t SetTarget(Game& game, int16_t unit, int16_t target) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)target;
  return 0;
}

int16_t AcquireTarget(Game& game, int16_t unit, int16_t maxDistance) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)maxDistance;
  return 0;
}

int16_t AcquireRepairTarget(Game& game, int16_t unit, int16_t maxDistance) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)maxDistance;
  return 0;
}

int16_t AcquireTargetOfClass(Game& game, int16_t unit, int16_t unitClass, int16_t maxDistance) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)unitClass;
  (void)maxDistance;
  return 0;
}

int16_t AcquireTargetOfMoveClass(Game& game, int16_t unit, int16_t moveClass, int16_t maxDistance) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)moveClass;
  (void)maxDistance;
  return 0;
}

int16_t AcquireTargetInArea(Game& game, int16_t unit, const Sphere& area, int16_t moveClass, int16_t unitClass) {
  // Waits for target choice.
  (void)game;
  (void)unit;
  (void)area;
  (void)moveClass;
  (void)unitClass;
  return 0;
}
