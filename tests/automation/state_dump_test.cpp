// The JSON dump: only slots in use, every field under its own name, texts safe for JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "automation/record_fields.h"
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

// The keys the dump gives a record: its fields that the dump and the hash cover, as its list says.
template <typename Record>
std::set<std::string> ListedDumpKeys() {
  std::set<std::string> keys;
  ForEachField<Record>([&](auto entry) {
    constexpr const auto& field = decltype(entry)::kField;
    if constexpr ((field.Use & (kDumped | kOwnDump)) != 0) keys.insert(std::string(field.Key));
  });
  return keys;
}

// Every field of a record's list that the dump covers shows under its name, and the dump's
// documentation names every key (the list itself is held against the record by the compiler).
TEST_F(StateDumpTest, EveryFieldOfEachRecordIsDumpedAndDocumented) {
  game.Units[1].InUse = 255;
  game.Projectiles[0].Active = -1;
  game.QuarkBlobs[0].Active = -1;
  game.Meteors[1].Active = -1;
  game.Markers[1].Active = -1;
  game.Messages[0].Active = -1;
  game.ButtonTable[0].Width = 10;
  game.Squads[2][4].MemberCount = 1;
  const nlohmann::json dump = DumpState(game);
  std::ifstream file(std::string(VF_SOURCE_DIR) + "/docs/dump.md");
  ASSERT_TRUE(file) << "docs/dump.md";
  std::stringstream docs;
  docs << file.rdbuf();
  const struct {
    nlohmann::json object;
    std::set<std::string> fields;
  } records[] = {
      {dump["units"][0], ListedDumpKeys<Unit>()},
      {dump["projectiles"][0], ListedDumpKeys<Projectile>()},
      {dump["quarkBlobs"][0], ListedDumpKeys<QuarkBlob>()},
      {dump["meteors"][0], ListedDumpKeys<Meteor>()},
      {dump["markers"][0], ListedDumpKeys<Marker>()},
      {dump["messages"][0], ListedDumpKeys<Message>()},
      {dump["players"][0], ListedDumpKeys<Player>()},
      {dump["players"][0]["ProductionQueue"], ListedDumpKeys<ProductionQueue>()},
      {dump["buttons"]["ButtonTable"][0], ListedDumpKeys<Button>()},
      {dump["squads"][0], ListedDumpKeys<SquadRecord>()},
      {dump["Pulses"][0], ListedDumpKeys<Pulse>()},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.object.dump().substr(0, 80));
    ASSERT_TRUE(record.object.is_object());
    std::set<std::string> keys;
    for (const auto& [key, value] : record.object.items()) {
      if (key != "index" && key != "TypeName" && key != "Player" && key != "ProductionQueue") keys.insert(key);
      EXPECT_NE(docs.str().find("`" + key + "`"), std::string::npos) << key << " is not in docs/dump.md";
    }
    EXPECT_EQ(keys, record.fields) << "the dump and the record's list differ";
  }
  EXPECT_EQ(ListedDumpKeys<Unit>().size(), kListedFields<Unit>) << "every field of a unit is dumped";
}

// ---- Every field against the dump and the hash ------------------------------------------------

template <typename T>
struct IsArray : std::false_type {};
template <typename T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <typename T, size_t N>
struct IsArray<T[N]> : std::true_type {};

// A value the test can change in place: numbers, texts, points, generators, arrays of them (their
// first entry changes) and listed records (their first field changes).
template <typename T>
constexpr bool Changeable() {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Rng>) return true;
  else if constexpr (IsArray<T>::value) return Changeable<std::remove_cvref_t<decltype(std::declval<T&>()[0])>>();
  else if constexpr (ListedRecord<T>) return Changeable<typename std::remove_cvref_t<decltype(std::get<0>(RecordFields<T>::kList))>::ValueType>();
  else return false;
}

template <typename T>
void Change(T& value) {
  if constexpr (std::is_same_v<T, bool>) value = !value;
  else if constexpr (std::is_floating_point_v<T>) value = value + 1.5f;
  else if constexpr (std::is_arithmetic_v<T>) value = static_cast<T>(value + 1);
  else if constexpr (std::is_same_v<T, std::string>) value += "x";
  else if constexpr (std::is_same_v<T, Rng>) value.Next();
  else if constexpr (IsArray<T>::value) Change(value[0]);
  else Change(value.*(std::get<0>(RecordFields<T>::kList).Member));
}

// Changes each field of a record in turn, in a copy of `base` (`reach` finds the record in a game),
// and holds the outcome against the field's use: a field the dump covers changes the dump, a field
// saved only changes neither the dump nor the hash, and the hash changes exactly when the dump does.
template <typename Record, typename Reach>
void CheckEveryField(const Game& base, const char* record, Reach reach) {
  const std::string baseDump = SimulationState(base).dump();
  const uint64_t baseHash = StateHash(base);
  ForEachField<Record>([&](auto entry) {
    constexpr const auto& field = decltype(entry)::kField;
    using Value = typename std::remove_cvref_t<decltype(field)>::ValueType;
    if constexpr (field.Use != kNotStored && Changeable<Value>()) {
      auto changed = std::make_unique<Game>(base);
      Change(reach(*changed).*(field.Member));
      const bool dumpChanged = SimulationState(*changed).dump() != baseDump;
      const bool hashChanged = StateHash(*changed) != baseHash;
      const std::string name = std::string(record) + "." + std::string(field.Name);
      EXPECT_EQ(hashChanged, dumpChanged) << name << ": the hash and the dump disagree";
      if constexpr ((field.Use & kDumped) != 0) {
        EXPECT_TRUE(dumpChanged) << name << " is not in the dump";
      }
      if constexpr ((field.Use & (kDumped | kOwnDump)) == 0) {
        EXPECT_FALSE(dumpChanged) << name << " is saved only";
      }
    }
  });
}

TEST(StateHashTest, ChangesExactlyWhenTheDumpChanges) {
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  // One record in use in every table, so that each of its fields shows.
  game->Units[1].InUse = 255;
  game->Units[1].UnitType = 3;
  game->Projectiles[0].Active = -1;
  game->QuarkBlobs[0].Active = -1;
  game->Meteors[1].Active = -1;
  game->Markers[1].Active = -1;
  game->Messages[0].Active = -1;
  game->ButtonTable[0].Width = 10;
  game->Squads[2][4].MemberCount = 1;
  game->Squads[2][4].Members[0] = 1;
  game->ProductionQueues[1].Queue[0] = 2;
  const Game& base = *game;
  CheckEveryField<Unit>(base, "Unit", [](Game& g) -> Unit& { return g.Units[1]; });
  CheckEveryField<Player>(base, "Player", [](Game& g) -> Player& { return g.Players[2]; });
  CheckEveryField<ProductionQueue>(base, "ProductionQueue", [](Game& g) -> ProductionQueue& { return g.ProductionQueues[1]; });
  CheckEveryField<Projectile>(base, "Projectile", [](Game& g) -> Projectile& { return g.Projectiles[0]; });
  CheckEveryField<QuarkBlob>(base, "QuarkBlob", [](Game& g) -> QuarkBlob& { return g.QuarkBlobs[0]; });
  CheckEveryField<Meteor>(base, "Meteor", [](Game& g) -> Meteor& { return g.Meteors[1]; });
  CheckEveryField<Marker>(base, "Marker", [](Game& g) -> Marker& { return g.Markers[1]; });
  CheckEveryField<Message>(base, "Message", [](Game& g) -> Message& { return g.Messages[0]; });
  CheckEveryField<Button>(base, "Button", [](Game& g) -> Button& { return g.ButtonTable[0]; });
  CheckEveryField<SquadRecord>(base, "SquadRecord", [](Game& g) -> SquadRecord& { return g.Squads[2][4]; });
  CheckEveryField<Pulse>(base, "Pulse", [](Game& g) -> Pulse& { return g.Pulses[1]; });
  CheckEveryField<FrameState>(base, "FrameState", [](Game& g) -> FrameState& { return g; });
  CheckEveryField<RandomState>(base, "RandomState", [](Game& g) -> RandomState& { return g; });
  CheckEveryField<TableState>(base, "TableState", [](Game& g) -> TableState& { return g; });
  CheckEveryField<PlayerState>(base, "PlayerState", [](Game& g) -> PlayerState& { return g; });
  CheckEveryField<FiringState>(base, "FiringState", [](Game& g) -> FiringState& { return g; });
  CheckEveryField<ProjectileState>(base, "ProjectileState", [](Game& g) -> ProjectileState& { return g; });
  CheckEveryField<ComputerPlayerState>(base, "ComputerPlayerState", [](Game& g) -> ComputerPlayerState& { return g; });
  CheckEveryField<TargetingState>(base, "TargetingState", [](Game& g) -> TargetingState& { return g; });
  CheckEveryField<InputState>(base, "InputState", [](Game& g) -> InputState& { return g; });
  CheckEveryField<MouseState>(base, "MouseState", [](Game& g) -> MouseState& { return g; });
  CheckEveryField<ButtonState>(base, "ButtonState", [](Game& g) -> ButtonState& { return g; });
  CheckEveryField<CameraState>(base, "CameraState", [](Game& g) -> CameraState& { return g; });
  CheckEveryField<EffectState>(base, "EffectState", [](Game& g) -> EffectState& { return g; });
  CheckEveryField<InfoPanelState>(base, "InfoPanelState", [](Game& g) -> InfoPanelState& { return g; });
  CheckEveryField<SoundState>(base, "SoundState", [](Game& g) -> SoundState& { return g; });
}

// The slots in use are told apart by their index: the same record in another slot is another state.
TEST(StateHashTest, TellsSlotsApart) {
  auto first = std::make_unique<Game>();
  CreateTables(*first);
  auto second = std::make_unique<Game>(*first);
  first->Units[2].InUse = 255;
  second->Units[3].InUse = 255;
  EXPECT_NE(StateHash(*first), StateHash(*second));
}

}  // namespace
