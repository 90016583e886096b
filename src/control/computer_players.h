// The computer players' decisions, taken every 100th frame.
#pragma once
#include <cstdint>

struct Game;

void ComputerPlayersStep(Game& game);
// Sets the player's AIState; state 1 also pulls its combat units back to the core.
void SetAIState(Game& game, int16_t player, int16_t state);
// Pulls the player's combat units back to its core.
void DefendCore(Game& game, int16_t player);
// Selects every live unit of the player but its core, its harvesters and non-combat types.
void SelectCombatUnits(Game& game, int16_t player);
