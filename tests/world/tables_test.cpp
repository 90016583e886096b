// Growth of the unit, projectile and spark tables, and the spark table's shrink.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/tables.h"
#include "world/units.h"

namespace {

// Exercises the unit, projectile and spark tables as they grow, shrink and reach their limits. A
// failed slot search marks a table as full; MaintainTables then raises the marked tables, clears
// the marks and posts a note in the message table, which the tests read back with FindMessage. The
// spark table is also cut back on some frames, so tests about growth set a frame count that keeps
// this out. Throughout, a table holds one record more than its upper bound, and records keep their
// address while it grows. MakeGame gives each test fresh tables at their starting sizes.
std::unique_ptr<Game> MakeGame() {
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  return game;
}

// Passes over inactive slots and returns null if no active message has exactly this text. The
// result points into the game's own table, so it must not outlive the game.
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
  // Indexes run from 0 to the upper bound inclusive, hence one record more than the bound.
  EXPECT_EQ(game->Units.size(), 51u);
  EXPECT_EQ(game->Projectiles.size(), 21u);
  EXPECT_EQ(game->Chunks.size(), 201u);
}

TEST(TablesTest, MarkedTablesGrowInStepsKeepingTheirRecords) {
  auto game = MakeGame();
  game->Units[7].InUse = 255;
  game->UnitTableFull = game->BulletTableFull = game->ChunkTableFull = -1;
  // Frame 1 is no multiple of 200, so the idle spark table isn't shrunk in the same call that
  // raises it.
  game->FrameCount = 1;
  MaintainTables(*game);
  // The steps differ by table: units grow by 10, projectiles by 20 and sparks by 200.
  EXPECT_EQ(game->UnitUpperBound, 60);
  EXPECT_EQ(game->BulletUpperBound, 40);
  EXPECT_EQ(game->ChunkUpperBound, 400);
  EXPECT_EQ(game->Units.size(), 61u);
  EXPECT_EQ(game->Units[7].InUse, 255);
  // The marks are combined with OR, so a single one left set would fail the check.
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
  // The bound and the size are set together to keep the size at bound + 1.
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
  // The new bound is the highest spark in use plus 200, if that is lower than the present 600. 150
  // gives 350 and an idle table gives 200. 400 gives just 600 and 600 would give 800, so both
  // leave the table alone and post no note.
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
      // The first message of a new game lands in slot 0, so an idle slot 0 means no note was
      // posted.
      EXPECT_EQ(game->Messages[0].Active, 0);
    }
    if (c.highestInUse > 0) {
      EXPECT_EQ(game->Chunks[c.highestInUse].InUse, 1);
    }
  }
}

TEST(TablesTest, ShrinkIsTriedOnlyEvery200thFrame) {
  for (int16_t frameCount = 0; frameCount < 1000; ++frameCount) {
    // A new game for each frame count keeps one shrink from hiding whether the next frame would
    // shrink too.
    auto game = MakeGame();
    game->ChunkUpperBound = 600;
    game->Chunks.resize(601);
    game->FrameCount = frameCount;
    MaintainTables(*game);
    const bool shrunk = game->ChunkUpperBound == 200;
    EXPECT_EQ(shrunk, frameCount % 200 == 0) << "FrameCount " << frameCount;
  }
}

// The three tables raised to their limits in one go, as a long game does frame by frame: a record
// of each keeps its address all the way, in the game and in a copy of it made half-way.
TEST(TablesTest, RecordsStayWhereTheyAreWhileTheTablesGrowToTheirLimits) {
  auto game = MakeGame();
  // These addresses are taken once and compared after each raise, so a table that moved its
  // records to larger storage would be caught at once.
  const Unit* unit = &game->Units[1];
  const Projectile* projectile = &game->Projectiles[0];
  const Spark* spark = &game->Chunks[0];
  std::unique_ptr<Game> copy;
  // The spark table reaches its limit long before the others, so the later calls also cover
  // raising a table that can't grow.
  for (int step = 0; game->UnitUpperBound < kUnitTableLimit || game->BulletUpperBound < kBulletTableLimit; ++step) {
    RaiseUnitTable(*game);
    RaiseBulletTable(*game);
    RaiseChunkTable(*game);
    ASSERT_EQ(&game->Units[1], unit) << "unit bound " << game->UnitUpperBound;
    ASSERT_EQ(&game->Projectiles[0], projectile) << "bullet bound " << game->BulletUpperBound;
    ASSERT_EQ(&game->Chunks[0], spark) << "chunk bound " << game->ChunkUpperBound;
    // The copy is made while the unit table is still short of its limit, so it has growing of its
    // own to do.
    if (step == 100) copy = std::make_unique<Game>(*game);
  }
  EXPECT_EQ(game->UnitUpperBound, kUnitTableLimit);
  EXPECT_EQ(game->BulletUpperBound, kBulletTableLimit);
  EXPECT_EQ(game->ChunkUpperBound, kChunkTableLimit);
  EXPECT_EQ(game->Units.size(), static_cast<size_t>(kUnitTableLimit) + 1);

  ASSERT_NE(copy, nullptr);
  // The copy has its own records, so its addresses are taken afresh and not compared with the
  // original's.
  const Unit* copiedUnit = &copy->Units[1];
  const Spark* copiedSpark = &copy->Chunks[0];
  while (copy->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*copy);
  // No spark is in use in the copy, so this cuts its table down to 200 and the next call raises it
  // again. The record must stay put in both directions.
  ShrinkChunkTable(*copy);
  RaiseChunkTable(*copy);
  EXPECT_EQ(&copy->Units[1], copiedUnit);
  EXPECT_EQ(&copy->Chunks[0], copiedSpark);
}

// At their limits the unit and projectile tables stay as they are, without a note that would
// claim otherwise, and a marked table goes on being maintained each frame.
TEST(TablesTest, UnitAndProjectileTablesStopAtTheirLimitsSilently) {
  auto game = MakeGame();
  while (game->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*game);
  while (game->BulletUpperBound < kBulletTableLimit) RaiseBulletTable(*game);
  // Clears messages left from the raising, so the last loop sees only what MaintainTables posts.
  game->Messages.fill(Message{});
  game->UnitTableFull = game->BulletTableFull = -1;
  game->FrameCount = 1;
  MaintainTables(*game);
  EXPECT_EQ(game->UnitUpperBound, kUnitTableLimit);
  EXPECT_EQ(game->BulletUpperBound, kBulletTableLimit);
  EXPECT_EQ(game->Projectiles.size(), static_cast<size_t>(kBulletTableLimit) + 1);
  // The marks are cleared even though nothing could grow.
  EXPECT_EQ(game->UnitTableFull | game->BulletTableFull, 0);
  for (const Message& message : game->Messages) EXPECT_EQ(message.Active, 0) << message.Text;
}

// A full unit table at its limit: no slot, no unit, nothing written; a freed slot is used again.
using UnitTableLimitTest = WorldTest;

TEST_F(UnitTableLimitTest, FullTableMakesNoUnitUntilASlotIsFreed) {
  while (game->UnitUpperBound < kUnitTableLimit) RaiseUnitTable(*game);
  for (int index = 1; index <= kUnitTableLimit; ++index) game->Units[index].InUse = 255;
  // 0 means no slot was found; real units start at index 1.
  EXPECT_EQ(FindFreeUnitSlot(*game), 0);
  // The failed search itself sets the mark that MaintainTables acts on.
  EXPECT_NE(game->UnitTableFull, 0);
  // A spawn that took the 0 for a real slot would overwrite record 0, so its state is kept for
  // comparison.
  const Unit before = game->Units[0];
  EXPECT_EQ(Spawn(PlasmaTankType), 0);
  EXPECT_EQ(game->Units[0].UnitType, before.UnitType);
  EXPECT_EQ(game->Units[0].InUse, before.InUse);
  EXPECT_EQ(game->UnitUpperBound, kUnitTableLimit);
  // With only this slot free, the spawn can succeed nowhere else.
  game->Units[31999].InUse = 0;
  EXPECT_EQ(Spawn(PlasmaTankType), 31999);
  EXPECT_EQ(game->Units[31999].UnitType, PlasmaTankType);
}

}  // namespace
