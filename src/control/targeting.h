// Target choice: which unit a unit or a player picks.
#pragma once
#include <cstdint>

#include "world/types.h"

struct Game;

// A random live unit of the player (only selected ones when selectedOnly is set); 0 = none.
int16_t RandomOwnUnit(Game& game, int16_t player, int16_t selectedOnly);
// Puts the unit into phase 2 aimed at target; -1 when assigned.
int16_t SetTarget(Game& game, int16_t unit, int16_t target);
// The best enemy by weighted distance; maxDistance below 1 means no limit.
int16_t AcquireTarget(Game& game, int16_t unit, int16_t maxDistance);
// The nearest damaged friendly unit for a repairer.
int16_t AcquireRepairTarget(Game& game, int16_t unit, int16_t maxDistance);
int16_t AcquireTargetOfClass(Game& game, int16_t unit, int16_t unitClass, int16_t maxDistance);
int16_t AcquireTargetOfMoveClass(Game& game, int16_t unit, int16_t moveClass, int16_t maxDistance);
// moveClass and unitClass 0 mean any.
int16_t AcquireTargetInArea(Game& game, int16_t unit, const Sphere& area, int16_t moveClass, int16_t unitClass);
