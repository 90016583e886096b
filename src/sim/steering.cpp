// The movement controller: steering, speed control and arrival.
#include "sim/steering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/orders.h"
#include "shell/game.h"
#include "world/math.h"

namespace {

int16_t Sign(int32_t value) { return static_cast<int16_t>((value > 0) - (value < 0)); }

// The position of the unit a unit is engaging. A stale index outside the table reads slot 0,
// which holds no unit, rather than memory past the table.
Vec3 TargetPosition(const Game& game, int16_t target) {
  if (target < 0 || target > game.UnitUpperBound) return game.Units[0].Position;
  return game.Units[static_cast<size_t>(target)].Position;
}

int16_t ClampedRound(double value) {
  return RoundToInt16(std::clamp(value, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
}

// Degrees between the unit's heading and the bearing to point, at most `cap`.
int16_t BearingError(const Game& game, const Unit& record, const Vec3& point, int16_t cap) {
  const int16_t dx = ClampedRound(static_cast<double>(record.Position.x) - point.x);
  const int16_t dy = ClampedRound(static_cast<double>(record.Position.y) - point.y);
  const int16_t bearing = AngleOf(game, static_cast<float>(-dx), static_cast<float>(-dy));
  return static_cast<int16_t>(std::abs(AngleStep(record.Heading, bearing, cap)));
}

// Whether a slow-to-turn unit may drive off toward point. A type with no fire arc (the Turret
// Module) could never be "within" it and would turn on the spot for ever: it drives off once its
// heading is on the bearing, to the degree.
bool FacesToDrive(Game& game, int16_t unit, const Vec3& point) {
  const bool facing = IsFacing(game, unit, point) != 0;
  const Unit& record = game.Units[unit];
  if (game.UnitTypes[record.UnitType].FireArc > 0) return facing;
  return BearingError(game, record, point, 2) < 2;
}

}  // namespace

void MoveUnit(Game& game, int16_t unit) {
  // The steering point lives here rather than in the shared scratch vector: SteerUnit may move
  // it, and nothing reads it after that call.
  Vec3 steerPoint = game.Units[unit].MovePoint;
  float slow = 0;
  float target = 0;
  {
    Unit& record = game.Units[unit];
    const UnitType& type = game.UnitTypes[record.UnitType];
    slow = record.Order == LandingCommanded ? 0.0f : type.MinSpeed;
    const float distance = DistanceToMovePoint(game, unit);
    target = type.MaxSpeed;
    // Slows linearly over the braking distance, so the last step lands near the point.
    if (distance < type.BrakeDistance) {
      target = ToFloat(static_cast<double>(type.MaxSpeed) * distance / type.BrakeDistance);
    }
    if (type.MustKeepFlying != 0 && target < slow) target = slow;
    record.Braking = 0;
    if (type.StrafeDrift > 0.01f && distance < type.EngageDistance && record.OrderPhase == TargetPhase) {
      target = slow;
      record.Braking = -1;
    }
  }

  bool steers = true;
  if (HasArrived(game, unit) != 0) {
    game.Units[unit].Braking = 0;
    // The order logic may give the unit a new move point, phase or target here: read them after.
    OrderEvent(game, unit, ArrivedEvent);
    target = slow;
    const Unit& record = game.Units[unit];
    if (record.OrderPhase == TargetPhase) steerPoint = TargetPosition(game, record.OrderTarget);
    // At a plain move point the unit stops turning; engaging it keeps facing its target.
    steers = record.OrderPhase > MovePhase;
  } else {
    const Unit& record = game.Units[unit];
    const UnitType& type = game.UnitTypes[record.UnitType];
    if (record.Braking != 0) {
      target = slow;
    } else if (!FacesToDrive(game, unit, steerPoint) && type.SlowToTurn != 0) {  // records AimError
      target = slow;  // turns on the spot, or at its lowest speed, before it drives off
    }
  }

  if (steers) SteerUnit(game, unit, -1, steerPoint, 0, game.Units[unit].Braking);
  ControlSpeed(game, unit, target);
}

void ControlSpeed(Game& game, int16_t unit, float targetSpeed) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  double floor = Round(type.MinSpeed);
  float target = targetSpeed;
  if (record.Braking != 0) {
    floor = 0;
    target = 0;
  } else if (record.Order == LandingCommanded) {
    floor = 0;
  }
  // Each step is stored as a 32-bit float: the creep below the floor depends on it.
  if (record.Speed >= target) {
    record.Speed = ToFloat(static_cast<double>(record.Speed) - type.Acceleration);
  } else {
    record.Speed = ToFloat(static_cast<double>(record.Speed) + type.Acceleration);
  }
  if (record.Speed >= type.MaxSpeed) record.Speed = type.MaxSpeed;
  // A step that would end at or below the floor is given back, so a unit never brakes exactly
  // to rest: it creeps on at about one Acceleration step per frame.
  if (record.Speed <= floor) record.Speed = ToFloat(static_cast<double>(record.Speed) + type.Acceleration);
  if (record.Speed < 0) record.Speed = 0;
  if (record.Order == WaitingTakeOff) record.Speed = 0;
}

void SteerUnit(Game& game, int16_t unit, int16_t withPitch, Vec3& point, int16_t keepAltitude, int16_t& brakingFlag) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  if (keepAltitude == 0) {
    if (point.z < type.MinAltitude) point.z = type.MinAltitude;
    if (point.z > type.MaxAltitude) point.z = type.MaxAltitude;
  }
  const float dx = ToFloat(static_cast<double>(record.Position.x) - point.x);
  const float dy = ToFloat(static_cast<double>(record.Position.y) - point.y);
  const float dz = ToFloat(static_cast<double>(record.Position.z) - point.z);
  record.MoveBearing = AngleOf(game, -dx, -dy);
  int16_t desired = record.MoveBearing;

  int32_t pitch = 0;
  if (withPitch != 0) {
    const auto flat = ToFloat(std::sqrt(static_cast<double>(dy) * dy + static_cast<double>(dx) * dx));
    pitch = AngleOf(game, -flat, dz) - 180;
    if (std::abs(pitch) > type.MaxPitch) pitch = Sign(pitch) * type.MaxPitch;
  }

  if (record.OrderPhase == TargetPhase) {
    point = TargetPosition(game, record.OrderTarget);
    const float tx = ToFloat(static_cast<double>(record.Position.x) - point.x);
    const float ty = ToFloat(static_cast<double>(record.Position.y) - point.y);
    record.TargetBearing = AngleOf(game, -tx, -ty);
  } else {
    record.TargetBearing = record.MoveBearing;
  }
  if (brakingFlag != 0) desired = record.TargetBearing;  // a holding unit faces its target

  int16_t turn = AngleStep(record.Heading, desired, type.TurnRate);
  if (record.TurnLockTimer != 0) turn = 0;
  record.TurnThisFrame = turn;
  record.Heading = static_cast<int16_t>(record.Heading + turn);
  record.Pitch = static_cast<int16_t>(pitch);

  if (std::abs(turn) >= 2) {
    record.Bank = static_cast<int16_t>(record.Bank + Sign(turn));
    if (std::abs(record.Bank) > std::abs(turn)) record.Bank = turn;
  } else {
    record.Bank = static_cast<int16_t>(record.Bank - Sign(record.Bank));
  }
  WrapAngle(record.Heading);
  WrapAngle(record.Pitch);
}

int16_t HasArrived(Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const auto reach = static_cast<float>(Round(2.0 * type.MaxSpeed));
  const auto off = [reach](float position, float point) {
    return std::fabs(ToFloat(static_cast<double>(position) - point)) <= reach;
  };
  // A box, not a sphere; ground vehicles ignore the altitude of the point.
  bool arrived = off(record.Position.x, record.MovePoint.x) && off(record.Position.y, record.MovePoint.y);
  if (type.MoveClass != TrackedMove) arrived = arrived && off(record.Position.z, record.MovePoint.z);
  return arrived ? int16_t{-1} : int16_t{0};
}

int16_t IsFacing(Game& game, int16_t unit, const Vec3& point) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  // Capped at FireArc, so exactly FireArc degrees off (or more) is not facing.
  const int16_t error = BearingError(game, record, point, type.FireArc);
  record.AimError = error;
  return error < type.FireArc ? int16_t{-1} : int16_t{0};
}

float DistanceToMovePoint(const Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  return Distance(record.Position, record.MovePoint, false);
}
