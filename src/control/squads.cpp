// Squads: the numbered groups of each player, their names and members.
#include "control/squads.h"

#include <array>

#include "control/buttons.h"
#include "control/mouse.h"
#include "control/seats.h"
#include "shell/game.h"
#include "world/names.h"

namespace {

bool ValidSquad(int16_t player, int16_t squad) {
  return player >= 1 && player <= kLastPlayer && squad >= 1 && squad <= kSquadCount;
}

SquadRecord& Record(Game& game, int16_t player, int16_t squad) {
  return game.Squads[static_cast<size_t>(player)][static_cast<size_t>(squad)];
}

// The squad's button on its human's panel; a computer player has no buttons.
void RefreshSeatSquadButton(Game& game, int16_t player, int16_t squad) {
  if (!IsHumanSeat(game, player)) return;
  const auto button = static_cast<uint8_t>(squad);
  WithSeat(game, static_cast<uint8_t>(player), [button](Game& g) { RefreshSquadButton(g, button); });
}

// AddToSquad with the human's squad button set up for a first member, and refreshed only when
// `refresh` is set.
void AddMember(Game& game, int16_t unit, int16_t player, int16_t squad, bool refresh) {
  if (!ValidSquad(player, squad)) return;
  SquadRecord& record = Record(game, player, squad);
  // A full squad takes nobody: the unit simply stays without a squad.
  if (record.MemberCount >= kSquadCapacity) return;
  record.Members[static_cast<size_t>(record.MemberCount)] = unit;
  ++record.MemberCount;
  game.Units[static_cast<size_t>(unit)].Squad = static_cast<uint8_t>(squad);
  const bool human = IsHumanSeat(game, player);
  const auto button = static_cast<uint8_t>(squad);
  if (record.MemberCount == 1) {
    NameSquad(game, player, squad);
    if (human) WithSeat(game, static_cast<uint8_t>(player), [button](Game& g) { SetUpSquadButton(g, button); });
  }
  if (refresh) RefreshSeatSquadButton(game, player, squad);
}

// RemoveFromSquad with the human's squad button refreshed only when `refresh` is set.
void RemoveMember(Game& game, int16_t unit, int16_t player, int16_t squad, bool refresh) {
  if (!ValidSquad(player, squad)) return;
  SquadRecord& record = Record(game, player, squad);
  int entry = -1;
  for (int index = 0; index < kSquadMemberSlots; ++index) {
    if (record.Members[static_cast<size_t>(index)] == unit) {
      entry = index;
      break;
    }
  }
  if (entry >= 0 && entry < record.MemberCount) {
    // The later members move up by one and keep their order; entry 250 is always 0, so the
    // last one copied in is a 0 even for a full squad.
    for (int index = entry; index < record.MemberCount; ++index) {
      record.Members[static_cast<size_t>(index)] = record.Members[static_cast<size_t>(index) + 1];
    }
    record.Members[static_cast<size_t>(record.MemberCount)] = 0;
    if (record.MemberCount > 0) --record.MemberCount;
  }
  game.Units[static_cast<size_t>(unit)].Squad = 0;
  if (refresh) RefreshSeatSquadButton(game, player, squad);
}

}  // namespace

void AddToSquad(Game& game, int16_t unit, int16_t player, int16_t squad) { AddMember(game, unit, player, squad, true); }

void NameSquad(Game& game, int16_t player, int16_t squad) {
  if (!ValidSquad(player, squad)) return;
  SquadRecord& record = Record(game, player, squad);
  const Unit& first = game.Units[static_cast<size_t>(record.Members[0])];
  record.Name = FormatName(game, game.UnitTypes[first.UnitType].SquadNameTemplate);
}

void RenameSquadTo(Game& game, int16_t player, int16_t squad, const std::string& name) {
  if (!ValidSquad(player, squad)) return;
  Record(game, player, squad).Name = name;
  // The button takes the name when it is refreshed; a player who has just typed a name expects
  // to see it there now.
  RefreshSeatSquadButton(game, player, squad);
}

void RemoveFromSquad(Game& game, int16_t unit, int16_t player, int16_t squad) {
  RemoveMember(game, unit, player, squad, true);
}

void AssignSelectedToSquad(Game& game, int16_t player, int16_t squad) {
  if (!ValidSquad(player, squad)) return;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != player || unit.Selected == 0) continue;
    if (unit.Squad == squad) continue;
    const auto member = static_cast<int16_t>(index);
    if (unit.Squad != 0) RemoveFromSquad(game, member, player, unit.Squad);
    AddToSquad(game, member, player, squad);
  }
}

void AssignUnitsToSquad(Game& game, int16_t player, int16_t squad, std::span<const int16_t> units) {
  if (!ValidSquad(player, squad)) return;
  // The squads the units leave; each button is brought up to date once, at the end, which leaves
  // it as a refresh after every unit would. A squad emptied on the way frees its button at once,
  // as it would then: the new squad's button may take that place.
  std::array<bool, kSquadCount + 1> left{};
  for (const int16_t member : units) {
    const Unit& unit = game.Units[static_cast<size_t>(member)];
    if (unit.InUse == 0 || unit.Owner != player || unit.Squad == squad) continue;
    const int16_t old = unit.Squad;
    if (old != 0) {
      RemoveMember(game, member, player, old, false);
      if (old <= kSquadCount) {
        const bool emptied = Record(game, player, old).MemberCount == 0;
        if (emptied) RefreshSeatSquadButton(game, player, old);
        left[static_cast<size_t>(old)] = !emptied;
      }
    }
    AddMember(game, member, player, squad, false);
  }
  if (!IsHumanSeat(game, player)) return;
  for (int16_t other = 1; other <= kSquadCount; ++other) {
    if (left[static_cast<size_t>(other)]) RefreshSeatSquadButton(game, player, other);
  }
  RefreshSeatSquadButton(game, player, squad);
}

void SelectSquad(Game& game, int16_t player, int16_t squad) {
  DeselectAll(game, player);
  if (!ValidSquad(player, squad)) return;
  const SquadRecord& record = Record(game, player, squad);
  for (int entry = 0; entry < record.MemberCount; ++entry) {
    game.Units[static_cast<size_t>(record.Members[static_cast<size_t>(entry)])].Selected = -1;
  }
}

void AutoAssignSquad(Game& game, int16_t unit) {
  Unit& record = game.Units[static_cast<size_t>(unit)];
  const int16_t player = record.Owner;
  if (player < 1 || player > kLastPlayer) return;
  // A unit is listed in one squad only: one that comes back as another type leaves its old squad.
  if (record.Squad != 0) RemoveFromSquad(game, unit, player, record.Squad);
  const uint8_t type = record.UnitType;
  const int16_t squadSize = game.UnitTypes[type].SquadSize;
  const PlayerSquads& squads = game.Squads[static_cast<size_t>(player)];
  int16_t chosen = 0;
  for (int16_t squad = 1; squad <= kSquadCount && chosen == 0; ++squad) {
    const SquadRecord& candidate = squads[static_cast<size_t>(squad)];
    if (candidate.MemberCount > 0 && candidate.MemberCount < squadSize &&
        game.Units[static_cast<size_t>(candidate.Members[0])].UnitType == type) {
      chosen = squad;
    }
  }
  for (int16_t squad = 1; squad <= kSquadCount && chosen == 0; ++squad) {
    if (squads[static_cast<size_t>(squad)].MemberCount == 0) chosen = squad;
  }
  // With all squads of the player in use the unit joins none.
  if (chosen != 0) AddToSquad(game, unit, player, chosen);
}
