// The game state as JSON, and the state hash over its simulation part.
#include "automation/state_dump.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "automation/files.h"
#include "automation/fnv1a.h"
#include "automation/record_fields.h"
#include "control/computer_players.h"
#include "shell/game.h"

using nlohmann::json;

namespace {

// Game texts are single-byte characters; JSON wants UTF-8.
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x80) {
      out += character;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

json Value(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
json Value(const std::string& text) { return Latin1ToUtf8(text); }
// The generator's state as text: JSON readers in other languages lose bits of large numbers.
json Value(const Rng& generator) { return HashText(generator.State()); }
template <typename T>
  requires std::is_arithmetic_v<T>
json Value(T number) {
  if constexpr (std::is_same_v<T, float>) return static_cast<double>(number);
  else if constexpr (std::is_same_v<T, bool>) return number;
  else if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(number);
  else return static_cast<uint64_t>(number);
}
template <typename T, size_t N>
json Value(const std::array<T, N>& values) {
  json out = json::array();
  for (const T& value : values) out.push_back(Value(value));
  return out;
}
template <typename T, size_t N>
json Value(const T (&values)[N]) {
  json out = json::array();
  for (const T& value : values) out.push_back(Value(value));
  return out;
}

// ---- Two sinks of one walk over the state ----------------------------------------------------
// The dump and the hash are made by the same walk (WriteState below), so they cover the same
// values in the same shape. A sink takes values under a key, in the object `group` of the one
// open ("" for that object itself), or appended when the open one is a list; Open and Close
// bracket a nested object or list.

// Builds the JSON dump. Its objects keep their keys sorted, so the order of the walk does not show.
class JsonSink {
 public:
  template <typename T>
  void Value(std::string_view group, std::string_view key, const T& value) {
    Slot(group, key) = ::Value(value);
  }
  void Open(std::string_view group, std::string_view key, bool list) {
    json& opened = Slot(group, key);
    opened = list ? json::array() : json::object();
    open_.push_back(&opened);
  }
  void Close() { open_.pop_back(); }
  json Take() { return std::move(root_); }

 private:
  json& Slot(std::string_view group, std::string_view key) {
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(nullptr);
      return top.back();
    }
    json& object = group.empty() ? top : top[std::string(group)];
    return object[std::string(key)];
  }
  json root_ = json::object();
  std::vector<json*> open_{&root_};
};

// 64-bit FNV-1a over the values as the walk meets them: integers in their own width, little-endian,
// floats by their bit patterns, texts by their length and bytes. The keys are not hashed: the
// walk's order is fixed. Every list ends with a byte of its own, and each object or list begins
// with one, so values cannot slide from one list into the next.
class HashSink {
 public:
  template <typename T>
  void Value(std::string_view, std::string_view, const T& value) {
    Mix(value);
  }
  void Open(std::string_view, std::string_view, bool) { Byte(1); }
  void Close() { Byte(2); }
  uint64_t Hash() const { return hash_; }

 private:
  void Byte(uint8_t byte) { hash_ = Fnv1aMix(hash_, byte); }
  void LittleEndian(uint64_t bits, size_t width) {
    for (size_t index = 0; index < width; ++index) Byte(static_cast<uint8_t>(bits >> (8 * index)));
  }
  template <typename T>
  void Mix(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      Byte(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
      LittleEndian(std::bit_cast<uint32_t>(value), 4);
    } else if constexpr (std::is_same_v<T, double>) {
      LittleEndian(std::bit_cast<uint64_t>(value), 8);
    } else if constexpr (std::is_integral_v<T>) {
      LittleEndian(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
    } else if constexpr (std::is_same_v<T, std::string>) {
      LittleEndian(value.size(), 4);
      for (const char character : value) Byte(static_cast<uint8_t>(character));
    } else if constexpr (std::is_same_v<T, Vec3>) {
      Mix(value.x);
      Mix(value.y);
      Mix(value.z);
    } else if constexpr (std::is_same_v<T, Rng>) {
      LittleEndian(value.State(), 8);
    } else {
      for (const auto& element : value) Mix(element);  // arrays of fixed length
    }
  }
  uint64_t hash_ = kFnv1aOffset;
};

// ---- The walk ------------------------------------------------------------------------------

template <typename Sink, typename Record>
void WriteFields(Sink& sink, const Game& game, const Record& record);

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
constexpr bool kDumpedAsRecord = ListedRecord<T> && !std::is_same_v<T, Vec3>;  // a point is [x, y, z]

// A field as it stands: a record as an object of its fields, an array of records as a list of
// such objects, anything else as one value.
template <typename Sink, typename T>
void WriteValue(Sink& sink, const Game& game, std::string_view group, std::string_view key, const T& value) {
  if constexpr (kDumpedAsRecord<T>) {
    sink.Open(group, key, false);
    WriteFields(sink, game, value);
    sink.Close();
  } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
    using Element = std::remove_cvref_t<decltype(value[0])>;
    if constexpr (kDumpedAsRecord<Element>) {
      sink.Open(group, key, true);
      for (const Element& element : value) WriteValue(sink, game, "", "", element);
      sink.Close();
    } else {
      sink.Value(group, key, value);
    }
  } else {
    sink.Value(group, key, value);
  }
}

// Slots whose `Active`/`InUse` says they hold something, each with its index.
template <typename Sink, typename Table, typename Used>
void WriteUsedSlots(Sink& sink, const Game& game, std::string_view group, std::string_view key, const Table& table,
                    size_t first, Used used) {
  sink.Open(group, key, true);
  for (size_t index = first; index < table.size(); ++index) {
    if (!used(table[index])) continue;
    sink.Open("", "", false);
    sink.Value("", "index", static_cast<uint64_t>(index));
    WriteFields(sink, game, table[index]);
    sink.Close();
  }
  sink.Close();
}

// A list of the entries first..last of an array of numbers.
template <typename Sink, typename Entries>
void WriteEntries(Sink& sink, std::string_view group, std::string_view key, const Entries& entries, size_t first,
                  size_t last) {
  sink.Open(group, key, true);
  for (size_t entry = first; entry <= last && entry < entries.size(); ++entry) sink.Value("", "", entries[entry]);
  sink.Close();
}

// Fields dumped in a form of their own (kOwnDump): OwnDump<&Record::Member>::Write.
template <auto Member>
struct OwnDump;

template <>
struct OwnDump<&UnitState::Units> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const UnitState& state) {
    sink.Open("", "units", true);
    for (size_t index = 1; index < state.Units.size(); ++index) {
      const Unit& unit = state.Units[index];
      if (unit.InUse == 0) continue;
      sink.Open("", "", false);
      sink.Value("", "index", static_cast<uint64_t>(index));
      WriteFields(sink, game, unit);
      sink.Value("", "TypeName", unit.UnitType < game.UnitTypes.size() ? game.UnitTypes[unit.UnitType].Name : std::string());
      sink.Close();
    }
    sink.Close();
  }
};

template <>
struct OwnDump<&PlayerState::Players> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const PlayerState& state) {
    sink.Open("", "players", true);
    for (size_t index = 1; index <= static_cast<size_t>(kLastPlayer); ++index) {
      sink.Open("", "", false);
      sink.Value("", "index", static_cast<uint64_t>(index));
      WriteFields(sink, game, state.Players[index]);
      WriteValue(sink, game, "", "ProductionQueue", state.ProductionQueues[index]);
      sink.Close();
    }
    sink.Close();
  }
};

// Each player's queue is written inside that player's object (above).
template <>
struct OwnDump<&PlayerState::ProductionQueues> {
  template <typename Sink>
  static void Write(Sink&, const Game&, const PlayerState&) {}
};

// The queue without its trailing empty entries: 1000 zeros say nothing.
template <>
struct OwnDump<&ProductionQueue::Queue> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const ProductionQueue& production) {
    size_t used = production.Queue.size();
    while (used > 0 && production.Queue[used - 1] == 0) --used;
    sink.Open("", "Queue", true);
    for (size_t entry = 0; entry < used; ++entry) sink.Value("", "", production.Queue[entry]);
    sink.Close();
  }
};

template <>
struct OwnDump<&ProjectileState::Projectiles> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const ProjectileState& state) {
    WriteUsedSlots(sink, game, "", "projectiles", state.Projectiles, 0, [](const Projectile& p) { return p.Active != 0; });
  }
};

template <>
struct OwnDump<&QuarkBlobState::QuarkBlobs> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const QuarkBlobState& state) {
    WriteUsedSlots(sink, game, "", "quarkBlobs", state.QuarkBlobs, 0, [](const QuarkBlob& blob) { return blob.Active != 0; });
  }
};

template <>
struct OwnDump<&MeteorState::Meteors> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const MeteorState& state) {
    WriteUsedSlots(sink, game, "", "meteors", state.Meteors, 1, [](const Meteor& meteor) { return meteor.Active != 0; });
  }
};

template <>
struct OwnDump<&MeteorState::Markers> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const MeteorState& state) {
    WriteUsedSlots(sink, game, "", "markers", state.Markers, 1, [](const Marker& marker) { return marker.Active != 0; });
  }
};

template <>
struct OwnDump<&MessageState::Messages> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const MessageState& state) {
    WriteUsedSlots(sink, game, "", "messages", state.Messages, 0, [](const Message& message) { return message.Active != 0; });
  }
};

// Non-empty squads of every player: an empty squad is free, and its old name is replaced when
// it gets a member again.
template <>
struct OwnDump<&SquadState::Squads> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const SquadState& state) {
    sink.Open("", "squads", true);
    for (size_t player = 1; player < state.Squads.size(); ++player) {
      for (size_t squad = 1; squad <= static_cast<size_t>(kSquadCount); ++squad) {
        const SquadRecord& record = state.Squads[player][squad];
        if (record.MemberCount == 0) continue;
        sink.Open("", "", false);
        sink.Value("", "Player", static_cast<uint64_t>(player));
        sink.Value("", "index", static_cast<uint64_t>(squad));
        WriteFields(sink, game, record);
        sink.Close();
      }
    }
    sink.Close();
  }
};

template <>
struct OwnDump<&SquadRecord::Members> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const SquadRecord& record) {
    sink.Open("", "Members", true);
    for (int entry = 0; entry < record.MemberCount && entry < kSquadMemberSlots; ++entry) {
      sink.Value("", "", record.Members[static_cast<size_t>(entry)]);
    }
    sink.Close();
  }
};

// Each class's list of the deciding player's units, entries 1..ClassUnitCount.
template <>
struct OwnDump<&ComputerPlayerState::ClassUnits> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const ComputerPlayerState& state) {
    sink.Open("computerPlayers", "ClassUnits", true);
    for (size_t unitClass = 0; unitClass < static_cast<size_t>(kUnitClassCount); ++unitClass) {
      WriteEntries(sink, "", "", state.ClassUnits[unitClass], 1, static_cast<size_t>(std::max<int16_t>(state.ClassUnitCount[unitClass], 0)));
    }
    sink.Close();
  }
};

// The chosen opponents under computerPlayers, only when some side plays another than the
// classic one: a classic game writes nothing here, so its dump and its hash are what they were
// before the choice existed.
template <>
struct OwnDump<&OpponentState::Difficulties> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const OpponentState& state) {
    if (AllClassic(state.Difficulties)) return;
    sink.Open("computerPlayers", "Difficulties", true);
    for (const uint8_t difficulty : state.Difficulties) sink.Value("", "", std::string(DifficultyName(difficulty)));
    sink.Close();
  }
};

// Each hard player's opponent (0 none), under the same condition.
template <>
struct OwnDump<&OpponentState::HardMemories> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const OpponentState& state) {
    if (AllClassic(state.Difficulties)) return;
    sink.Open("computerPlayers", "AttackTargets", true);
    for (const HardPlayerMemory& memory : state.HardMemories) sink.Value("", "", memory.AttackTarget);
    sink.Close();
  }
};

// The kinds 1..3 of candidates (entry 0 is unused).
template <>
struct OwnDump<&TargetingState::CandidateCount> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const TargetingState& state) {
    WriteEntries(sink, "candidates", "CandidateCount", state.CandidateCount, 1, static_cast<size_t>(kCandidateKinds));
  }
};

template <>
struct OwnDump<&TargetingState::Candidates> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const TargetingState& state) {
    sink.Open("candidates", "Candidates", true);
    for (size_t kind = 1; kind <= static_cast<size_t>(kCandidateKinds); ++kind) {
      WriteEntries(sink, "", "", state.Candidates[kind], 1, static_cast<size_t>(std::max<int16_t>(state.CandidateCount[kind], 0)));
    }
    sink.Close();
  }
};

// The codes of the keys held.
template <>
struct OwnDump<&InputState::KeyDown> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const InputState& state) {
    sink.Open("input", "KeyDown", true);
    for (int code = 0; code < kKeyCodes; ++code) {
      if (state.KeyDown[code] != 0) sink.Value("", "", code);
    }
    sink.Close();
  }
};

// The buttons set up, each with its index.
template <>
struct OwnDump<&ButtonState::ButtonTable> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const ButtonState& state) {
    WriteUsedSlots(sink, game, "buttons", "ButtonTable", state.ButtonTable, 0, [](const Button& button) {
      return button.Width != 0 || button.Height != 0 || button.Kind != 0 || button.Code != 0;
    });
  }
};

// The human seats only in a game of several humans: a game of one writes nothing here, so its
// dump and its hash are what they were before seats existed.
template <>
struct OwnDump<&SeatState::HumanSeats> {
  template <typename Sink>
  static void Write(Sink& sink, const Game&, const SeatState& state) {
    if (state.HumanSeats != 0) sink.Value("", "HumanSeats", state.HumanSeats);
  }
};

// Every other seat as an object of its own, its command state under the keys HumanPlayer's
// has at the top (input, buttons, camera).
template <>
struct OwnDump<&SeatState::OtherSeats> {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const SeatState& state) {
    if (state.HumanSeats == 0) return;
    sink.Open("", "seats", true);
    for (const SeatRecord& seat : state.OtherSeats) WriteValue(sink, game, "", "", seat);
    sink.Close();
  }
};

template <auto Member, typename Part>
struct SeatPartDump {
  template <typename Sink>
  static void Write(Sink& sink, const Game& game, const SeatRecord& seat) {
    WriteFields(sink, game, static_cast<const Part&>(seat.*Member));
  }
};
template <>
struct OwnDump<&SeatRecord::Input> : SeatPartDump<&SeatRecord::Input, InputState> {};
template <>
struct OwnDump<&SeatRecord::Mouse> : SeatPartDump<&SeatRecord::Mouse, MouseState> {};
template <>
struct OwnDump<&SeatRecord::Buttons> : SeatPartDump<&SeatRecord::Buttons, ButtonState> {};
template <>
struct OwnDump<&SeatRecord::Camera> : SeatPartDump<&SeatRecord::Camera, CameraState> {};
template <>
struct OwnDump<&SeatRecord::Panel> : SeatPartDump<&SeatRecord::Panel, InfoPanelState> {};

// Every dumped field of a record, in list order.
template <typename Sink, typename Record>
void WriteFields(Sink& sink, const Game& game, const Record& record) {
  ForEachField<Record>([&](auto entry) {
    constexpr const auto& field = decltype(entry)::kField;
    if constexpr ((field.Use & kDumped) != 0) {
      WriteValue(sink, game, field.Group, field.Key, record.*(field.Member));
    } else if constexpr ((field.Use & kOwnDump) != 0) {
      OwnDump<field.Member>::Write(sink, game, record);
    }
  });
}

template <typename State, typename Sink>
void WriteStateRecord(Sink& sink, const Game& game) {
  WriteFields(sink, game, static_cast<const State&>(game));
}

// The simulation state, record by record; this order is the hash's.
template <typename Sink>
void WriteState(Sink& sink, const Game& game) {
  WriteStateRecord<FrameState>(sink, game);
  WriteStateRecord<RandomState>(sink, game);
  WriteStateRecord<TableState>(sink, game);
  WriteStateRecord<PlayerState>(sink, game);
  WriteStateRecord<UnitState>(sink, game);
  WriteStateRecord<FiringState>(sink, game);
  WriteStateRecord<ProjectileState>(sink, game);
  WriteStateRecord<QuarkBlobState>(sink, game);
  WriteStateRecord<MeteorState>(sink, game);
  WriteStateRecord<MessageState>(sink, game);
  WriteStateRecord<SquadState>(sink, game);
  WriteStateRecord<ComputerPlayerState>(sink, game);
  WriteStateRecord<OpponentState>(sink, game);
  WriteStateRecord<TargetingState>(sink, game);
  WriteStateRecord<InputState>(sink, game);
  WriteStateRecord<MouseState>(sink, game);
  WriteStateRecord<ButtonState>(sink, game);
  WriteStateRecord<CameraState>(sink, game);
  WriteStateRecord<InfoPanelState>(sink, game);
  WriteStateRecord<SeatState>(sink, game);
  // What the human's current selection can do, which decides the command buttons shown (the
  // human's own player record, beside HumanPlayer).
  const Player& human = game.Players[game.HumanPlayer <= kLastPlayer ? game.HumanPlayer : 1];
  sink.Value("selectionCaps", "SelectionCaps", human.SelectionCaps);
  sink.Value("selectionCaps", "TeledropCaps", human.TeledropCaps);
}

}  // namespace

json SimulationState(const Game& game) {
  JsonSink sink;
  WriteState(sink, game);
  return sink.Take();
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

uint64_t StateHash(const Game& game) {
  HashSink sink;
  WriteState(sink, game);
  return sink.Hash();
}

namespace {

// The game's record for its end screen: beside the state, never part of its hash.
json StatisticsJson(const Game& game) {
  const GameStatistics& statistics = game.Statistics;
  json out;
  out["GameFrames"] = statistics.GameFrames;
  out["FirstSampleFrame"] = statistics.FirstSampleFrame;
  out["SampleInterval"] = statistics.SampleInterval;
  out["SampleCount"] = statistics.Samples.size();
  out["Result"] = statistics.Result == GameResult::Victory  ? "Victory"
                  : statistics.Result == GameResult::Defeat ? "Defeat"
                                                            : "Undecided";
  out["Winner"] = statistics.Winner;
  out["EndFrame"] = statistics.EndFrame;
  out["EndFramesRun"] = statistics.EndFramesRun;
  out["EndScreenShown"] = EndScreenShown(game);
  out["CoreAlertFrame"] = statistics.CoreAlertFrame;
  json players = json::array();
  for (size_t index = 1; index <= static_cast<size_t>(kLastPlayer); ++index) {
    const PlayerTally& tally = statistics.Tallies[index];
    if (!tally.TookPart) continue;
    json player{{"index", index}};
    player["UnitsBuilt"] = tally.UnitsBuilt;
    player["UnitsLost"] = tally.UnitsLost;
    player["Kills"] = tally.Kills;
    player["QuarksDelivered"] = tally.QuarksDelivered;
    player["CreditsSpent"] = tally.CreditsSpent;
    player["HighestTechLevel"] = tally.HighestTechLevel;
    player["OutAtFrame"] = tally.OutAtFrame;
    if (!statistics.Samples.empty()) {
      const PlayerSample& last = statistics.Samples.back().Players[index];
      player["LastSample"] = json{{"ArmyStrength", last.ArmyStrength}, {"Money", last.Money}, {"UnitCount", last.UnitCount}};
    }
    players.push_back(std::move(player));
  }
  out["players"] = std::move(players);
  return out;
}

}  // namespace

json DumpState(const Game& game) {
  json state = SimulationState(game);
  state["stateHash"] = HashText(StateHash(game));
  state["statistics"] = StatisticsJson(game);
  return state;
}

bool WriteDump(const Game& game, const std::string& path, std::string& error) {
  // Written like a save: a dump that fails halfway leaves the one before it as it was.
  std::string reason;
  if (!ReplaceFile(path, DumpState(game).dump(2) + "\n", "dump", {.FlushToDisk = false}, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}
