// The end screen: "Victory" or "Defeat", the game time, every player's totals in the colours of
// their units, plots of each side's army strength, money and unit count over the whole game,
// and the keys that lead on (N a new game, R the replay, Escape the end of the program).
#pragma once
#include <cstdint>

struct Game;
struct View;

// Drawn over the whole picture once the game's record says the end screen shows.
void DrawEndScreen(const Game& game, View& view);

// The smallest of 1, 2 and 5 times a power of ten that is at least `value` (at least 1): the
// top of a plot's axis, so that its label is a round number.
int64_t RoundAxisTop(double value);
