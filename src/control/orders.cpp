// The order state machine, run for each unit once every 25 frames.
#include "control/orders.h"

#include "shell/game.h"

void OrderCheckStep(Game& game) { (void)game; }

void OrderEvent(Game& game, int16_t unit, int16_t event) {
  (void)game;
  (void)unit;
  (void)event;
}

void ApproachTarget(Game& game, int16_t unit, float standoff, float spread) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
  (void)standoff;
  (void)spread;
}

bool TargetInReach(Game& game, int16_t unit) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
  return false;
}

void ClampMovePointAltitude(Game& game, int16_t unit) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
}

void StartAttackRun(Game& game, int16_t unit) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
}

void TurnAwayAfterRun(Game& game, int16_t unit) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
}

void FindQuarkBlob(Game& game, int16_t unit) {
  // Waits for the order state machine.
  (void)game;
  (void)unit;
}
