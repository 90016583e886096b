// Squads: the numbered groups of each player, their names and members.
#include "control/squads.h"

#include "shell/game.h"

void AutoAssignSquad(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}
