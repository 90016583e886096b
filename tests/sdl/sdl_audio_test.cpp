// Sound through SDL's audio device: with SDL's dummy driver the audio thread mixes what the game
// starts; with no usable device the game is silent and nothing fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl_audio.h"

namespace {

TEST(SdlAudioTest, TheAudioThreadPlaysStartedSoundsToTheirEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open({}));
  const SoundCue click{.Sound = SoundIndex(SoundKind::ButtonClick, 0), .Gain = 1.0f, .Pan = 0.0f};
  const SoundCue boom{.Sound = SoundIndex(SoundKind::Blast, LargeSize), .Gain = 1.0f, .Pan = 0.0f};
  audio.Play(std::span(&click, 1), false);
  EXPECT_EQ(audio.ActiveVoices(), 1);
  // The click lasts 30 ms; the audio thread ends it as it mixes. Polled, with a generous limit.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio.ActiveVoices() > 0 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(audio.ActiveVoices(), 0);
  // Muted, nothing starts; paused, nothing plays on.
  audio.ToggleMute();
  audio.Play(std::span(&boom, 1), false);
  EXPECT_EQ(audio.ActiveVoices(), 0);
  audio.ToggleMute();
  audio.Play(std::span(&boom, 1), true);
  EXPECT_EQ(audio.ActiveVoices(), 1);
}

TEST(SdlAudioTest, NoAudioDeviceMeansSilenceNotAFailure) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.Open({}));
  EXPECT_FALSE(audio.IsOpen());
  const SoundCue click{.Sound = SoundIndex(SoundKind::ButtonClick, 0), .Gain = 1.0f, .Pan = 0.0f};
  audio.Play(std::span(&click, 1), false);
  audio.ToggleMute();
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

}  // namespace
