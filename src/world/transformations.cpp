// Units changed in place: deploying into another type, laying mines, teleporting.
#include "world/transformations.h"

#include <algorithm>

#include "control/orders.h"
#include "control/players.h"
#include "control/squads.h"
#include "sim/effects.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/units.h"

namespace {

constexpr uint32_t kMineLaidColour = 0xC0C0C0;
constexpr uint32_t kDepartureRingColour = 0xFF4400;
constexpr uint32_t kArrivalColour = 0xFFFFFF;
constexpr uint32_t kArrivalArcTipColour = 0xB0A050;

}  // namespace

void DeployUnit(Game& game, int16_t unit) {
  const uint8_t deployed = game.UnitTypes[game.Units[unit].UnitType].DeploysTo;
  // A type that deploys to nothing stays as it is: type 0 is the core, never a deployed form.
  if (deployed == 0) return;
  {
    const Unit& record = game.Units[unit];
    RemoveFromSquad(game, unit, record.Owner, record.Squad);
  }
  Unit& record = game.Units[unit];
  const UnitType& before = game.UnitTypes[record.UnitType];
  const UnitType& after = game.UnitTypes[deployed];
  // The damage carries over as a share of the hit points; the product is formed in 32 bits.
  const int32_t scaled = static_cast<int32_t>(record.HitPoints) * after.MaxHitPoints;
  if (before.MaxHitPoints > 0) {
    record.HitPoints = RoundToInt16(static_cast<double>(scaled) / before.MaxHitPoints);
  }
  record.UnitType = deployed;
  UnitRetyped(game, unit);
  record.ShieldEnergy = 0;
  if (after.ShieldOnDeploy != 0) SetUnitFlag(game, unit, ShieldOnFlag, true);
  AutoAssignSquad(game, unit);
}

void LayMine(Game& game, int16_t unit) {
  const Unit& layer = game.Units[unit];
  if (layer.MineLayTimer != 0) return;
  const UnitType& layerType = game.UnitTypes[layer.UnitType];
  const auto mineType = static_cast<uint8_t>(layerType.LaysMineType);
  const int16_t price = game.UnitTypes[mineType].Cost;
  const uint8_t owner = layer.Owner;
  if (game.Players[owner].Money < price) return;

  const int16_t mine = SpawnUnit(game, mineType, layer.Position, owner);
  // With the unit table at its limit no mine is made, and none is paid for.
  if (mine == 0) return;
  AutoAssignSquad(game, mine);
  Player& player = game.Players[owner];
  player.Money = ToFloat(static_cast<double>(player.Money) - price);
  game.Units[unit].MineLayTimer = layerType.MineLayDelay;
  ShowUnitText(game, unit, "Mine Layed", kMineLaidColour, true);
  OrderEvent(game, unit, MineLaidEvent);
}

void TeleportUnit(Game& game, int16_t unit, Vec3 destination, int16_t land) {
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const float growth = ToFloat(type.Mass / 100.0);
  SpawnRing(game, record.Position, growth, kDepartureRingColour, 50, 0.0f);
  SpawnRing(game, destination, growth, kArrivalColour, 50, 0.0f);

  record.Position = destination;
  UnitPlaced(game, unit);
  record.UnitFlags = 0;  // every flag, the teledrop request and automatic work included
  record.Order = Standing;
  record.Destination = destination;
  record.MovePoint = destination;
  // A tracked vehicle dropped above the ground falls and lands; hover and air units hold there.
  if (land != 0 && destination.z > 0 && type.MoveClass == TrackedMove) record.Airborne = -1;

  const double shake = type.Mass / 5.0;
  if (shake > game.ShakeAmount) {
    game.ShakeAmount = static_cast<uint8_t>(std::min(255.0, Round(shake)));
  }
  SpawnArcs(game, destination,
            {.Count = 5, .Size = 50.0f, .Width = 1.0f, .Colour = kArrivalColour, .TipColour = kArrivalArcTipColour,
             .Life = 20.0f, .FadeStep = 0.04f, .Projectile = -1});
}
