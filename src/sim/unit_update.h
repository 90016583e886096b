// The per-frame unit pass.
#pragma once

struct Game;

void UpdateUnits(Game& game);
