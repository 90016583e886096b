// Squads: the numbered groups of each player, their names and members.
#pragma once
#include <cstdint>

struct Game;

// Puts a unit that has just come into being into a squad of its owner.
void AutoAssignSquad(Game& game, int16_t unit);
// Takes a unit out of the given squad of the player; nothing for squad 0.
void RemoveFromSquad(Game& game, int16_t unit, int16_t player, int16_t squad);
// Replaces the player's selection by the squad's members.
void SelectSquad(Game& game, int16_t player, int16_t squad);
