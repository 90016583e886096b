// Quark blobs: spawning, quark fields, wreck drops and their fall to the ground.
#include "sim/quark_blobs.h"

#include <cmath>

#include "shell/game.h"
#include "world/math.h"

int16_t FindFreeQuarkBlob(const Game& game) {
  for (int index = 0; index < kLastQuarkBlob; ++index) {
    if (game.QuarkBlobs[index].Active == 0) return static_cast<int16_t>(index);
  }
  return kLastQuarkBlob;  // every slot taken: the last one is overwritten
}

int16_t SpawnQuarkBlob(Game& game, const Vec3& position, int16_t amount, float scatter) {
  const int16_t index = FindFreeQuarkBlob(game);
  QuarkBlob& blob = game.QuarkBlobs[index];
  blob.Position = position;
  // Three draws in the order x, y, z.
  const double x = (static_cast<double>(Rnd(game)) - 0.5) * scatter * 2.0;
  const double y = scatter * (static_cast<double>(Rnd(game)) - 0.5) * 2.0;
  const double z = scatter * (static_cast<double>(Rnd(game)) - 0.5) * 2.0;
  blob.Velocity = Vec3{ToFloat(x), ToFloat(y), ToFloat(z)};
  blob.Active = -1;
  blob.Amount = amount;
  if (position.z == 0) {
    // Born on the ground: it hops up instead of sinking into it.
    blob.Velocity.z = std::fabs(blob.Velocity.z);
    blob.Position.z = 1;
  }
  return index;
}

void CreateQuarkField(Game& game, const Sphere& sphere, int32_t amount) {
  int64_t remaining = amount;
  while (remaining > 0) {
    const auto piece = static_cast<int16_t>(Round(static_cast<double>(Rnd(game)) * 1000.0 + 1.0));
    const double radius = Round((sphere.Radius - 50.0) * Rnd(game) + 50.0);
    const auto angle = static_cast<int>(Floor(static_cast<double>(Rnd(game)) * 360.0));
    const Vec3 position{ToFloat(sphere.Centre.x + radius * game.CosTable[angle]),
                        ToFloat(sphere.Centre.y + radius * game.SinTable[angle]), 0.0f};
    SpawnQuarkBlob(game, position, piece, 0.0f);
    remaining -= piece;
  }
}

void DropQuarks(Game& game, int32_t amount, const Vec3& position, float scatter) {
  // A negative amount would never come back to 0; nothing is dropped for it.
  int64_t remaining = amount > 0 ? amount : 0;
  while (remaining != 0) {
    int64_t piece = static_cast<int64_t>(Floor(static_cast<double>(remaining) * Rnd(game))) + 50;
    if (piece > 1000) piece = 1000;
    remaining -= piece;
    if (remaining < 0) {
      // The last blob holds the overshoot, not the rest.
      piece = -remaining;
      remaining = 0;
    }
    SpawnQuarkBlob(game, position, static_cast<int16_t>(piece), scatter);
  }
}

void UpdateQuarkBlobs(Game& game) {
  for (QuarkBlob& blob : game.QuarkBlobs) {
    if (blob.Active == 0) continue;
    if (blob.Position.z > 0) blob.Velocity.z = ToFloat(static_cast<double>(blob.Velocity.z) - game.Gravity);
    blob.Position.x = ToFloat(static_cast<double>(blob.Position.x) + blob.Velocity.x);
    blob.Position.y = ToFloat(static_cast<double>(blob.Position.y) + blob.Velocity.y);
    blob.Position.z = ToFloat(static_cast<double>(blob.Velocity.z) + blob.Position.z);
    if (blob.Position.z < 0) {
      blob.Position.z = -blob.Position.z;
      blob.Velocity.z = ToFloat(-static_cast<double>(blob.Velocity.z) * 0.2);
      if (blob.Velocity.z < 0.5f) {
        blob.Position.z = 0;
        blob.Velocity = Vec3{};
      }
    }
  }
}
