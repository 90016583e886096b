// Projectiles in flight and the entity step.
#pragma once
#include <cstdint>
#include <vector>

#include "world/types.h"

struct Game;

struct Projectile {
  int16_t Active = 0;  // -1 while in flight; 0 = free slot
  Vec3 Position;       // world units
  Vec3 Velocity;       // world units per frame
  uint8_t Weapon = 0;  // index into WeaponTypes
};

struct ProjectileState {
  std::vector<Projectile> Projectiles;  // indexed 0..BulletUpperBound
};

void UpdateEntities(Game& game);
