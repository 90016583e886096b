// The per-frame unit pass.
#include "sim/unit_update.h"

#include "shell/game.h"

void UpdateUnits(Game& game) { (void)game; }

void SwitchCloakOff(Game& game, int16_t unit, int16_t clearRequest) {
  (void)game;
  (void)unit;
  (void)clearRequest;
}

void UpdateCloak(Game& game, int16_t unit) {
  // Waits for the unit pass.
  (void)game;
  (void)unit;
}

void StepUnitTimers(Game& game, int16_t unit) {
  // Waits for the unit pass.
  (void)game;
  (void)unit;
}
