// The statistics table of all players, shown while Tab is held.
#pragma once

struct Game;

void DrawStatistics(Game& game);
