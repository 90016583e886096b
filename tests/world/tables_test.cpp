// Growth of the unit, projectile and spark tables, and the spark table's shrink.
#include <gtest/gtest.h>

#include <memory>

#include "shell/game.h"
#include "world/tables.h"

namespace {

std::unique_ptr<Game> MakeGame() {
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  return game;
}

const Message* FindMessage(const Game& game, const std::string& text) {
  for (const Message& message : game.Messages) {
    if (message.Active != 0 && message.Text == text) return &message;
  }
  return nullptr;
}

TEST(TablesTest, StartSizes) {
  auto game = MakeGame();
  EXPECT_EQ(game->UnitUpperBound, 50);
  EXPECT_EQ(game->BulletUpperBound, 20);
  EXPECT_EQ(game->ChunkUpperBound, 200);
  EXPECT_EQ(game->Units.size(), 51u);
  EXPECT_EQ(game->Projectiles.size(), 21u);
  EXPECT_EQ(game->Chunks.size(), 201u);
}

TEST(TablesTest, MarkedTablesGrowInStepsKeepingTheirRecords) {
  auto game = MakeGame();
  game->Units[7].InUse = 255;
  game->UnitTableFull = game->BulletTableFull = game->ChunkTableFull = -1;
  game->FrameCount = 1;
  MaintainTables(*game);
  EXPECT_EQ(game->UnitUpperBound, 60);
  EXPECT_EQ(game->BulletUpperBound, 40);
  EXPECT_EQ(game->ChunkUpperBound, 400);
  EXPECT_EQ(game->Units.size(), 61u);
  EXPECT_EQ(game->Units[7].InUse, 255);
  EXPECT_EQ(game->UnitTableFull | game->BulletTableFull | game->ChunkTableFull, 0);
  const Message* note = FindMessage(*game, "UnitUpperBound Raised to 60");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Life, 100);
  EXPECT_EQ(note->TextSize, 10);
  EXPECT_EQ(note->Colour, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(note->FadeStep, 0.009f);
  EXPECT_FLOAT_EQ(note->DriftY, -0.2f);
  EXPECT_EQ(note->TextFlags, 0);
  EXPECT_NE(FindMessage(*game, "BulletUpperBound Raised to 40"), nullptr);
  EXPECT_NE(FindMessage(*game, "ChunkUpperBound Raised to 400"), nullptr);
}

TEST(TablesTest, ChunkTableStopsAt1000ButStillAnnounces) {
  auto game = MakeGame();
  game->ChunkUpperBound = 1000;
  game->Chunks.resize(1001);
  game->ChunkTableFull = -1;
  game->FrameCount = 1;
  MaintainTables(*game);
  EXPECT_EQ(game->ChunkUpperBound, 1000);
  EXPECT_EQ(game->Chunks.size(), 1001u);
  EXPECT_NE(FindMessage(*game, "ChunkUpperBound Raised to 1000"), nullptr);
}

TEST(TablesTest, ShrinkKeepsTwoHundredAboveTheHighestChunkInUse) {
  struct Case {
    int highestInUse;  // 0: none in use
    int16_t expectedBound;
    const char* expectedNote;
  };
  const Case cases[] = {
      {150, 350, "ChunkUpperBound Dropped to 350"},
      {400, 600, nullptr},
      {0, 200, "ChunkUpperBound Dropped to 200"},
      {600, 600, nullptr},
  };
  for (const Case& c : cases) {
    auto game = MakeGame();
    game->ChunkUpperBound = 600;
    game->Chunks.resize(601);
    if (c.highestInUse > 0) game->Chunks[c.highestInUse].InUse = 1;
    game->Chunks[0].InUse = 1;  // slot 0 is never looked at by the search
    ShrinkChunkTable(*game);
    EXPECT_EQ(game->ChunkUpperBound, c.expectedBound) << "highest " << c.highestInUse;
    EXPECT_EQ(game->Chunks.size(), static_cast<size_t>(c.expectedBound) + 1);
    if (c.expectedNote != nullptr) {
      EXPECT_NE(FindMessage(*game, c.expectedNote), nullptr) << c.expectedNote;
    } else {
      EXPECT_EQ(game->Messages[0].Active, 0);
    }
    if (c.highestInUse > 0) {
      EXPECT_EQ(game->Chunks[c.highestInUse].InUse, 1);
    }
  }
}

TEST(TablesTest, ShrinkIsTriedOnlyEvery200thFrame) {
  for (int16_t frameCount = 0; frameCount < 1000; ++frameCount) {
    auto game = MakeGame();
    game->ChunkUpperBound = 600;
    game->Chunks.resize(601);
    game->FrameCount = frameCount;
    MaintainTables(*game);
    const bool shrunk = game->ChunkUpperBound == 200;
    EXPECT_EQ(shrunk, frameCount % 200 == 0) << "FrameCount " << frameCount;
  }
}

}  // namespace
