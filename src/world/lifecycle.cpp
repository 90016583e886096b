// The life of a unit: spawn, damage, experience, death.
#include "world/lifecycle.h"

#include <algorithm>
#include <array>
#include <string>

#include "control/data_feed.h"
#include "control/orders.h"
#include "control/players.h"
#include "control/seats.h"
#include "control/squads.h"
#include "shell/game.h"
#include "sim/effects.h"
#include "sim/projectiles.h"
#include "sim/quark_blobs.h"
#include "sim/unit_update.h"
#include "world/camera.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/sound_events.h"
#include "world/units.h"

namespace {

// Skills of each experience level, in the order of the Unit record's skill fields.
struct SkillRow {
  int32_t MinimumExperience;  // the level is reached above this many points
  int16_t Spread, Critical, Dodge, Lead, Reload, Evade, Manoeuvre;
};

constexpr std::array<SkillRow, 4> kSkillTable{{
    {0, 14, 7, 5, 5, 10, 3, 0},
    {200, 10, 10, 10, 3, 8, 6, 10},
    {1000, 6, 18, 15, 1, 6, 10, 20},
    {5000, 3, 25, 25, 0, 4, 20, 30},
}};

constexpr std::array<const char*, 6> kKillChatter{
    "Eat lead, scum!!!", "I got him!", "Target terminated", "Die!!!!!!",
    "How do you like THEM apples?", "Scratch one enemy",
};

int16_t ClampToInt16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

int16_t SpawnUnit(Game& game, uint8_t type, Vec3 position, uint8_t owner) {
  const int16_t index = FindFreeUnitSlot(game);
  if (index == 0) return 0;
  Unit& unit = game.Units[index];
  // A reused slot starts clean. Left as the last occupant had it, a stale KilledBy would credit
  // the old killer when the new unit self-destructs, and a stale Squad, Impulse or EvadeTimer
  // would carry over too. Callers still give the unit its order as before.
  unit = Unit{};
  TargeterReset(game, index);
  const UnitType& record = game.UnitTypes[type];
  unit.UnitType = type;
  unit.Owner = owner;
  unit.InUse = 255;
  unit.HitPoints = record.MaxHitPoints;
  unit.Selected = 0;
  unit.Charges = record.CarriedCount;
  unit.Crashing = 0;
  unit.BombsLeft = record.SalvoSize;
  unit.ShieldEnergy = 0;
  unit.Experience = 0;
  unit.Kills = 0;
  unit.ExperienceLevel = 0;
  UpdateExperienceLevel(game, index);
  unit.Position = position;
  unit.Velocity = Vec3{};
  unit.Speed = 0;
  unit.MovePoint = position;
  unit.OrderPhase = MovePhase;
  unit.UnitFlags = record.DefaultFlags;
  if (type == CoreType) {
    unit.Order = Standing;
    game.Players[owner].CoreUnit = index;
  }
  if (position.z > 0 && record.MoveClass == TrackedMove) unit.Airborne = -1;  // it falls and lands
  UnitPlaced(game, index);
  return index;
}

void KnockBack(Game& game, int16_t unit, int16_t projectile, float strength, bool alongVelocity) {
  Unit& victim = game.Units[unit];
  const Projectile& shot = game.Projectiles[projectile];
  const WeaponType& weapon = game.WeaponTypes[shot.Weapon];
  const int16_t mass = game.UnitTypes[victim.UnitType].Mass;
  // The strength per unit of mass is itself a 32-bit value.
  const double push = mass != 0 ? ToFloat(static_cast<double>(strength) / mass) : static_cast<double>(strength);
  if (!alongVelocity && weapon.BlastRadius > 0) {
    const double distance = Distance(victim.Position, shot.Position, false);
    if (distance <= 0.1) return;
    // A blast throws the unit away from its centre, the way a direct hit throws it along the
    // shot's flight.
    victim.Impulse.x = ToFloat(victim.Impulse.x +
                               (static_cast<double>(victim.Position.x) - shot.Position.x) * push * 5.0 / distance);
    victim.Impulse.y = ToFloat(victim.Impulse.y +
                               (static_cast<double>(victim.Position.y) - shot.Position.y) * push * 5.0 / distance);
    victim.Impulse.z = ToFloat(victim.Impulse.z +
                               (static_cast<double>(victim.Position.z) - shot.Position.z) * push * 5.0 / distance);
    return;
  }
  victim.Impulse.x = ToFloat(victim.Impulse.x + static_cast<double>(shot.Velocity.x) * push);
  victim.Impulse.y = ToFloat(victim.Impulse.y + static_cast<double>(shot.Velocity.y) * push);
  victim.Impulse.z = ToFloat(victim.Impulse.z + static_cast<double>(shot.Velocity.z) * push);
}

void DamageUnit(Game& game, int16_t victim, int16_t damage, int16_t kind, float critical,
                bool mayBounce, int16_t attacker) {
  Unit& target = game.Units[victim];
  // A shot that arrives after its target died (a second barrel, a slow shell) still lands on the
  // freed slot: it draws its chances, lowers the stored points and teaches its shooter as any
  // hit does. Only the kill is not counted again (see wasAlive below).
  const UnitType& type = game.UnitTypes[target.UnitType];
  const WeaponType& weapon = game.WeaponTypes[game.Projectiles[game.DetonatingProjectile].Weapon];

  double push = ToFloat(static_cast<double>(damage) * weapon.KnockbackStrength / 500.0);
  // Worked in 32 bits: a critical hit multiplies by 8 and must not overflow.
  int32_t dealt = static_cast<int32_t>(Round(static_cast<double>(damage) * type.DamageFactors[kind]));

  bool bounced = false;
  if (mayBounce) {
    const float draw = Rnd(game);
    const float chance = type.BounceFactor / static_cast<float>(dealt + 1) * game.DamageKindScale[kind];
    if (chance > draw) {
      bounced = true;
      SpawnDebris(game, target.Position, 3.0f, ToFloat(Round(dealt / 10.0)), 0x808080);
      push = ToFloat(push * 1.4);
      dealt = static_cast<int32_t>(Round(dealt / 10.0));
      ShowUnitText(game, victim, "Bounce!", 0x00FF00, false);
    }
  }
  if (!bounced && attacker > 0) {
    const float draw = Rnd(game);
    const double chance = static_cast<double>(type.CriticalFactor) * critical *
                          game.Units[attacker].CriticalSkill / 10.0;
    if (chance > draw) {
      dealt *= 8;
      push = 0;
      ShowUnitText(game, victim, "Critical Hit!!!", 0x0000FF, false);
    }
  }
  if (push > 0.1) KnockBack(game, victim, game.DetonatingProjectile, ToFloat(push), false);

  // The hit that brings a live unit down is its killer; a freed slot has nobody left to kill.
  const bool wasAlive = target.InUse != 0 && target.HitPoints > 0;
  target.HitPoints = ClampToInt16(static_cast<int64_t>(target.HitPoints) - dealt);

  if (attacker > 0) {
    const int16_t attackerWeight = game.UnitTypes[game.Units[attacker].UnitType].ExperienceWeight;
    if (attackerWeight != 0) {
      const float factor = ToFloat(static_cast<double>(target.ExperienceLevel + 1) * type.ExperienceWeight /
                                   attackerWeight);
      AddExperience(game, attacker, ToFloat(static_cast<double>(dealt) * factor));
    }
  }
  if (type.CloakDevice != 0) SwitchCloakOff(game, victim, -1);
  if (type.Evasion > 0) {
    const float draw = Rnd(game);
    if (target.EvadeSkill / 10.0 > draw && target.EvadeTimer == 0) target.EvadeTimer = 30;
  }

  if (target.HitPoints > 0) return;
  // Only the hit that brought the unit down is its killer: later hits on a falling aircraft or
  // on a freed slot neither credit another kill nor move the kill to another player's statistics.
  if (wasAlive) target.KilledBy = attacker > 0 ? game.Units[attacker].Owner : 0;
  if (type.CrashesWhenKilled != 0) {
    const float draw = Rnd(game);
    if (draw >= 0.8f || target.HitPoints <= -type.MaxHitPoints) {
      DestroyUnit(game, victim);
    } else {
      target.Crashing = -1;  // it falls; the unit update destroys it on impact
    }
  } else {
    DestroyUnit(game, victim);  // nothing more for a slot already freed
  }
  if (wasAlive && attacker > 0) game.Units[attacker].Kills = ClampToInt16(game.Units[attacker].Kills + 1);
  if (Rnd(game) < 0.25f) KillChatter(game, attacker);
}

void AddExperience(Game& game, int16_t unit, float amount) {
  Unit& record = game.Units[unit];
  if (record.InUse == 0) return;
  const int64_t total = static_cast<int64_t>(record.Experience) + RoundToInt32(amount);
  record.Experience = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  UpdateExperienceLevel(game, unit);
}

void UpdateExperienceLevel(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  const int32_t old = record.ExperienceLevel;
  int32_t level = 0;
  while (level + 1 < static_cast<int32_t>(kSkillTable.size()) &&
         record.Experience > kSkillTable[level + 1].MinimumExperience) {
    ++level;
  }
  record.ExperienceLevel = level;
  const SkillRow& skills = kSkillTable[level];
  record.SpreadSkill = skills.Spread;
  record.CriticalSkill = skills.Critical;
  record.DodgeSkill = skills.Dodge;
  record.LeadSkill = skills.Lead;
  record.ReloadSkill = skills.Reload;
  record.EvadeSkill = skills.Evade;
  record.ManoeuvreSkill = skills.Manoeuvre;
  if (level != old) {
    ShowUnitText(game, unit, "Experience Level Gained: Lvl " + std::to_string(level), 0x60FF60, true);
  }
}

void ShowUnitText(Game& game, int16_t unit, std::string_view text, uint32_t colour, bool ownOnly) {
  const Unit& record = game.Units[unit];
  if (ownOnly && !IsHumanSeat(game, record.Owner)) return;
  Vec3 screen;
  if (!ProjectPosition(game, record.Position, screen)) return;
  const int16_t x = RoundToInt16(static_cast<double>(screen.x) - game.UnitTypes[record.UnitType].Size);
  const int16_t y = RoundToInt16(screen.y);
  AddMessage(game, text, {.Life = 40, .X = x, .Y = y, .Size = 7, .Colour = colour, .Fade = 0.025f, .DriftY = -0.6f});
}

void KillChatter(Game& game, int16_t unit) {
  if (unit <= 0) return;
  const float pick = Rnd(game) * 6.0f;
  const auto line = std::min<size_t>(static_cast<size_t>(pick), kKillChatter.size() - 1);
  ShowUnitText(game, unit, kKillChatter[line], 0xFFFFFF, true);
}

void DestroyUnit(Game& game, int16_t unit) {
  Unit& record = game.Units[unit];
  if (record.InUse == 0) return;
  record.InUse = 0;
  const UnitType& type = game.UnitTypes[record.UnitType];
  if (type.SelfDestructOnFire != 0) {
    // A mine goes off where it lies: its own weapon, aimed at itself, detonated at once. The
    // mine is the shooter, so the kills and the losses it causes go to its owner.
    game.FiringUnit = unit;
    const int16_t blast = SpawnProjectile(game, type.WeaponType, record.Position, record.Velocity, unit, 1);
    if (blast >= 0) DetonateProjectile(game, blast);
  }
  RecordUnitLoss(game, unit);
  SpawnBurst(game, record.Position,
             {.Speed = 5.0f, .Count = 10, .Colour = 0xC0C0C0, .ColourStep = 0x101010, .Life = 11, .Falls = true});
  EmitSoundAt(game, SoundKind::UnitDestroyed, record.Position, UnitSizeOf(type.Size));
  DropQuarks(game, type.Cost, record.Position, 4.0f);
  if (type.NoWreck == 0) SpawnWreck(game, unit);
  if (Rnd(game) < 0.035f) ShowUnitText(game, unit, "AAAARRRGGGHHH!", 0xC0C0C0, true);
  SwitchCloakOff(game, unit, -1);
  ReleaseUnitReferences(game, unit);
  const uint8_t owner = record.Owner;
  if (owner >= 1 && owner <= kLastPlayer && game.Players[owner].CoreUnit == unit) {
    EliminatePlayer(game, owner);
    const Player& player = game.Players[owner];
    EmitSound(game, SoundKind::PlayerDefeated);
    AddMessage(game, player.Name + " defeated",
               {.Life = 200, .X = 300, .Y = 300, .Size = 12, .Colour = player.Palette[0], .Fade = 0.004f,
                .Flags = TextBold | TextRightAligned});
  }
}

void ReleaseUnitReferences(Game& game, int16_t unit) {
  ForEachTargeter(game, unit, [&](int16_t targeter) { OrderEvent(game, targeter, TargetGoneEvent); });
  for (int index = 0; index <= game.BulletUpperBound; ++index) {
    Projectile& shot = game.Projectiles[index];
    if (shot.Active == 0) continue;
    if (shot.Shooter == unit) shot.Shooter = 0;
    if (shot.Target == unit && game.WeaponTypes[shot.Weapon].Homing != 0) RemoveProjectile(game, static_cast<int16_t>(index));
  }
  Unit& record = game.Units[unit];
  if (record.Squad > 0) RemoveFromSquad(game, unit, record.Owner, record.Squad);
  if (game.DataFeedOpen != 0 && game.DataFeedUnit == unit) game.DataFeedOpen = 0;
  for (SeatRecord& seat : game.OtherSeats) {
    if (seat.Panel.DataFeedOpen != 0 && seat.Panel.DataFeedUnit == unit) seat.Panel.DataFeedOpen = 0;
  }
}

void SelfDestructSelected(Game& game, uint8_t player) {
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    Unit& record = game.Units[index];
    if (record.InUse == 0 || record.Owner != player || record.Selected == 0) continue;
    if (game.UnitTypes[record.UnitType].CrashesWhenKilled != 0) {
      record.Crashing = -1;
    } else {
      DestroyUnit(game, static_cast<int16_t>(index));
    }
  }
}
