// The information panel's rules: which unit it follows, opening it, and what it does to the game's
// generator. Its drawing is the renderer's (render/info_panel.h) and reads this as const.
#pragma once
#include <cstdint>
#include <string>

#include "control/data_feed_state.h"
#include "world/types.h"

struct Game;

// Opens the panel on unit u, or for u <= 0 on a random selected unit of the human player.
void OpenDataFeed(Game& game, int16_t unit);
// Reseeds the game's generator with seed and builds the 40 code lines from it.
void BuildDataFeedLines(Game& game, int32_t seed);
// Every frame the panel shows a unit, the game's generator is reseeded from the time of day, which
// changes every later draw of Rnd. It runs where the panel is drawn, right before the picture,
// and runs the same whether the picture is drawn or not.
void DataFeedReseedStep(Game& game);
