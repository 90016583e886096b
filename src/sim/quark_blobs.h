// Quark blobs: the heaps of quarks from quark fields and wrecks that harvesters gather.
#pragma once
#include <array>
#include <cstdint>

#include "world/types.h"

struct Game;

struct QuarkBlob {
  int16_t Active = 0;  // -1 while the slot holds a blob; 0 = free
  Vec3 Position;       // a blob at rest lies at z = 0
  Vec3 Velocity;       // world units per frame while it falls or bounces
  int16_t Amount = 0;  // quarks left
};

// Fixed size; with every slot taken the last one is overwritten.
inline constexpr int kLastQuarkBlob = 500;

struct QuarkBlobState {
  std::array<QuarkBlob, kLastQuarkBlob + 1> QuarkBlobs{};  // indexed 0..500
};

// A new blob with a random velocity of up to +-scatter per axis; returns its slot.
int16_t SpawnQuarkBlob(Game& game, const Vec3& position, int16_t amount, float scatter);
// The first free slot among 0..499, else 500 (which is then overwritten).
int16_t FindFreeQuarkBlob(const Game& game);
// Lays blobs on a ring between 50 and the radius until at least `amount` quarks lie there.
void CreateQuarkField(Game& game, const Sphere& sphere, int32_t amount);
// Scatters `amount` quarks as blobs at one point (wrecks, meteor impacts).
void DropQuarks(Game& game, int32_t amount, const Vec3& position, float scatter);
// Falling, bouncing and coming to rest of every active blob.
void UpdateQuarkBlobs(Game& game);
