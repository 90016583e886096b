// Keeping the game's record for its end screen, beside the rules (records: game_statistics_state.h).
#pragma once
#include <cstdint>

#include "control/game_statistics_state.h"

struct Game;

// Runs at the end of every frame's rules, drawn or not, paused or not: takes the totals, a
// sample every SampleInterval frames of game time, decides the end and watches the core.
void StatisticsStep(Game& game);
// The production of `player` completed a unit (called where the build completes).
void NoteUnitBuilt(Game& game, int16_t player);
