// Players: money, production, research, statistics and elimination.
#include "control/players.h"

#include "shell/game.h"

void SetUpPlayers(Game& game) { (void)game; }
void OrderProduction(Game& game, int16_t player, uint8_t type) { (void)game; (void)player; (void)type; }
void CancelProduction(Game& game, int16_t player, uint8_t type) { (void)game; (void)player; (void)type; }
void AbortCurrentBuild(Game& game, int16_t player) { (void)game; (void)player; }
void ClearProductionQueue(Game& game, int16_t player) { (void)game; (void)player; }
void StartResearch(Game& game, int16_t player) { (void)game; (void)player; }
void PlayerEconomyStep(Game& game, int16_t player) { (void)game; (void)player; }
void EliminatePlayer(Game& game, int16_t player) { (void)game; (void)player; }
int32_t CountSelectedUnits(const Game& game, int16_t player) { (void)game; (void)player; return 0; }
void RecordUnitLoss(Game& game, int16_t unit) { (void)game; (void)unit; }
