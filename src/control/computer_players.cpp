// The computer players' decisions, taken every 100th frame.
#include "control/computer_players.h"

#include "shell/game.h"

void ComputerPlayersStep(Game& game) { (void)game; }

void SetAIState(Game& game, int16_t player, int16_t state) {
  // Waits for the computer players.
  (void)game;
  (void)player;
  (void)state;
}

void DefendCore(Game& game, int16_t player) {
  // Waits for the computer players.
  (void)game;
  (void)player;
}

void SelectCombatUnits(Game& game, int16_t player) {
  // Waits for the computer players.
  (void)game;
  (void)player;
}
