// The weapon type table as constant rows.
#include "sim/weapons.h"

#include "shell/game.h"

namespace {

struct WeaponRow {
  uint8_t Index;
  int16_t Damage;
  int16_t BlastRadius;
  uint8_t DamageKind;
  int16_t GroundShadow;
  uint32_t Colour;
  uint32_t SecondColour;
  int32_t EffectFlags;
  int16_t TrailLength;
  uint8_t DrawLength;
  uint8_t DrawSize;
  uint8_t EffectStyle;
  uint8_t ExplosionSize;
  int16_t ShotSpeed;
  int16_t Homing;
  int16_t Ballistic;
  uint8_t Shake;
  int16_t ShotLife;
  int16_t CraterSize;
  double CriticalFactor;
  double KnockbackStrength;
  double Recoil;
  int16_t ExplodesAtEnd;
};

// Colours are 0x00BBGGRR. The comment names the unit type that carries the weapon.
constexpr WeaponRow kWeaponRows[] = {
//   # Damage Blast Kind Shadow  Colour     Second  Flags Trail Len Size Style Expl Speed Homing Ballistic Shake Life Crater Crit Knock Recoil AtEnd
    { 0,     2,    0,  0,   0,  0x707070,         0,  0,   0,  1,  1,  0,    0,  10,  -1,   0,    0,    10,   0,      0,    0,   0,   0},  // (none)
    { 1,   150,   50,  8,   0,  0xFFFFFF,         0,  0,   0,  1,  1,  0,  150,  50,  -1,   0,    0,     1,   0,      0,    0,   0,   0},  // Proximity Mine
    { 2,    30,    0,  2,  -1,  0xFFFFFF,         0,  0,   0,  1,  1,  2,   40,  18,  -1,   0,    0,    18,   0,  0.005,    0,   0,  -1},  // Plasma Tank
    { 3,    40,   40,  1,  -1,  0xFFFFFF,         0,  0,   0,  3,  1,  1,  100,  18,  -1,   0,    0,   120,   0,   0.01,  100,   0,   0},  // Hellbringer Missile Turret
    { 4,   600,  100,  3,   0,  0xFFAE7A,         0,  7,   0,  3,  2,  8,  100,   1,   0,   0,    0,     1,   0,    0.2,    0,   0,   0},  // Hover Fortress
    { 5,    30,    0,  3,   0,  0x00FFFF,  0x0099CC,  3,   0,  1,  1,  0,    0,  10,   0,   0,    0,     1,   0,   0.05,    0,   0,   0},  // G11 Lightning
    { 6,   130,  100,  1,  -1,  0xFFFFFF,         0,  0,   0,  3,  1,  1,  100,  12,   0,  -1,   20,  1000,  20,   0.01,  300,  30,   0},  // K7 Longbow
    { 7,    80,   60,  2,  -1,  0x60A0FF,         0,  0,   0,  1,  2,  0,   50,  10,   0,  -1,   14,   500,   4,   0.01,   90,  25,   0},  // K8 Meteor
    { 8,   100,   20,  1,  -1,  0xA0A0FF,         0,  0,   0,  4,  1,  1,  100,  18,  -1,   0,    0,   240,   0,    0.1,    0,   0,   0},  // F1 Dragonfly
    { 9,    80,   20,  1,  -1,  0xA0A0FF,         0,  0,   0,  4,  1,  1,  100,   8,   0,   0,    0,    80,   2,   0.08,    0,   0,  -1},  // Gyrocopter
    {10,   260,   65,  2,  -1,  0x939393,         0,  0,   0,  4,  1,  0,  100,   0,   0,  -1,   18,   120,  10,    0.1,  200,   0,   0},  // B5 Manta
    {11,  3000,  500,  4,  -1,  0xFFFF3E,         0,  0,   0,  1,  2,  4,  100,   0,   0,  -1,  100,   400,   0,      0,    0,   0,   0},  // B001 S.T.R.A.T.A.
    {12,    80,   40,  1,  -1,  0xFFFFFF,         0,  0,   0,  1,  1,  0,  100,   7,   0,  -1,    9,   100,   0,   0.02,    0,  10,   0},  // Reaver Tank
    {13,   100,   40,  7,  -1,  0xFFFFFF,  0x307020,  0,  10,  0,  0,  5,   10,  18,  -1,   0,    6,   100,   0,    0.1,    0,   0,   0},  // Phantom Stealth Tank
    {14,   200,   50,  7,  -1,  0xFFFFFF,  0x307020,  0,  15,  0,  0,  5,   60,  30,  -1,   0,    6,    50,   0,    0.1,    0,  30,   0},  // BX1 Doomwraith
    {15,   125,    0,  0,  -1,  0xFFFFFF,         0,  0,   0,  1,  2,  0,   20,  40,   0,   0,    0,    30,  10,   0.33,  250,  50,   0},  // GW Gauss Platform
    {16,    10,    0,  0,  -1,  0x80B9D4,         0,  0,   0,  5,  1,  0,   10,  31,   0,   0,    0,    25,   0,  0.007,  100,   2,   0},  // G20 Firestorm
    {17,   100,  120,  8,   0,  0xFFFFFF,         0,  0,   0,  1,  1,  0,  150,  60,  -1,   0,    0,     1,   0,      0,    0,   0,   0},  // Barrage Aerial Mine
    {18,    25,    0,  3,   0,  0x2043DF,         0,  0,   0,  1,  1,  0,    0,  10,   0,   0,    0,     1,   0,      0,    0,   0,   0},  // DN Inductor
    {19,     8,    0,  6,   0,  0xFFFF70,  0x70B130,  2,   0,  1,  1,  0,    0,   8,   0,   0,    0,     1,   0,   0.05,    0,   0,   0},  // G100 Electra
};

}  // namespace

void FillWeaponTypes(Game& game) {
  game.WeaponTypes.fill(WeaponType{});
  for (const WeaponRow& row : kWeaponRows) {
    WeaponType& weapon = game.WeaponTypes[row.Index];
    weapon.Damage = row.Damage;
    weapon.BlastRadius = row.BlastRadius;
    weapon.DamageKind = row.DamageKind;
    weapon.GroundShadow = row.GroundShadow;
    weapon.Colour = row.Colour;
    weapon.SecondColour = row.SecondColour;
    weapon.EffectFlags = row.EffectFlags;
    weapon.TrailLength = row.TrailLength;
    weapon.DrawLength = row.DrawLength;
    weapon.DrawSize = row.DrawSize;
    weapon.EffectStyle = row.EffectStyle;
    weapon.ExplosionSize = row.ExplosionSize;
    weapon.ShotSpeed = row.ShotSpeed;
    weapon.Homing = row.Homing;
    weapon.Ballistic = row.Ballistic;
    weapon.Shake = row.Shake;
    weapon.ShotLife = row.ShotLife;
    weapon.CraterSize = row.CraterSize;
    weapon.CriticalFactor = static_cast<float>(row.CriticalFactor);
    weapon.KnockbackStrength = static_cast<float>(row.KnockbackStrength);
    weapon.Recoil = static_cast<float>(row.Recoil);
    weapon.ExplodesAtEnd = row.ExplodesAtEnd;
  }
}

void Engage(Game& game, int16_t unit) {
  // Waits for weapons and firing.
  (void)game;
  (void)unit;
}

void FireWeapon(Game& game, int16_t unit) {
  // Waits for weapons and firing.
  (void)game;
  (void)unit;
}

void AimProjectile(Game& game, int16_t firer, int16_t projectile, Vec3& velocity, float spread, int16_t highArc) {
  // Waits for weapons and firing.
  (void)game;
  (void)firer;
  (void)projectile;
  (void)velocity;
  (void)spread;
  (void)highArc;
}
