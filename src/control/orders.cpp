// The order state machine, run for each unit once every 25 frames.
#include "control/orders.h"

#include "shell/game.h"

void OrderCheckStep(Game& game) { (void)game; }
