// Unit motion physics: gravity, altitude, crashes, damping and integration of one unit per frame.
#include "sim/motion.h"

#include "shell/game.h"

void UpdateMotion(Game& game, int16_t unit) {
  // Waits for the motion physics.
  (void)game;
  (void)unit;
}

void ScaleVelocity(Game& game, int16_t unit, float factor) {
  // Waits for the motion physics.
  (void)game;
  (void)unit;
  (void)factor;
}
