// The game's sound through SDL2's audio device.
#include "platform/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// ALSA's library writes a page of its own complaints to stderr when a machine has no sound card.
// Playing without sound is normal there (a server, a container, a remote desktop), so while the
// device is looked for they are kept out of the player's terminal; the game says it in one line.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(const SoundOptions& options) {
  muted_ = options.Muted;
  volume_ = static_cast<float>(std::clamp(options.Volume, 0, 100)) / 100.0f;
  {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // 512 frames, about 11 ms: short enough that a shot is heard with the frame that fired it.
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate, format and channels are ours to ask for; SDL converts when the device differs.
  {
    const QuietStderr quiet;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device_ == 0) return false;
  bank_ = std::make_unique<SoundBank>(BuildSoundBank());
  mixer_ = std::make_unique<Mixer>(*bank_);
  mixer_->SetVolume(muted_ ? 0.0f : volume_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.mixer_->Mix(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2));
}

void SdlAudio::Play(std::span<const SoundCue> cues, bool paused) {
  if (device_ == 0) return;
  if (paused != paused_) {
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }
  if (cues.empty() || muted_) return;
  SDL_LockAudioDevice(device_);
  for (const SoundCue& cue : cues) mixer_->Start(cue);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::ToggleMute() {
  if (device_ == 0) return;
  muted_ = !muted_;
  SDL_LockAudioDevice(device_);
  mixer_->SetVolume(muted_ ? 0.0f : volume_);
  SDL_UnlockAudioDevice(device_);
}

int SdlAudio::ActiveVoices() {
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const int voices = mixer_->ActiveVoices();
  SDL_UnlockAudioDevice(device_);
  return voices;
}
