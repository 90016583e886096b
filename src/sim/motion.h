// Unit motion physics: gravity, altitude, crashes, damping and integration of one unit per frame.
#pragma once
#include <cstdint>

struct Game;

// One frame of motion physics.
void UpdateMotion(Game& game, int16_t unit);
// Multiplies the three components of Velocity by factor.
void ScaleVelocity(Game& game, int16_t unit, float factor);
