// Sound events: what the rules emit for the ear.
#include "world/sound_events.h"

#include "shell/game.h"

static void Emit(Game& game, const SoundEvent& event) {
  // Paused means silent: the simulation stands still, and so do its sounds.
  if (!game.SoundOn || game.Paused != 0) return;
  game.SoundEvents.push_back(event);
}

void EmitSound(Game& game, SoundKind kind, uint8_t variant) {
  Emit(game, {.Kind = kind, .Variant = variant, .Placed = false});
}

void EmitSoundAt(Game& game, SoundKind kind, const Vec3& position, uint8_t variant) {
  Emit(game, {.Kind = kind, .Variant = variant, .Placed = true, .Position = position});
}

void ClearSoundEvents(Game& game) { game.SoundEvents.clear(); }

SizeClass BlastSizeOf(int16_t blastRadius) {
  if (blastRadius >= 100) return LargeSize;
  if (blastRadius >= 40) return MediumSize;
  return SmallSize;
}

SizeClass UnitSizeOf(uint8_t unitSize) {
  if (unitSize >= 20) return LargeSize;
  if (unitSize >= 10) return MediumSize;
  return SmallSize;
}
