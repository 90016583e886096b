// The movement controller: steering, speed control and arrival.
#pragma once
#include <cstdint>
#include "world/types.h"

struct Game;

// The controller, once per frame per unit.
void MoveUnit(Game& game, int16_t unit);
// One frame of speed change.
void ControlSpeed(Game& game, int16_t unit, float targetSpeed);
// One frame of turning toward point (which the call may change).
void SteerUnit(Game& game, int16_t unit, int16_t withPitch, Vec3& point, int16_t keepAltitude, int16_t& brakingFlag);
// -1 when the unit is at its move point.
int16_t HasArrived(Game& game, int16_t unit);
// -1 when the heading points at point within FireArc; records AimError.
int16_t IsFacing(Game& game, int16_t unit, const Vec3& point);
// 3-D distance from Position to MovePoint.
float DistanceToMovePoint(const Game& game, int16_t unit);
