// The per-frame unit pass.
#include "sim/unit_update.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "control/orders.h"
#include "control/seats.h"
#include "shell/game.h"
#include "sim/effects.h"
#include "sim/harvesting.h"
#include "sim/motion.h"
#include "sim/shields.h"
#include "sim/steering.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/transformations.h"

namespace {

// Every 25th frame, upkeep and regeneration; the order logic is staggered over the same cycle.
constexpr int kUpkeepCycle = 25;
// The unit class of the air-superiority fighters, which the combat air patrol command is for.
constexpr int32_t kFighterClass = 11;
// The trail of a shot-down aircraft, whatever its type leaves otherwise.
constexpr int16_t kCrashSmokeBurst = 6;

// What one selected unit lets the command buttons offer, in the order the bits are checked.
uint16_t SelectionBits(const Game& game, int16_t unit) {
  const Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const bool gathers = type.CanAutomate != 0 && type.Harvester != 0;
  const bool mends = type.CanAutomate != 0 && type.Repairer != 0;
  const bool gathering = HasUnitFlag(game, unit, AutoGatherFlag);
  const bool repairing = HasUnitFlag(game, unit, AutoRepairFlag);
  uint16_t bits = CapSelected;
  if (type.CloakDevice != 0 && record.Cloaked == 0) bits |= CapCloakable;
  if (type.CloakDevice != 0 && record.Cloaked != 0) bits |= CapCloaked;
  if (type.NonCombat == 0) bits |= CapCombat;
  if (gathers && !gathering) bits |= CapAutoGatherable;
  if ((gathers && gathering) || (mends && repairing)) bits |= CapAutomated;
  if (mends && !repairing) bits |= CapAutoRepairable;
  if (type.LaysMineType > 0) bits |= CapMinelayer;
  if (type.DeploysTo > 0) bits |= CapDeployable;
  if (type.UnitClass == kFighterClass) bits |= CapFighter;
  if (type.ShieldRadius > 0) bits |= CapShieldProjector;
  if (type.MoveClass == AirMove && record.Order != LandingCommanded && record.Order != WaitingTakeOff) {
    bits |= CapLandable;
  }
  return bits;
}

int16_t TrailBurst(const Game& game, const Unit& record) {
  if (record.Crashing != 0) return kCrashSmokeBurst;  // smoke shows even through a cloak
  if (record.Cloaked != 0) return 0;
  return game.UnitTypes[record.UnitType].TrailEffect;
}

// The unit's own abilities for the frame, in their fixed order. Steps may spawn units (mines,
// launched drones) and so grow the table: the record is looked up afresh after each of them.
void AbilitySteps(Game& game, int16_t unit) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  if (type.Harvester != 0) {
    if (game.Units[unit].OrderPhase == QuarkPhase) HarvestStep(game, unit);
    if (game.Units[unit].Order == ReturningHarvest) UnloadStep(game, unit);
  }
  if (type.Repairer != 0 && game.Units[unit].Order == Repairing && game.Units[unit].OrderPhase == TargetPhase) {
    RepairStep(game, unit);
  }
  if (type.NonCombat == 0) {
    if (game.Units[unit].EvadeTimer == 0 && game.Units[unit].OrderPhase == TargetPhase) Engage(game, unit);
    if (game.Units[unit].HitPoints < game.Units[unit].HitPointsLastFrame) OrderEvent(game, unit, HurtEvent);
  } else if (game.Units[unit].UnitType == CoreType &&
             game.Units[unit].HitPoints < game.Units[unit].HitPointsLastFrame) {
    // The core is a support type but reports its damage all the same: a computer player whose
    // base is attacked pulls its army back to defend it.
    OrderEvent(game, unit, HurtEvent);
  }
  if (type.Carrier != 0) {
    if (HasUnitFlag(game, unit, LaunchCarriedFlag)) LaunchStep(game, unit);
    if (game.Units[unit].Charges == 0) SetUnitFlag(game, unit, LaunchCarriedFlag, false);
  }
  if (type.LaysMineType > 0 && game.Units[unit].Order == LayingMines && HasArrived(game, unit) != 0) {
    LayMine(game, unit);
  }
  if (HasUnitFlag(game, unit, TeledropPendingFlag)) {
    const Vec3 destination = game.Units[unit].Destination;
    TeleportUnit(game, unit, destination, -1);
  }
}

void UpdateUnit(Game& game, int16_t unit) {
  {
    Unit& record = game.Units[unit];
    const UnitType& type = game.UnitTypes[record.UnitType];
    if (type.AlwaysHunting != 0) record.Order = Hunting;
    if (record.Selected != 0 && IsHumanSeat(game, record.Owner)) {
      game.Players[record.Owner].SelectionCaps |= SelectionBits(game, unit);
    }
    SpawnTypedBurst(game, record.Position, TrailBurst(game, record));
    if (HasUnitFlag(game, unit, ShieldOnFlag) && type.ShieldRadius > 0) {
      ShieldStep(game, unit);
    } else {
      record.ShieldEnergy = 0;
    }
  }

  if (game.Units[unit].LandingTimer != 0) {
    // Still settling after a landing: no abilities, only the sparks of a pending jump.
    if (HasUnitFlag(game, unit, TeledropPendingFlag)) {
      const Unit& record = game.Units[unit];
      SpawnBurst(game, record.Position,
                 {.Count = 2, .Colour = 0xFFFF00, .ColourStep = 0x0A0A00, .Life = 20, .Scatter = 5.0f});
      SpawnBurst(game, record.Destination,
                 {.Count = 2, .Colour = 0x80FF10, .ColourStep = 0x000A00, .Life = 20, .Scatter = 5.0f});
    }
  } else {
    AbilitySteps(game, unit);
  }

  MoveUnit(game, unit);
  UpdateMotion(game, unit);
  StepUnitTimers(game, unit);

  Unit& record = game.Units[unit];
  record.HitPointsLastFrame = record.HitPoints;
  if (game.FrameCount % kUpkeepCycle == 0) {
    const int16_t most = game.UnitTypes[record.UnitType].MaxHitPoints;
    // Worked wide: a repair overshoot must not wrap past 16 bits before it is cut back.
    const int32_t healed = static_cast<int32_t>(record.HitPoints) + game.UnitTypes[record.UnitType].Regeneration;
    record.HitPoints = static_cast<int16_t>(std::min<int32_t>(healed, most));
  }
}

void CountDown(auto& timer) {
  if (timer > 0) timer = static_cast<std::remove_reference_t<decltype(timer)>>(timer - 1);
}

}  // namespace

void UpdateUnits(Game& game) {
  for (int player = 1; player <= kLastSeatPlayer; ++player) {
    if (IsHumanSeat(game, static_cast<int16_t>(player))) game.Players[static_cast<size_t>(player)].SelectionCaps = 0;
  }
  // Read once: units spawned above it during the pass start next frame; those spawned into free
  // slots below it are updated when the walk reaches them.
  const int last = game.UnitUpperBound;
  for (int index = 1; index <= last; ++index) {
    const auto unit = static_cast<int16_t>(index);
    if (game.Units[unit].InUse != 0) UpdateUnit(game, unit);
    // Free slots too: a destroyed unit's cooldown runs on until the slot is reused.
    UpdateCloak(game, unit);
  }
}

void SwitchCloakOff(Game& game, int16_t unit, int16_t clearRequest) {
  Unit& record = game.Units[unit];
  record.Cloaked = 0;
  record.CloakCooldown = static_cast<uint8_t>(game.UnitTypes[record.UnitType].CloakCooldown);
  if (clearRequest != 0) SetUnitFlag(game, unit, CloakRequestedFlag, false);
}

void UpdateCloak(Game& game, int16_t unit) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  if (type.CloakDevice == 0) return;
  const float cost = type.CloakUpkeep;
  Unit& record = game.Units[unit];
  if (record.CloakCooldown > 0) --record.CloakCooldown;
  if (type.AutoCloak != 0) SetUnitFlag(game, unit, CloakRequestedFlag, true);
  const bool requested = HasUnitFlag(game, unit, CloakRequestedFlag);
  record.Cloaked = record.CloakCooldown == 0 && requested ? int16_t{-1} : int16_t{0};

  // Each cloaked unit pays once per cycle, on the frame its index picks, so the charges of many
  // units are spread over the cycle.
  if ((game.FrameCount + unit) % kUpkeepCycle != 0) return;
  if (record.InUse == 0 || record.Cloaked == 0) return;
  Player& owner = game.Players[record.Owner];
  if (owner.Money >= cost) {
    owner.Money = ToFloat(static_cast<double>(owner.Money) - cost);
    if (cost >= 1) {
      ShowUnitText(game, unit, "-" + Str(static_cast<long long>(std::floor(cost))), 0x0000FF, true);
    }
  } else {
    SwitchCloakOff(game, unit, -1);
  }
}

void StepUnitTimers(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  CountDown(record.ReloadTimer);
  CountDown(record.DeployTimer);
  CountDown(record.MineLayTimer);
  CountDown(record.LandingTimer);
  CountDown(record.DodgeFlash);
  CountDown(record.TurnLockTimer);
  CountDown(record.EvadeTimer);
}
