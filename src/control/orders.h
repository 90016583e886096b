// The order state machine, run for each unit once every 25 frames.
#pragma once

struct Game;

void OrderCheckStep(Game& game);
