// The computer players' decisions, taken every 100th frame.
#include "control/computer_players.h"

#include "shell/game.h"

void ComputerPlayersStep(Game& game) { (void)game; }
