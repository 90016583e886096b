// The mixer: a few voices playing sound buffers into one stereo stream. Pure code with no audio
// device, so the audio thread of the platform drives it and tests can read what it produces.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "audio/sound.h"
#include "audio/synth.h"

// A battle can start hundreds of sounds a second; more than this many at once is noise, so the
// quietest voice gives way to a louder newcomer and a quieter one is not started at all.
inline constexpr int kVoiceCount = 12;
// A sound started again within this many samples (60 ms) of its last start is not started twice.
inline constexpr size_t kRestartSamples = kSampleRate * 60 / 1000;

class Mixer {
 public:
  // Keeps a reference: `bank` must outlive the mixer.
  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  // Starts the cue's sound; gains of 0 or below start nothing.
  void Start(const SoundCue& cue);
  // Adds the next frames of every voice into `stereo` (interleaved left, right), replacing what
  // was there, and advances the voices.
  void Mix(std::span<int16_t> stereo);

  void SetVolume(float volume) { volume_ = volume; }  // 0..1, on top of every cue's gain
  int ActiveVoices() const;
  // The loudness of the voices now playing, for tests: gain x what is left of the sound.
  float VoiceLoudness(int voice) const;

 private:
  struct Voice {
    const SoundBuffer* Buffer = nullptr;  // null = free
    size_t Next = 0;                      // next sample
    float Left = 0;                       // gains of the two channels
    float Right = 0;
    float Gain = 0;
  };
  float Loudness(const Voice& voice) const;
  static void Aim(Voice& voice, const SoundCue& cue);

  const SoundBank& bank_;
  std::array<Voice, kVoiceCount> voices_{};
  float volume_ = 1.0f;
};
