// Start-up: the initial scenario in its slots and places, the quark fields, the minefield that
// is the same whatever the seed, and the seeding itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "shell/game.h"
#include "shell/startup.h"
#include "sim/quark_blobs.h"
#include "world/units.h"

namespace {

std::unique_ptr<Game> StartedGame(uint32_t seed) {
  auto game = std::make_unique<Game>();
  StartUp(*game, seed);
  return game;
}

TEST(StartUpTest, ThirteenUnitsInTheirSlotsAndPlaces) {
  const auto game = StartedGame(5);
  const struct {
    int slot;
    uint8_t type;
    uint8_t owner;
    Vec3 position;
  } cores[] = {
      {1, 0, 1, {2500, 2500, 20}},
      {2, 0, 2, {3500, 2500, 0}},
      {3, 0, 3, {3500, 3500, 0}},
  };
  for (const auto& core : cores) {
    const Unit& unit = game->Units[core.slot];
    EXPECT_EQ(unit.InUse, 255) << core.slot;
    EXPECT_EQ(unit.UnitType, core.type);
    EXPECT_EQ(unit.Owner, core.owner);
    EXPECT_EQ(unit.Position, core.position);
    EXPECT_EQ(game->Players[core.owner].CoreUnit, core.slot);
  }
  for (int slot = 4; slot <= 13; ++slot) {
    const Unit& mine = game->Units[slot];
    EXPECT_EQ(mine.InUse, 255) << slot;
    EXPECT_EQ(mine.UnitType, 25);
    EXPECT_EQ(mine.Owner, 2);
    EXPECT_GE(mine.Position.x, 1800.0f);
    EXPECT_LT(mine.Position.x, 2200.0f);
    EXPECT_GE(mine.Position.y, 1800.0f);
    EXPECT_LT(mine.Position.y, 2200.0f);
    EXPECT_EQ(mine.Position.z, 0.0f);
  }
  int live = 0;
  for (int slot = 1; slot <= game->UnitUpperBound; ++slot) live += game->Units[slot].InUse != 0;
  EXPECT_EQ(live, 13);
  EXPECT_EQ(game->UnitUpperBound, 50);
  EXPECT_EQ(game->HumanPlayer, 1);
}

TEST(StartUpTest, QuarkFieldsHoldTheirAmountOnARingInsideTheirCircle) {
  const auto game = StartedGame(5);
  const struct {
    Vec3 centre;
    double radius;
    int amount;
  } fields[] = {
      {{2500, 2500, 0}, 100, 8000},
      {{3500, 2500, 0}, 100, 8000},
      {{3500, 3500, 0}, 100, 8000},
      {{3000, 3000, 0}, 200, 20000},
  };
  int blobsInFields = 0;
  int activeBlobs = 0;
  for (const auto& field : fields) {
    int total = 0;
    int last = 0;
    for (const QuarkBlob& blob : game->QuarkBlobs) {
      if (blob.Active == 0) continue;
      const double distance = std::hypot(blob.Position.x - field.centre.x, blob.Position.y - field.centre.y);
      if (distance > field.radius + 1) continue;
      EXPECT_GE(distance, 49.0);
      total += blob.Amount;
      last = blob.Amount;
      ++blobsInFields;
    }
    // The last piece is not cut to what was left, so a field may hold up to 1000 more.
    EXPECT_GE(total, field.amount);
    EXPECT_LT(total - last, field.amount);
  }
  for (const QuarkBlob& blob : game->QuarkBlobs) activeBlobs += blob.Active != 0;
  EXPECT_EQ(blobsInFields, activeBlobs);
}

TEST(StartUpTest, MinefieldAndFieldsAreTheSameWhateverTheSeed) {
  const auto first = StartedGame(1);
  const auto second = StartedGame(86399);
  for (int slot = 4; slot <= 13; ++slot) {
    EXPECT_EQ(first->Units[slot].Position, second->Units[slot].Position) << slot;
  }
  for (size_t blob = 0; blob < first->QuarkBlobs.size(); ++blob) {
    EXPECT_EQ(first->QuarkBlobs[blob].Position, second->QuarkBlobs[blob].Position);
    EXPECT_EQ(first->QuarkBlobs[blob].Amount, second->QuarkBlobs[blob].Amount);
  }
  // The mines are not all on one spot: each has two draws of its own.
  EXPECT_NE(first->Units[4].Position, first->Units[5].Position);
  EXPECT_NE(first->Units[4].Position.x, first->Units[4].Position.y);
  // From the seed on the two games draw differently; the same seed draws the same.
  EXPECT_NE(first->GameRandom.State(), second->GameRandom.State());
  EXPECT_EQ(StartedGame(1)->GameRandom.State(), first->GameRandom.State());
  EXPECT_EQ(StartedGame(1)->DataFeedLines, first->DataFeedLines);
}

TEST(StartUpTest, ResearchCostsAndWorldConstants) {
  const auto game = StartedGame(5);
  const int16_t costs[] = {0, 100, 800, 1000, 1500, 2200, 3000, 5000, 6000, 7000, 8000, 0};
  for (int level = 0; level <= 11; ++level) EXPECT_EQ(game->ResearchCost[level], costs[level]) << level;
  EXPECT_EQ(game->GroundColour, 0x2A4011u);
  EXPECT_EQ(game->MapMaxX, 10000);
  EXPECT_EQ(game->MapMaxY, 10000);
  EXPECT_EQ(game->Gravity, 0.1f);
  EXPECT_EQ(game->NameWords[1].Words[1], "Squad");  // the name lists are filled
}

}  // namespace
