// Draws the whole picture of a frame.
#pragma once

struct Game;

void RenderFrame(Game& game);
