// Meteors falling onto the battlefield and the map markers that announce them.
#include "sim/meteors.h"

#include "shell/game.h"

void UpdateMeteors(Game& game) { (void)game; }

void UpdateMarkers(Game& game) { (void)game; }
