// The order state machine, run for each unit once every 25 frames.
#include "control/orders.h"

#include "shell/game.h"

void OrderCheckStep(Game& game) { (void)game; }

void OrderEvent(Game& game, int16_t unit, int16_t event) {
  (void)game;
  (void)unit;
  (void)event;
}
