// The burst type table as constant rows.
#include "render/burst_types.h"

#include "shell/game.h"

void FillBurstTypes(Game& game) { (void)game; }
