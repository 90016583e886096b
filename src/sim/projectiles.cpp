// Projectiles in flight and the entity step.
#include "sim/projectiles.h"

#include "control/players.h"
#include "shell/game.h"
#include "sim/meteors.h"
#include "sim/quark_blobs.h"

void UpdateEntities(Game& game) {
  // The bound is read once, as the pass starts.
  const int16_t last = game.BulletUpperBound;
  for (int16_t index = 0; index <= last; ++index) {
    if (game.Projectiles[static_cast<size_t>(index)].Active != 0) UpdateProjectile(game, index);
  }
  UpdateMeteors(game);
  UpdateMarkers(game);
  UpdateQuarkBlobs(game);
  // Every slot, also the empty ones and those of players out of the game.
  for (int16_t player = 1; player <= kLastPlayer; ++player) PlayerEconomyStep(game, player);
}

void UpdateProjectile(Game& game, int16_t index) {
  // Waits for the projectiles.
  (void)game;
  (void)index;
}

int16_t SpawnProjectile(Game& game, uint8_t weapon, const Vec3& position, const Vec3& velocity, int16_t target,
                        int16_t life) {
  // Waits for the projectiles.
  (void)game;
  (void)weapon;
  (void)position;
  (void)velocity;
  (void)target;
  (void)life;
  return 0;
}

void DetonateProjectile(Game& game, int16_t index) {
  // Waits for the projectiles.
  (void)game;
  (void)index;
}

int16_t FindFreeProjectile(Game& game) {
  // Waits for the projectiles.
  (void)game;
  return 0;
}

void BlastDamage(Game& game, const Sphere& sphere, int16_t damage, int16_t kind, float critical, int16_t shooter) {
  // Waits for the projectiles.
  (void)game;
  (void)sphere;
  (void)damage;
  (void)kind;
  (void)critical;
  (void)shooter;
}

void TestDodge(Game& game, int16_t index) {
  // Waits for the projectiles.
  (void)game;
  (void)index;
}
