// The life of a unit: spawning, damage (bounce, critical hits, knock-back), experience and
// skills, death with all its consequences, and the floating texts a unit says.
#pragma once
#include <cstdint>
#include <string_view>

#include "world/types.h"

struct Game;

// Puts a new unit of `type` into the lowest free slot and returns its index, or 0 when the unit
// table is at its limit and full: then nothing is made, and the caller must not use the index.
int16_t SpawnUnit(Game& game, uint8_t type, Vec3 position, uint8_t owner);
// Frees the slot and runs every consequence of the death; nothing for a slot not in use.
void DestroyUnit(Game& game, int16_t unit);
// One hit: `kind` is the damage kind 0..8, `attacker` 0 when no unit dealt it.
void DamageUnit(Game& game, int16_t victim, int16_t damage, int16_t kind, float critical,
                bool mayBounce, int16_t attacker);
// Adds a push from `projectile` to the unit's Impulse; recoil passes a negative strength.
void KnockBack(Game& game, int16_t unit, int16_t projectile, float strength, bool alongVelocity);
void AddExperience(Game& game, int16_t unit, float amount);
// Derives ExperienceLevel and the seven skills from Experience.
void UpdateExperienceLevel(Game& game, int16_t unit);
// A floating text above the unit, only while it is on screen; `ownOnly` limits it to the human.
void ShowUnitText(Game& game, int16_t unit, std::string_view text, uint32_t colour, bool ownOnly);
void KillChatter(Game& game, int16_t unit);
// Clears what refers to a dying unit: targets, shooters, homing shots, squad, info panel.
void ReleaseUnitReferences(Game& game, int16_t unit);
// The Delete key: every selected unit of the player blows itself up (aircraft crash).
void SelfDestructSelected(Game& game, uint8_t player);
