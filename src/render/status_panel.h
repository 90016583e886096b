// The human player's status texts: money, the research and build progress bars at the top
// right, and the label beside the selected reactor core.
#pragma once

struct Game;
struct View;

// Money, research bar and build bar of the human player; drawn every frame.
void DrawStatusPanel(const Game& game, View& view);
// What the human's core is building, beside the core; TempVec holds the core's projection.
void DrawConstructionLabel(const Game& game, View& view);
