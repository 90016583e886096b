// The computer players' decisions, taken every 100th frame.
#pragma once
#include <cstdint>
#include <string>

#include "control/computer_players_state.h"
#include "control/players.h"
#include "world/types.h"

struct Game;

void ComputerPlayersStep(Game& game);
// Fills HarvesterCount, ArmyStrength and Wealth for the player.
void AssessPlayer(Game& game, int16_t player);
// One decision of a computer player from the last assessment.
void DecideForPlayer(Game& game, int16_t player);
// Lists the player's live units by UnitClass, scanning from index 1 or 2 in steps of `step`.
void BuildClassLists(Game& game, int16_t player, int16_t step);
// The per-unit order `number` to the listed units of one class but the last.
void OrderClass(Game& game, int16_t player, int16_t unitClass, int16_t number, int16_t preferredClass);
// The player gives up: all its units are destroyed.
void Surrender(Game& game, int16_t player);
// Sets the player's AIState; state 1 also pulls its combat units back to the core.
void SetAIState(Game& game, int16_t player, int16_t state);
// Pulls the player's combat units back to its core.
void DefendCore(Game& game, int16_t player);
// Selects every live unit of the player but its core, its harvesters and non-combat types.
void SelectCombatUnits(Game& game, int16_t player);
