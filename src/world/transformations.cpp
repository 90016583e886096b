// Units changed in place: deploying into another type, laying mines, teleporting.
#include "world/transformations.h"

#include "shell/game.h"

void DeployUnit(Game& game, int16_t unit) {
  // Waits for the unit transformations.
  (void)game;
  (void)unit;
}

void LayMine(Game& game, int16_t unit) {
  // Waits for the unit transformations.
  (void)game;
  (void)unit;
}

void TeleportUnit(Game& game, int16_t unit, Vec3 destination, int16_t land) {
  // Waits for the unit transformations.
  (void)game;
  (void)unit;
  (void)destination;
  (void)land;
}
