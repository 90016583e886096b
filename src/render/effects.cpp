// Visual effects: sparks, bursts, rings, beams, arcs and debris.
#include "render/effects.h"

#include "shell/game.h"

void StepEffects(Game& game) { (void)game; }
