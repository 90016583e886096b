// The per-frame unit pass.
#pragma once
#include <cstdint>

struct Game;

void UpdateUnits(Game& game);
// Drops the cloak and starts its cooldown; a non-zero clearRequest also cancels the request.
void SwitchCloakOff(Game& game, int16_t unit, int16_t clearRequest);
// The cloak bookkeeping of one slot, used or free.
void UpdateCloak(Game& game, int16_t unit);
// The per-frame countdowns of one unit.
void StepUnitTimers(Game& game, int16_t unit);
