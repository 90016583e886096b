// The mixer.
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Several loud voices together would pass full scale. Up to half of it the mix passes unchanged;
// above, a soft knee bends it towards full scale, so loud moments are limited without the crackle
// of clipping (and the costly curve runs only for the loud samples).
static int16_t Limit(double sample) {
  constexpr double kKnee = 16384.0;
  const double size = std::abs(sample);
  if (size <= kKnee) return static_cast<int16_t>(std::lround(sample));
  const double bent = kKnee + (32767.0 - kKnee) * std::tanh((size - kKnee) / (32767.0 - kKnee));
  return static_cast<int16_t>(std::lround(sample < 0 ? -bent : bent));
}

float Mixer::Loudness(const Voice& voice) const {
  if (voice.Buffer == nullptr || voice.Buffer->empty()) return 0.0f;
  // A sound fades as it plays: what is left of it counts, so a dying blast gives way first.
  const double left = 1.0 - static_cast<double>(voice.Next) / static_cast<double>(voice.Buffer->size());
  return static_cast<float>(voice.Gain * left);
}

float Mixer::VoiceLoudness(int voice) const { return Loudness(voices_[static_cast<size_t>(voice)]); }

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Buffer != nullptr; }));
}

void Mixer::Start(const SoundCue& cue) {
  if (cue.Gain <= 0.0f || cue.Sound >= bank_.size()) return;
  // A gun firing every frame, or a key held down, would restart its sound 40 times a second, a
  // buzz rather than shots: within its first moments a playing sound takes the newcomer's place.
  for (Voice& voice : voices_) {
    if (voice.Buffer == &bank_[cue.Sound] && voice.Next < kRestartSamples) {
      if (cue.Gain > voice.Gain) Aim(voice, cue);
      return;
    }
  }
  Voice* slot = nullptr;
  for (Voice& voice : voices_) {
    if (voice.Buffer == nullptr) {
      slot = &voice;
      break;
    }
  }
  if (slot == nullptr) {
    Voice* quietest = &voices_[0];
    for (Voice& voice : voices_) {
      if (Loudness(voice) < Loudness(*quietest)) quietest = &voice;
    }
    if (Loudness(*quietest) >= cue.Gain) return;
    slot = quietest;
  }
  slot->Buffer = &bank_[cue.Sound];
  slot->Next = 0;
  Aim(*slot, cue);
}

void Mixer::Aim(Voice& voice, const SoundCue& cue) {
  // Constant-power panning: a sound moving across the screen keeps its loudness.
  const double angle = (std::clamp(static_cast<double>(cue.Pan), -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  voice.Gain = cue.Gain;
  voice.Left = static_cast<float>(cue.Gain * std::cos(angle));
  voice.Right = static_cast<float>(cue.Gain * std::sin(angle));
}

void Mixer::Mix(std::span<int16_t> stereo) {
  const size_t frames = stereo.size() / 2;
  for (size_t frame = 0; frame < frames; ++frame) {
    double left = 0.0;
    double right = 0.0;
    for (Voice& voice : voices_) {
      if (voice.Buffer == nullptr) continue;
      const double sample = (*voice.Buffer)[voice.Next];
      left += sample * voice.Left;
      right += sample * voice.Right;
      if (++voice.Next >= voice.Buffer->size()) voice.Buffer = nullptr;
    }
    stereo[2 * frame] = Limit(left * volume_);
    stereo[2 * frame + 1] = Limit(right * volume_);
  }
}
