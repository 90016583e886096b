// The per-frame unit pass.
#include "sim/unit_update.h"

#include "shell/game.h"

void UpdateUnits(Game& game) { (void)game; }
