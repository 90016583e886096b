// Draws the whole picture of a frame.
#include "render/frame_renderer.h"

#include "shell/game.h"

void RenderFrame(Game& game) { (void)game; }
