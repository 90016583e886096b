// Projectiles in flight and the entity step.
#pragma once
#include <cstdint>
#include <vector>

struct Game;

struct Projectile {
  int16_t Active = 0;  // -1 while in flight; 0 = free slot
};

struct ProjectileState {
  std::vector<Projectile> Projectiles;  // indexed 0..BulletUpperBound
};

void UpdateEntities(Game& game);
