// Mouse selection, hover and mouse orders.
#pragma once

struct Game;

void MouseStep(Game& game);
