// The order state machine, run for each unit once every 25 frames.
#pragma once
#include <cstdint>

struct Game;

void OrderCheckStep(Game& game);
// Something happened to the unit that its order reacts to (3 = its target is gone).
void OrderEvent(Game& game, int16_t unit, int16_t event);
