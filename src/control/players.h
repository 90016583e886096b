// Players: who plays and in which colours, money, production queues, research, statistics and
// the elimination of a player whose core falls.
#pragma once
#include <cstdint>
#include <string>

#include "control/players_state.h"
#include "world/types.h"

struct Game;

// Start values of every player; after the unit types, before the initial scenario.
void SetUpPlayers(Game& game);
// Appends one unit of `type` to the player's production; checks nothing.
void OrderProduction(Game& game, int16_t player, uint8_t type);
// Takes one unit of `type` out of the production: the one under construction, else the first queued.
void CancelProduction(Game& game, int16_t player, uint8_t type);
// Stops the unit under construction and refunds three quarters of what was paid.
void AbortCurrentBuild(Game& game, int16_t player);
// Empties the queue; the unit under construction goes on.
void ClearProductionQueue(Game& game, int16_t player);
// Begins research of the next tech level.
void StartResearch(Game& game, int16_t player);
// One frame of research and production of one player.
void PlayerEconomyStep(Game& game, int16_t player);
// Destroys every unit of the player and takes it out of the game.
void EliminatePlayer(Game& game, int16_t player);
// Loss and kill statistics of a unit being destroyed.
void RecordUnitLoss(Game& game, int16_t unit);
