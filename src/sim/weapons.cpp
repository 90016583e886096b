// The weapon type table as constant rows.
#include "sim/weapons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "control/orders.h"
#include "shell/game.h"
#include "sim/harvesting.h"
#include "sim/projectiles.h"
#include "sim/steering.h"
#include "sim/unit_update.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/messages.h"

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

// The classic number text of a cost: a blank before a non-negative value and no zero before the
// point, so 1 reads " 1" and 0.2 reads " .2".
std::string CostText(float cost) {
  const double value = cost;
  if (value == std::floor(value) && std::fabs(value) < 1e9) return Str(static_cast<long long>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string text = buffer;
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return value >= 0 ? " " + text : text;
}

uint8_t RoundToByte(double value) { return static_cast<uint8_t>(std::clamp(Round(value), 0.0, 255.0)); }

int16_t ClampedInt16(double value) { return static_cast<int16_t>(std::clamp(Round(value), -32768.0, 32767.0)); }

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
  const Unit& shooter = game.Units[unit];
  if (shooter.ReloadTimer != 0) return;
  const UnitType& type = game.UnitTypes[shooter.UnitType];
  if (type.Bomber != 0) {
    // A bomber with a full bay only releases during a bomb run; once a salvo has started it is
    // finished wherever the aircraft is. No range, facing or target test.
    if (shooter.Order != DroppingBombs && shooter.BombsLeft >= type.SalvoSize) return;
    FireWeapon(game, unit);
    return;
  }
  if (type.MoveClass == TrackedMove && shooter.Position.z > 0 && type.FiresWhenAirborne == 0) return;
  const int16_t target = shooter.OrderTarget;
  if (!IsLiveUnit(game, target)) return;
  const Vec3 aim = game.Units[target].Position;
  if (!(Distance(shooter.Position, aim, false) < type.WeaponRange)) return;
  if (IsFacing(game, unit, aim) == 0) return;
  if (type.RepairAmount != 0) {
    RepairPatient(game, unit);
  } else {
    FireWeapon(game, unit);
  }
}

void FireWeapon(Game& game, int16_t unit) {
  // The unit's record is looked up again after every call that may change the tables: a death
  // or an order event can spawn or release units.
  const uint8_t typeIndex = game.Units[unit].UnitType;
  const UnitType& type = game.UnitTypes[typeIndex];
  const uint8_t weaponIndex = type.WeaponType;
  const WeaponType& weapon = game.WeaponTypes[weaponIndex];
  const uint8_t owner = game.Units[unit].Owner;

  if (game.Players[owner].Money >= type.ShotCost) {
    EmitSoundAt(game, SoundKind::WeaponFired, game.Units[unit].Position, WeaponSoundOf(weapon));
    const int barrels = type.TwinBarrels != 0 ? 2 : 1;
    for (int barrel = 1; barrel <= barrels; ++barrel) {
      const Unit& firer = game.Units[unit];
      const double offset = (barrel - 1) * 16 - (barrels - 1) * 8;  // 0 for one barrel; -8 and +8 for two
      const int16_t side = WrappedAngle(firer.Heading + 90);
      const Vec3 muzzle{ToFloat(firer.Position.x + offset * game.CosTable[side]),
                        ToFloat(firer.Position.y + offset * game.SinTable[side]),
                        ToFloat(static_cast<double>(firer.Position.z) + type.MuzzleHeight)};
      const int16_t target = firer.OrderTarget;
      game.FiringUnit = unit;

      if (type.InstantHit != 0) {
        // Born on the target and detonated at once: it cannot miss and no shield stands between.
        const Vec3 struck = game.Units[target].Position;
        const Vec3 origin = firer.Position;
        const int16_t shot = SpawnProjectile(game, weaponIndex, struck, Vec3{}, target, 1);
        if (shot < 0) continue;  // the projectile table is full at its limit: this barrel fires nothing
        // For an instant hit the shot speed is the number of frames the beam lasts.
        const float fade = weapon.ShotSpeed != 0 ? ToFloat(1.0 / weapon.ShotSpeed) : 1.0f;
        SpawnBeam(game, struck, origin,
                  {.Colour = weapon.Colour, .FadeStep = fade, .Life = static_cast<uint8_t>(weapon.ShotSpeed),
                   .BeamStyle = weapon.EffectFlags, .Segments = 30, .EndColour = weapon.SecondColour, .Jitter = 5});
        if (weapon.EffectStyle > 0 && (weapon.EffectFlags & 4) != 0) {
          const BurstType& burst = game.BurstTypes[weapon.EffectStyle];
          SpawnHelix(game, origin, struck,
                     {.Density = static_cast<float>(burst.Count), .Radius = ToFloat(Round(burst.Speed)),
                      .Colour = burst.Colour, .ColourStep = burst.ColourStep, .Life = burst.Life});
        }
        DetonateProjectile(game, shot);
        continue;
      }

      int16_t shot = 0;
      if (weapon.Homing != 0) {
        // Steers itself from the next frame on.
        shot = SpawnProjectile(game, weaponIndex, muzzle, Vec3{}, target, weapon.ShotLife);
      } else if (type.Bomber != 0) {
        // The bomb keeps the aircraft's velocity and falls.
        shot = SpawnProjectile(game, weaponIndex, muzzle, firer.Velocity, target, weapon.ShotLife);
      } else {
        shot = SpawnProjectile(game, weaponIndex, muzzle, Vec3{}, target, weapon.ShotLife);
        if (shot < 0) continue;
        const auto spreadProduct = static_cast<int16_t>(firer.SpreadSkill * type.SpreadPerSkill);
        const float spread = ToFloat(spreadProduct / 10.0 + type.BaseSpread);
        Vec3 velocity;
        AimProjectile(game, unit, shot, velocity, spread, type.HighArc);
        game.Projectiles[shot].Velocity = velocity;
      }
      if (shot < 0) continue;
      // Recoil pushes against the shot's own velocity, so a homing shot (born at rest) pushes
      // nothing and a bomb pushes its bomber backwards.
      if (weapon.Recoil > 0) KnockBack(game, unit, shot, -weapon.Recoil, true);
      if (type.EjectsCasing != 0) SpawnShellCasing(game, unit);
      if (weapon.TrailLength > 0) {
        const Projectile& flying = game.Projectiles[shot];
        // Five arcs that follow the shot and do not fade; the detonation frees them.
        SpawnArcs(game, flying.Position,
                  {.Count = 5, .Size = static_cast<float>(weapon.TrailLength), .Width = 1.0f, .Colour = weapon.Colour,
                   .TipColour = weapon.SecondColour, .Life = static_cast<float>(flying.Life), .FadeStep = 0.0f,
                   .Projectile = shot});
      }
    }

    if (type.ShotCost > 0) {
      Player& payer = game.Players[owner];
      payer.Money = ToFloat(static_cast<double>(payer.Money) - type.ShotCost);
      ShowUnitText(game, unit, "-" + CostText(type.ShotCost), 0x0000FF, true);
    }
    if (type.SelfDestructOnFire != 0) DestroyUnit(game, unit);  // a mine's death sets off its blast
    Unit& firer = game.Units[unit];
    firer.ReloadTimer = ClampedInt16(firer.ReloadSkill / 10.0 * type.ReloadTime);
    firer.TurnLockTimer = RoundToByte((Rnd(game) * 0.3 + 1.0) * type.TurnLockAfterShot);
  }

  // Also without the money for the shot: the unit tries again next frame, and meanwhile its
  // cloak drops and the order logic hears of a shot every frame.
  if (type.SalvoSize > 0) {
    Unit& firer = game.Units[unit];
    // The order logic refills the bay when it reaches 0; never let the 8-bit count wrap to 255.
    if (firer.BombsLeft > 0) firer.BombsLeft = static_cast<uint8_t>(firer.BombsLeft - 1);
  }
  SwitchCloakOff(game, unit, 0);
  OrderEvent(game, unit, FiredEvent);
}

void AimProjectile(Game& game, int16_t firer, int16_t projectile, Vec3& velocity, float spread, int16_t highArc) {
  const Projectile& shot = game.Projectiles[projectile];
  const WeaponType& weapon = game.WeaponTypes[shot.Weapon];
  const double speed = weapon.ShotSpeed;
  const Vec3 start = shot.Position;
  const Unit& target = game.Units[shot.Target];
  Vec3 aim = target.Position;

  if (game.UnitTypes[game.Units[firer].UnitType].LeadsTarget != 0) {
    const double distance = Distance(start, aim, false);
    const Vec3 ahead{ToFloat(static_cast<double>(target.Position.x) + target.Velocity.x),
                     ToFloat(static_cast<double>(target.Position.y) + target.Velocity.y),
                     ToFloat(static_cast<double>(target.Position.z) + target.Velocity.z)};
    // How far the target moves while the shot flies, misjudged more for an inexperienced target.
    double lead = speed != 0 ? Round(distance / speed * target.Speed) : 0.0;
    lead = Round(((static_cast<double>(Rnd(game)) - 0.5) * target.LeadSkill / 10.0 + 1.0) * lead);
    const Vec3 centre = target.Position;
    PointNear(game, ahead, centre, ClampedInt16(lead), aim, false, 0);
  }

  const Vec3 delta{ToFloat(static_cast<double>(aim.x) - start.x), ToFloat(static_cast<double>(aim.y) - start.y),
                   ToFloat(static_cast<double>(aim.z) - start.z)};
  float sum = ToFloat(std::fabs(static_cast<double>(delta.x)) + std::fabs(static_cast<double>(delta.y)) +
                      std::fabs(static_cast<double>(delta.z)));
  if (sum < 0.005f) sum = 0.005f;
  const double distance = Distance(start, aim, false);

  if (weapon.Ballistic != 0) {
    // The low firing angle of a flat trajectory; at the greatest reach (argument 1) it is 45.
    const float reach = speed != 0 ? ToFloat(game.Gravity * distance / speed / speed) : 1.0f;
    int32_t elevation = RoundToInt32(ArcSinDegrees(game, reach) / 2.0);
    if (highArc != 0) elevation = 90 - elevation;
    int32_t heading = AngleOf(game, delta.x, delta.y);
    heading = RoundToInt32(spread * (static_cast<double>(Rnd(game)) - 0.5) * 2.0 + heading);
    elevation = RoundToInt32(spread * (static_cast<double>(Rnd(game)) - 0.5) * 2.0 + elevation);
    if (elevation < 0) elevation = 0;
    const int16_t h = WrappedAngle(heading);
    const int16_t e = WrappedAngle(elevation);
    velocity.x = ToFloat(speed * game.CosTable[h] * game.CosTable[e]);
    velocity.y = ToFloat(speed * game.SinTable[h] * game.CosTable[e]);
    velocity.z = ToFloat(speed * game.SinTable[e]);
    return;
  }

  // Normalised by the sum of the absolute differences, not the straight-line distance: the shot
  // flies at full speed only along an axis and slower on diagonals.
  const auto component = [&](float difference) {
    const double scatter = (static_cast<double>(Rnd(game)) - 0.5) * 2.0 * spread / 100.0 + 1.0;
    return ToFloat(difference / static_cast<double>(sum) * speed * scatter);
  };
  velocity.x = component(delta.x);
  velocity.y = component(delta.y);
  velocity.z = component(delta.z);
  // Flak: the life that brings the shell to the aim point, where it bursts.
  if (weapon.ExplodesAtEnd != 0 && speed != 0) game.Projectiles[projectile].Life = ClampedInt16(sum / speed);
}

WeaponSound WeaponSoundOf(const WeaponType& weapon) {
  if ((weapon.EffectFlags & 4) != 0) return ArcSound;
  if ((weapon.EffectFlags & 3) != 0) return BeamSound;
  if (weapon.Ballistic != 0) return ArtillerySound;
  if (weapon.TrailLength > 0) return PlasmaSound;  // a bolt trailing electric arcs
  if (weapon.ShotSpeed >= 25) return CannonSound;  // fast slugs and flak
  // Most direct shots home a little; a long-lived homing shot is a missile.
  if (weapon.Homing != 0 && weapon.ShotLife >= 100) return MissileSound;
  return PlasmaSound;
}
