// Squads: the numbered groups of each player, their names and members.
#pragma once
#include <cstdint>
#include <string>

#include "control/players.h"
#include "control/squads_state.h"
#include "world/types.h"

struct Game;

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
