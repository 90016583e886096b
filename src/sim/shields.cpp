// Shield projectors: the energy dome that stops enemy shots and hurts intruders.
//
// Only what crosses the surface is touched: a mover counts when it lies inside the dome but
// within one frame of its own movement (plus 2) of the surface, so the dome stops things coming
// in and leaves alone what is already deeper inside.
#include "sim/shields.h"

#include <algorithm>
#include <cmath>

#include "control/players.h"
#include "sim/effects.h"
#include "world/colour.h"
#include "shell/game.h"
#include "sim/projectiles.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/units.h"

namespace {

constexpr uint32_t kDomeColour = 0xFFFF00;  // cyan
constexpr uint32_t kDomeSparkStep = 0x080800;
constexpr uint32_t kStopArcTipColour = 0x404000;
constexpr uint32_t kRanIntoShieldColour = 0xFFFFFF;
constexpr int16_t kShieldDamageKind = 6;
constexpr int kDomeRings = 4;
constexpr int kRingDropPerFrame = 10;  // world units the rings move down the dome each frame

// Inside the dome and no deeper than one frame's travel (plus 2) below its surface.
bool CrossesSurface(double distance, double radius, double speed) {
  return radius - speed - 2.0 < distance && distance <= radius;
}

int16_t ClampEnergy(double energy) { return energy < 0 ? int16_t{0} : RoundToInt16(energy); }

void DrawDomeRings(Game& game, const Unit& projector, const UnitType& type) {
  const double radius = type.ShieldRadius;
  const int32_t wrap = RoundToInt32(radius * 2.0);
  if (wrap <= 0) return;
  const double fullness = type.ShieldMax > 0 ? projector.ShieldEnergy * 0.5 / type.ShieldMax : 0.0;
  const uint32_t colour = Blend(kDomeColour, game.GroundColour, ToFloat(fullness));
  for (int k = 1; k <= kDomeRings; ++k) {
    const int32_t phase = RoundToInt32(radius * k / kDomeRings + game.FrameCount * kRingDropPerFrame);
    const double height = radius - phase % wrap;  // -R..R, moving down and wrapping
    if (projector.Position.z + height <= 0) continue;  // this circle of the sphere is under ground
    const Vec3 centre{projector.Position.x, projector.Position.y, ToFloat(projector.Position.z + height)};
    SpawnRing(game, centre, 0.0f, colour, 4, ToFloat(Floor(std::sqrt(radius * radius - height * height))));
  }
}

}  // namespace

void ShieldStep(Game& game, int16_t unit) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  const double radius = type.ShieldRadius;
  const Vec3 centre = game.Units[unit].Position;
  const uint8_t owner = game.Units[unit].Owner;

  if (game.Units[unit].ShieldEnergy > type.ShieldMinimum) {
    DrawDomeRings(game, game.Units[unit], type);

    // Enemy shots. Friendly ones pass, and so do those whose shooter is gone (Shooter 0).
    for (int index = 0; index <= game.BulletUpperBound; ++index) {
      Projectile& shot = game.Projectiles[static_cast<size_t>(index)];
      if (shot.Active == 0 || shot.Shooter <= 0 || shot.Shooter > game.UnitUpperBound) continue;
      if (game.Units[shot.Shooter].Owner == owner) continue;
      const WeaponType& weapon = game.WeaponTypes[shot.Weapon];
      if (!CrossesSurface(Distance(shot.Position, centre, false), radius, weapon.ShotSpeed)) continue;
      shot.Active = 0;  // it vanishes without detonating
      const Vec3 stoppedAt = shot.Position;
      SpawnSphereBurst(game, stoppedAt,
                       {.Speed = 4.0f, .Count = RoundToInt16(weapon.Damage / 2.0), .Colour = kDomeColour,
                        .ColourStep = kDomeSparkStep, .Life = 31, .Falls = false});
      // Four arcs stay where the shot was stopped and fade.
      SpawnArcs(game, stoppedAt,
                {.Count = 4, .Size = ToFloat(weapon.Damage / 3.0), .Width = 1.0f, .Colour = kDomeColour,
                 .TipColour = kStopArcTipColour, .Life = 20.0f, .FadeStep = 0.03f, .Projectile = -1});
      Unit& projector = game.Units[unit];
      projector.ShieldEnergy = ClampEnergy(static_cast<double>(projector.ShieldEnergy) - weapon.Damage);
    }

    // Enemy units crossing the surface.
    for (int index = 1; index <= game.UnitUpperBound; ++index) {
      const Unit& intruder = game.Units[static_cast<size_t>(index)];
      if (intruder.InUse == 0 || intruder.Owner == owner) continue;
      if (!CrossesSurface(Distance(intruder.Position, centre, false), radius, intruder.Speed)) continue;
      const auto victim = static_cast<int16_t>(index);
      const int16_t mass = game.UnitTypes[intruder.UnitType].Mass;
      SpawnBurst(game, intruder.Position,
                 {.Speed = 4.0f, .Count = RoundToInt16(mass / 2.0), .Colour = kDomeColour,
                  .ColourStep = kDomeSparkStep, .Life = 31, .Falls = false, .Scatter = 0.0f});
      const int16_t damage = RoundToInt16(game.Units[unit].ShieldEnergy / 10.0);
      DamageUnit(game, victim, damage, kShieldDamageKind, 0.0f, false, unit);
      Unit& projector = game.Units[unit];
      projector.ShieldEnergy = ClampEnergy(projector.ShieldEnergy - mass / 10.0);
      if (game.Units[victim].InUse == 0) {
        ShowUnitText(game, victim, "Ran into shield!", kRanIntoShieldColour, true);
      }
    }
  }

  // A dome at or below its minimum only recharges.
  Unit& projector = game.Units[unit];
  projector.ShieldEnergy =
      static_cast<int16_t>(std::min<int32_t>(projector.ShieldEnergy + type.ShieldRecharge, type.ShieldMax));

  Player& player = game.Players[owner];
  player.Money = ToFloat(static_cast<double>(player.Money) - type.ShieldUpkeep);
  if (player.Money < 0) {
    // Out of money: the shield switches itself off without a word; the unit pass empties it.
    player.Money = 0;
    SetUnitFlag(game, unit, ShieldOnFlag, false);
  }
}
