// The life of a unit: spawn, damage, experience, death.
#include "world/lifecycle.h"

#include "shell/game.h"

int16_t SpawnUnit(Game& game, uint8_t type, const Vec3& position, uint8_t owner) {
  (void)game;
  (void)type;
  (void)position;
  (void)owner;
  return 0;
}

void DestroyUnit(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void DamageUnit(Game& game, int16_t victim, int16_t damage, int16_t kind, float critical,
                bool mayBounce, int16_t attacker) {
  (void)game;
  (void)victim;
  (void)damage;
  (void)kind;
  (void)critical;
  (void)mayBounce;
  (void)attacker;
}

void KnockBack(Game& game, int16_t unit, int16_t projectile, float strength, bool alongVelocity) {
  (void)game;
  (void)unit;
  (void)projectile;
  (void)strength;
  (void)alongVelocity;
}

void AddExperience(Game& game, int16_t unit, float amount) {
  (void)game;
  (void)unit;
  (void)amount;
}

void UpdateExperienceLevel(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void ShowUnitText(Game& game, int16_t unit, std::string_view text, uint32_t colour, bool ownOnly) {
  (void)game;
  (void)unit;
  (void)text;
  (void)colour;
  (void)ownOnly;
}

void KillChatter(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void ReleaseUnitReferences(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void SelfDestructSelected(Game& game, uint8_t player) {
  (void)game;
  (void)player;
}
