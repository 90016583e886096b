// Unit motion physics: gravity, altitude, crashes, damping and integration of one unit per frame.
#include "sim/motion.h"

#include <algorithm>
#include <cmath>

#include "control/orders.h"
#include "sim/effects.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/unit_grid.h"

namespace {

// Impulses weaker than this stop at once instead of dwindling for ever.
constexpr float kImpulseRest = 0.05f;
// Frames a tracked vehicle's landing timer is held at while it hangs under its parachute.
constexpr uint8_t kParachuteLandingFrames = 40;

float Cos(const Game& game, int16_t angle) { return game.CosTable[static_cast<size_t>(WrappedAngle(angle))]; }
float Sin(const Game& game, int16_t angle) { return game.SinTable[static_cast<size_t>(WrappedAngle(angle))]; }

// Ground speed along the heading, tilted by the pitch.
void SetGroundVelocity(const Game& game, Unit& record) {
  record.Velocity.x = ToFloat(static_cast<double>(Cos(game, record.Heading)) * record.Speed * Cos(game, record.Pitch));
  record.Velocity.y = ToFloat(static_cast<double>(Sin(game, record.Heading)) * record.Speed * Cos(game, record.Pitch));
}

void TrackedMotion(Game& game, Unit& record) {
  if (record.Position.z > 0) {
    if (record.Airborne != 0) {
      // Under a parachute: straight down at a fixed rate, and no abilities until well after
      // touch-down.
      record.Velocity = {0, 0, ToFloat(-3.0 * game.Gravity)};
      record.LandingTimer = kParachuteLandingFrames;
    } else {
      record.Velocity.z = ToFloat(static_cast<double>(record.Velocity.z) - game.Gravity);
    }
  } else {
    SetGroundVelocity(game, record);
  }
  if (record.Position.z < 0) {
    record.Velocity.z = 0;
    record.Position.z = 0;
  }
}

// Hover vehicles, aircraft and static objects. Re-reads the record after every call that may
// destroy or damage units.
void FlyingMotion(Game& game, int16_t unit) {
  {
    Unit& record = game.Units[unit];
    const UnitType& type = game.UnitTypes[record.UnitType];
    SetGroundVelocity(game, record);
    record.Velocity.z = ToFloat(static_cast<double>(Sin(game, record.Pitch)) * record.Speed);

    if (record.EvadeTimer > 0) {
      // Neighbouring units break to opposite sides: odd table indices to the left of the
      // heading (+90), even ones to the right.
      const int side = unit % 2 == 1 ? 1 : -1;
      if (type.Evasion == 2) {
        const int16_t away = WrappedAngle(record.Heading + side * 90);
        record.Velocity.x = ToFloat(record.Velocity.x + static_cast<double>(Cos(game, away)) * type.MaxSpeed / 2.0);
        record.Velocity.y = ToFloat(record.Velocity.y + static_cast<double>(Sin(game, away)) * type.MaxSpeed / 2.0);
      } else if (type.Evasion == 1) {
        const int16_t away = WrappedAngle(record.Heading + side * 45);
        record.Velocity.x = ToFloat(record.Velocity.x + static_cast<double>(Cos(game, away)) * type.MaxSpeed / 3.0);
        record.Velocity.y = ToFloat(record.Velocity.y + static_cast<double>(Sin(game, away)) * type.MaxSpeed / 3.0);
        record.Velocity.z = ToFloat(record.Velocity.z + static_cast<double>(side) * type.ClimbRate);
      }
    }

    if (record.Order == LandingCommanded) {
      if (record.Speed > type.Acceleration) {
        record.Speed = ToFloat(static_cast<double>(record.Speed) - type.Acceleration);
      } else {
        record.Speed = 0;
        record.Velocity.z = -type.ClimbRate;  // stopped: now it sinks straight down
      }
    }

    if (record.Position.z < type.MinAltitude && type.MoveClass == AirMove && record.Order != LandingCommanded &&
        record.Order != WaitingTakeOff) {
      record.Velocity.z = type.ClimbRate;
    }

    if (record.Speed < type.MinSpeed - 1.0f && type.SlowFlightExhaust != 0) {
      // A puff blown straight down.
      SpawnDirectedBurst(game, record.Position,
                         {.Yaw = 0, .Pitch = 180, .Speed = 3.0f, .Life = 15, .Colour = 0xFFFFFF,
                          .ColourStep = 0x0D0D0D, .Count = type.ExhaustSize, .Scatter = 2.0f});
    }
    if (record.Crashing == 0) return;
  }

  // Shot down: forced into a dive until it hits the ground or breaks up.
  {
    Unit& record = game.Units[unit];
    SpawnBurst(game, record.Position,
               {.Speed = 0.4f, .Count = 8, .Colour = 0xA0A0A0, .ColourStep = 0x060606, .Life = 25, .Scatter = 2.0f});
    record.Velocity.z = ToFloat(-10.0 * game.Gravity * (1 + unit % 2));  // odd indices dive twice as fast
    ScaleVelocity(game, unit, 1.5f);
  }
  if (game.Units[unit].Position.z <= 10) {
    DestroyUnit(game, unit);
    SpawnRing(game, game.Units[unit].Position, 2.0f, 0xFFFFFF, 20, 0.0f);
  }
  // The chatter and the break-up draw even for a unit destroyed just above: the number of draws
  // must not depend on where it crashed. A second DestroyUnit does nothing.
  if (Rnd(game) < 0.03f) ShowUnitText(game, unit, "Mayday!", 0xC0C0C0, true);
  if (Rnd(game) < 0.03f) ShowUnitText(game, unit, "I'm going down!", 0xC0C0C0, true);
  if (unit % 2 == 1 && Rnd(game) < 0.03f) DestroyUnit(game, unit);
}

float DampingFactor(uint8_t moveClass) {
  switch (moveClass) {
    case TrackedMove: return 0.7f;
    case HoverMove:
    case AirMove: return 0.9f;
    default: return 0.0f;  // a static object keeps no push
  }
}

void Damp(float& impulse, float factor) {
  impulse = ToFloat(static_cast<double>(factor) * impulse);
  if (std::fabs(impulse) < kImpulseRest) impulse = 0;
}

void GroundContact(Game& game, int16_t unit) {
  {
    Unit& record = game.Units[unit];
    const UnitType& type = game.UnitTypes[record.UnitType];
    record.Position.z = ToFloat(-0.5 * record.Position.z);  // bounces back to half its depth
    UnitLifted(game, unit);
    if (record.Airborne != 0 && type.MoveClass == TrackedMove) {
      record.Position.z = 0;
      record.Velocity.z = 0;
      record.Airborne = 0;
    }
    if (type.MoveClass > TrackedMove && record.Order == LandingCommanded &&
        record.Speed <= 1.2 * static_cast<double>(type.Acceleration)) {
      record.Position.z = 0;
      record.Velocity.z = 0;
      OrderEvent(game, unit, TouchedDownEvent);
    }
  }
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const int32_t impact = RoundToInt32(-(static_cast<double>(record.Impulse.z) + record.Velocity.z));
  if (impact <= 0) return;
  if (type.NoImpactDamage == 0) {
    // Mass times impact can pass the 16-bit range on a long fall; worked out wide and the damage
    // held to what a hit can carry.
    const double damage = Round(static_cast<double>(static_cast<int64_t>(type.Mass) * impact) / 50.0);
    const auto dealt = static_cast<int16_t>(std::clamp(damage, 0.0, static_cast<double>(INT16_MAX)));
    DamageUnit(game, unit, dealt, 0, 0.0f, false, 0);
  }
  Unit& after = game.Units[unit];
  after.Velocity.z = ToFloat(-0.5 * after.Velocity.z);
  after.Impulse.z = 0;
}

}  // namespace

void UpdateMotion(Game& game, int16_t unit) {
  if (game.UnitTypes[game.Units[unit].UnitType].MoveClass == TrackedMove) {
    TrackedMotion(game, game.Units[unit]);
  } else {
    FlyingMotion(game, unit);
  }

  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  if (record.Braking != 0) {
    // Holding near its target: it keeps facing the target and slides toward its move point.
    record.Impulse.x =
        ToFloat(record.Impulse.x + static_cast<double>(Cos(game, record.MoveBearing)) * type.StrafeDrift * 2.0);
    record.Impulse.y =
        ToFloat(record.Impulse.y + static_cast<double>(Sin(game, record.MoveBearing)) * type.StrafeDrift * 2.0);
  }
  const float damping = DampingFactor(type.MoveClass);
  Damp(record.Impulse.x, damping);
  Damp(record.Impulse.y, damping);
  Damp(record.Impulse.z, damping);

  if (record.Position.z > type.MaxAltitude) record.Velocity.z = ToFloat(static_cast<double>(record.Velocity.z) - game.Gravity);

  record.Position.x = ToFloat(static_cast<double>(record.Velocity.x) + record.Position.x + record.Impulse.x);
  record.Position.y = ToFloat(static_cast<double>(record.Velocity.y) + record.Position.y + record.Impulse.y);
  record.Position.z = ToFloat(static_cast<double>(record.Velocity.z) + record.Position.z + record.Impulse.z);
  UnitPlaced(game, unit);

  if (record.Position.z < -0.1) GroundContact(game, unit);
}

void ScaleVelocity(Game& game, int16_t unit, float factor) {
  Vec3& velocity = game.Units[unit].Velocity;
  velocity.x = ToFloat(static_cast<double>(velocity.x) * factor);
  velocity.y = ToFloat(static_cast<double>(velocity.y) * factor);
  velocity.z = ToFloat(static_cast<double>(velocity.z) * factor);
}
