// The drawing of the visual effects (sim/effects.h holds them and steps them). Each routine draws
// the effect at the screen point the renderer has just projected it to, in view.TempVec.
#pragma once
#include <cstdint>

struct Game;
struct View;

void DrawSpark(const Game& game, View& view, int16_t index);
void DrawRing(const Game& game, View& view, int16_t index);
void DrawBeam(const Game& game, View& view, int16_t index);
void DrawArcs(const Game& game, View& view, int16_t index);
void DrawDebris(const Game& game, View& view, int16_t index);
