// The unit table: free-slot search, flag bits and move-point helpers.
#include "world/units.h"

#include "shell/game.h"
#include "world/math.h"
#include "world/tables.h"

int16_t FindFreeUnitSlot(Game& game) {
  int index = 1;
  while (index <= game.UnitUpperBound && game.Units[index].InUse != 0) ++index;
  // Marked early so that the table grows at the start of the next frame, between the loops.
  if (index >= game.UnitUpperBound - 5) game.UnitTableFull = -1;
  // More than five spawns in one frame after the mark: the caller writes into the slot at once,
  // so the table must grow now rather than hand out an index past its end.
  if (index > game.UnitUpperBound) {
    if (game.UnitUpperBound >= kUnitTableLimit) return 0;  // at the limit no new unit is made
    RaiseUnitTable(game);
  }
  return static_cast<int16_t>(index);
}

static uint16_t FlagMask(int16_t bit) { return static_cast<uint16_t>(1u << (bit & 15)); }

void SetUnitFlag(Game& game, int16_t unit, int16_t bit, bool on) {
  Unit& record = game.Units[unit];
  const auto flags = static_cast<uint16_t>(record.UnitFlags);
  const uint16_t mask = FlagMask(bit);
  const auto result = static_cast<uint16_t>(on ? (flags | mask) : (flags & (65535u - mask)));
  record.UnitFlags = static_cast<int16_t>(result);
}

bool HasUnitFlag(const Game& game, int16_t unit, int16_t bit) {
  const uint16_t mask = FlagMask(bit);
  return (static_cast<uint16_t>(game.Units[unit].UnitFlags) & mask) == mask;
}

void ToggleUnitFlag(Game& game, int16_t unit, int16_t bit) {
  SetUnitFlag(game, unit, bit, !HasUnitFlag(game, unit, bit));
}

float MovePointDistance(const Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  return Distance(record.Position, record.MovePoint, false);
}

void StopAtPosition(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  record.MovePoint = record.Position;
  if (game.UnitTypes[record.UnitType].MustKeepFlying != 0) CircleInPlace(game, unit);
}

void CircleInPlace(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const int16_t angle = WrappedAngle(record.Heading + 90);
  // The turning radius at minimum speed. A type that cannot turn has no circle: it holds the
  // point where it is rather than dividing by zero.
  double radius = 0;
  if (type.TurnRate != 0) radius = Round(static_cast<double>(type.MinSpeed) * 180.0 / game.Pi / type.TurnRate);
  record.MovePoint.x = ToFloat(radius * game.CosTable[angle] + record.Position.x);
  record.MovePoint.y = ToFloat(radius * game.SinTable[angle] + record.Position.y);
}

void SetMovePointInSphere(Game& game, const Sphere& sphere, int16_t unit) {
  // Two draws in this order: the angle, then the distance from the centre.
  const auto angle = static_cast<int>(Floor(static_cast<double>(Rnd(game)) * 360.0));
  const double distance = Floor(static_cast<double>(Rnd(game)) * sphere.Radius);
  Unit& record = game.Units[unit];
  record.MovePoint.x = ToFloat(distance * game.CosTable[angle] + sphere.Centre.x);
  record.MovePoint.y = ToFloat(distance * game.SinTable[angle] + sphere.Centre.y);
  record.MovePoint.z = game.UnitTypes[record.UnitType].CruiseAltitude;
  record.OrderPhase = MovePhase;
}

void SendUnitTo(Game& game, const Sphere& sphere, int16_t unit) {
  SetMovePointInSphere(game, sphere, unit);
  game.Units[unit].Order = Moving;
}
