// Weapon types: what each kind of shot does, how it flies and how it looks.
#pragma once
#include <array>
#include <cstdint>

#include "world/sound_events.h"
#include "world/types.h"

struct Game;

// One kind of weapon. Flags are 16-bit: -1 yes, 0 no. Colours are 0x00BBGGRR.
struct WeaponType {
  int16_t Damage = 0;             // of a direct hit, or at the centre of a blast
  int16_t BlastRadius = 0;        // 0 = only the target is damaged; > 0 = blast radius, world units
  uint8_t DamageKind = 0;         // 0..8: selects the target type's DamageFactors entry
  int16_t GroundShadow = 0;       // -1: drawn with a shadow on the ground
  uint32_t Colour = 0;            // projectile, beam, arcs and detonation ring
  uint32_t SecondColour = 0;      // far end of a jagged beam, tips of the arcs
  int32_t EffectFlags = 0;        // instant hit look: 1 straight beam, 2 jagged beam, 4 spark spiral
  int16_t TrailLength = 0;        // > 0: five electric arcs of this size follow the projectile
  uint8_t DrawLength = 0;         // 0 not drawn, 1 a dot, 2+ a streak of this length
  uint8_t DrawSize = 0;           // dot size or line width
  uint8_t EffectStyle = 0;        // burst type of the trail sparks and of the spiral; 0 = none
  uint8_t ExplosionSize = 0;      // > 0: sparks of this count and a ring at detonation
  int16_t ShotSpeed = 0;          // world units per frame (instant hits: frames the beam lasts)
  int16_t Homing = 0;             // -1: flies straight at its target every frame
  int16_t Ballistic = 0;          // -1: falls with gravity, aimed with a ballistic elevation
  uint8_t Shake = 0;              // screen shake on detonation
  int16_t ShotLife = 0;           // frames before the projectile expires
  int16_t CraterSize = 0;         // > 0: dirt thrown up where it goes below the ground
  float CriticalFactor = 0;       // the weapon's factor in the critical-hit chance
  float KnockbackStrength = 0;    // knock-back per 500 points of damage dealt
  float Recoil = 0;               // knock-back of the firer against the flight direction
  int16_t ExplodesAtEnd = 0;      // -1: a non-homing projectile detonates when its life runs out
};

inline constexpr int kWeaponTypeCount = 26;  // indices 0..25; 20..25 stay zero

struct WeaponTypeState {
  std::array<WeaponType, kWeaponTypeCount> WeaponTypes{};
};

// Who is firing: the shooter that the next projectile spawned records.
struct FiringState {
  int16_t FiringUnit = 0;  // unit index of the last firer (or exploding mine); 0 = none yet
};

void FillWeaponTypes(Game& game);

// The unit fights its OrderTarget: turns to it, fires when it may.
void Engage(Game& game, int16_t unit);
// One shot of all barrels at OrderTarget.
void FireWeapon(Game& game, int16_t unit);
// The launch velocity of a projectile that already stands at its muzzle.
void AimProjectile(Game& game, int16_t firer, int16_t projectile, Vec3& velocity, float spread, int16_t highArc);

// What a weapon sounds like when it fires.
WeaponSound WeaponSoundOf(const WeaponType& weapon);
