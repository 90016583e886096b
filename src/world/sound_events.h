// Sound events: what the rules emit for the ear, one list per frame. The rules only append to the
// list; the speakers' side (audio/) reads it after the frame and places each sound. Emitting draws
// nothing from the game's generator and changes no game state, so a game sounds or stays silent
// without playing any differently.
#pragma once
#include <cstdint>
#include <vector>

#include "world/types.h"

struct Game;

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

struct SoundState {
  // Set when something plays the sounds (a window with an audio device, or a test); while it is
  // off, emitting costs one test and the list stays empty.
  bool SoundOn = false;
  std::vector<SoundEvent> SoundEvents;  // this frame's events, in the order they happened
  bool HumanShortOfMoney = false;       // the human's build waits for money (heard once per wait)
};

// Queues an interface sound or one placed at a world position. Nothing while paused.
void EmitSound(Game& game, SoundKind kind, uint8_t variant = 0);
void EmitSoundAt(Game& game, SoundKind kind, const Vec3& position, uint8_t variant = 0);
// Called as a frame starts: the list holds one frame's events.
void ClearSoundEvents(Game& game);

SizeClass BlastSizeOf(int16_t blastRadius);
SizeClass UnitSizeOf(uint8_t unitSize);
