// The computer players' decisions, taken every 100th frame.
#pragma once

struct Game;

void ComputerPlayersStep(Game& game);
