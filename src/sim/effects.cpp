// Visual effects: sparks, bursts, rings, beams, electric arcs and tumbling debris.
//
// They are game state (saved and hashed, and the spark table grows with them), yet no rule reads
// them: every random draw here comes from the cosmetic generator, never from the rules' own.
// Their drawing is the renderer's (render/effect_drawing.h).
#include "sim/effects.h"

#include <algorithm>
#include <cmath>

#include "control/data_feed_state.h"
#include "control/players_state.h"
#include "sim/burst_types.h"
#include "world/camera.h"
#include "shell/game.h"
#include "sim/projectiles.h"
#include "world/tables.h"
#include "world/unit_types.h"
#include "world/colour.h"
#include "world/units.h"

namespace {

// A fresh uniform draw in [0, 1) from the cosmetic generator, as a double for the arithmetic.
double R(Game& game) { return static_cast<double>(game.CosmeticRandom.Uniform()); }

uint8_t RoundToByte(double value) { return static_cast<uint8_t>(std::clamp(Round(value), 0.0, 255.0)); }

float Sin(const Game& game, int32_t degrees) { return game.SinTable[static_cast<size_t>(WrappedAngle(degrees))]; }
float Cos(const Game& game, int32_t degrees) { return game.CosTable[static_cast<size_t>(WrappedAngle(degrees))]; }

bool OnScreen(const Game& game, const Vec3& position) {
  Vec3 screen;
  return ProjectPosition(game, position, screen);
}

// The lowest free spark slot at or above `from`. Every slot below `from` must be known to be in
// use, which holds inside one burst: nothing is freed while a burst is being spawned.
// Returns -1 when no spark can be made.
int TakeSparkSlot(Game& game, int from) {
  const int bound = game.ChunkUpperBound;
  int slot = -1;
  for (int i = from; i <= bound; ++i) {
    if (game.Chunks[static_cast<size_t>(i)].InUse == 0) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    // Every slot including the last is taken: rather than write past the table, grow it now.
    // At its limit the table cannot grow and the spark is simply not made.
    if (bound >= kChunkTableLimit) return -1;
    RaiseChunkTable(game);
    slot = bound + 1;
  }
  if (slot >= game.ChunkUpperBound - 100) game.ChunkTableFull = -1;
  return slot;
}

void FillSpark(Spark& spark, const Vec3& position, const Vec3& velocity, uint32_t colour, uint32_t colourStep,
               uint8_t life, bool falls) {
  spark.Position = position;
  spark.Velocity = velocity;
  spark.Colour = colour;
  spark.ColourStep = colourStep;
  spark.Life = life;
  spark.Falls = falls ? -1 : 0;
  spark.InUse = -1;
}

// Spawns into the lowest free slot at or above *from and moves *from past it.
void SpawnSparkFrom(Game& game, int& from, const Vec3& position, const Vec3& velocity, uint32_t colour,
                    uint32_t colourStep, uint8_t life, bool falls) {
  const int slot = TakeSparkSlot(game, from);
  if (slot < 0) {
    from = game.ChunkUpperBound + 1;
    return;
  }
  FillSpark(game.Chunks[static_cast<size_t>(slot)], position, velocity, colour, colourStep, life, falls);
  from = slot + 1;
}

// The lowest free slot of a fixed table below `last`, otherwise `last` itself, overwritten.
template <typename Table>
int TakeFixedSlot(const Table& table, int last) {
  for (int i = 0; i < last; ++i) {
    if (table[static_cast<size_t>(i)].InUse == 0) return i;
  }
  return last;
}

// One step of a random walk by up to `scatter` on each axis.
void Scatter(Game& game, Vec3& point, double scatter) {
  if (scatter <= 0) return;
  point.x = ToFloat(point.x + (R(game) - 0.5) * 2.0 * scatter);
  point.y = ToFloat(point.y + (R(game) - 0.5) * 2.0 * scatter);
  point.z = ToFloat(point.z + (R(game) - 0.5) * 2.0 * scatter);
}

// One frame off a byte life; true when the life is over. A life of 0 (never asked for) ends at
// once instead of wrapping round to 255 frames.
bool LifeRunsOut(uint8_t& life) {
  if (life <= 1) {
    life = 0;
    return true;
  }
  --life;
  return false;
}

int SparkCount(int16_t count) { return static_cast<int>(Round(0.4 * count)); }

}  // namespace

// --- Spawning -------------------------------------------------------------------------------

void SpawnSpark(Game& game, Vec3 position, Vec3 velocity, uint32_t colour, uint32_t colourStep, uint8_t life,
                bool falls) {
  int from = 0;
  SpawnSparkFrom(game, from, position, velocity, colour, colourStep, life, falls);
}

void SpawnBurst(Game& game, Vec3 position, const BurstParams& burst) {
  // Only bursts whose origin is in view: this is what keeps the spark count low.
  if (!OnScreen(game, position)) return;
  const int sparks = SparkCount(burst.Count);
  Vec3 point = position;
  int from = 0;
  for (int i = 0; i < sparks; ++i) {
    Scatter(game, point, burst.Scatter);
    Vec3 velocity;
    velocity.x = ToFloat((R(game) - 0.5) * 2.0 * burst.Speed);
    velocity.y = ToFloat((R(game) - 0.5) * 2.0 * burst.Speed);
    velocity.z = ToFloat((R(game) - 0.5) * 2.0 * burst.Speed);
    SpawnSparkFrom(game, from, point, velocity, burst.Colour, burst.ColourStep, burst.Life, burst.Falls);
  }
}

void SpawnTypedBurst(Game& game, Vec3 position, int16_t burstType) {
  if (burstType < 0 || static_cast<size_t>(burstType) >= game.BurstTypes.size()) return;
  const BurstType& type = game.BurstTypes[static_cast<size_t>(burstType)];
  if (type.Count == 0) return;
  SpawnBurst(game, position,
             {.Speed = type.Speed, .Count = type.Count, .Colour = type.Colour, .ColourStep = type.ColourStep, .Life = type.Life});
}

void SpawnDirectedBurst(Game& game, Vec3 position, const DirectedBurstParams& burst) {
  if (!OnScreen(game, position)) return;
  const int sparks = SparkCount(burst.Count);
  const double sinPitch = Sin(game, burst.Pitch);
  const double cosPitch = Cos(game, burst.Pitch);
  const double cosYaw = Cos(game, burst.Yaw);
  const double sinYaw = Sin(game, burst.Yaw);
  const double speed = burst.Speed;
  Vec3 point = position;
  int from = 0;
  for (int i = 0; i < sparks; ++i) {
    Scatter(game, point, burst.Scatter);
    const double f1 = 1.0 + (R(game) - 0.5) / 5.0;
    const double f2 = 1.0 + (R(game) - 0.5) / 5.0;
    const double f3 = 1.0 + (R(game) - 0.5) / 5.0;
    Vec3 velocity;
    velocity.x = ToFloat(sinPitch * cosYaw * f1 * speed);
    velocity.y = ToFloat(sinPitch * sinYaw * f2 * speed);
    velocity.z = ToFloat(f3 * cosPitch * speed);
    SpawnSparkFrom(game, from, point, velocity, burst.Colour, burst.ColourStep, burst.Life, false);
  }
}

void SpawnSphereBurst(Game& game, Vec3 position, const SphereBurstParams& burst) {
  if (!OnScreen(game, position)) return;
  const double speed = burst.Speed;
  int from = 0;
  for (int i = 1; i <= burst.Count; ++i) {
    const auto yaw = static_cast<int32_t>(Floor(R(game) * 360.0));
    const auto pitch = static_cast<int32_t>(Floor(R(game) * 180.0));
    Vec3 velocity;
    velocity.x = ToFloat(speed * Cos(game, yaw) * Sin(game, pitch));
    velocity.y = ToFloat(speed * Sin(game, yaw) * Sin(game, pitch));
    velocity.z = ToFloat(speed * Cos(game, pitch));
    SpawnSparkFrom(game, from, position, velocity, burst.Colour, burst.ColourStep, burst.Life, burst.Falls);
  }
}

void SpawnHelix(Game& game, Vec3 from, Vec3 to, const HelixParams& helix) {
  const double density = helix.Density;
  const double radius = helix.Radius;
  Vec3 d;
  d.x = ToFloat(static_cast<double>(from.x) - to.x);
  d.y = ToFloat(static_cast<double>(from.y) - to.y);
  d.z = ToFloat(static_cast<double>(from.z) - to.z);
  const int16_t yaw = AngleOf(game, -d.y, -d.x);
  const float flat = ToFloat(std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y));
  const int16_t tilt = AngleOf(game, -flat, d.z);
  const Vec3 angles{static_cast<float>(tilt - 180), 0.0f, static_cast<float>(yaw)};
  const double length =
      std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z);
  const int sparks = static_cast<int>(Round(density * length / 100.0));
  int slot = 0;
  for (int i = 1; i <= sparks; ++i) {
    // Twelve sparks per turn, one every 100 / density world units along the line.
    const int32_t turn = 30 * (i % 12);
    Vec3 local;
    local.x = ToFloat(radius * Cos(game, turn));
    local.y = ToFloat(100.0 * i / density);
    local.z = ToFloat(radius * Sin(game, turn));
    const Vec3 turned = RotatePoint(game, local, angles);
    Vec3 point;
    point.x = ToFloat(static_cast<double>(from.x) + turned.x);
    point.y = ToFloat(static_cast<double>(from.y) + turned.y);
    point.z = ToFloat(static_cast<double>(from.z) + turned.z);
    SpawnSparkFrom(game, slot, point, Vec3{}, helix.Colour, helix.ColourStep, helix.Life, false);
  }
}

void SpawnRing(Game& game, Vec3 centre, float growth, uint32_t colour, uint8_t life, float startRadius) {
  Ring& ring = game.Rings[static_cast<size_t>(TakeFixedSlot(game.Rings, kRingLastSlot))];
  ring.Centre = centre;
  ring.Growth = growth;
  ring.Colour = colour;
  ring.Life = life;
  ring.Radius = startRadius;
  ring.Brightness = 1.0f;
  ring.FadeStep = ToFloat(1.0 / (static_cast<double>(life) + 1.0));
  ring.InUse = -1;
}

void SpawnBeam(Game& game, Vec3 start, Vec3 end, const BeamParams& params) {
  Beam& beam = game.Beams[static_cast<size_t>(TakeFixedSlot(game.Beams, kBeamLastSlot))];
  beam.Start = start;
  beam.End = end;
  beam.Colour = params.Colour;
  beam.EndColour = params.EndColour;
  beam.Life = params.Life;
  beam.Brightness = 1.0f;
  beam.FadeStep = params.FadeStep;
  beam.InUse = -1;
  beam.BeamStyle = params.BeamStyle;
  beam.Segments = params.Segments;
  beam.Jitter = params.Jitter;
}

void SpawnArcs(Game& game, Vec3 centre, const ArcParams& params) {
  const int index = TakeFixedSlot(game.Arcs, kArcSetLastSlot);
  ArcSet& set = game.Arcs[static_cast<size_t>(index)];
  // A set has room for six arcs; a larger count would run off the arc arrays.
  const int arcs = std::clamp<int>(params.Count, 0, kArcsPerSet);
  const double size = params.Size;
  const int16_t projectile = params.Projectile;
  set.Centre = centre;
  set.ArcCount = static_cast<int16_t>(arcs);
  set.ArcWidth = RoundToByte(params.Width);
  set.Colour = params.Colour;
  set.TipColour = params.TipColour;
  set.Life = RoundToByte(params.Life);
  set.FadeStep = params.FadeStep;
  set.FollowProjectile = projectile;
  set.Brightness = 1.0f;
  set.InUse = -1;
  for (int i = 0; i < arcs; ++i) {
    set.ArcYaw[i] = RoundToInt16(static_cast<double>(i) / arcs * 360.0);
    set.ArcPitch[i] = RoundToInt16((R(game) - 0.5) * 60.0 + 90.0);
    set.ArcLength[i] = RoundToInt16(R(game) * 0.4 + size * 0.7);
    if (R(game) < 0.25) set.ArcLength[i] = static_cast<int16_t>(set.ArcLength[i] * 2);
    set.ArcYawSpeed[i] = RoundToInt16(2.0 - R(game) * 4.0);
    set.ArcPitchSpeed[i] = 0;
    WrapAngle(set.ArcYaw[i]);
    WrapAngle(set.ArcPitch[i]);
  }
  if (projectile >= 0 && static_cast<size_t>(projectile) < game.Projectiles.size()) {
    game.Projectiles[static_cast<size_t>(projectile)].TrailArcSet = static_cast<int16_t>(index);
  }
}

int16_t SpawnDebris(Game& game, Vec3 position, float size, float spread, uint32_t colour) {
  const int index = TakeFixedSlot(game.Debris, kDebrisLastSlot);
  ::Debris& piece = game.Debris[static_cast<size_t>(index)];
  piece = ::Debris{};
  piece.InUse = -1;
  piece.Position = position;
  piece.Colour = colour;
  // Thrown upward; smaller pieces fly faster. The speeds divide by the size, so a piece is
  // never taken as smaller than 1.
  const double s = std::max(1.0, static_cast<double>(size));
  const double w = spread;
  piece.Velocity.x = ToFloat((R(game) - 0.5) * w * 0.5 / s);
  piece.Velocity.y = ToFloat((R(game) - 0.5) * w * 0.5 / s);
  piece.Velocity.z = ToFloat(R(game) * w / s);
  piece.Life = RoundToInt16(R(game) * 180.0 + 60.0);
  float* spin[3] = {&piece.Spin.x, &piece.Spin.y, &piece.Spin.z};
  for (float* axis : spin) {
    *axis = ToFloat((R(game) - 0.5) * w);
    if (R(game) < 0.25) *axis = 45.0f;
  }
  piece.PointCount = static_cast<uint8_t>(Floor(R(game) * 3.0) + 2.0);
  // A flat, irregular outline in the piece's own x-y plane.
  int32_t angle = 0;
  for (int i = 0; i < piece.PointCount; ++i) {
    angle = WrappedAngle(RoundToInt32(R(game) * 400.0 / (piece.PointCount - 1) + angle + 60.0));
    piece.Shape[i].x = ToFloat(s * Cos(game, angle) * (R(game) + 0.2));
    piece.Shape[i].y = ToFloat(s * Sin(game, angle) * (R(game) + 0.2));
    piece.Shape[i].z = 0.0f;
  }
  return static_cast<int16_t>(index);
}

void SpawnWreck(Game& game, int16_t unit) {
  const Unit& victim = game.Units[static_cast<size_t>(unit)];
  const UnitType& type = game.UnitTypes[victim.UnitType];
  const int pieces = 4 + static_cast<int>(Round(type.Mass / 100.0 + R(game) * 6.0));
  for (int i = 0; i < pieces; ++i) {
    const double r1 = R(game);
    const double r2 = R(game);
    const uint8_t slot = Floor(2.0 * r2) == 0.0 ? type.MainColourSlot : type.SecondColourSlot;
    const uint32_t colour = UnitColourOf(game, victim, slot);
    const int16_t k = SpawnDebris(game, victim.Position, static_cast<float>(Round((r1 + 1.0) * 3.0)), 10.0f, colour);
    if (type.MoveClass == AirMove) {  // aircraft wreckage keeps some of the airframe's momentum
      ::Debris& piece = game.Debris[static_cast<size_t>(k)];
      const double share = R(game) * 0.6;
      piece.Velocity.x = ToFloat(piece.Velocity.x + share * victim.Velocity.x);
      piece.Velocity.y = ToFloat(piece.Velocity.y + share * victim.Velocity.y);
      piece.Velocity.z = ToFloat(piece.Velocity.z + share * victim.Velocity.z);
    }
    StepDebris(game, k);
  }
}

void SpawnGroundDebris(Game& game, Vec3 position, float size) {
  const int pieces = static_cast<int>(Round((R(game) + 0.5) * size));
  for (int i = 0; i < pieces; ++i) {
    const double r1 = R(game);
    const double r2 = R(game);
    // A shade between the ground and light green.
    const uint32_t colour = Blend(game.GroundColour, 0x70F070, static_cast<float>(r2));
    const int16_t k = SpawnDebris(game, position, static_cast<float>(Round((r1 + 1.0) * 3.0)), size, colour);
    StepDebris(game, k);
  }
}

void SpawnShellCasing(Game& game, int16_t unit) {
  game.CasingSide = game.CasingSide == 0 ? int16_t{-1} : int16_t{0};
  const Unit& firer = game.Units[static_cast<size_t>(unit)];
  const int16_t k = SpawnDebris(game, firer.Position, 3.0f, 3.0f, 0x96A6A6);
  ::Debris& casing = game.Debris[static_cast<size_t>(k)];
  casing.PointCount = 2;  // a short rod
  casing.Shape[0] = Vec3{0.0f, 2.0f, 0.0f};
  casing.Shape[1] = Vec3{0.0f, -2.0f, 0.0f};
  // Twin guns eject to alternating sides; a single gun always to the right of its heading.
  const bool otherSide = game.UnitTypes[firer.UnitType].TwinBarrels != 0 && game.CasingSide != 0;
  const int32_t angle = WrappedAngle(firer.Heading + (otherSide ? -90 : 90));
  casing.Velocity.z = ToFloat(R(game) * 0.12 + 0.9);
  casing.Velocity.y = ToFloat(Sin(game, angle) * 0.4 + R(game) * 0.08);
  casing.Velocity.x = ToFloat(Cos(game, angle) * 0.4 + R(game) * 0.08);
}

// The teleport shimmer is built from the ordinary effect records, so it needs no table of its
// own. The teledrop shimmer: an outer ring in the second colour that closes in on the landing
// point over the whole countdown, so the ring reaches the centre as the unit arrives; a steady
// inner ring in the first colour at the unit's size that slowly fades; and a crackle of arcs in
// both colours. Strength scales the rings and the arcs. Other kinds draw nothing yet.
void SpawnTeleportEffect(Game& game, Vec3 position, const TeleportEffectParams& effect) {
  if (effect.Kind != kTeledropShimmer || effect.Life < 1) return;
  const uint8_t frames = RoundToByte(effect.Life);
  const double reach = std::max(1.0, static_cast<double>(effect.Size) * effect.Strength);
  SpawnRing(game, position, ToFloat(-2.0 * reach / frames), effect.SecondColour, frames, ToFloat(2.0 * reach));
  SpawnRing(game, position, 0.0f, effect.Colour, frames, ToFloat(reach));
  SpawnArcs(game, position,
            {.Count = 4,
             .Size = ToFloat(reach),
             .Width = 1.0f,
             .Colour = effect.Colour,
             .TipColour = effect.SecondColour,
             .Life = static_cast<float>(frames),
             .FadeStep = ToFloat(1.0 / frames),
             .Projectile = -1});
}

// --- Per frame ------------------------------------------------------------------------------

void StepEffects(Game& game) {
  const double gravity = game.Gravity;
  for (int i = 0; i <= game.ChunkUpperBound; ++i) {
    Spark& spark = game.Chunks[static_cast<size_t>(i)];
    if (spark.InUse == 0) continue;
    if (spark.Falls != 0) spark.Velocity.z = ToFloat(spark.Velocity.z - gravity);
    spark.Position.x = ToFloat(static_cast<double>(spark.Position.x) + spark.Velocity.x);
    spark.Position.y = ToFloat(static_cast<double>(spark.Position.y) + spark.Velocity.y);
    spark.Position.z = ToFloat(static_cast<double>(spark.Position.z) + spark.Velocity.z);
    // One 32-bit subtraction, so a channel that runs out borrows from the next one up.
    spark.Colour -= spark.ColourStep;
    const bool expired = LifeRunsOut(spark.Life);
    if (expired || spark.Position.z < 0.0f) spark.InUse = 0;
  }
  for (Ring& ring : game.Rings) {
    if (ring.InUse == 0) continue;
    ring.Radius = ToFloat(static_cast<double>(ring.Radius) + ring.Growth);
    ring.Brightness = ToFloat(static_cast<double>(ring.Brightness) - ring.FadeStep);
    if (LifeRunsOut(ring.Life)) ring.InUse = 0;
  }
  for (Beam& beam : game.Beams) {
    if (beam.InUse == 0) continue;
    beam.Brightness = ToFloat(static_cast<double>(beam.Brightness) - beam.FadeStep);
    if (LifeRunsOut(beam.Life)) beam.InUse = 0;
  }
  for (ArcSet& set : game.Arcs) {
    if (set.InUse == 0) continue;
    set.Brightness = ToFloat(static_cast<double>(set.Brightness) - set.FadeStep);
    if (LifeRunsOut(set.Life)) set.InUse = 0;
    for (int i = 0; i < std::min<int>(set.ArcCount, kArcsPerSet); ++i) {
      set.ArcPitch[i] = static_cast<int16_t>(set.ArcPitch[i] + set.ArcPitchSpeed[i]);
      set.ArcYaw[i] = static_cast<int16_t>(set.ArcYaw[i] + set.ArcYawSpeed[i]);
      if (R(game) < 0.02) {  // the arc jumps somewhere else
        set.ArcYaw[i] = RoundToInt16(R(game) * 360.0);
        set.ArcPitch[i] = RoundToInt16((R(game) - 0.5) * 60.0 + 90.0);
        set.ArcPitchSpeed[i] = RoundToInt16(1.0 - R(game) * 2.0);
        set.ArcYawSpeed[i] = RoundToInt16(2.0 - R(game) * 4.0);
      }
      WrapAngle(set.ArcYaw[i]);
      WrapAngle(set.ArcPitch[i]);
    }
    if (set.FollowProjectile >= 0 && static_cast<size_t>(set.FollowProjectile) < game.Projectiles.size()) {
      set.Centre = game.Projectiles[static_cast<size_t>(set.FollowProjectile)].Position;
    }
  }
  for (int k = 0; k <= kDebrisLastSlot; ++k) StepDebris(game, static_cast<int16_t>(k));
}

void StepDebris(Game& game, int16_t index) {
  ::Debris& piece = game.Debris[static_cast<size_t>(index)];
  if (piece.InUse == 0) return;
  piece.Life = static_cast<int16_t>(piece.Life - 1);
  if (piece.Life <= 0) piece.InUse = 0;  // the rest of the step still runs this once

  // Debris falls at half gravity.
  piece.Velocity.z = ToFloat(piece.Velocity.z - game.Gravity / 2.0);
  piece.Position.x = ToFloat(static_cast<double>(piece.Position.x) + piece.Velocity.x);
  piece.Position.y = ToFloat(static_cast<double>(piece.Position.y) + piece.Velocity.y);
  piece.Position.z = ToFloat(static_cast<double>(piece.Position.z) + piece.Velocity.z);

  if (piece.Position.z < 0.0f) {
    piece.Position.z = -piece.Position.z;
    piece.Velocity.x = ToFloat(piece.Velocity.x * (1.0 - R(game) * 0.8));
    piece.Velocity.y = ToFloat(piece.Velocity.y * (1.0 - R(game) * 0.8));
    piece.Velocity.z = ToFloat(-(1.0 - R(game) * 0.8) * piece.Velocity.z);
    piece.Spin.x = ToFloat(piece.Spin.x * 2.0 * (R(game) - 0.5));
    if (R(game) < 0.5) piece.Spin.x = 30.0f;
    piece.Spin.y = ToFloat(piece.Spin.y * 2.0 * (R(game) - 0.5));
    piece.Spin.z = ToFloat(piece.Spin.z * 2.0 * (R(game) - 0.5));
    const int luck = static_cast<int>(Round(R(game) * 100.0));
    if (luck < 30) {
      piece.InUse = 0;  // lost at 30 % of the bounces
    } else if (piece.PointCount > 2 && luck > 92) {
      // Breaks in two. The new pieces may take this very slot, so the old piece's position and
      // colour are copied first and nothing of the old piece is touched afterwards.
      piece.InUse = 0;
      const Vec3 position = piece.Position;
      const uint32_t colour = piece.Colour;
      for (int half = 0; half < 2; ++half) {
        const auto spread = static_cast<float>(Round(R(game) * 10.0));
        StepDebris(game, SpawnDebris(game, position, 5.0f, spread, colour));
      }
      return;
    }
  }

  for (int i = 0; i < piece.PointCount; ++i) {
    piece.Shape[i] = RotatePoint(game, piece.Shape[i], piece.Spin);  // the tumbling accumulates
    piece.ScreenPoints[i] = ProjectDebrisPoint(game, piece.Position, piece.Shape[i]);
  }
}

Vec3 ProjectDebrisPoint(Game& game, Vec3 position, Vec3 offset) {
  // The screen point is kept with the piece, so that the picture draws the shape where this
  // frame's step left it.
  Vec3 screen;
  ProjectPosition(game, position, screen);
  const double length = std::sqrt(static_cast<double>(offset.x) * offset.x + static_cast<double>(offset.y) * offset.y +
                                  static_cast<double>(offset.z) * offset.z);
  // The flat shape is turned by 90 degrees on the screen without foreshortening; its shadow lies
  // on the ground row, offset by the point's length less its height.
  Vec3 result;
  result.x = ToFloat(static_cast<double>(screen.x) + offset.y);
  result.y = ToFloat(static_cast<double>(screen.y) - offset.x);
  result.z = ToFloat(static_cast<double>(screen.z) + length - offset.z);
  return result;
}

void TakePictureStrokes(Game& game) {
  Rng& random = game.CosmeticRandom;
  Vec3 start;
  Vec3 end;
  // In drawing order: beams, arc sets, then the panel.
  for (const Beam& beam : game.Beams) {
    if (beam.InUse == 0 || (beam.BeamStyle & 2) == 0) continue;
    if (!ProjectPosition(game, beam.Start, start) || !ProjectPosition(game, beam.End, end)) continue;
    for (int32_t segment = 1; segment <= beam.Segments; ++segment) random.Next(), random.Next();
  }
  for (const ArcSet& set : game.Arcs) {
    if (set.InUse == 0 || !ProjectPosition(game, set.Centre, start)) continue;
    for (int i = 0; i < std::min<int>(set.ArcCount, kArcsPerSet); ++i) {
      if (static_cast<double>(random.Uniform()) >= 0.9) continue;
      const int16_t segments = RoundToInt16(static_cast<double>(set.ArcLength[i]) / 5.0);
      for (int32_t segment = 1; segment <= segments; ++segment) random.Next(), random.Next();
    }
  }
  if (game.DataFeedOpen != 0 && DataFeedShows(game, game.DataFeedUnit)) {
    for (int segment = 1; segment <= kScopeTraceSegments; ++segment) random.Next();
  }
}
