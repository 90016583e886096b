// The statistics table of all players, shown while Tab is held.
#include "render/statistics.h"

#include "shell/game.h"

void DrawStatistics(Game& game) { (void)game; }
