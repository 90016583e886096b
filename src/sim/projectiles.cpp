// Projectiles in flight and the entity step.
#include "sim/projectiles.h"

#include "shell/game.h"

void UpdateEntities(Game& game) { (void)game; }

int16_t SpawnProjectile(Game& game, uint8_t weapon, const Vec3& position, const Vec3& velocity, int16_t target,
                        int16_t life) {
  (void)game;
  (void)weapon;
  (void)position;
  (void)velocity;
  (void)target;
  (void)life;
  return 0;
}

void DetonateProjectile(Game& game, int16_t index) {
  (void)game;
  (void)index;
}
