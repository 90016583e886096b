// Sound events and their placement.
#include "audio/sound.h"

#include <algorithm>
#include <cmath>

#include "render/camera.h"
#include "shell/game.h"
#include "sim/weapons.h"

uint16_t SoundIndex(SoundKind kind, uint8_t variant) {
  constexpr int kBlastBase = kWeaponSounds;
  constexpr int kDestroyedBase = kBlastBase + kSizeClasses;
  constexpr int kOtherBase = kDestroyedBase + kSizeClasses;
  switch (kind) {
    case SoundKind::WeaponFired:
      return variant < kWeaponSounds ? variant : 0;
    case SoundKind::Blast:
      return static_cast<uint16_t>(kBlastBase + (variant < kSizeClasses ? variant : 0));
    case SoundKind::UnitDestroyed:
      return static_cast<uint16_t>(kDestroyedBase + (variant < kSizeClasses ? variant : 0));
    default:
      return static_cast<uint16_t>(kOtherBase + static_cast<int>(kind) - static_cast<int>(SoundKind::MeteorWarning));
  }
}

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

// Full loudness within this many pixels of the view's centre (the view itself and a margin);
// beyond it a sound fades with the square of the distance and is dropped once it is faint.
constexpr double kFullGainPixels = 520.0;
constexpr double kFadePixels = 700.0;
constexpr float kFaintestGain = 0.03f;

void PlaceSounds(Game& game) {
  game.SoundCues.clear();
  for (const SoundEvent& event : game.SoundEvents) {
    SoundCue cue{.Sound = SoundIndex(event.Kind, event.Variant), .Gain = 1.0f, .Pan = 0.0f};
    if (event.Placed) {
      Vec3 screen;
      ProjectPosition(game, event.Position, screen);  // the point counts whether on screen or not
      const double dx = static_cast<double>(screen.x) - kScreenWidth / 2.0;
      const double dy = static_cast<double>(screen.z) - kScreenHeight / 2.0;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const double beyond = std::max(0.0, distance - kFullGainPixels) / kFadePixels;
      cue.Gain = static_cast<float>(1.0 / ((1.0 + beyond) * (1.0 + beyond)));
      cue.Pan = static_cast<float>(std::clamp(dx / (kScreenWidth / 2.0), -1.0, 1.0));
      if (cue.Gain < kFaintestGain) continue;
    }
    auto same = std::find_if(game.SoundCues.begin(), game.SoundCues.end(),
                             [&](const SoundCue& other) { return other.Sound == cue.Sound; });
    if (same == game.SoundCues.end()) {
      game.SoundCues.push_back(cue);
    } else if (cue.Gain > same->Gain) {
      *same = cue;
    }
  }
}
