// Harvesting quarks, unloading them at the core, repairing and launching carried units.
//
// The order logic picks the blob, the core, the patient and the moment to launch, and drives the
// unit there; these steps only do the work once the unit is within reach, and hand the unit back
// to the order logic (OrderEvent) whenever they change its order.
#include "sim/harvesting.h"

#include <string>

#include "control/orders.h"
#include "control/players.h"
#include "shell/game.h"
#include "sim/quark_blobs.h"
#include "sim/steering.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/units.h"

namespace {

constexpr uint32_t kDeliveryColour = 0x50FF50;  // light green "+ 50" over an unloading harvester
constexpr double kLaunchSpread = 18.0;          // launched units appear within +-9 on each axis
constexpr double kRepairPriceShare = 0.33;      // a third of what the mended share cost to build

}  // namespace

void HarvestStep(Game& game, int16_t unit) {
  Unit& harvester = game.Units[unit];
  const UnitType& type = game.UnitTypes[harvester.UnitType];
  const int16_t blobIndex = harvester.OrderTarget;
  // A target outside the blob table is as good as a vanished blob: look for another one.
  if (blobIndex < 0 || blobIndex > kLastQuarkBlob || game.QuarkBlobs[blobIndex].Active == 0) {
    FindQuarkBlob(game, unit);
    return;
  }
  QuarkBlob& blob = game.QuarkBlobs[blobIndex];
  if (!(Distance(harvester.Position, blob.Position, false) < type.WeaponRange)) return;
  // Every harvester takes its quark on the same frames of the global counter, not by index.
  if (game.FrameCount % (type.HarvestInterval + 1) != 0) return;

  blob.Amount = static_cast<int16_t>(blob.Amount - 1);
  if (blob.Amount == 0) blob.Active = 0;
  harvester.Cargo = static_cast<uint8_t>(harvester.Cargo + 1);

  if (harvester.Cargo >= type.CargoCapacity) {
    harvester.OrderPhase = TargetPhase;
    SetOrderTarget(game, unit, game.Players[harvester.Owner].CoreUnit);
    harvester.Order = ReturningHarvest;
    OrderEvent(game, unit, OrderCheckEvent);
  }
}

void UnloadStep(Game& game, int16_t unit) {
  Unit& harvester = game.Units[unit];
  if (harvester.Cargo == 0) return;
  const UnitType& type = game.UnitTypes[harvester.UnitType];
  const int16_t core = game.Players[harvester.Owner].CoreUnit;
  if (!IsUnitIndex(game, core)) return;
  if (!(Distance(harvester.Position, game.Units[core].Position, false) < type.WeaponRange)) return;
  // With the core gone the cargo stays on board until the order logic finds other work.
  if (game.Units[core].InUse == 0) return;

  const int32_t quarks = harvester.Cargo;  // one quark is one credit
  const uint8_t owner = harvester.Owner;
  Player& player = game.Players[owner];
  player.Money = ToFloat(static_cast<double>(player.Money) + quarks);
  harvester.Cargo = 0;
  harvester.Order = Harvesting;
  OrderEvent(game, unit, OrderCheckEvent);
  ShowUnitText(game, unit, "+" + Str(quarks), kDeliveryColour, true);
  game.Players[owner].QuarksDelivered += quarks;
}

void RepairStep(Game& game, int16_t unit) {
  const Unit& repairer = game.Units[unit];
  if (repairer.ReloadTimer != 0) return;
  const int16_t patient = repairer.OrderTarget;
  if (!IsLiveUnit(game, patient)) return;
  const UnitType& type = game.UnitTypes[repairer.UnitType];
  // Copied: IsFacing takes a reference, and the patient record must not be what it reads from.
  const Vec3 patientPosition = game.Units[patient].Position;
  if (!(Distance(repairer.Position, patientPosition, false) < type.RepairRange)) return;
  if (IsFacing(game, unit, patientPosition) != 0) RepairPatient(game, unit);
}

void RepairPatient(Game& game, int16_t unit) {
  const int16_t patient = game.Units[unit].OrderTarget;
  if (!IsUnitIndex(game, patient)) return;
  const int16_t amount = game.UnitTypes[game.Units[unit].UnitType].RepairAmount;
  const UnitType& patientType = game.UnitTypes[game.Units[patient].UnitType];
  if (patientType.MaxHitPoints <= 0) return;
  const float cost = ToFloat(static_cast<double>(amount) / patientType.MaxHitPoints * patientType.Cost *
                             kRepairPriceShare);
  const uint8_t payer = game.Units[patient].Owner;
  // Unpaid repairs are skipped without a reload, so the repairer tries again next frame.
  if (!(game.Players[payer].Money > cost)) return;

  Unit& mended = game.Units[patient];
  mended.HitPoints = static_cast<int16_t>(mended.HitPoints + amount);
  if (mended.HitPoints > patientType.MaxHitPoints) {
    mended.HitPoints = patientType.MaxHitPoints;
    OrderEvent(game, unit, PatientRepairedEvent);
  }
  // The whole application is paid, also the points cut off at the maximum; the event may have
  // given the repairer a new target, so the payer was fixed before it.
  Player& player = game.Players[payer];
  player.Money = ToFloat(static_cast<double>(player.Money) - cost);
  Unit& repairer = game.Units[unit];
  repairer.ReloadTimer = game.UnitTypes[repairer.UnitType].ReloadTime;
}

void LaunchStep(Game& game, int16_t unit) {
  const Unit& carrier = game.Units[unit];
  if (carrier.DeployTimer != 0 || carrier.Charges == 0) return;
  const double offsetX = (Rnd(game) - 0.5) * kLaunchSpread;
  const double offsetY = (Rnd(game) - 0.5) * kLaunchSpread;
  const double offsetZ = (Rnd(game) - 0.5) * kLaunchSpread;
  const Vec3 start{ToFloat(carrier.Position.x + offsetX), ToFloat(carrier.Position.y + offsetY),
                   ToFloat(carrier.Position.z + offsetZ)};
  const UnitType& type = game.UnitTypes[carrier.UnitType];
  const int16_t child = SpawnUnit(game, type.CarriedType, start, carrier.Owner);
  // With the unit table at its limit nothing was launched: the charge stays for a later frame.
  if (child == 0) return;
  game.Units[child].Order = Hunting;
  Unit& launcher = game.Units[unit];
  launcher.DeployTimer = type.LaunchDelay;
  launcher.Charges = static_cast<uint8_t>(launcher.Charges - 1);
}
