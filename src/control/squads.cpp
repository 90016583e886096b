// Squads: the numbered groups of each player, their names and members.
#include "control/squads.h"

#include "shell/game.h"

void AutoAssignSquad(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void RemoveFromSquad(Game& game, int16_t unit, int16_t player, int16_t squad) {
  (void)game;
  (void)unit;
  (void)player;
  (void)squad;
}

void SelectSquad(Game& game, int16_t player, int16_t squad) {
  // Waits for the squads.
  (void)game;
  (void)player;
  (void)squad;
}
