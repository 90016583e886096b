// Sound events: what the game emits for the ear, one list per frame, and how each event is placed
// in the stereo field from where it happens. Emitting draws nothing from the game's generator and
// changes no game state, so a game sounds or stays silent without playing any differently.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "world/types.h"

struct Game;
struct WeaponType;

enum class SoundKind : uint8_t {
  WeaponFired,       // variant: WeaponSound
  Blast,             // variant: SizeClass of the blast
  UnitDestroyed,     // variant: SizeClass of the unit
  MeteorWarning,
  MeteorImpact,
  BuildComplete,
  ResearchComplete,
  PlayerDefeated,
  ButtonClick,
  NotEnoughMoney,
  CoreUnderAttack,  // the human's core was hurt (at most once every ten seconds)
};

// What a weapon sounds like when it fires.
enum WeaponSound : uint8_t {
  CannonSound = 0,     // a plain shell
  PlasmaSound = 1,     // a fast bolt
  BeamSound = 2,       // an instant straight or jagged beam
  ArcSound = 3,        // an instant spark spiral
  MissileSound = 4,    // a homing missile
  ArtillerySound = 5,  // a ballistic shell
};
inline constexpr int kWeaponSounds = 6;

enum SizeClass : uint8_t { SmallSize = 0, MediumSize = 1, LargeSize = 2 };
inline constexpr int kSizeClasses = 3;

struct SoundEvent {
  SoundKind Kind = SoundKind::ButtonClick;
  uint8_t Variant = 0;
  bool Placed = false;  // true: Position is where it happened; false: an interface sound
  Vec3 Position;        // world units
};

// A sound to start now: which buffer, how loud (0..1) and where (-1 left .. +1 right).
struct SoundCue {
  uint16_t Sound = 0;  // SoundIndex of the buffer
  float Gain = 0;
  float Pan = 0;
};

struct SoundState {
  // Set when something plays the sounds (a window with an audio device, or a test); while it is
  // off, emitting costs one test and the list stays empty.
  bool SoundOn = false;
  std::vector<SoundEvent> SoundEvents;  // this frame's events, in the order they happened
  std::vector<SoundCue> SoundCues;      // this frame's cues, made from the events after the frame
  bool HumanShortOfMoney = false;       // the human's build waits for money (heard once per wait)
};

// Buffers: the weapon sounds, the blast sizes, the destroyed sizes, then one for each other kind.
inline constexpr int kSoundCount = kWeaponSounds + 2 * kSizeClasses + 8;

// The buffer index of a kind and variant; variants out of range fall back to the first.
uint16_t SoundIndex(SoundKind kind, uint8_t variant);

// Queues an interface sound or one placed at a world position. Nothing while paused.
void EmitSound(Game& game, SoundKind kind, uint8_t variant = 0);
void EmitSoundAt(Game& game, SoundKind kind, const Vec3& position, uint8_t variant = 0);
// Called as a frame starts: the list holds one frame's events.
void ClearSoundEvents(Game& game);

WeaponSound WeaponSoundOf(const WeaponType& weapon);
SizeClass BlastSizeOf(int16_t blastRadius);
SizeClass UnitSizeOf(uint8_t unitSize);

// Turns this frame's events into cues in game.SoundCues: placed sounds pan by their screen column
// and fade with their distance from the view; events of one sound in one frame make one cue (the
// loudest), so a volley of fifty shots is one clear shot, not noise.
void PlaceSounds(Game& game);
