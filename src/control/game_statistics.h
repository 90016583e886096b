// Keeping the game's record for its end screen, beside the rules (records: game_statistics_state.h).
#pragma once
#include <cstdint>

#include "control/game_statistics_state.h"

struct Game;

// Runs at the end of every frame's rules, drawn or not, paused or not: takes the totals, a
// sample every SampleInterval frames of game time, decides the end and watches the core.
void StatisticsStep(Game& game);
// Takes back the decision of the end, so that the next step decides it again for the player
// this program plays: a network game's save comes from the host, whose result may not be this
// player's. The totals and samples stay.
void ReopenDecision(GameStatistics& statistics);
// The production of `player` completed a unit (called where the build completes).
void NoteUnitBuilt(Game& game, int16_t player);
