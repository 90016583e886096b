// Camera and projection between the world and the screen.
#include "render/camera.h"

#include "shell/game.h"

void CameraStep(Game& game) { (void)game; }
