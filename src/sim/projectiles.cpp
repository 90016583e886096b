// Projectiles in flight and the entity step.
#include "sim/projectiles.h"

#include <cmath>
#include <vector>

#include "world/sound_events.h"
#include "control/players.h"
#include "sim/effects.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "shell/game.h"
#include "sim/meteors.h"
#include "sim/quark_blobs.h"

namespace {

// Target 0 means no unit; slot 0 of the unit table is never a unit to steer at, hit or dodge.
bool HasTarget(const Game& game, const Projectile& shot) {
  return shot.Target > 0 && static_cast<size_t>(shot.Target) < game.Units.size();
}

}  // namespace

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
  Projectile& shot = game.Projectiles[index];
  const WeaponType& weapon = game.WeaponTypes[shot.Weapon];
  const double speed = weapon.ShotSpeed;
  const bool targeted = HasTarget(game, shot);
  const Vec3 aim = targeted ? game.Units[shot.Target].Position : Vec3{};
  const double dx = static_cast<double>(shot.Position.x) - aim.x;
  const double dy = static_cast<double>(shot.Position.y) - aim.y;
  const double dz = static_cast<double>(shot.Position.z) - aim.z;
  // Hit tests measure Manhattan distances, taken before the move: no square root per frame.
  const double manhattan = std::fabs(dx) + std::fabs(dy) + std::fabs(dz);

  if (weapon.Homing != 0 && shot.Missed == 0 && targeted) {
    // Straight at the target, normalised by the Manhattan distance; no gravity. A shot already on
    // its target keeps its velocity rather than divide by zero.
    if (manhattan > 0) {
      shot.Velocity.x = ToFloat(-dx * speed / manhattan);
      shot.Velocity.y = ToFloat(-dy * speed / manhattan);
      shot.Velocity.z = ToFloat(-dz * speed / manhattan);
    }
  } else if (weapon.Ballistic != 0) {
    shot.Velocity.z = ToFloat(static_cast<double>(shot.Velocity.z) - game.Gravity);
  }

  shot.Position.x = ToFloat(static_cast<double>(shot.Position.x) + shot.Velocity.x);
  shot.Position.y = ToFloat(static_cast<double>(shot.Position.y) + shot.Velocity.y);
  shot.Position.z = ToFloat(static_cast<double>(shot.Position.z) + shot.Velocity.z);
  bool hit = false;
  shot.Life = static_cast<int16_t>(shot.Life - 1);

  if (targeted) {
    if (manhattan < speed + 2) {
      // A shot the target has dodged flies on but can no longer hit it by coming close.
      if (shot.Missed == 0) {
        TestDodge(game, index);
        hit = game.Projectiles[index].Missed == 0;
      }
    } else if (manhattan < speed + 40) {
      // A near miss is coming: the target may start an evasive manoeuvre. The chance is drawn for
      // every such frame, whether or not the target is already evading, so the draws do not
      // depend on the target's timers.
      Unit& target = game.Units[shot.Target];
      const float draw = Rnd(game);
      if (target.EvadeTimer == 0 && ToFloat(target.EvadeSkill / 20.0) > draw) target.EvadeTimer = 30;
    }
  }

  if (shot.Position.z < 0) {
    hit = true;
    if (weapon.CraterSize > 0) SpawnGroundDebris(game, shot.Position, weapon.CraterSize);
  }

  if (shot.Life <= 0) {
    // A projectile that expires in the frame it hits still detonates.
    if (weapon.Homing != 0) {
      shot.Active = 0;
    } else if (weapon.ExplodesAtEnd != 0) {
      hit = true;
    } else {
      shot.Active = 0;
    }
  }

  if (hit) DetonateProjectile(game, index);
  // The trail, also in the frame the projectile detonated or expired.
  SpawnTypedBurst(game, game.Projectiles[index].Position, weapon.EffectStyle);
}

int16_t SpawnProjectile(Game& game, uint8_t weapon, const Vec3& position, const Vec3& velocity, int16_t target,
                        int16_t life) {
  // Copies first: position or velocity may be fields of a record in a table.
  const Vec3 start = position;
  const Vec3 motion = velocity;
  const int16_t index = FindFreeProjectile(game);
  if (index < 0) return -1;
  Projectile& shot = game.Projectiles[index];
  shot.Active = -1;
  shot.Position = start;
  shot.Velocity = motion;
  shot.Target = target;
  shot.Weapon = weapon;
  shot.Life = life;
  shot.Missed = 0;
  shot.Shooter = game.FiringUnit;
  shot.TrailArcSet = -1;
  return index;
}

void DetonateProjectile(Game& game, int16_t index) {
  game.DetonatingProjectile = index;
  game.Projectiles[index].Active = 0;
  // Read from a copy: a unit killed by this hit may be a mine, whose own blast can take this
  // freed slot before the burst, ring and arcs below are placed.
  const Projectile shot = game.Projectiles[index];
  const WeaponType& weapon = game.WeaponTypes[shot.Weapon];

  if (weapon.BlastRadius == 0) {
    // A direct hit damages its target wherever the projectile is, even on the ground far away.
    if (HasTarget(game, shot)) {
      DamageUnit(game, shot.Target, weapon.Damage, weapon.DamageKind, weapon.CriticalFactor, true, shot.Shooter);
    }
  } else {
    const Sphere blast{.Centre = shot.Position, .Radius = weapon.BlastRadius};
    BlastDamage(game, blast, weapon.Damage, weapon.DamageKind, weapon.CriticalFactor, shot.Shooter);
  }

  if (weapon.ExplosionSize > 0) {
    EmitSoundAt(game, SoundKind::Blast, shot.Position, BlastSizeOf(weapon.BlastRadius));
    SpawnBurst(game, shot.Position,
               {.Speed = 5.0f, .Count = weapon.ExplosionSize, .Colour = 0xFFFFFF, .ColourStep = 0x070707, .Life = 30,
                .Falls = true});
    if (weapon.BlastRadius > 1) {
      // A ring that ends at about the blast radius.
      const auto life = static_cast<uint8_t>(std::min(255.0, Round(weapon.BlastRadius / 2.0)));
      SpawnRing(game, shot.Position, 2.0f, weapon.Colour, life, 0.0f);
    }
  }
  if (weapon.Shake > game.ShakeAmount) game.ShakeAmount = weapon.Shake;
  if (shot.TrailArcSet > -1) {
    // Only while the set still follows this projectile: a full arc table may have given its slot
    // to another set since.
    ArcSet& set = game.Arcs[static_cast<size_t>(shot.TrailArcSet)];
    if (set.FollowProjectile == index) set.InUse = 0;
    Projectile& ended = game.Projectiles[index];
    if (ended.TrailArcSet == shot.TrailArcSet) ended.TrailArcSet = -1;
  }
}

int16_t FindFreeProjectile(Game& game) {
  int16_t index = game.BulletUpperBound;
  for (int16_t slot = 0; slot < game.BulletUpperBound; ++slot) {
    if (game.Projectiles[static_cast<size_t>(slot)].Active == 0) {
      index = slot;
      break;
    }
  }
  // Ten slots of margin: the table grows at the start of the next frame.
  if (index >= game.BulletUpperBound - 10) game.BulletTableFull = -1;
  // Below the limit a taken last slot is used again, and the next frame's growth makes room. At
  // the limit nothing will grow: overwriting would make a shot vanish in mid-flight, so no new one
  // is made until a slot frees up.
  if (game.BulletUpperBound >= kBulletTableLimit && game.Projectiles[static_cast<size_t>(index)].Active != 0) {
    return -1;
  }
  return index;
}

void BlastDamage(Game& game, const Sphere& sphere, int16_t damage, int16_t kind, float critical, int16_t shooter) {
  const Sphere blast = sphere;
  // A unit killed in the blast may be a mine, whose own blast detonates in the middle of this
  // one, perhaps in the very slot this detonation's projectile has just left. The damage step
  // reads the detonating projectile for its push, so both the index and that slot are given
  // back before the next unit is hit.
  const int16_t detonating = game.DetonatingProjectile;
  const Projectile own = game.Projectiles[static_cast<size_t>(detonating)];
  const auto strike = [&](int16_t index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || !InSphere(unit.Position, blast)) return;
    const double fraction = 1.0 - Distance(unit.Position, blast.Centre, false) / static_cast<double>(blast.Radius);
    // The type's bounce factor acts as a flat armour against blasts.
    double dealt = (0.8 + 0.4 * Rnd(game)) * (damage * fraction - game.UnitTypes[unit.UnitType].BounceFactor);
    if (dealt < 0) dealt = 0;
    const float fading = ToFloat(std::pow(fraction, 1.2) * critical);
    DamageUnit(game, index, static_cast<int16_t>(std::min(Round(dealt), 32767.0)), kind, fading, false, shooter);
    game.DetonatingProjectile = detonating;
    Projectile& slot = game.Projectiles[static_cast<size_t>(detonating)];
    if (!(slot.Position == own.Position && slot.Velocity == own.Velocity && slot.Weapon == own.Weapon &&
          slot.Target == own.Target)) {
      slot = own;
    }
  };
  const auto strikeFrom = [&](int first) {
    for (int index = first; index <= game.UnitUpperBound; ++index) strike(static_cast<int16_t>(index));
  };
  if (!UseGrid(game)) {
    strikeFrom(1);
    return;
  }
  // The units near the blast, in index order, are every unit the blast can reach as long as no
  // unit is placed or moved meanwhile (a push only changes a unit's Impulse). Should a death in
  // the blast place a unit after all, the rest of the table is walked as it stands, as the whole
  // scan would. The list is the blast's own: a mine going off inside the blast makes another.
  std::vector<int16_t> near;
  GatherNear(game, blast.Centre, blast.Radius, kAllLists, near);
  const uint32_t changes = game.GridChanges;
  for (const int16_t index : near) {
    if (index > game.UnitUpperBound) break;
    strike(index);
    if (game.GridChanges != changes) {
      strikeFrom(index + 1);
      return;
    }
  }
}

void TestDodge(Game& game, int16_t index) {
  Projectile& shot = game.Projectiles[index];
  Unit& target = game.Units[shot.Target];
  const WeaponType& weapon = game.WeaponTypes[shot.Weapon];
  const int16_t bearing = AngleOf(game, shot.Velocity.x, shot.Velocity.y);
  // 0 along the target's axis (head-on or from behind), 90 from the side.
  int16_t crossing = static_cast<int16_t>(std::abs(AngleStep(bearing, target.Heading, 360)));
  if (crossing > 90) crossing = static_cast<int16_t>(180 - crossing);
  // A bomb has no shot speed of its own; it is dodged as a shot of speed 1 rather than by a
  // division by zero.
  const double speed = weapon.ShotSpeed > 0 ? weapon.ShotSpeed : 1.0;
  double chance = target.Speed * std::sqrt(static_cast<double>(crossing)) / (3.0 * speed) * target.DodgeSkill / 10.0 + 0.1;
  if (target.EvadeTimer > 0) chance *= game.UnitTypes[target.UnitType].EvadeDodgeFactor;
  if (chance > 0.9) chance = 0.9;
  if (Rnd(game) < ToFloat(chance)) {
    shot.Missed = -1;
    ShowUnitText(game, shot.Target, "Miss!", 0xA0A020, false);
    game.Units[shot.Target].DodgeFlash = 4;
  }
}
