// Target choice: which unit a unit or a player picks.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "world/types.h"

struct Game;

// Kinds of candidate list, indices into CandidateCount and Candidates.
enum CandidateKind : int16_t {
  OrdinaryCandidate = 1,  // an enemy that fights
  SupportCandidate = 2,   // a NonCombat enemy
  AircraftCandidate = 3,  // an enemy aircraft, NonCombat or not
};

inline constexpr int kCandidateKinds = 3;
inline constexpr int kCandidateCapacity = 1001;  // entries 1..1001 of each list

// The enemies an area order found, by kind; each ordered unit draws its target from them.
struct TargetingState {
  std::array<int16_t, kCandidateKinds + 1> CandidateCount{};  // kinds 1..3; entry 0 unused
  // Kinds 1..3, entries 1..CandidateCount[kind]; row 0 and entry 0 unused.
  std::array<std::array<int16_t, kCandidateCapacity + 1>, kCandidateKinds + 1> Candidates{};
};

// A random live unit of the player (only selected ones when selectedOnly is set); 0 = none.
int16_t RandomOwnUnit(Game& game, int16_t player, int16_t selectedOnly);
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
// True when any of the three candidate lists holds an enemy.
bool AnyCandidates(const Game& game);
// Draws the unit's target from the candidate lists by its preferences and gives it the order
// (even when no target could be set); a bomber then starts its attack run.
void PickTargetFromCandidates(Game& game, int16_t unit, int32_t order);
// Orders the player's selected units that can take the target to attack it.
void AttackUnit(Game& game, int16_t player, int16_t target);
// AttackUnit for exactly these live units, as if they alone were selected.
void AttackUnitWith(Game& game, std::span<const int16_t> units, int16_t target);
