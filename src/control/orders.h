// The order state machine, run for each unit once every 25 frames.
#pragma once
#include <cstdint>

struct Game;

// The events a unit's order reacts to (the second argument of OrderEvent).
enum OrderEventCode : int16_t {
  OrderCheckEvent = 0,      // the order check, every 25 frames; also after a harvest step changes the order
  ArrivedEvent = 1,         // in the arrival box around MovePoint
  HurtEvent = 2,            // lost hit points this frame (combat types)
  TargetGoneEvent = 3,      // OrderTarget was destroyed
  FiredEvent = 4,           // a shot was fired
  MineLaidEvent = 10,
  PatientRepairedEvent = 11,
  TouchedDownEvent = 12,    // a commanded landing reached the ground
};

// Runs the order check (event 0) of a twenty-fifth of the unit table, by index and FrameCount.
void OrderCheckStep(Game& game);
// Something happened to the unit that its order reacts to (an OrderEventCode).
void OrderEvent(Game& game, int16_t unit, int16_t event);
// Places MovePoint for the current phase: standoff away from the target on the unit's side (a
// negative standoff lies beyond it), turned by up to spread / 2 degrees either way at random.
void ApproachTarget(Game& game, int16_t unit, int16_t standoff, int16_t spread);
// True when OrderTarget lies within the type's EngageDistance.
bool TargetInReach(Game& game, int16_t unit);
// Keeps MovePoint.z inside the type's altitude band.
void ClampMovePointAltitude(Game& game, int16_t unit);
// A bomber's first move against a new target.
void StartAttackRun(Game& game, int16_t unit);
// A bomber's move after a pass.
void TurnAwayAfterRun(Game& game, int16_t unit);
// The nearest quark blob for a harvester.
void FindQuarkBlob(Game& game, int16_t unit);
