// Projectiles in flight and the entity step.
#pragma once
#include <cstdint>
#include "world/stable_table.h"
#include "world/tables.h"
#include "world/types.h"

struct Game;

struct Projectile {
  int16_t Active = 0;  // -1 while in flight; 0 = free slot
  Vec3 Position;       // world units
  Vec3 Velocity;       // world units per frame
  uint8_t Weapon = 0;  // index into WeaponTypes
  int16_t Target = 0;       // unit index aimed at
  int16_t Life = 0;         // frames left
  int16_t Missed = 0;       // -1 once the target has dodged it
  int16_t Shooter = 0;      // unit that fired it; 0 = none
  int16_t TrailArcSet = -1; // arc set that follows it; -1 = none
};

struct ProjectileState {
  StableTable<Projectile, kBulletTableLimit + 1> Projectiles;  // indexed 0..BulletUpperBound; records stay put
  int16_t DetonatingProjectile = 0;     // the projectile whose detonation is being processed
};

// The entity step of every running frame: projectiles, meteors, markers, quark blobs, then
// each player's economy.
void UpdateEntities(Game& game);
// One frame of flight of the projectile in slot `index`.
void UpdateProjectile(Game& game, int16_t index);
// A new projectile in the lowest free slot; returns the slot, or -1 when the table is full at its
// limit and no projectile is made.
int16_t SpawnProjectile(Game& game, uint8_t weapon, const Vec3& position, const Vec3& velocity, int16_t target,
                        int16_t life);
// The hit: damage to the target or to everything in the blast.
void DetonateProjectile(Game& game, int16_t index);
// Takes the projectile out of flight without a hit (its target died, a shield stopped it, its
// life ran out), and the arcs that trail it with it.
void RemoveProjectile(Game& game, int16_t index);
// The lowest free projectile slot; -1 when every slot is taken at the table's limit.
int16_t FindFreeProjectile(Game& game);
// A unit that a blast passes over unhurt: the one that dodged the shot. Its own type, so that it
// cannot be swapped with the shooter.
struct SparedUnit {
  int16_t Index = 0;  // 0 = none
};
// Area damage to every unit in the sphere but the spared one (no friend-or-foe test).
void BlastDamage(Game& game, const Sphere& sphere, int16_t damage, int16_t kind, float critical, int16_t shooter,
                 SparedUnit spared = {});
// May mark the projectile Missed as it closes on its target.
void TestDodge(Game& game, int16_t index);
