// Harvesting quarks, unloading them at the core, repairing and launching carried units.
#include "sim/harvesting.h"

#include "shell/game.h"

void HarvestStep(Game& game, int16_t unit) {
  // Waits for harvesting, repair and launching.
  (void)game;
  (void)unit;
}

void UnloadStep(Game& game, int16_t unit) {
  // Waits for harvesting, repair and launching.
  (void)game;
  (void)unit;
}

void RepairStep(Game& game, int16_t unit) {
  // Waits for harvesting, repair and launching.
  (void)game;
  (void)unit;
}

void RepairPatient(Game& game, int16_t unit) {
  // Waits for harvesting, repair and launching.
  (void)game;
  (void)unit;
}

void LaunchStep(Game& game, int16_t unit) {
  // Waits for harvesting, repair and launching.
  (void)game;
  (void)unit;
}
