// Camera and projection between the world and the screen.
#pragma once

struct Game;

struct CameraState {};

void CameraStep(Game& game);
