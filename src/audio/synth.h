// The sound synthesiser: every sound of the game made from oscillators, noise and envelopes, as
// pure functions of the sound's index. There are no sound files; the bank is rendered once.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "audio/sound.h"

inline constexpr int kSampleRate = 48000;  // samples per second, mono buffers

using SoundBuffer = std::vector<int16_t>;
using SoundBank = std::array<SoundBuffer, kSoundCount>;

// The samples of one sound (SoundIndex), always the same for the same index.
SoundBuffer SynthesiseSound(uint16_t sound);
// Its planned length in samples.
int SoundLength(uint16_t sound);
SoundBank BuildSoundBank();
