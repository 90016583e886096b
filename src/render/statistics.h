// The statistics table of all players, shown while Tab is held.
#pragma once

struct Game;
struct View;

void DrawStatistics(const Game& game, View& view);
