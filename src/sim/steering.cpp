// The movement controller: steering, speed control and arrival.
#include "sim/steering.h"

#include "shell/game.h"

void MoveUnit(Game& game, int16_t unit) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
}

void ControlSpeed(Game& game, int16_t unit, float targetSpeed) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
  (void)targetSpeed;
}

void SteerUnit(Game& game, int16_t unit, int16_t withPitch, Vec3& point, int16_t keepAltitude, int16_t& brakingFlag) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
  (void)withPitch;
  (void)point;
  (void)keepAltitude;
  (void)brakingFlag;
}

int16_t HasArrived(Game& game, int16_t unit) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
  return 0;
}

int16_t IsFacing(Game& game, int16_t unit, const Vec3& point) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
  (void)point;
  return 0;
}

float DistanceToMovePoint(const Game& game, int16_t unit) {
  // Waits for the movement controller.
  (void)game;
  (void)unit;
  return 0;
}
