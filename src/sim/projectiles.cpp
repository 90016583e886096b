// Projectiles in flight and the entity step.
#include "sim/projectiles.h"

#include "shell/game.h"

void UpdateEntities(Game& game) { (void)game; }
