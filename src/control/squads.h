// Squads: the numbered groups of each player, their names and members.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/players.h"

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

// Appends the unit to the squad; the first member names the squad (and sets up the human's button).
void AddToSquad(Game& game, int16_t unit, int16_t player, int16_t squad);
// Takes a unit out of the given squad of the player; nothing for squad 0.
void RemoveFromSquad(Game& game, int16_t unit, int16_t player, int16_t squad);
// Gives the squad a name generated from its first member's type.
void NameSquad(Game& game, int16_t player, int16_t squad);
// Gives the squad a name typed by the player; the squad's button shows it at once.
void RenameSquadTo(Game& game, int16_t player, int16_t squad, const std::string& name);
// Moves the player's selected units into the squad.
void AssignSelectedToSquad(Game& game, int16_t player, int16_t squad);
// Replaces the player's selection by the squad's members.
void SelectSquad(Game& game, int16_t player, int16_t squad);
// Puts a unit that has just come into being into a squad of its owner.
void AutoAssignSquad(Game& game, int16_t unit);
