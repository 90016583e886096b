// Sound placement: this frame's sound events (world/sound_events.h), which the rules emitted, turned
// into cues for the speakers, each placed in the stereo field from where it happened. It reads the
// game and changes nothing in it.
#pragma once
#include <cstdint>
#include <vector>

#include "world/sound_events.h"

struct Game;

// A sound to start now: which buffer, how loud (0..1) and where (-1 left .. +1 right).
struct SoundCue {
  uint16_t Sound = 0;  // SoundIndex of the buffer
  float Gain = 0;
  float Pan = 0;
};

// Buffers: the weapon sounds, the blast sizes, the destroyed sizes, then one for each other kind.
inline constexpr int kSoundCount = kWeaponSounds + 2 * kSizeClasses + 7;

// The buffer index of a kind and variant; variants out of range fall back to the first.
uint16_t SoundIndex(SoundKind kind, uint8_t variant);

// Turns this frame's events into cues (the list is emptied first): placed sounds pan by their
// screen column and fade with their distance from the view; events of one sound in one frame make
// one cue (the loudest), so a volley of fifty shots is one clear shot, not noise.
void PlaceSounds(const Game& game, std::vector<SoundCue>& cues);
