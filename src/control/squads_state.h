// The squads' records: the numbered groups of each player, their names and members.
// What changes them is in control/squads.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/players_state.h"

struct Game;

inline constexpr int kSquadCount = 100;      // squads 1..100 of each player
inline constexpr int kSquadMemberSlots = 251;  // entries 0..250
inline constexpr int kSquadCapacity = 250;   // the last entry stays 0 so the list can close up

struct SquadRecord {
  std::array<int16_t, kSquadMemberSlots> Members{};  // unit indices in joining order; unused entries 0
  int16_t MemberCount = 0;                           // 0 = empty and free for reuse
  std::string Name;
};

using PlayerSquads = std::array<SquadRecord, kSquadCount + 1>;  // indexed 1..100; 0 unused

struct SquadState {
  // Indexed by player 0..5 (1..5 used). Kept off the Game object itself, which tests place on the
  // stack; allocated once and never resized, so squad records never move.
  std::vector<PlayerSquads> Squads = std::vector<PlayerSquads>(kLastPlayer + 1);
};
