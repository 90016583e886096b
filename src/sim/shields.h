// Shield projectors: the energy dome that stops enemy shots and hurts intruders.
#pragma once
#include <cstdint>

struct Game;

// One frame of a projector whose shield is on.
void ShieldStep(Game& game, int16_t unit);
