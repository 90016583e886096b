// The JSON dump: only slots in use, every field under its own name, texts safe for JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "automation/field_count.h"
#include "automation/state_dump.h"
#include "shell/game.h"
#include "world/tables.h"

namespace {

class StateDumpTest : public testing::Test {
 protected:
  void SetUp() override { CreateTables(game); }
  Game game;
};

TEST_F(StateDumpTest, OnlySlotsInUseAreListedWithTheirIndex) {
  game.Units[3].InUse = 255;
  game.Units[3].Position = {2500.5f, 10.0f, 20.0f};
  game.Units[3].Owner = 2;
  game.Units[7].InUse = 255;
  game.QuarkBlobs[0].Active = -1;
  game.QuarkBlobs[0].Amount = 40;
  game.Messages[5].Active = -1;
  game.Messages[5].Text = "Construction Complete";
  const nlohmann::json dump = DumpState(game);
  ASSERT_EQ(dump["units"].size(), 2u);
  EXPECT_EQ(dump["units"][0]["index"], 3);
  EXPECT_EQ(dump["units"][0]["Position"], nlohmann::json::array({2500.5, 10.0, 20.0}));
  EXPECT_EQ(dump["units"][0]["Owner"], 2);
  EXPECT_EQ(dump["units"][1]["index"], 7);
  ASSERT_EQ(dump["quarkBlobs"].size(), 1u);
  EXPECT_EQ(dump["quarkBlobs"][0]["Amount"], 40);
  ASSERT_EQ(dump["messages"].size(), 1u);
  EXPECT_EQ(dump["messages"][0]["index"], 5);
  EXPECT_EQ(dump["messages"][0]["Text"], "Construction Complete");
  EXPECT_EQ(dump["players"].size(), 5u);
  EXPECT_EQ(dump["tables"]["UnitUpperBound"], game.UnitUpperBound);
}

TEST_F(StateDumpTest, SingleByteTextsBecomeUtf8) {
  // A byte above 127 is not valid UTF-8 on its own; written as it stands it would make the
  // JSON writer throw in the middle of a run.
  game.Messages[0].Active = -1;
  game.Messages[0].Text = "Temp 40\xB0 \xC4rger";
  game.Players[2].Name = "Computer 1";
  std::string text;
  ASSERT_NO_THROW(text = DumpState(game).dump());
  EXPECT_NE(text.find("Temp 40\xC2\xB0 \xC3\x84rger"), std::string::npos);
}

TEST_F(StateDumpTest, QueueListsItsEntriesWithoutTrailingEmptyOnes) {
  game.ProductionQueues[1].Queue[0] = 4;
  game.ProductionQueues[1].Queue[1] = 0;  // a gap inside the queue stays visible
  game.ProductionQueues[1].Queue[2] = 9;
  game.ProductionQueues[1].QueueCount = 3;
  const nlohmann::json queue = DumpState(game)["players"][0]["ProductionQueue"];
  EXPECT_EQ(queue["Queue"], nlohmann::json::array({4, 0, 9}));
  EXPECT_EQ(queue["QueueCount"], 3);
}

TEST_F(StateDumpTest, EveryTableAndRecordFeedsTheHash) {
  // One change in each part of the state must show in the hash.
  struct Change {
    const char* what;
    void (*apply)(Game&);
  };
  const Change changes[] = {
      {"frame clock", [](Game& g) { g.FrameCount = 5; }},
      {"pulse", [](Game& g) { g.Pulses[2].PulseValue = 1; }},
      {"table bound", [](Game& g) { g.ChunkUpperBound = 300; }},
      {"unit field", [](Game& g) { g.Units[1].InUse = 255; g.Units[1].Heading = 0; }},
      {"player money", [](Game& g) { g.Players[3].Money = 0.5f; }},
      {"queue", [](Game& g) { g.ProductionQueues[2].Progress = 0.25f; }},
      {"quark blob", [](Game& g) { g.QuarkBlobs[499].Active = -1; }},
      {"message", [](Game& g) { g.Messages[30].Active = -1; }},
      {"camera", [](Game& g) { g.CameraY = 1; }},
      {"cursor", [](Game& g) { g.CursorX = 0.5f; }},
      {"key held", [](Game& g) { g.KeyDown[30] = -1; }},
      {"generator", [](Game& g) { g.GameRandom.Next(); }},
      {"autoplay", [](Game& g) { g.Autoplay = true; }},
  };
  const uint64_t base = StateHash(game);
  for (const Change& change : changes) {
    Game changed = game;
    change.apply(changed);
    EXPECT_NE(StateHash(changed), base) << change.what;
  }
}

// A record that gains a field must show it in the dump (and so in the hash, which is taken over
// the dump) and in the dump's documentation: every key of each record's object, less the slot's
// index and the derived type name, is one field, and the documentation names every key.
TEST_F(StateDumpTest, EveryFieldOfEachRecordIsDumpedAndDocumented) {
  game.Units[1].InUse = 255;
  game.Projectiles[0].Active = -1;
  game.QuarkBlobs[0].Active = -1;
  game.Meteors[1].Active = -1;
  game.Markers[1].Active = -1;
  game.Messages[0].Active = -1;
  const nlohmann::json dump = DumpState(game);
  std::ifstream file(std::string(VF_SOURCE_DIR) + "/docs/dump.md");
  ASSERT_TRUE(file) << "docs/dump.md";
  std::stringstream docs;
  docs << file.rdbuf();
  const struct {
    const char* table;
    size_t fields;
  } records[] = {
      {"units", FieldCount<Unit>()},         {"projectiles", FieldCount<Projectile>()},
      {"quarkBlobs", FieldCount<QuarkBlob>()}, {"meteors", FieldCount<Meteor>()},
      {"markers", FieldCount<Marker>()},     {"messages", FieldCount<Message>()},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.table);
    ASSERT_EQ(dump[record.table].size(), 1u);
    std::set<std::string> keys;
    for (const auto& [key, value] : dump[record.table][0].items()) {
      if (key != "index" && key != "TypeName") keys.insert(key);
      EXPECT_NE(docs.str().find("`" + key + "`"), std::string::npos) << key << " is not in docs/dump.md";
    }
    EXPECT_EQ(keys.size(), record.fields) << "a field of the record is missing from the dump";
  }
  EXPECT_EQ(FieldCount<Vec3>(), 3u);  // the counter itself: a record of three floats
}

}  // namespace
