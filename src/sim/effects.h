// Visual effects: sparks, bursts, rings, beams, electric arcs and tumbling debris: spawned by the
// rules and stepped with the frame, drawn by render/effect_drawing.h. They never influence the
// rules: every random draw here comes from the cosmetic generator.
#pragma once
#include <array>
#include <cstdint>
#include "world/stable_table.h"
#include "world/tables.h"
#include "world/types.h"

struct Game;

// One spark: a single pixel that flies, may fall, and fades by colour arithmetic.
struct Spark {
  Vec3 Position;            // world units
  Vec3 Velocity;            // world units per frame
  uint32_t Colour = 0;      // 0x00BBGGRR now
  uint32_t ColourStep = 0;  // subtracted from Colour as one 32-bit integer each frame (borrows cross channels)
  uint8_t Life = 0;         // frames left
  int16_t Falls = 0;        // -1: gravity applies
  int16_t InUse = 0;        // -1 while the slot holds a spark
};
// The spark table is called Chunks; the growable-table code knows its records by this name.
using Chunk = Spark;

// A flat ring on its own height that grows and fades into the ground colour.
struct Ring {
  Vec3 Centre;
  float Radius = 0;      // world units
  float Growth = 0;      // world units per frame
  uint32_t Colour = 0;
  uint8_t Life = 0;      // frames left
  float Brightness = 0;  // 1.0 at spawn
  float FadeStep = 0;    // subtracted from Brightness each frame
  int16_t InUse = 0;
};

// A straight and/or jagged line between two world points.
struct Beam {
  Vec3 Start;
  Vec3 End;
  uint32_t Colour = 0;
  uint32_t EndColour = 0;
  uint8_t Life = 0;
  float Brightness = 0;
  float FadeStep = 0;
  int16_t InUse = 0;
  int32_t BeamStyle = 0;  // bit value 1 straight line, bit value 2 jagged line
  int16_t Segments = 0;
  int16_t Jitter = 0;
};

inline constexpr int kArcsPerSet = 6;

// Up to six electric arcs standing out from a centre, optionally following a projectile.
struct ArcSet {
  Vec3 Centre;
  std::array<int16_t, kArcsPerSet> ArcYaw{};         // degrees
  std::array<int16_t, kArcsPerSet> ArcPitch{};       // degrees; 90 is horizontal
  std::array<int16_t, kArcsPerSet> ArcYawSpeed{};    // degrees per frame
  std::array<int16_t, kArcsPerSet> ArcPitchSpeed{};  // degrees per frame
  std::array<int16_t, kArcsPerSet> ArcLength{};      // world units
  int16_t ArcCount = 0;                              // 0..6
  uint8_t ArcWidth = 0;                              // pen width
  uint32_t Colour = 0;
  uint32_t TipColour = 0;
  uint8_t Life = 0;
  float Brightness = 0;
  float FadeStep = 0;
  int16_t InUse = 0;
  int16_t FollowProjectile = -1;  // projectile index whose position the set follows, -1 none
};

// A tumbling flat piece (wreck fragment, dirt, shell casing) that bounces on the ground.
struct Debris {
  int16_t InUse = 0;
  uint32_t Colour = 0;
  Vec3 Position;
  Vec3 Velocity;
  Vec3 Spin;                       // degrees per frame about x, y, z
  int16_t Life = 0;                // frames left
  std::array<Vec3, 4> Shape{};     // points relative to Position
  std::array<Vec3, 4> ScreenPoints{};  // x, body row, shadow row
  uint8_t PointCount = 0;          // 2..4; 2 is a line
};

inline constexpr int kRingLastSlot = 60;
inline constexpr int kBeamLastSlot = 20;
inline constexpr int kArcSetLastSlot = 20;
inline constexpr int kDebrisLastSlot = 100;

struct EffectState {
  StableTable<Spark, kChunkTableLimit + 1> Chunks;    // indexed 0..ChunkUpperBound (growable; records stay put)
  std::array<Ring, kRingLastSlot + 1> Rings{};        // 0..60; 60 is overwritten when 0..59 are taken
  std::array<Beam, kBeamLastSlot + 1> Beams{};        // 0..20
  std::array<ArcSet, kArcSetLastSlot + 1> Arcs{};     // 0..20
  std::array<::Debris, kDebrisLastSlot + 1> Debris{};  // 0..100
  int16_t CasingSide = 0;                             // flips between 0 and -1 at every shell casing
};

// --- Spawning -------------------------------------------------------------------------------
void SpawnSpark(Game& game, Vec3 position, Vec3 velocity, uint32_t colour, uint32_t colourStep, uint8_t life,
                bool falls);
// A cloud of sparks flying out from one point. Named fields, so two swapped numbers cannot compile.
struct BurstParams {
  float Speed = 0;          // largest speed along each axis, world units per frame
  int16_t Count = 0;        // sparks asked for, before the spark budget
  uint32_t Colour = 0;      // 0x00BBGGRR at birth
  uint32_t ColourStep = 0;  // subtracted from the colour every frame
  uint8_t Life = 0;         // frames
  bool Falls = false;       // gravity pulls the sparks down
  float Scatter = 0;        // random offset of each spark's start point, world units
};
void SpawnBurst(Game& game, Vec3 position, const BurstParams& burst);
void SpawnTypedBurst(Game& game, Vec3 position, int16_t burstType);
// Sparks thrown one way, each speed along an axis shaken by up to a tenth; they never fall.
struct DirectedBurstParams {
  int16_t Yaw = 0;          // degrees in the ground plane
  int16_t Pitch = 0;        // degrees from straight up; 90 is horizontal, 180 straight down
  float Speed = 0;          // world units per frame
  uint8_t Life = 0;         // frames
  uint32_t Colour = 0;      // 0x00BBGGRR at birth
  uint32_t ColourStep = 0;  // subtracted from the colour every frame
  int16_t Count = 0;        // sparks asked for, before the spark budget
  float Scatter = 0;        // random offset of each spark's start point, world units
};
void SpawnDirectedBurst(Game& game, Vec3 position, const DirectedBurstParams& burst);
// Sparks flying out from one point in random directions at one speed.
struct SphereBurstParams {
  float Speed = 0;          // world units per frame
  int16_t Count = 0;        // sparks made
  uint32_t Colour = 0;      // 0x00BBGGRR at birth
  uint32_t ColourStep = 0;  // subtracted from the colour every frame
  uint8_t Life = 0;         // frames
  bool Falls = false;       // gravity pulls the sparks down
};
void SpawnSphereBurst(Game& game, Vec3 position, const SphereBurstParams& burst);
// Sparks standing still on a spiral around the line from `from` towards `to`, twelve per turn.
struct HelixParams {
  float Density = 0;        // sparks per 100 world units of the line
  float Radius = 0;         // of the spiral, world units
  uint32_t Colour = 0;      // 0x00BBGGRR at birth
  uint32_t ColourStep = 0;  // subtracted from the colour every frame
  uint8_t Life = 0;         // frames
};
void SpawnHelix(Game& game, Vec3 from, Vec3 to, const HelixParams& helix);
void SpawnRing(Game& game, Vec3 centre, float growth, uint32_t colour, uint8_t life, float startRadius);
// A straight and/or jagged line that fades into the ground colour.
struct BeamParams {
  uint32_t Colour = 0;      // 0x00BBGGRR, at the start (and the jagged line's first colour)
  float FadeStep = 0;       // brightness lost per frame
  uint8_t Life = 0;         // frames
  int32_t BeamStyle = 0;    // bit value 1 straight line, bit value 2 jagged line
  int16_t Segments = 0;     // pieces of the jagged line
  uint32_t EndColour = 0;   // the jagged line's colour at the end
  int16_t Jitter = 0;       // largest sideways offset of a jagged line's joint, pixels
};
void SpawnBeam(Game& game, Vec3 start, Vec3 end, const BeamParams& beam);
// Electric arcs standing out from a centre, optionally following a projectile.
struct ArcParams {
  int16_t Count = 0;        // arcs, at most six
  float Size = 0;           // arc length, world units (before the random lengthening)
  float Width = 0;          // pen width
  uint32_t Colour = 0;      // 0x00BBGGRR at the root
  uint32_t TipColour = 0;   // at the tip
  float Life = 0;           // frames
  float FadeStep = 0;       // brightness lost per frame
  int16_t Projectile = -1;  // the projectile the set follows, -1 none
};
// When Projectile >= 0 its TrailArcSet is given the new set's index.
void SpawnArcs(Game& game, Vec3 centre, const ArcParams& arcs);
// Returns the slot of the new piece.
int16_t SpawnDebris(Game& game, Vec3 position, float size, float spread, uint32_t colour);
void SpawnWreck(Game& game, int16_t unit);
void SpawnGroundDebris(Game& game, Vec3 position, float size);
void SpawnShellCasing(Game& game, int16_t unit);
// The looks of the shimmer of a unit being teleported in.
inline constexpr int16_t kTeledropShimmer = 5;
struct TeleportEffectParams {
  int16_t Kind = 0;           // which look (kTeledropShimmer)
  float Size = 0;             // of the unit, world units
  float Strength = 0;         // scales the rings and the arcs
  uint32_t Colour = 0;        // 0x00BBGGRR of the inner ring and the arc roots
  uint32_t SecondColour = 0;  // of the closing outer ring and the arc tips
  int16_t Life = 0;           // frames; the outer ring reaches the centre as it runs out
};
void SpawnTeleportEffect(Game& game, Vec3 position, const TeleportEffectParams& effect);

// --- Per frame ------------------------------------------------------------------------------
void StepEffects(Game& game);
void StepDebris(Game& game, int16_t index);
// Screen point of a debris shape point offset around position, at the camera of this frame.
Vec3 ProjectDebrisPoint(Game& game, Vec3 position, Vec3 offset);

// The random strokes of the picture (jagged beams, flickering arcs, the information panel's
// trace) come from the cosmetic generator, which also decides the sparks and so the growth of
// their table. The picture draws them from a copy; this step takes the same draws from the
// game's own generator, whether the picture is drawn or not. It must follow what the drawing
// draws: a test runs games drawn and not drawn side by side.
void TakePictureStrokes(Game& game);
inline constexpr int16_t kScopeTraceSegments = 40;  // strokes of the panel's trace
