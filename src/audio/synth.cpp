// The sound synthesiser.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Peak of every buffer: loud enough to carry, with headroom for a few voices on top of each other.
constexpr double kPeak = 0.8 * 32767.0;

// A small noise source of its own, seeded by the sound's index: the game's generators are not
// touched and a sound is the same in every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass filter; cutoff in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoff) : alpha_(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate)) {}
  double Step(double input) { return value_ += alpha_ * (input - value_); }
  void SetCutoff(double cutoff) { alpha_ = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate); }

 private:
  double alpha_;
  double value_ = 0.0;
};

// Exponential decay from 1 towards 0 over `seconds` (down to about -60 dB at its end).
double Decay(double t, double seconds) { return std::exp(-6.9 * t / seconds); }

double Sine(double phase) { return std::sin(kTwoPi * phase); }
double Square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }

// A tone gliding exponentially from `from` to `to` Hz; phase kept by the caller.
struct Glide {
  double From, To, Seconds;
  double phase = 0.0;
  double Step(double t) {
    const double ratio = std::min(1.0, t / Seconds);
    phase += From * std::pow(To / From, ratio) / kSampleRate;
    return phase;
  }
};

constexpr int kBlastBase = kWeaponSounds;
constexpr int kDestroyedBase = kBlastBase + kSizeClasses;
constexpr int kOtherBase = kDestroyedBase + kSizeClasses;

double Seconds(uint16_t sound) {
  switch (sound) {
    case CannonSound: return 0.22;
    case PlasmaSound: return 0.16;
    case BeamSound: return 0.28;
    case ArcSound: return 0.30;
    case MissileSound: return 0.45;
    case ArtillerySound: return 0.40;
    case kBlastBase + SmallSize: return 0.40;
    case kBlastBase + MediumSize: return 0.70;
    case kBlastBase + LargeSize: return 1.20;
    case kDestroyedBase + SmallSize: return 0.50;
    case kDestroyedBase + MediumSize: return 0.80;
    case kDestroyedBase + LargeSize: return 1.50;
    default: break;
  }
  switch (static_cast<SoundKind>(sound - kOtherBase + static_cast<int>(SoundKind::MeteorWarning))) {
    case SoundKind::MeteorWarning: return 1.30;
    case SoundKind::MeteorImpact: return 1.60;
    case SoundKind::BuildComplete: return 0.30;
    case SoundKind::ResearchComplete: return 0.50;
    case SoundKind::PlayerDefeated: return 0.90;
    case SoundKind::ButtonClick: return 0.03;
    case SoundKind::NotEnoughMoney: return 0.26;
    case SoundKind::CoreUnderAttack: return 0.90;
    default: return 0.1;
  }
}

// A boom: filtered noise whose brightness falls, over a low thump.
void Explosion(SoundBuffer& out, Noise& noise, double seconds, double brightness, double thumpHz) {
  LowPass filter(brightness);
  Glide thump{thumpHz, thumpHz * 0.5, seconds};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    filter.SetCutoff(brightness * (0.25 + 0.75 * Decay(t, seconds * 0.5)));
    const double rumble = filter.Step(noise.Next()) * 2.5;
    const double body = Sine(thump.Step(t)) * Decay(t, seconds * 0.6);
    out[i] = static_cast<int16_t>(std::clamp((rumble * 0.7 + body * 0.6) * Decay(t, seconds), -1.0, 1.0) * 32767.0);
  }
}

// Notes one after another, each with a soft bell envelope.
void Notes(SoundBuffer& out, std::initializer_list<double> hertz, double noteSeconds, bool square) {
  const size_t perNote = static_cast<size_t>(noteSeconds * kSampleRate);
  size_t i = 0;
  for (double frequency : hertz) {
    double phase = 0.0;
    for (size_t n = 0; n < perNote && i < out.size(); ++n, ++i) {
      const double t = static_cast<double>(n) / kSampleRate;
      phase += frequency / kSampleRate;
      const double wave = square ? 0.6 * Square(phase) : Sine(phase) + 0.3 * Sine(2.0 * phase);
      out[i] = static_cast<int16_t>(std::clamp(wave * Decay(t, noteSeconds * 1.5), -1.0, 1.0) * 32767.0);
    }
  }
}

void Render(uint16_t sound, SoundBuffer& out) {
  Noise noise(sound + 1u);
  auto each = [&](auto&& signal) {
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      out[i] = static_cast<int16_t>(std::clamp(signal(t), -1.0, 1.0) * 32767.0);
    }
  };
  const double seconds = Seconds(sound);
  switch (sound) {
    case CannonSound: {
      LowPass filter(2500);
      Glide thump{140, 60, seconds};
      each([&](double t) { return (filter.Step(noise.Next()) * 1.8 + Sine(thump.Step(t)) * 0.8) * Decay(t, seconds); });
      return;
    }
    case PlasmaSound: {
      Glide zap{1400, 300, seconds};
      each([&](double t) { return (Sine(zap.Step(t)) + 0.25 * noise.Next()) * Decay(t, seconds); });
      return;
    }
    case BeamSound: {
      Glide chirp{2400, 700, seconds};
      each([&](double t) {
        const double phase = chirp.Step(t);
        return (0.7 * Sine(phase) + 0.3 * Square(phase * 0.5)) * Decay(t, seconds);
      });
      return;
    }
    case ArcSound: {
      double phase = 0.0;
      each([&](double t) {
        phase += 110.0 / kSampleRate;
        const double crackle = noise.Next() > 0.6 ? 1.0 : 0.3;
        return Square(phase) * crackle * 0.7 * Decay(t, seconds);
      });
      return;
    }
    case MissileSound: {
      LowPass filter(800);
      each([&](double t) {
        filter.SetCutoff(600.0 + 3000.0 * t / seconds);
        const double rise = std::min(1.0, t / 0.08);
        return filter.Step(noise.Next()) * 3.0 * rise * Decay(t, seconds);
      });
      return;
    }
    case ArtillerySound:
      Explosion(out, noise, seconds, 900, 70);
      return;
    case kBlastBase + SmallSize:
      Explosion(out, noise, seconds, 3000, 110);
      return;
    case kBlastBase + MediumSize:
      Explosion(out, noise, seconds, 1800, 80);
      return;
    case kBlastBase + LargeSize:
      Explosion(out, noise, seconds, 900, 50);
      return;
    case kDestroyedBase + SmallSize:
    case kDestroyedBase + MediumSize:
    case kDestroyedBase + LargeSize: {
      // A blast with the wreck's falling groan under it.
      const int size = sound - kDestroyedBase;
      Explosion(out, noise, seconds, 2400.0 - 600.0 * size, 90.0 - 20.0 * size);
      Glide groan{500.0 - 100.0 * size, 80, seconds};
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double mixed = out[i] / 32767.0 + 0.3 * Square(groan.Step(t)) * Decay(t, seconds * 0.7);
        out[i] = static_cast<int16_t>(std::clamp(mixed, -1.0, 1.0) * 32767.0);
      }
      return;
    }
    default:
      break;
  }
  switch (static_cast<SoundKind>(sound - kOtherBase + static_cast<int>(SoundKind::MeteorWarning))) {
    case SoundKind::MeteorWarning: {
      // A falling whistle with a slow wobble: something big is coming down.
      Glide fall{1600, 180, seconds};
      each([&](double t) {
        const double wobble = 1.0 + 0.2 * Sine(6.0 * t);
        return Sine(fall.Step(t) * wobble) * std::min(1.0, t / 0.1) * (1.0 - 0.5 * t / seconds);
      });
      return;
    }
    case SoundKind::MeteorImpact:
      Explosion(out, noise, seconds, 700, 40);
      return;
    case SoundKind::BuildComplete:
      Notes(out, {660, 990}, seconds / 2, false);
      return;
    case SoundKind::ResearchComplete:
      Notes(out, {523.25, 659.25, 783.99}, seconds / 3, false);
      return;
    case SoundKind::PlayerDefeated:
      Notes(out, {392, 329.63, 261.63}, seconds / 3, true);
      return;
    case SoundKind::ButtonClick: {
      double phase = 0.0;
      each([&](double t) {
        phase += 2200.0 / kSampleRate;
        return Sine(phase) * Decay(t, seconds);
      });
      return;
    }
    case SoundKind::NotEnoughMoney:
      Notes(out, {110, 110}, seconds / 2, true);
      return;
    case SoundKind::CoreUnderAttack:
      // A siren's two tones, three times: not any sound of the battle.
      Notes(out, {880, 622.25, 880, 622.25, 880, 622.25}, seconds / 6, false);
      return;
    default:
      return;
  }
}

}  // namespace

int SoundLength(uint16_t sound) { return static_cast<int>(Seconds(sound) * kSampleRate); }

SoundBuffer SynthesiseSound(uint16_t sound) {
  SoundBuffer out(static_cast<size_t>(SoundLength(sound)), 0);
  if (sound >= kSoundCount) return out;
  Render(sound, out);
  // A short fade at both ends: a buffer never starts or stops with a jump (a click).
  const size_t fade = std::min<size_t>(out.size() / 4, kSampleRate / 500);
  for (size_t i = 0; i < fade; ++i) {
    const double ramp = static_cast<double>(i) / static_cast<double>(fade);
    out[i] = static_cast<int16_t>(out[i] * ramp);
    out[out.size() - 1 - i] = static_cast<int16_t>(out[out.size() - 1 - i] * ramp);
  }
  // Every sound peaks at the same level, so the mixer's gains alone decide how loud it is.
  int peak = 1;
  for (int16_t sample : out) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  const double scale = kPeak / peak;
  for (int16_t& sample : out) sample = static_cast<int16_t>(std::lround(sample * scale));
  return out;
}

SoundBank BuildSoundBank() {
  SoundBank bank;
  for (uint16_t sound = 0; sound < kSoundCount; ++sound) bank[sound] = SynthesiseSound(sound);
  return bank;
}
