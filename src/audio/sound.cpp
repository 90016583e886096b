// Sound placement: the frame's sound events as cues for the speakers.
#include "audio/sound.h"

#include <algorithm>
#include <cmath>

#include "world/camera.h"
#include "shell/game.h"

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

// Full loudness within this many pixels of the view's centre (the view itself and a margin);
// beyond it a sound fades with the square of the distance and is dropped once it is faint.
constexpr double kFullGainPixels = 520.0;
constexpr double kFadePixels = 700.0;
constexpr float kFaintestGain = 0.03f;

void PlaceSounds(const Game& game, std::vector<SoundCue>& cues) {
  cues.clear();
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
    auto same = std::find_if(cues.begin(), cues.end(),
                             [&](const SoundCue& other) { return other.Sound == cue.Sound; });
    if (same == cues.end()) {
      cues.push_back(cue);
    } else if (cue.Gain > same->Gain) {
      *same = cue;
    }
  }
}
