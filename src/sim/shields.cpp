// Shield projectors: the energy dome that stops enemy shots and hurts intruders.
#include "sim/shields.h"

#include "shell/game.h"

void ShieldStep(Game& game, int16_t unit) {
  // Waits for the shield projectors.
  (void)game;
  (void)unit;
}
