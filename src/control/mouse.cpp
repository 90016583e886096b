// Mouse selection, hover and mouse orders.
#include "control/mouse.h"

#include "shell/game.h"

void MouseStep(Game& game) { (void)game; }
