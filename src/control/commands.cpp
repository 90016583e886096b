// Group commands on the selection and the area missions.
#include "control/commands.h"

#include <array>
#include <cmath>
#include <string>

#include "control/players.h"
#include "control/targeting.h"
#include "sim/effects.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/transformations.h"

namespace {

// Carries out orders for groups of units by scanning the unit table from slot 1 to UnitUpperBound
// and rewriting the order fields of the units that pass IsSelected and a test on their type.
// GroupCommand, DeploySelected, MoveGroup and AreaMission work on a player's selection, while
// MoveUnitTo and ApplyOrder take one unit by number and ignore the selection. Attack moves and
// Wild Weasel missions share one candidate list in the game state: a gather call fills it, then
// units pick from it, so the gather has to come first. Text messages report how many units took up
// some of the commands.
constexpr float kRetreatRadius = 300;
constexpr int16_t kScrambleRange = 20000;
constexpr int32_t kFighterClass = 11;
constexpr int16_t kAntiAirClass = 7;
constexpr int kScatterListLength = 255;  // entries 0..254; later units overwrite the last
constexpr float kChatterChance = 0.2f;
constexpr uint32_t kChatterColour = 0xFFFFFF;
constexpr uint8_t kTeledropLandingTimer = 200;

// The owner is tested along with the flag because every player's units keep their selection in the
// same table. Any nonzero Selected counts, including the -1 that the computer players store.
bool IsSelected(const Game& game, int index, int16_t player) {
  const Unit& unit = game.Units[static_cast<size_t>(index)];
  return unit.InUse != 0 && unit.Owner == player && unit.Selected != 0;
}

const UnitType& TypeOf(const Game& game, int index) {
  return game.UnitTypes[game.Units[static_cast<size_t>(index)].UnitType];
}

// The count messages in the middle of the screen.
void ShowCount(Game& game, const std::string& text) {
  AddMessage(game, text,
             {.Life = 50, .X = 350, .Y = 300, .Size = 7, .Colour = 0xFFFF00, .Fade = 0.02f, .DriftY = -0.5f,
              .Flags = TextBold | TextRightAligned});
}

// A count of 0 shows nothing, so a command that no unit could take up stays silent.
void ShowCount(Game& game, int32_t count, const std::string& prefix, const std::string& suffix) {
  if (count >= 1) ShowCount(game, prefix + std::to_string(count) + suffix);
}

// One in five units speaks; the draw is made for every unit that may.
void Chatter(Game& game, int16_t unit, const char* text) {
  if (Rnd(game) < kChatterChance) ShowUnitText(game, unit, text, kChatterColour, true);
}

// The sphere around the player's core; false when the core is gone.
bool CoreArea(const Game& game, int16_t player, Sphere& area) {
  if (player < 1 || player > kLastPlayer) return false;
  const int16_t core = game.Players[static_cast<size_t>(player)].CoreUnit;
  // CoreUnit can name a slot that is no longer in use, so both the number and the record are
  // checked before the position is read. On false, area is left as the caller passed it.
  if (core <= 0 || game.Units[static_cast<size_t>(core)].InUse == 0) return false;
  area = {.Centre = game.Units[static_cast<size_t>(core)].Position, .Radius = static_cast<int16_t>(kRetreatRadius)};
  return true;
}

// Only stores the goal in the record. A caller that wants the unit under way must also call
// SendUnitTo, and LayMines relies on this not happening here.
void SetDestination(Unit& unit, const Sphere& area) {
  unit.Destination = area.Centre;
  unit.DestinationRadius = area.Radius;
}

// Changes nothing but the order; the unit's target and destination stay as they were.
void Hunt(Game& game, int16_t unit) {
  game.Units[static_cast<size_t>(unit)].Order = TypeOf(game, unit).Harvester != 0 ? Harvesting : Hunting;
}

// Works in two passes, since the centre must be known before the first unit can be given its point
// on the circle. The position list is limited but the moves are not: with 300 units selected, the
// centre comes from the first 254 and the last one, yet all 300 are sent out.
void Scatter(Game& game, int16_t player) {
  std::array<Vec3, kScatterListLength> positions{};
  int seen = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player)) continue;
    const int entry = seen < kScatterListLength ? seen : kScatterListLength - 1;
    positions[static_cast<size_t>(entry)] = game.Units[static_cast<size_t>(index)].Position;
    ++seen;
  }
  const int entries = seen < kScatterListLength ? seen : kScatterListLength;
  // A lone unit would be its own centre and have no bearing to leave on, so it stays put and no
  // message appears.
  if (entries < 2) return;
  const Vec3 centre = Centroid(std::span<const Vec3>(positions.data(), static_cast<size_t>(entries)));
  const double radius = Round(game.ScatterRadius);
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player)) continue;
    const Vec3& position = game.Units[static_cast<size_t>(index)].Position;
    // Each unit moves out along its own bearing from the centre onto the circle.
    const int16_t bearing = AngleOf(game, position.x - centre.x, position.y - centre.y);
    const Vec3 point{ToFloat(centre.x + radius * game.CosTable[static_cast<size_t>(bearing)]),
                     ToFloat(centre.y + radius * game.SinTable[static_cast<size_t>(bearing)]), 0};
    MoveUnitTo(game, point, static_cast<int16_t>(index));
  }
  ShowCount(game, "Scatter Command Issued");
}

void Scramble(Game& game, int16_t player) {
  int32_t sent = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player) || TypeOf(game, index).UnitClass != kFighterClass) continue;
    const auto unit = static_cast<int16_t>(index);
    // A fighter that finds no target within range keeps its present order and is left out of the
    // count.
    if (AcquireTargetOfMoveClass(game, unit, AirMove, kScrambleRange) == 0) continue;
    game.Units[static_cast<size_t>(index)].Order = Attacking;
    ++sent;
    Chatter(game, unit, "Vector confirmed. Scrambling");
  }
  ShowCount(game, sent, "", " Units sent on Scramble Mission");
}

void Cloak(Game& game, int16_t player, bool on) {
  int32_t changed = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player) || TypeOf(game, index).CloakDevice == 0) continue;
    const auto unit = static_cast<int16_t>(index);
    const Unit& record = game.Units[static_cast<size_t>(index)];
    // The request is recorded for every unit with the device, even one still cooling down, which
    // is merely not counted: of 5 such units with 2 cooling down, the message reports 3.
    SetUnitFlag(game, unit, CloakRequestedFlag, on);
    // Counted are the units whose cloak changes now: those not cooling down, or those cloaked.
    if (on ? record.CloakCooldown == 0 : record.Cloaked != 0) ++changed;
    Chatter(game, unit, on ? "Initiating radio silence. Cloak engaged." : "Cloak Disengaged");
  }
  if (on) {
    ShowCount(game, changed, "", " units engaged cloaking device");
  } else {
    ShowCount(game, changed, "", " units disengaged the cloaking device");
  }
}

// Switches a flag on every selected unit whose type passes the test.
template <typename Test>
void SetFlagOnSelected(Game& game, int16_t player, int16_t bit, bool on, Test test) {
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (IsSelected(game, index, player) && test(TypeOf(game, index))) {
      SetUnitFlag(game, static_cast<int16_t>(index), bit, on);
    }
  }
}

void LayMines(Game& game, int16_t player, const Sphere& area) {
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player) || TypeOf(game, index).LaysMineType <= 0) continue;
    Unit& unit = game.Units[static_cast<size_t>(index)];
    // The move point stays: the first mine goes down where the unit is heading now.
    unit.Order = LayingMines;
    SetDestination(unit, area);
  }
}

void SendWildWeasels(Game& game, int16_t player, const Sphere& area) {
  // Gathered once for the whole group, before the loop, because every unit below picks from this
  // same list.
  GatherEnemiesOfClassInArea(game, player, area, kAntiAirClass);
  int32_t sent = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player)) continue;
    Unit& unit = game.Units[static_cast<size_t>(index)];
    // The old target is cleared first, so a nonzero OrderTarget after the pick can only be one
    // chosen for this mission.
    SetOrderTarget(game, static_cast<int16_t>(index), 0);
    PickTargetFromCandidates(game, static_cast<int16_t>(index), WildWeasel);
    if (unit.OrderTarget == 0) {
      // With no target to go for, the previous order is replaced as well: aircraft turn back and
      // all others stand.
      unit.Order = TypeOf(game, index).MoveClass == AirMove ? Retreating : Standing;
      unit.OrderPhase = MovePhase;
    } else {
      SetDestination(unit, area);
      ++sent;
    }
  }
  ShowCount(game, sent, "", " Units sent on Wild Weasel Mission");
}

// Units pay one by one in table order from the same purse, and one that costs too much is skipped
// without ending the loop. With 100 in money and prices of 60, 50 and 30, the first leaves 40, the
// second stays behind and the third still jumps, leaving 10.
void TeleDrop(Game& game, int16_t player, const Sphere& area) {
  int32_t sent = 0;
  Player& owner = game.Players[static_cast<size_t>(player)];
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player)) continue;
    Unit& unit = game.Units[static_cast<size_t>(index)];
    const UnitType& type = TypeOf(game, index);
    const double radius = area.Radius;
    // Each axis is drawn separately from -radius to +radius, so landings fill a square around the
    // centre and can fall outside the circle near its corners. The draws come before the price is
    // checked, so a unit that cannot pay uses up random numbers too.
    const double x = (static_cast<double>(Rnd(game)) - 0.5) * 2.0 * radius + area.Centre.x;
    const double y = (static_cast<double>(Rnd(game)) - 0.5) * 2.0 * radius + area.Centre.y;
    double z = type.CruiseAltitude;
    // Tracked vehicles are dropped from the air, between 68 and 92, and fall.
    if (type.MoveClass == TrackedMove) z = ((static_cast<double>(Rnd(game)) - 0.5) * 0.3 + 1.0) * 80.0;
    const Vec3 landing{ToFloat(x), ToFloat(y), ToFloat(z)};
    // The price grows with mass and with the distance to this unit's own landing point: a mass of
    // 50 over a distance of 2000 costs 100.
    const double cost = type.Mass * 0.001 * Distance(unit.Position, landing, false);
    // Strictly more than the price: a player left with nothing cannot jump.
    if (!(owner.Money > cost)) continue;
    owner.Money = ToFloat(owner.Money - cost);
    // The unit's position is not changed here. The jump is held in the order, the landing point,
    // the pending flag and the timer, whose 200 equals the Life of the shimmer spawned at the
    // landing point.
    unit.Order = Teledropping;
    unit.Destination = landing;
    SetUnitFlag(game, static_cast<int16_t>(index), TeledropPendingFlag, true);
    unit.LandingTimer = kTeledropLandingTimer;
    SpawnTeleportEffect(game, landing,
                        {.Kind = kTeledropShimmer, .Size = type.Mass / 8.0f, .Strength = 1.0f, .Colour = 0xFFDDAA,
                         .SecondColour = 0x903010, .Life = 200});
    ++sent;
  }
  ShowCount(game, sent, "Teledrop Initiated: ", " units");
}

}  // namespace

void GroupCommand(Game& game, int16_t player, int16_t number) {
  switch (number) {
    case GroupHunt:
      for (int index = 1; index <= game.UnitUpperBound; ++index) {
        if (IsSelected(game, index, player)) Hunt(game, static_cast<int16_t>(index));
      }
      break;
    case GroupRetreat: {
      Sphere home;
      // Passing 0 for forceMove means that enemies found around the core turn the retreat into an
      // attack on them.
      if (CoreArea(game, player, home)) MoveGroup(game, home, player, 0);
      break;
    }
    case GroupScatter:
      Scatter(game, player);
      break;
    case GroupScramble:
      Scramble(game, player);
      break;
    case GroupLand:
      for (int index = 1; index <= game.UnitUpperBound; ++index) {
        // The comparison depends on the order of the move class codes: it takes every class
        // numbered above TrackedMove.
        if (IsSelected(game, index, player) && TypeOf(game, index).MoveClass > TrackedMove) {
          game.Units[static_cast<size_t>(index)].Order = LandingCommanded;
        }
      }
      break;
    case GroupCloak:
      Cloak(game, player, true);
      break;
    case GroupDecloak:
      Cloak(game, player, false);
      break;
    case GroupShield:
      for (int index = 1; index <= game.UnitUpperBound; ++index) {
        if (IsSelected(game, index, player) && TypeOf(game, index).ShieldRadius > 0) {
          // Each unit flips its own shield, so a mixed selection stays mixed: two on and one off
          // become two off and one on.
          ToggleUnitFlag(game, static_cast<int16_t>(index), ShieldOnFlag);
        }
      }
      break;
    case GroupAutoGatherOn:
    case GroupAutoGatherOff:
      // Both codes share this call, and the comparison supplies on or off. The flag is set rather
      // than flipped, so a mixed selection ends up all alike.
      SetFlagOnSelected(game, player, AutoGatherFlag, number == GroupAutoGatherOn,
                        [](const UnitType& type) { return type.CanAutomate != 0; });
      break;
    case GroupAutoRepairOn:
    case GroupAutoRepairOff:
      SetFlagOnSelected(game, player, AutoRepairFlag, number == GroupAutoRepairOn,
                        [](const UnitType& type) { return type.CanAutomate != 0; });
      break;
    default:
      break;
  }
}

void DeploySelected(Game& game, int16_t player) {
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (IsSelected(game, index, player) && TypeOf(game, index).DeploysTo > 0) {
      DeployUnit(game, static_cast<int16_t>(index));
    }
  }
}

// Makes one choice for the whole group: if the area holds enemies and forceMove is 0, every
// selected unit picks a target, otherwise every one is sent to the area.
void MoveGroup(Game& game, const Sphere& area, int16_t player, int16_t forceMove) {
  Sphere target = area;
  // A large group gets room: 20 units need a radius of 24, 100 units 55.
  const double needed = Round(std::sqrt(30.0 * CountSelectedUnits(game, player)));
  if (target.Radius < needed) target.Radius = static_cast<int16_t>(needed);
  // The search uses the widened circle, so 100 units sent to an area of radius 10 also react to
  // enemies up to 55 from its centre.
  GatherEnemiesInArea(game, player, target);
  const bool attack = forceMove == 0 && AnyCandidates(game);
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (!IsSelected(game, index, player)) continue;
    Unit& unit = game.Units[static_cast<size_t>(index)];
    unit.OrderPhase = MovePhase;
    SetDestination(unit, target);
    if (attack) {
      PickTargetFromCandidates(game, static_cast<int16_t>(index), Attacking);
    } else {
      SendUnitTo(game, target, static_cast<int16_t>(index));
    }
  }
}

// Does not check that the slot is in use or whose unit it is; the caller must pass a live unit.
// The goal is a circle of radius 1 around the point, stored in the record and handed to SendUnitTo
// alike.
void MoveUnitTo(Game& game, const Vec3& point, int16_t unit) {
  Unit& record = game.Units[static_cast<size_t>(unit)];
  record.OrderPhase = MovePhase;
  record.Destination = point;
  record.DestinationRadius = 1;
  SendUnitTo(game, Sphere{.Centre = point, .Radius = 1}, unit);
}

void AreaMission(Game& game, int16_t player, int16_t kind, const Sphere& area) {
  switch (kind) {
    case LayMinesMission:
      LayMines(game, player, area);
      break;
    case WildWeaselMission:
      SendWildWeasels(game, player, area);
      break;
    case TeleDropMission:
      TeleDrop(game, player, area);
      break;
    default:
      break;
  }
}

// Neither the selection nor InUse is checked, so the caller must supply live units, as the class
// lists of the computer players do. Numbers without a case here, such as GroupScatter, leave the
// unit unchanged.
void ApplyOrder(Game& game, int16_t player, int16_t unit, int16_t number) {
  (void)player;
  Unit& record = game.Units[static_cast<size_t>(unit)];
  const UnitType& type = TypeOf(game, unit);
  switch (number) {
    case GroupHunt:
      Hunt(game, unit);
      break;
    case GroupRetreat: {
      Sphere home;
      // The core is looked up by the unit's owner, not by the player argument, which goes unread.
      if (!CoreArea(game, record.Owner, home)) break;
      record.OrderPhase = MovePhase;
      SetDestination(record, home);
      // Unlike the group retreat, this is a plain move: no enemies are gathered around the core
      // and the radius is not widened.
      SendUnitTo(game, home, unit);
      break;
    }
    case GroupScramble:
      // A computer player's fighter sent after the nearest enemy aircraft, as the group command
      // does for the human's; no count and no chatter for one unit.
      if (type.UnitClass == kFighterClass && AcquireTargetOfMoveClass(game, unit, AirMove, kScrambleRange) != 0) {
        record.Order = Attacking;
      }
      break;
    case GroupCloak:
    case GroupDecloak:
      if (type.CloakDevice != 0) ToggleUnitFlag(game, unit, CloakRequestedFlag);
      break;
    default:
      break;
  }
}
