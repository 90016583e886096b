// The game's sound through SDL2's audio device: a bank of synthesised sounds played by the mixer
// on SDL's audio thread. No audio device (a server, a CI machine) means silence, never a failure.
#pragma once
#include <memory>
#include <span>

#include "audio/mixer.h"
#include "audio/sound.h"
#include "audio/synth.h"

struct SoundOptions {
  bool Muted = false;
  int Volume = 100;  // percent
};

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // Opens the default output device; false (and silence from then on) when there is none.
  bool Open(const SoundOptions& options);
  bool IsOpen() const { return device_ != 0; }
  void Play(std::span<const SoundCue> cues, bool paused);
  void ToggleMute();
  bool Muted() const { return muted_; }
  // Voices now playing; the audio thread ends them as it mixes.
  int ActiveVoices();

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = none
  std::unique_ptr<SoundBank> bank_;
  std::unique_ptr<Mixer> mixer_;
  bool muted_ = false;
  bool paused_ = false;
  float volume_ = 1.0f;
};
