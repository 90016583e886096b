// Target choice: which unit a unit or a player picks.
#pragma once
#include <cstdint>
#include <string>

#include "control/targeting_state.h"
#include "world/types.h"

struct Game;

// A random live unit of the player (only selected ones when selectedOnly is set); 0 = none.
int16_t RandomOwnUnit(Game& game, int16_t player, bool selectedOnly);
// Puts the unit into phase 2 aimed at target; -1 when assigned, 0 when the target lies outside
// the unit's altitude band (nothing changes then).
int16_t SetTarget(Game& game, int16_t unit, int16_t target);
// The best enemy by weighted distance; maxDistance below 1 means no limit.
int16_t AcquireTarget(Game& game, int16_t unit, int16_t maxDistance);
// The nearest damaged unit of the repairer's own side, the repairer itself included.
int16_t AcquireRepairTarget(Game& game, int16_t unit, int16_t maxDistance);
// The nearest enemy of a UnitClass, unweighted; maxDistance below 1 means no limit.
int16_t AcquireTargetOfClass(Game& game, int16_t unit, int16_t unitClass, int16_t maxDistance);
// The nearest enemy of a MoveClass, unweighted; maxDistance below 1 means no limit.
int16_t AcquireTargetOfMoveClass(Game& game, int16_t unit, int16_t moveClass, int16_t maxDistance);
// The enemy nearest to the area's centre inside it; moveClass and unitClass 0 mean any.
int16_t AcquireTargetInArea(Game& game, int16_t unit, const Sphere& area, int16_t moveClass, int16_t unitClass);

// Fills the three candidate lists with the visible enemies of player inside the area.
void GatherEnemiesInArea(Game& game, int16_t player, const Sphere& area);
// Fills candidate list 1 with the visible enemies of player of one UnitClass inside the area.
void GatherEnemiesOfClassInArea(Game& game, int16_t player, const Sphere& area, int16_t unitClass);
// Draws the unit's target from the candidate lists by its preferences and gives it the order
// (even when no target could be set); a bomber then starts its attack run.
void PickTargetFromCandidates(Game& game, int16_t unit, int32_t order);
// Orders the player's selected units that can take the target to attack it.
void AttackUnit(Game& game, int16_t player, int16_t target);
