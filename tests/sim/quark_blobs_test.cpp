// Quark blobs: quark fields, wreck drops, the overwrite of the last slot, falling and bouncing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "shell/game.h"
#include "sim/quark_blobs.h"
#include "world/math.h"
#include "world/tables.h"

namespace {

class QuarkBlobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>();
    CreateTables(*game);
    BuildTrigTables(*game);
    game->Gravity = 0.1f;
    game->GameRandom.Seed(1234);
  }

  int ActiveCount() const {
    int count = 0;
    for (const QuarkBlob& blob : game->QuarkBlobs) count += blob.Active != 0 ? 1 : 0;
    return count;
  }

  // Amounts of the active blobs in slot order (drops take the lowest free slots in turn).
  std::vector<int> Amounts() const {
    std::vector<int> amounts;
    for (const QuarkBlob& blob : game->QuarkBlobs) {
      if (blob.Active != 0) amounts.push_back(blob.Amount);
    }
    return amounts;
  }

  void ClearBlobs() { game->QuarkBlobs.fill(QuarkBlob{}); }

  std::unique_ptr<Game> game;
};

TEST_F(QuarkBlobTest, QuarkFieldLiesOnItsRingAndHoldsAtLeastTheAmount) {
  const Sphere field{{2500, 2500, 0}, 100};
  CreateQuarkField(*game, field, 8000);
  int total = 0;
  for (const QuarkBlob& blob : game->QuarkBlobs) {
    if (blob.Active == 0) continue;
    total += blob.Amount;
    EXPECT_GE(blob.Amount, 1);
    EXPECT_LE(blob.Amount, 1001);
    const double distance = std::hypot(blob.Position.x - 2500.0, blob.Position.y - 2500.0);
    EXPECT_GE(distance, 50.0 - 0.01);
    EXPECT_LE(distance, 100.0 + 0.01);
    // Laid on the ground without scatter: it hops to z = 1 and lies still.
    EXPECT_EQ(blob.Position.z, 1.0f);
    EXPECT_EQ(blob.Velocity, (Vec3{0, 0, 0}));
  }
  EXPECT_GE(total, 8000);
  EXPECT_LE(total, 8000 + 1000);
}

TEST_F(QuarkBlobTest, DropLeavesTheOvershootInItsLastBlob) {
  // Every piece but the last is 50..1000. Unless a piece happens to use up the rest exactly,
  // the last blob holds the overshoot of the final piece over the rest, which is below 50.
  const Vec3 wreck{1000, 1000, 0};
  int overshoots = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    ClearBlobs();
    game->GameRandom.Seed(seed);
    DropQuarks(*game, 1400, wreck, 4.0f);
    const std::vector<int> amounts = Amounts();
    ASSERT_FALSE(amounts.empty());
    int before = 0;
    for (size_t i = 0; i + 1 < amounts.size(); ++i) {
      EXPECT_GE(amounts[i], 50);
      EXPECT_LE(amounts[i], 1000);
      before += amounts[i];
    }
    ASSERT_LT(before, 1400) << "seed " << seed;
    const int rest = 1400 - before;
    if (amounts.back() != rest) {
      ++overshoots;
      EXPECT_GE(amounts.back(), 1);
      EXPECT_LT(amounts.back(), 50) << "seed " << seed;
    }
  }
  EXPECT_GT(overshoots, 150);  // an exact finish is rare
}

TEST_F(QuarkBlobTest, SmallRestGivesOneBlobOfItsOvershoot) {
  // 30 quarks: the first piece is 50..79 and overshoots at once by 20..49.
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    ClearBlobs();
    game->GameRandom.Seed(seed);
    DropQuarks(*game, 30, Vec3{500, 500, 10}, 4.0f);
    const std::vector<int> amounts = Amounts();
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_GE(amounts[0], 20);
    EXPECT_LE(amounts[0], 49);
    seen.insert(amounts[0]);
  }
  EXPECT_GT(seen.size(), 5u);  // the overshoot, not the rest of 30
}

TEST_F(QuarkBlobTest, DropScattersWithinItsSpeedAndNothingForNoQuarks) {
  DropQuarks(*game, 0, Vec3{500, 500, 20}, 4.0f);
  EXPECT_EQ(ActiveCount(), 0);
  DropQuarks(*game, 5000, Vec3{500, 500, 20}, 4.0f);
  ASSERT_GT(ActiveCount(), 4);
  for (const QuarkBlob& blob : game->QuarkBlobs) {
    if (blob.Active == 0) continue;
    EXPECT_EQ(blob.Position, (Vec3{500, 500, 20}));
    EXPECT_LE(std::fabs(blob.Velocity.x), 4.0f);
    EXPECT_LE(std::fabs(blob.Velocity.y), 4.0f);
    EXPECT_LE(std::fabs(blob.Velocity.z), 4.0f);
  }
}

TEST_F(QuarkBlobTest, DrawsComeInTheirStatedOrder) {
  // A field piece draws its size, its distance, its angle, then the blob's three velocities.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    ClearBlobs();
    game->GameRandom.Seed(seed);
    Rng draws = game->GameRandom;
    const double piece = std::nearbyint(draws.Uniform() * 1000.0 + 1.0);
    const double radius = std::nearbyint((300 - 50.0) * draws.Uniform() + 50.0);
    const int angle = static_cast<int>(std::floor(draws.Uniform() * 360.0));
    for (int axis = 0; axis < 3; ++axis) draws.Uniform();
    CreateQuarkField(*game, Sphere{{4000, 6000, 0}, 300}, 1);  // one piece is always enough
    EXPECT_EQ(game->GameRandom.State(), draws.State()) << "seed " << seed;
    EXPECT_EQ(ActiveCount(), 1) << "seed " << seed;
    const QuarkBlob& blob = game->QuarkBlobs[0];
    EXPECT_EQ(blob.Amount, piece) << "seed " << seed;
    EXPECT_FLOAT_EQ(blob.Position.x, ToFloat(4000 + radius * game->CosTable[angle])) << "seed " << seed;
    EXPECT_FLOAT_EQ(blob.Position.y, ToFloat(6000 + radius * game->SinTable[angle])) << "seed " << seed;
  }
  // A wreck piece draws its size, then the blob's velocities in the order x, y, z.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    ClearBlobs();
    game->GameRandom.Seed(seed);
    Rng draws = game->GameRandom;
    const double piece = std::floor(5000 * static_cast<double>(draws.Uniform())) + 50;
    const float vx = ToFloat((draws.Uniform() - 0.5) * 4.0 * 2.0);
    const float vy = ToFloat(4.0 * (draws.Uniform() - 0.5) * 2.0);
    const float vz = ToFloat(4.0 * (draws.Uniform() - 0.5) * 2.0);
    const double second = std::floor((5000 - std::min(piece, 1000.0)) * static_cast<double>(draws.Uniform())) + 50;
    DropQuarks(*game, 5000, Vec3{700, 800, 30}, 4.0f);
    EXPECT_EQ(game->QuarkBlobs[0].Amount, std::min(piece, 1000.0)) << "seed " << seed;
    EXPECT_EQ(game->QuarkBlobs[0].Velocity, (Vec3{vx, vy, vz})) << "seed " << seed;
    EXPECT_EQ(game->QuarkBlobs[1].Amount, std::min(second, 1000.0)) << "seed " << seed;
  }
}

TEST_F(QuarkBlobTest, FullTableOverwritesTheLastSlot) {
  for (int i = 0; i < kLastQuarkBlob; ++i) {
    EXPECT_EQ(SpawnQuarkBlob(*game, Vec3{10, 10, 5}, 7, 0), i);
  }
  EXPECT_EQ(FindFreeQuarkBlob(*game), kLastQuarkBlob);
  EXPECT_EQ(SpawnQuarkBlob(*game, Vec3{20, 20, 5}, 100, 0), kLastQuarkBlob);
  EXPECT_EQ(SpawnQuarkBlob(*game, Vec3{30, 30, 5}, 200, 0), kLastQuarkBlob);
  EXPECT_EQ(game->QuarkBlobs[kLastQuarkBlob].Amount, 200);
  EXPECT_EQ(game->QuarkBlobs[kLastQuarkBlob].Position, (Vec3{30, 30, 5}));
  EXPECT_EQ(game->QuarkBlobs[kLastQuarkBlob - 1].Amount, 7);
  // A slot freed below the last is taken again first.
  game->QuarkBlobs[123].Active = 0;
  EXPECT_EQ(SpawnQuarkBlob(*game, Vec3{40, 40, 5}, 9, 0), 123);
}

TEST_F(QuarkBlobTest, BlobBornOnTheGroundSettlesAfterItsHop) {
  const int16_t index = SpawnQuarkBlob(*game, Vec3{100, 100, 0}, 50, 0);
  QuarkBlob& blob = game->QuarkBlobs[index];
  EXPECT_EQ(blob.Position.z, 1.0f);
  UpdateQuarkBlobs(*game);
  EXPECT_NEAR(blob.Position.z, 0.9f, 1e-6);
  float previous = blob.Position.z;
  int frames = 1;
  while (blob.Position.z > 0 && frames < 20) {
    UpdateQuarkBlobs(*game);
    ++frames;
    EXPECT_GE(blob.Position.z, 0.0f);
    EXPECT_LT(blob.Position.z, previous);  // falls faster each frame until it lands
    previous = blob.Position.z;
  }
  EXPECT_LT(frames, 20);
  EXPECT_EQ(blob.Position.z, 0.0f);
  EXPECT_EQ(blob.Velocity, (Vec3{0, 0, 0}));
  EXPECT_EQ(blob.Position.x, 100.0f);
  // At rest it stays.
  UpdateQuarkBlobs(*game);
  EXPECT_EQ(blob.Position, (Vec3{100, 100, 0}));
}

TEST_F(QuarkBlobTest, FastBlobBouncesAtAFifthOfItsSpeed) {
  QuarkBlob& blob = game->QuarkBlobs[0];
  blob.Active = -1;
  blob.Amount = 10;
  blob.Position = Vec3{0, 0, 2};
  blob.Velocity = Vec3{1.5f, -0.5f, -3.9f};  // -4 per frame after this frame's gravity
  UpdateQuarkBlobs(*game);
  EXPECT_NEAR(blob.Velocity.z, 0.8f, 1e-5);
  EXPECT_NEAR(blob.Position.z, 2.0f, 1e-5);  // reflected above the ground
  EXPECT_FLOAT_EQ(blob.Position.x, 1.5f);
  EXPECT_FLOAT_EQ(blob.Velocity.x, 1.5f);  // only a landing stops the drift
  // A free slot is not moved.
  game->QuarkBlobs[1].Position = Vec3{5, 5, 5};
  game->QuarkBlobs[1].Velocity = Vec3{1, 1, 1};
  UpdateQuarkBlobs(*game);
  EXPECT_EQ(game->QuarkBlobs[1].Position, (Vec3{5, 5, 5}));
}

}  // namespace
