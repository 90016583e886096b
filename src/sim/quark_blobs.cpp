// Quark blobs: spawning, quark fields, wreck drops and their fall to the ground.
#include "sim/quark_blobs.h"

#include "shell/game.h"

int16_t SpawnQuarkBlob(Game& game, const Vec3& position, int16_t amount, float scatter) {
  (void)game;
  (void)position;
  (void)amount;
  (void)scatter;
  return 0;
}

int16_t FindFreeQuarkBlob(const Game& game) {
  (void)game;
  return 0;
}

void CreateQuarkField(Game& game, const Sphere& sphere, int32_t amount) {
  (void)game;
  (void)sphere;
  (void)amount;
}

void DropQuarks(Game& game, int32_t amount, const Vec3& position, float scatter) {
  (void)game;
  (void)amount;
  (void)position;
  (void)scatter;
}

void UpdateQuarkBlobs(Game& game) { (void)game; }
