// Squads: the numbered groups of each player, their names and members.
#pragma once
#include <cstdint>

struct Game;

// Puts a unit that has just come into being into a squad of its owner.
void AutoAssignSquad(Game& game, int16_t unit);
