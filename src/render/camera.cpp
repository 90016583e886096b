// Camera and projection between the world and the screen.
#include "render/camera.h"

#include "shell/game.h"

// Returns false for every point and never writes `out`, so after the call it still holds whatever
// the caller put there.
bool ProjectToScreen(const Game& game, int16_t x, int16_t y, int16_t z, Vec3& out) {
  (void)game;
  (void)x;
  (void)y;
  (void)z;
  (void)out;
  return false;
}

bool ProjectPosition(const Game& game, const Vec3& position, Vec3& out) {
  (void)game;
  (void)position;
  (void)out;
  return false;
}

// `p` is passed by reference and keeps its value: a caller reads back the same coordinates it
// handed in.
void ScreenToGround(const Game& game, Vec3& p) {
  (void)game;
  (void)p;
}

void SetUpCamera(Game& game) { (void)game; }

void CentreCamera(Game& game, const Vec3& p) {
  (void)game;
  (void)p;
}

void CameraStep(Game& game) { (void)game; }
