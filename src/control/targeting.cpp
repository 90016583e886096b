// Target choice: which unit a unit or a player picks.
#include "control/targeting.h"

#include "shell/game.h"

int16_t RandomOwnUnit(Game& game, int16_t player, int16_t selectedOnly) {
  (void)game;
  (void)player;
  (void)selectedOnly;
  return 0;
}
