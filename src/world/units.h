// The unit table and the unit record: the free-slot search, the flag bits, the order codes and
// the helpers that place a unit's move point.
#pragma once
#include <cstdint>
#include "world/stable_table.h"
#include "world/tables.h"
#include "world/types.h"

struct Game;

// What a unit's order is doing now (Unit::OrderPhase).
enum OrderPhaseCode : uint8_t {
  NoPhase = 0,      // nothing
  MovePhase = 1,    // heading for Destination / MovePoint
  TargetPhase = 2,  // after OrderTarget: closing in, attacking, repairing
  QuarkPhase = 3,   // at a quark piece (OrderTarget), gathering
};

struct Unit {
  int32_t Experience = 0;        // experience points
  int16_t Kills = 0;             // enemy units destroyed by this unit
  int32_t ExperienceLevel = 0;   // 0..3, follows from Experience
  int16_t SpreadSkill = 0;       // weapon spread factor, tenths; lower is better
  int16_t CriticalSkill = 0;     // critical-hit chance factor, tenths
  int16_t DodgeSkill = 0;        // chance factor (tenths) to make an incoming shot miss
  int16_t LeadSkill = 0;         // error factor (tenths) when others aim ahead of this unit
  int16_t ReloadSkill = 0;       // reload time factor, tenths; lower is faster
  int16_t EvadeSkill = 0;        // chance factor to start evading when hit or nearly hit
  int16_t ManoeuvreSkill = 0;    // extra random angle (tenths) when taking position
  uint8_t OrderPhase = NoPhase;        // OrderPhaseCode: what the order is doing now
  int16_t OrderTarget = 0;       // unit index (or quark piece while harvesting); 0 = none
  Vec3 Destination;              // point the unit is ordered to
  int16_t DestinationRadius = 0; // arrival radius around Destination, world units
  Vec3 MovePoint;                // point the movement steers to now
  int32_t Order = 0;             // order code (OrderCode)
  int32_t TargetClass = 0;       // preferred UnitClass of targets; 0 = none
  int16_t UnitFlags = 0;         // flag bits (UnitFlagBit)
  Vec3 Position;                 // world position; z is the altitude
  uint8_t InUse = 0;             // 255 while the slot holds a live unit, 0 = free
  int16_t Crashing = 0;          // -1: shot down and falling
  uint8_t Owner = 0;             // owning player 1..5
  int16_t HitPoints = 0;
  int16_t HitPointsLastFrame = 0;  // at the end of the last unit update
  uint8_t UnitType = 0;          // index into UnitTypes
  int16_t Selected = 0;          // -1 while selected
  int16_t ReloadTimer = 0;       // frames until the weapon may fire again
  int16_t MineLayTimer = 0;      // frames until the next mine may be laid
  uint8_t LandingTimer = 0;      // frames of settling after landing; no orders meanwhile
  uint8_t CloakCooldown = 0;     // frames before the cloak may engage again
  int16_t Cloaked = 0;           // -1 while the cloak is active
  uint8_t DeployTimer = 0;       // frames before the next carried unit may be launched
  uint8_t Cargo = 0;             // quarks carried by a harvester
  uint8_t Charges = 0;           // carried units left to launch
  uint8_t BombsLeft = 0;         // bombs left in the current run
  uint8_t Squad = 0;             // squad 1..100 of the owner; 0 = none
  int16_t DodgeFlash = 0;        // 4 after dodging a projectile, counted down per frame
  int16_t Airborne = 0;          // -1: a ground unit above the ground that must fall and land
  int16_t KilledBy = 0;          // owner of the unit that dealt the fatal hit; 0 = none
  int16_t ShieldEnergy = 0;      // energy of a shield projector
  float Speed = 0;               // along the heading, world units per frame
  int16_t Heading = 0;           // degrees 0..359
  int16_t Pitch = 0;             // degrees
  Vec3 Velocity;                 // movement per frame from Speed, Heading, Pitch
  Vec3 Impulse;                  // knock-back movement per frame, damped each frame
  int16_t TurnThisFrame = 0;     // degrees turned in this frame
  int16_t Bank = 0;              // drawn bank angle of aircraft
  uint8_t TurnLockTimer = 0;     // frames without turning after a shot
  int16_t AimError = 0;          // degrees between facing and target at the last aiming test
  int16_t EvadeTimer = 0;        // frames of evasive manoeuvre left
  int16_t Braking = 0;           // -1 while the movement controller brakes
  int16_t TargetBearing = 0;     // degrees from the unit to its target unit
  int16_t MoveBearing = 0;       // degrees from the unit to MovePoint
};

// Bit numbers of Unit::UnitFlags (flag n is the bit with value 2^n).
enum UnitFlagBit : int16_t {
  CloakRequestedFlag = 0,   // the unit update engages the cloak when allowed
  LaunchCarriedFlag = 1,    // carriers: launch the carried units
  TeledropPendingFlag = 2,  // to be teleported to its destination
  ShieldOnFlag = 3,         // shield switched on
  AutoGatherFlag = 4,       // harvesters: automatic gathering
  AutoRepairFlag = 5,       // repairers: automatic repair
};

// Codes of Unit::Order.
enum OrderCode : int32_t {
  Standing = 0,
  Moving = 1,
  Hunting = 2,
  Harassing = 3,
  Patrolling = 4,
  Attacking = 5,
  Retreating = 6,
  Escorting = 7,
  WildWeasel = 8,
  LayingMines = 9,
  Harvesting = 10,
  ReturningHarvest = 11,
  Repairing = 12,
  CombatAirPatrol = 13,
  Landing = 14,
  PerformingAirstrike = 15,
  DroppingBombs = 16,
  MovingToDistance = 17,
  AirEscort = 18,
  LandingCommanded = 19,
  WaitingTakeOff = 20,
  Teledropping = 21,
  PerformingParadrop = 22,
  DroppingTroops = 23,
  RescuingTroop = 24,
};

struct UnitState {
  // Indexed 1..UnitUpperBound; index 0 is never used. Records stay put while the table grows.
  StableTable<Unit, kUnitTableLimit + 1> Units;
};

// A unit index names a slot of the unit table: 1..UnitUpperBound (the table keeps exactly that
// many slots after 0), whether or not the slot holds a unit. Every index read from a record
// (a target, a core, the panel's unit) is checked with this before the table is read with it.
inline bool IsUnitIndex(const UnitState& units, int32_t index) {
  return index >= 1 && static_cast<size_t>(index) < units.Units.size();
}
// The same, and the slot holds a unit.
inline bool IsLiveUnit(const UnitState& units, int32_t index) {
  return IsUnitIndex(units, index) && units.Units[static_cast<size_t>(index)].InUse != 0;
}

// The lowest free slot. Marks the table full from UnitUpperBound - 5 on, and grows it at once
// when every slot is taken, so the index returned is always inside the table. 0 when the table
// is at its limit and every slot is taken: no unit can be made.
int16_t FindFreeUnitSlot(Game& game);

void SetUnitFlag(Game& game, int16_t unit, int16_t bit, bool on);
bool HasUnitFlag(const Game& game, int16_t unit, int16_t bit);
void ToggleUnitFlag(Game& game, int16_t unit, int16_t bit);

// 3-D distance from Position to MovePoint, world units.
float MovePointDistance(const Game& game, int16_t unit);
// The unit holds where it is (a fixed-wing aircraft circles there).
void StopAtPosition(Game& game, int16_t unit);
// MovePoint beside a fixed-wing aircraft, at its turning radius at minimum speed.
void CircleInPlace(Game& game, int16_t unit);
// Orders the unit to a random point of the sphere (Order = Moving).
void SendUnitTo(Game& game, const Sphere& sphere, int16_t unit);
// Steers the unit to a random point of the sphere without changing its order.
void SetMovePointInSphere(Game& game, const Sphere& sphere, int16_t unit);
