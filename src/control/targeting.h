// Target choice: which unit a unit or a player picks.
#pragma once
#include <cstdint>

struct Game;

// A random live unit of the player (only selected ones when selectedOnly is set); 0 = none.
int16_t RandomOwnUnit(Game& game, int16_t player, int16_t selectedOnly);
