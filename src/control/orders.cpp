// The order state machine, run for each unit once every 25 frames.
#include "control/orders.h"

#include <algorithm>

#include "control/commands.h"
#include "control/computer_players.h"
#include "control/seats.h"
#include "control/targeting.h"
#include "shell/game.h"
#include "sim/harvesting.h"
#include "world/lifecycle.h"
#include "world/math.h"

namespace {

constexpr int kOrderCheckInterval = 25;
// A bomber's pass ends this far beyond its target.
constexpr int16_t kOverflyDistance = -1000;
constexpr int16_t kRunSpread = 60;
// The search radius around a harvester for a quark blob.
constexpr int32_t kBlobSearchDistance = 1000;
constexpr int16_t kAntiAirClass = 7;
constexpr int16_t kAnyMoveClass = 0;
// A hunter after one class of enemy looks only this far.
constexpr int16_t kClassHuntRange = 400;
// A standing evasive unit starts jinking now and then on its own.
constexpr float kEvadeChance = 0.03f;
constexpr int16_t kEvadeFrames = 30;
constexpr uint32_t kMissionTextColour = 0xC0C000;

bool OnBombingRun(int32_t order) {
  return order == MovingToDistance || order == PerformingAirstrike || order == DroppingBombs;
}

// A bomber's run places its move point whether or not the target is in reach. On a pass the
// bomber is nearly always in reach, where the ordinary approach stops placing points and would
// leave it circling on the spot instead of flying over and beyond the target, or out to its
// run-up distance.
// The distances of a run (the run-up, the overflight) are distances over the ground, measured
// in the flat and flown at the bomber's altitude. Measured along the slant from a bomber high
// over a close target they would shrink to next to nothing, and the run would begin inside the
// release distance, where no release point is ever placed.
void PlaceRunPoint(Game& game, int16_t unit, int16_t standoff, int16_t spread) {
  Unit& record = game.Units[unit];
  if (record.OrderPhase != TargetPhase || !IsUnitIndex(game, record.OrderTarget) ||
      game.Units[record.OrderTarget].Cloaked != 0) {
    ApproachTarget(game, unit, standoff, spread);
    return;
  }
  PointNear(game, record.Position, game.Units[record.OrderTarget].Position, standoff, record.MovePoint, true, spread);
  ClampMovePointAltitude(game, unit);
}

Sphere DestinationArea(const Unit& unit) { return {.Centre = unit.Destination, .Radius = unit.DestinationRadius}; }

// Search distances and classes are 16-bit: a long reach doubled is held at the largest value
// rather than narrowed into a negative one.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767)); }

void OrderCheck(Game& game, int16_t unit) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  switch (game.Units[unit].Order) {
    case Standing: {
      game.Units[unit].OrderPhase = NoPhase;
      StopAtPosition(game, unit);
      if (HasUnitFlag(game, unit, AutoGatherFlag) && type.Harvester != 0) game.Units[unit].Order = Harvesting;
      // Checked second, so that a unit with both automation flags ends up repairing.
      if (HasUnitFlag(game, unit, AutoRepairFlag) && type.RepairAmount > 0) game.Units[unit].Order = Repairing;
      // The order stays; a target found puts the unit in phase 2 and the unit update fires at it.
      if (type.AutoEngage != 0) AcquireTarget(game, unit, type.WeaponRange);
      if (type.Evasion == 1 && game.Units[unit].Order == Standing && Rnd(game) < kEvadeChance) {
        game.Units[unit].EvadeTimer = kEvadeFrames;
      }
      break;
    }
    case Moving:
      if (type.Retargets != 0) AcquireTarget(game, unit, type.EngageDistance);
      break;
    case Hunting: {
      const int32_t targetClass = game.Units[unit].TargetClass;
      if (targetClass == 0) {
        AcquireTarget(game, unit, 0);
      } else {
        AcquireTargetOfClass(game, unit, Clamp16(targetClass), kClassHuntRange);
      }
      if (game.Units[unit].OrderPhase == TargetPhase) ApproachTarget(game, unit, type.EngageDistance, type.ApproachSpread);
      break;
    }
    case Attacking:
      if (type.Retargets != 0) {
        AcquireTarget(game, unit, Clamp16(2 * static_cast<int32_t>(type.EngageDistance)));
      } else {
        ApproachTarget(game, unit, type.EngageDistance, type.ApproachSpread);
      }
      break;
    case WildWeasel:
      ApproachTarget(game, unit, type.EngageDistance, type.ApproachSpread);
      break;
    case Harvesting:
      if (game.Units[unit].Cargo == type.CargoCapacity) {
        game.Units[unit].Order = ReturningHarvest;
      } else {
        FindQuarkBlob(game, unit);
      }
      ApproachTarget(game, unit, 0, 0);
      break;
    case ReturningHarvest: {
      Unit& record = game.Units[unit];
      if (record.Cargo == type.CargoCapacity) {
        record.OrderPhase = TargetPhase;
        SetOrderTarget(game, unit, game.Players[record.Owner].CoreUnit);
      } else if (HasUnitFlag(game, unit, AutoGatherFlag)) {
        record.Order = Harvesting;
      }
      ApproachTarget(game, unit, 0, 0);
      break;
    }
    case Repairing:
      if (game.Units[unit].OrderPhase != TargetPhase) AcquireRepairTarget(game, unit, 0);
      if (game.Units[unit].OrderTarget >= 1) ApproachTarget(game, unit, type.EngageDistance, 0);
      break;
    case PerformingAirstrike:
      ApproachTarget(game, unit, type.EngageDistance, 0);
      break;
    default:
      break;
  }
}

void Arrived(Game& game, int16_t unit) {
  switch (game.Units[unit].Order) {
    case Standing:
    case Moving:
    case Retreating:
      game.Units[unit].Order = Standing;
      StopAtPosition(game, unit);
      break;
    case Harvesting:
      // A harvester at its blob (phase 3) does its work in the unit pass, one quark every third
      // frame. Parked there it is also in its arrival box, so running the step again here would
      // take a second quark in the same frame and double the rate. Only a harvester still
      // without a blob runs it on arrival, which looks for a blob again.
      if (game.Units[unit].OrderPhase != 3) HarvestStep(game, unit);
      break;
    case ReturningHarvest:
      UnloadStep(game, unit);
      break;
    case PerformingAirstrike:
      // The new move point lies beyond the target, so the bomber flies over it.
      game.Units[unit].Order = DroppingBombs;
      PlaceRunPoint(game, unit, kOverflyDistance, 0);
      break;
    case MovingToDistance: {
      game.Units[unit].Order = PerformingAirstrike;
      ApproachTarget(game, unit, 0, 0);
      Unit& record = game.Units[unit];
      if (IsUnitIndex(game, record.OrderTarget)) {
        // Straight at the target, at a height the bomber can fly: the target on the ground is a
        // point an aircraft never arrives at, and a bomber that found its target in reach at
        // every order check from here on would circle it without ever starting its pass.
        record.MovePoint = game.Units[record.OrderTarget].Position;
        ClampMovePointAltitude(game, unit);
      }
      break;
    }
    default:
      break;
  }
}

void Hurt(Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  // A computer player whose core is hit defends it: the attacked base fights back. It switches
  // once; calling its army home again on every frame of the attack would re-send every unit
  // each frame. Nothing else happens to the core itself, which has no weapon to turn on anyone.
  // The human's side defends only in a game run by the computer (--autoplay): a human's own
  // army is never taken over.
  if (record.UnitType == CoreType) {
    const uint8_t owner = record.Owner;
    const bool computerRun = !IsHumanSeat(game, owner) || game.Autoplay;
    if (computerRun && owner <= kLastPlayer && game.AIStates[owner] != DefendingCore) {
      SetAIState(game, owner, DefendingCore);
    }
    return;
  }
  // The unit turns on the nearest enemy.
  if (record.Order == Standing || record.Order == Moving) AcquireTarget(game, unit, 0);
}

void TargetGone(Game& game, int16_t unit) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  const int16_t owner = game.Units[unit].Owner;
  switch (game.Units[unit].Order) {
    case Attacking:
      if (HasUnitFlag(game, unit, CloakRequestedFlag)) {
        ApplyOrder(game, owner, unit, GroupRetreat);
      } else {
        // When nothing is found the unit keeps its order in phase 1 until it is given another.
        AcquireTarget(game, unit, Clamp16(RoundToInt32(type.EngageDistance * 1.5)));
      }
      break;
    case WildWeasel:
      if (AcquireTargetInArea(game, unit, DestinationArea(game.Units[unit]), kAnyMoveClass, kAntiAirClass) != 0) {
        game.Units[unit].Order = WildWeasel;
      } else {
        ApplyOrder(game, owner, unit, GroupRetreat);
        ShowUnitText(game, unit, "Mission Accomplished - Wild Weasel", kMissionTextColour, true);
      }
      break;
    case Repairing:
      SetOrderTarget(game, unit, 0);
      AcquireRepairTarget(game, unit, 0);
      break;
    case PerformingAirstrike:
    case DroppingBombs:
    case MovingToDistance:
      // The retreat sends the bomber home and sets Moving.
      game.Units[unit].Order = Landing;
      ApplyOrder(game, owner, unit, GroupRetreat);
      break;
    default:
      break;
  }
}

void Fired(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  // One salvo per pass: the bomber turns away and comes back for as long as the target lives.
  if (type.SalvoSize > 0 && record.BombsLeft == 0) {
    record.BombsLeft = type.SalvoSize;
    if (record.Order == DroppingBombs) TurnAwayAfterRun(game, unit);
  }
}

}  // namespace

void OrderCheckStep(Game& game) {
  const int first = game.FrameCount % kOrderCheckInterval + 1;
  for (int index = first; index <= game.UnitUpperBound; index += kOrderCheckInterval) {
    if (game.Units[index].InUse != 0) OrderEvent(game, static_cast<int16_t>(index), OrderCheckEvent);
  }
}

void OrderEvent(Game& game, int16_t unit, int16_t event) {
  if (!IsUnitIndex(game, unit)) return;
  const Unit& before = game.Units[unit];
  const int16_t engagedBefore = before.OrderPhase == 2 ? before.OrderTarget : 0;
  switch (event) {
    case OrderCheckEvent:
      OrderCheck(game, unit);
      break;
    case ArrivedEvent:
      Arrived(game, unit);
      break;
    case HurtEvent:
      Hurt(game, unit);
      break;
    case TargetGoneEvent:
      TargetGone(game, unit);
      break;
    case FiredEvent:
      Fired(game, unit);
      break;
    case MineLaidEvent:
      // The minelayer heads for another random point of its area.
      SetMovePointInSphere(game, DestinationArea(game.Units[unit]), unit);
      break;
    case PatientRepairedEvent:
      AcquireRepairTarget(game, unit, 0);
      break;
    case TouchedDownEvent:
      game.Units[unit].Order = WaitingTakeOff;
      StopAtPosition(game, unit);
      break;
    default:
      break;
  }
  // A bomber releases its bombs only on a run: one that has just taken up a new target (hunting,
  // hit on its way, the next target after the last one died) starts its run at it, or it would
  // circle over the target for ever.
  const Unit& after = game.Units[unit];
  if (after.OrderPhase == 2 && after.OrderTarget != engagedBefore && !OnBombingRun(after.Order) &&
      game.UnitTypes[after.UnitType].Bomber != 0) {
    StartAttackRun(game, unit);
  }
}

void ApproachTarget(Game& game, int16_t unit, int16_t standoff, int16_t spread) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const bool flat = type.MoveClass == TrackedMove;
  if (record.OrderPhase == TargetPhase) {
    if (!IsUnitIndex(game, record.OrderTarget)) return;
    const Unit& target = game.Units[record.OrderTarget];
    if (target.Cloaked != 0) {
      // The unit loses it and heads for where it was last seen.
      record.Order = Moving;
      record.OrderPhase = MovePhase;
      record.Destination = target.Position;
      SetOrderTarget(game, unit, 0);
      return;
    }
    if (!TargetInReach(game, unit)) {
      PointNear(game, record.Position, target.Position, standoff, record.MovePoint, flat, spread);
      ClampMovePointAltitude(game, unit);
    } else if (type.Strafes != 0) {
      // Strafing units keep manoeuvring in reach, the more the more skilled they are; the
      // spread is an 8-bit value, so it is held within 0..255.
      const int32_t jitter = std::clamp(RoundToInt32(record.ManoeuvreSkill * static_cast<double>(spread) / 10.0), 0, 255);
      PointNear(game, record.Position, target.Position, standoff, record.MovePoint, flat, static_cast<int16_t>(jitter));
      ClampMovePointAltitude(game, unit);
    }
    // Other units stop placing move points once in reach.
  } else if (record.OrderPhase == QuarkPhase) {
    if (record.OrderTarget < 0 || record.OrderTarget > kLastQuarkBlob) return;
    const QuarkBlob& blob = game.QuarkBlobs[record.OrderTarget];
    PointNear(game, record.Position, blob.Position, type.EngageDistance, record.MovePoint, flat, 0);
  }
}

bool TargetInReach(Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  if (!IsUnitIndex(game, record.OrderTarget)) return false;
  const Unit& target = game.Units[record.OrderTarget];
  const float reach = game.UnitTypes[record.UnitType].EngageDistance;
  const auto dx = static_cast<float>(static_cast<double>(record.Position.x) - target.Position.x);
  const auto dy = static_cast<float>(static_cast<double>(record.Position.y) - target.Position.y);
  return std::fabs(dx) < reach && std::fabs(dy) < reach && Distance(record.Position, target.Position, false) < reach;
}

void ClampMovePointAltitude(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  if (record.MovePoint.z < type.MinAltitude) record.MovePoint.z = type.MinAltitude;
  if (record.MovePoint.z > type.MaxAltitude) record.MovePoint.z = type.MaxAltitude;
}

void StartAttackRun(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  // A bomber that was given no target keeps the order it was given: a run needs something to
  // fly at.
  if (!IsLiveUnit(game, record.OrderTarget)) return;
  const UnitType& type = game.UnitTypes[record.UnitType];
  // The distance flown in one full turn at minimum speed; a type that cannot turn has none.
  const double turn = type.TurnRate != 0 ? 360.0 / type.TurnRate * type.MinSpeed : 0.0;
  const Vec3 target = game.Units[record.OrderTarget].Position;
  // Does the target lie inside the reach of the turning circle on either side?
  const auto nearSide = [&](int32_t offset) {
    const int16_t angle = WrappedAngle(record.Heading + offset);
    const Vec3 centre{ToFloat(record.Position.x + turn * game.CosTable[angle]),
                      ToFloat(record.Position.y + turn * game.SinTable[angle]), 0};
    return type.EngageDistance + turn > Distance(centre, target, true);
  };
  const bool near = nearSide(90) || nearSide(-90);
  if (near) {
    // Too close to line up a run: fly out to twice the turn distance first.
    record.Order = MovingToDistance;
    PlaceRunPoint(game, unit, RoundToInt16(2.0 * turn), kRunSpread);
  } else {
    record.Order = PerformingAirstrike;
  }
}

void TurnAwayAfterRun(Game& game, int16_t unit) {
  game.Units[unit].Order = MovingToDistance;
  PlaceRunPoint(game, unit, kOverflyDistance, kRunSpread);
}

void FindQuarkBlob(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  record.OrderPhase = MovePhase;
  int32_t best = kBlobSearchDistance;
  int found = -1;
  for (int index = 0; index <= kLastQuarkBlob; ++index) {
    const QuarkBlob& blob = game.QuarkBlobs[index];
    if (blob.Active == 0) continue;
    const int32_t distance = RoundToInt32(Distance(record.Position, blob.Position, false));
    // Strictly nearer: the lowest index wins a tie.
    if (distance < best) {
      best = distance;
      found = index;
    }
  }
  if (found < 0) return;
  SetOrderTarget(game, unit, static_cast<int16_t>(found));
  record.OrderPhase = QuarkPhase;
}
