// Save files: the whole running game as a file that the program reads back and goes on from.
#include "automation/save_game.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/files.h"
#include "automation/fnv1a.h"
#include "automation/record_fields.h"
#include "control/game_statistics.h"
#include "control/seats.h"
#include "shell/game.h"

// The file stores every number as the bytes it has in memory; the format is little-endian.
static_assert(std::endian::native == std::endian::little, "save files are written on little-endian machines");

namespace {

constexpr char kMagic[8] = {'V', 'F', 'R', 'O', 'N', 'T', '\r', '\n'};  // \r\n: a text-mode copy shows
constexpr char kKind[4] = {'G', 'A', 'M', 'E'};
constexpr size_t kLongestText = 4096;     // no text of the game comes near it
constexpr size_t kLongestVersion = 64;
constexpr double kLargestNumber = 1e8;  // the largest magnitude of a stored floating-point value

// ---- Writing and reading numbers and texts -------------------------------------------------

class SaveWriter {
 public:
  static constexpr bool kReading = false;
  void Section(const char* name) { (void)name; }
  template <typename T>
  void Number(const T& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void Text(const std::string& text) {
    Number(static_cast<uint32_t>(text.size()));
    bytes_.append(text);
  }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

class SaveReader {
 public:
  static constexpr bool kReading = true;
  explicit SaveReader(std::string_view bytes) : bytes_(bytes) {}

  void Section(const char* name) { section_ = name; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  void Fail(const std::string& reason) {
    if (error_.empty()) error_ = reason;
  }
  size_t Left() const { return bytes_.size() - position_; }

  template <typename T>
  void Number(T& value) {
    if (Failed()) return;
    if (Left() < sizeof(T)) {
      Fail("the file ends too early, in the " + std::string(section_));
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      const auto byte = static_cast<unsigned char>(bytes_[position_]);
      if (byte > 1) Fail("a yes/no value that is neither, in the " + std::string(section_));
      value = byte == 1;
    } else {
      std::memcpy(&value, bytes_.data() + position_, sizeof(T));
      if constexpr (std::is_floating_point_v<T>) {
        // No rule of the game makes an infinite or undefined number; one would spread through
        // every sum it enters. Nor does any value of a game come near a hundred million (places
        // are a few thousand, money grows by thousands an hour); a larger one would overflow
        // where the rules round it to a whole number.
        if (!std::isfinite(value)) {
          Fail("a number that is not finite, in the " + std::string(section_));
        } else if (std::fabs(value) > kLargestNumber) {
          Fail("a number beyond any of a game, in the " + std::string(section_));
        }
      }
    }
    position_ += sizeof(T);
  }
  void Text(std::string& text) {
    uint32_t length = 0;
    Number(length);
    if (Failed()) return;
    if (length > kLongestText) {
      Fail("a text of " + std::to_string(length) + " bytes in the " + section_ + " (at most " +
           std::to_string(kLongestText) + ")");
      return;
    }
    if (Left() < length) {
      Fail("the file ends too early, in the " + std::string(section_));
      return;
    }
    text.assign(bytes_.data() + position_, length);
    position_ += length;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
  const char* section_ = "header";
  std::string error_;
};

// Writes no bytes: notes the kind and width of every value in file order, one record of each
// table, so that the layout can be pinned by a test however the game's rules change.
class LayoutProbe {
 public:
  static constexpr bool kReading = false;
  void Section(const char* name) {
    for (const char* c = name; *c != '\0'; ++c) Mix(static_cast<unsigned char>(*c));
  }
  template <typename T>
  void Number(const T&) {
    Mix(sizeof(T) * 4 + (std::is_floating_point_v<T> ? 1 : 0) + (std::is_signed_v<T> ? 2 : 0));
  }
  void Text(const std::string&) { Mix(255); }
  uint64_t Fingerprint() const { return hash_; }

 private:
  void Mix(uint64_t value) { hash_ = Fnv1aMix(hash_, value); }
  uint64_t hash_ = kFnv1aOffset;
};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <typename T>
struct IsStableTable : std::false_type {};
template <typename Record, size_t Capacity>
struct IsStableTable<StableTable<Record, Capacity>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename Io>
bool FailedIo(const Io& io) {
  if constexpr (Io::kReading) return io.Failed();
  else return false;
}

template <typename Io, typename Record>
void TransferFields(Io& io, Record& record);

// Any value of a record: numbers and texts as they are, arrays element by element, records field
// by field as their lists (record_fields.h) say.
template <typename Io, typename T>
void Transfer(Io& io, T& value) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_arithmetic_v<Plain>) {
    io.Number(value);
  } else if constexpr (std::is_same_v<Plain, std::string>) {
    io.Text(value);
  } else if constexpr (std::is_same_v<Plain, Rng>) {
    uint64_t state = value.State();
    io.Number(state);
    if constexpr (Io::kReading) value.SetState(state);
  } else if constexpr (IsStableTable<Plain>::value) {
    // A growable table: its record count, then every record, free slots included (a free slot
    // keeps what its last unit left, and the rules may still read it). The count is held against
    // the table's bound once the section is read.
    if constexpr (std::is_same_v<Io, LayoutProbe>) {
      typename Plain::value_type record{};
      io.Number(uint32_t{0});
      Transfer(io, record);
    } else {
      uint32_t count = static_cast<uint32_t>(value.size());
      io.Number(count);
      if constexpr (Io::kReading) {
        if (io.Failed()) return;
        if (count > Plain::capacity()) {
          io.Fail("a table of " + std::to_string(count) + " records (at most " + std::to_string(Plain::capacity()) + ")");
          return;
        }
        value.resize(count);
      }
      for (size_t index = 0; index < value.size() && !FailedIo(io); ++index) Transfer(io, value[index]);
    }
  } else if constexpr (IsStdArray<Plain>::value || std::is_array_v<Plain> || IsVector<Plain>::value) {
    // A vector here is one of fixed length (the squads of each player), made by start-up.
    for (auto& element : value) {
      Transfer(io, element);
      if (FailedIo(io)) return;
    }
  } else {
    static_assert(ListedRecord<Plain>, "a field of a type the save cannot store");
    TransferFields(io, value);
  }
}

// Fields the file stores in a form of their own (kOwnSave): OwnSave<&Record::Member>::Transfer.
template <auto Member>
struct OwnSave;

// A squad's member entries up to the last one in use; the rest are 0.
template <>
struct OwnSave<&SquadRecord::Members> {
  template <typename Io, typename Record>
  static void Transfer(Io& io, Record& squad) {
    uint16_t entries = 0;
    for (size_t entry = 0; entry < squad.Members.size(); ++entry) {
      if (squad.Members[entry] != 0) entries = static_cast<uint16_t>(entry + 1);
    }
    if constexpr (std::is_same_v<Io, LayoutProbe>) entries = 1;  // the width of an entry
    io.Number(entries);
    if constexpr (Io::kReading) {
      if (entries > squad.Members.size()) {
        io.Fail("a squad of " + std::to_string(entries) + " member entries (at most " +
                std::to_string(squad.Members.size()) + ")");
      }
    }
    for (size_t entry = 0; entry < entries && !FailedIo(io); ++entry) ::Transfer(io, squad.Members[entry]);
  }
};

// The seats other than HumanPlayer's: their count, then each seat's record (none in a game of
// one human).
template <>
struct OwnSave<&SeatState::OtherSeats> {
  template <typename Io, typename Record>
  static void Transfer(Io& io, Record& state) {
    uint8_t count = static_cast<uint8_t>(state.OtherSeats.size());
    if constexpr (std::is_same_v<Io, LayoutProbe>) {
      io.Number(uint8_t{1});  // the layout of one record
      const SeatRecord seat{};
      ::Transfer(io, seat);
      return;
    }
    io.Number(count);
    if constexpr (Io::kReading) {
      if (io.Failed()) return;
      if (count > kLastSeatPlayer - 1) {
        io.Fail(std::to_string(count) + " other seats (at most " + std::to_string(kLastSeatPlayer - 1) + ")");
        return;
      }
      state.OtherSeats.resize(count);
    }
    for (size_t index = 0; index < state.OtherSeats.size() && !FailedIo(io); ++index) ::Transfer(io, state.OtherSeats[index]);
  }
};

// Every saved field of a record, in list order.
template <typename Io, typename Record>
void TransferFields(Io& io, Record& record) {
  ForEachField<std::remove_cv_t<Record>>([&](auto entry) {
    constexpr const auto& field = decltype(entry)::kField;
    if constexpr ((field.Use & kOwnSave) != 0) {
      if (!FailedIo(io)) OwnSave<field.Member>::Transfer(io, record);
    } else if constexpr ((field.Use & kSaved) != 0) {
      if (!FailedIo(io)) Transfer(io, record.*(field.Member));
    }
  });
}

// ---- The game, section by section ----------------------------------------------------------

// One state record of the game, its saved fields as its list says.
template <typename State, typename Io, typename G>
void TransferState(Io& io, G& game, const char* section) {
  io.Section(section);
  using Target = std::conditional_t<std::is_const_v<G>, const State, State>;
  TransferFields(io, static_cast<Target&>(game));
}

// A table read from a file must hold the records its bound says.
template <typename Io, typename Table>
void CheckTableSize(Io& io, const Table& table, int16_t bound, const char* name) {
  if constexpr (Io::kReading) {
    if (!io.Failed() && table.size() != static_cast<size_t>(bound) + 1) {
      io.Fail("the " + std::string(name) + " table holds " + std::to_string(table.size()) +
              " records, but its bound says " + std::to_string(static_cast<int>(bound) + 1));
    }
  } else {
    (void)io, (void)table, (void)bound, (void)name;
  }
}

// Everything the game's future depends on, in file order. Not in the file: the constant tables
// that start-up builds (trigonometry, world constants, names, unit, weapon and burst types).
// The view (framebuffer, projection scratch, the panel's texts) is no part of the game.
template <typename Io, typename G>
void TransferGame(Io& io, G& game) {
  TransferState<FrameState>(io, game, "clocks");
  TransferState<RandomState>(io, game, "random generators");
  TransferState<TableState>(io, game, "table bounds");
  if constexpr (Io::kReading) {
    if (io.Failed()) return;
    // Checked before any table is sized from them.
    if (game.UnitUpperBound < 1 || game.UnitUpperBound > kUnitTableLimit ||
        game.BulletUpperBound < 0 || game.BulletUpperBound > kBulletTableLimit ||
        game.ChunkUpperBound < 0 || game.ChunkUpperBound > kChunkTableLimit) {
      io.Fail("table bounds out of range (units " + std::to_string(game.UnitUpperBound) + ", projectiles " +
              std::to_string(game.BulletUpperBound) + ", sparks " + std::to_string(game.ChunkUpperBound) + ")");
      return;
    }
  }
  TransferState<UnitState>(io, game, "units");
  CheckTableSize(io, game.Units, game.UnitUpperBound, "unit");
  TransferState<PlayerState>(io, game, "players");
  TransferState<FiringState>(io, game, "firing state");
  TransferState<ProjectileState>(io, game, "projectiles");
  CheckTableSize(io, game.Projectiles, game.BulletUpperBound, "projectile");
  TransferState<QuarkBlobState>(io, game, "quark blobs");
  TransferState<MeteorState>(io, game, "meteors and markers");
  TransferState<MessageState>(io, game, "messages");
  TransferState<SquadState>(io, game, "squads");
  TransferState<ComputerPlayerState>(io, game, "computer players");
  TransferState<TargetingState>(io, game, "target candidates");
  TransferState<InputState>(io, game, "input snapshot");
  TransferState<MouseState>(io, game, "mouse state");
  TransferState<ButtonState>(io, game, "buttons");
  TransferState<CameraState>(io, game, "camera");
  TransferState<EffectState>(io, game, "sparks and effects");
  CheckTableSize(io, game.Chunks, game.ChunkUpperBound, "spark");
  TransferState<InfoPanelState>(io, game, "information panel");
  TransferState<SoundState>(io, game, "sound");
  TransferState<OpponentState>(io, game, "opponents");
  TransferState<SeatState>(io, game, "seats");
}

// The game's record for its end screen (control/game_statistics.h): the last section, and one
// that a file may leave out. A save of this format written before the record was kept ends
// without it and still loads; the game then starts its record afresh from the loaded state.
template <typename Io, typename G>
void TransferStatistics(Io& io, G& game) {
  io.Section("statistics");
  auto& statistics = game.Statistics;
  Transfer(io, statistics.Started);
  Transfer(io, statistics.GameFrames);
  Transfer(io, statistics.FirstSampleFrame);
  Transfer(io, statistics.SampleInterval);
  Transfer(io, statistics.Tallies);
  uint32_t samples = static_cast<uint32_t>(statistics.Samples.size());
  if constexpr (std::is_same_v<Io, LayoutProbe>) samples = 1;  // the width of an entry
  io.Number(samples);
  if constexpr (Io::kReading) {
    if (io.Failed()) return;
    if (samples > kMostSamples) {
      io.Fail("a record of " + std::to_string(samples) + " samples (at most " + std::to_string(kMostSamples) + ")");
      return;
    }
    statistics.Samples.resize(samples);
  }
  if constexpr (std::is_same_v<Io, LayoutProbe>) {
    StatisticsSample sample{};
    Transfer(io, sample);
  } else {
    for (size_t index = 0; index < statistics.Samples.size() && !FailedIo(io); ++index) {
      Transfer(io, statistics.Samples[index]);
    }
  }
  uint8_t result = static_cast<uint8_t>(statistics.Result);
  io.Number(result);
  if constexpr (Io::kReading) {
    if (result > static_cast<uint8_t>(GameResult::Defeat)) io.Fail("a game result " + std::to_string(result) + " that is none");
    statistics.Result = static_cast<GameResult>(result);
  }
  Transfer(io, statistics.Winner);
  Transfer(io, statistics.EndFrame);
  Transfer(io, statistics.EndFramesRun);
  Transfer(io, statistics.WatchedCore);
  Transfer(io, statistics.WatchedCoreHitPoints);
  Transfer(io, statistics.CoreAlertFrame);
}
static_assert(sizeof(GameStatistics) == 480, "a field added to GameStatistics: add it to TransferStatistics");
static_assert(kListedFields<PlayerTally> == 11, "a field added to PlayerTally: the statistics layout changes");

// ---- Checks of a loaded game ---------------------------------------------------------------
// Every index the rules follow must lie inside its table and every code must be one the rules
// know, so that no file can make the game read or write outside its tables.

// Keeps the first problem found. Its message is made only then, so that checking a good file of
// thousands of units makes no text at all.
class Checker {
 public:
  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  // `where` names the record ("unit 4"); it is called only for a value out of range.
  template <typename Where>
  void InRange(long long value, long long low, long long high, const Where& where, const char* field) {
    if ((value < low || value > high) && error_.empty()) {
      error_ = where() + ": " + field + " " + std::to_string(value) + " is out of range";
    }
  }
  void Check(bool good, const char* what) {
    if (!good && error_.empty()) error_ = what;
  }

 private:
  std::string error_;
};

auto Slot(const char* table, size_t index) {
  return [table, index] { return std::string(table) + " " + std::to_string(index); };
}
auto Named(const char* name) {
  return [name] { return std::string(name); };
}

std::string CheckLoadedGame(const Game& game) {
  Checker c;
  const int units = game.UnitUpperBound;
  const int bullets = game.BulletUpperBound;
  const auto unit = [&](long long value, const auto& where, const char* field) {
    c.InRange(value, 0, units, where, field);
  };
  const auto clocks = Named("clocks");

  c.InRange(game.FrameCount, 0, 999, clocks, "FrameCount");
  c.InRange(game.SpinSlow, 0, 359, clocks, "SpinSlow");
  c.InRange(game.SpinMedium, 0, 359, clocks, "SpinMedium");
  c.InRange(game.SpinFast, 0, 359, clocks, "SpinFast");
  c.InRange(game.FramesRun, 0, INT64_MAX, clocks, "FramesRun");
  c.InRange(game.HumanPlayer, 1, kLastPlayer, Named("players"), "HumanPlayer");

  for (size_t index = 0; index < game.Units.size() && !c.Failed(); ++index) {
    const Unit& record = game.Units[index];
    const auto where = Slot("unit", index);
    c.InRange(record.UnitType, 0, kUnitTypeCount - 1, where, "UnitType");
    c.InRange(record.Owner, 0, kLastPlayer, where, "Owner");
    // A harvester's target may be a quark blob.
    c.InRange(record.OrderTarget, 0, std::max(units, kLastQuarkBlob), where, "OrderTarget");
    c.InRange(record.Order, Standing, RescuingTroop, where, "Order");
    c.InRange(record.OrderPhase, 0, 3, where, "OrderPhase");
    c.InRange(record.TargetClass, 0, kUnitClassCount - 1, where, "TargetClass");
    c.InRange(record.Squad, 0, kSquadCount, where, "Squad");
    c.InRange(record.KilledBy, 0, kLastPlayer, where, "KilledBy");
    c.InRange(record.ExperienceLevel, 0, 3, where, "ExperienceLevel");
  }
  for (size_t index = 0; index < game.Projectiles.size() && !c.Failed(); ++index) {
    const Projectile& projectile = game.Projectiles[index];
    const auto where = Slot("projectile", index);
    c.InRange(projectile.Weapon, 0, kWeaponTypeCount - 1, where, "Weapon");
    unit(projectile.Target, where, "Target");
    unit(projectile.Shooter, where, "Shooter");
    c.InRange(projectile.TrailArcSet, -1, kArcSetLastSlot, where, "TrailArcSet");
  }
  for (size_t player = 0; player < game.Players.size(); ++player) {
    const Player& record = game.Players[player];
    const ProductionQueue& production = game.ProductionQueues[player];
    const auto where = Slot("player", player);
    unit(record.CoreUnit, where, "CoreUnit");
    c.InRange(record.TechLevel, 0, 10, where, "TechLevel");
    c.InRange(production.QueueCount, 0, kQueueLength, where, "QueueCount");
    c.InRange(production.CurrentType, 0, kUnitTypeCount - 1, where, "CurrentType");
    for (const uint8_t type : production.Queue) c.InRange(type, 0, kUnitTypeCount - 1, where, "a queued unit type");
  }
  unit(game.FiringUnit, Named("firing state"), "FiringUnit");
  c.InRange(game.DetonatingProjectile, 0, bullets, Named("projectiles"), "DetonatingProjectile");
  for (size_t index = 0; index < game.Markers.size(); ++index) {
    unit(game.Markers[index].FollowUnit, Slot("marker", index), "FollowUnit");
  }
  for (size_t player = 0; player < game.Squads.size(); ++player) {
    for (size_t squad = 0; squad < game.Squads[player].size(); ++squad) {
      const SquadRecord& record = game.Squads[player][squad];
      const auto where = [player, squad] {
        return "player " + std::to_string(player) + " squad " + std::to_string(squad);
      };
      c.InRange(record.MemberCount, 0, kSquadCapacity, where, "MemberCount");
      for (const int16_t member : record.Members) unit(member, where, "a member");
    }
  }
  for (size_t player = 0; player < game.AIStates.size(); ++player) {
    c.InRange(game.AIStates[player], BuildingUp, AttackingState, Slot("player", player), "AIState");
  }
  for (size_t player = 0; player < game.Difficulties.size(); ++player) {
    c.InRange(game.Difficulties[player], ClassicDifficulty, kLastDifficulty, Slot("player", player), "Difficulty");
    c.InRange(game.HardMemories[player].AttackTarget, 0, kLastPlayer, Slot("player", player), "AttackTarget");
  }
  for (size_t unitClass = 0; unitClass < game.ClassUnits.size(); ++unitClass) {
    const auto where = Slot("class list", unitClass);
    c.InRange(game.ClassUnitCount[unitClass], 0, kClassListLimit, where, "count");
    for (const int16_t member : game.ClassUnits[unitClass]) unit(member, where, "a unit");
  }
  for (size_t kind = 0; kind < game.Candidates.size(); ++kind) {
    const auto where = Slot("candidate list", kind);
    c.InRange(game.CandidateCount[kind], 0, kCandidateCapacity, where, "count");
    for (const int16_t member : game.Candidates[kind]) unit(member, where, "a unit");
  }
  c.InRange(game.RenameSquad, 0, kSquadCount, Named("input"), "RenameSquad");
  const auto mouse = Named("mouse state");
  unit(game.HoverUnit, mouse, "HoverUnit");
  c.InRange(game.PressedButton, 0, kLastButton, mouse, "PressedButton");
  c.InRange(game.MouseButtonHeld, 0, 2, mouse, "MouseButtonHeld");
  const auto buttons = Named("buttons");
  c.InRange(game.ButtonCount, 0, kLastButton + 1, buttons, "ButtonCount");
  c.InRange(game.HoverButton, 0, kLastButton, buttons, "HoverButton");
  for (size_t index = 0; index < game.ButtonTable.size(); ++index) {
    const Button& button = game.ButtonTable[index];
    const auto where = Slot("button", index);
    c.InRange(button.Kind, ProductionButton, SystemButton, where, "Kind");
    c.InRange(button.FigureType, 0, kUnitTypeCount - 1, where, "FigureType");
    c.InRange(button.PressedBy, 0, 3, where, "PressedBy");
    if (button.Kind == ProductionButton) c.InRange(button.Code, 0, kUnitTypeCount - 1, where, "Code");
    if (button.Kind == SquadButton) c.InRange(button.Code, 0, kSquadCount, where, "Code");
  }
  c.Check(game.CameraX >= 0 && game.CameraX <= game.MapMaxX && game.CameraY >= 0 && game.CameraY <= game.MapMaxY,
          "camera: out of the map");
  for (size_t index = 0; index < game.Arcs.size(); ++index) {
    const ArcSet& arcs = game.Arcs[index];
    c.InRange(arcs.ArcCount, 0, kArcsPerSet, Slot("arc set", index), "ArcCount");
    c.InRange(arcs.FollowProjectile, -1, bullets, Slot("arc set", index), "FollowProjectile");
  }
  for (size_t index = 0; index < game.Debris.size(); ++index) {
    c.InRange(game.Debris[index].PointCount, 0, 4, Slot("debris", index), "PointCount");
  }
  unit(game.DataFeedUnit, Named("information panel"), "DataFeedUnit");
  const GameStatistics& statistics = game.Statistics;
  const auto record = Named("statistics");
  c.InRange(statistics.GameFrames, 0, INT64_MAX, record, "GameFrames");
  c.InRange(statistics.FirstSampleFrame, 0, statistics.GameFrames, record, "FirstSampleFrame");
  c.InRange(statistics.SampleInterval, 1, INT32_MAX, record, "SampleInterval");
  c.InRange(statistics.Winner, 0, kLastPlayer, record, "Winner");
  c.InRange(statistics.EndFrame, -1, INT64_MAX, record, "EndFrame");
  c.InRange(statistics.EndFramesRun, -1, INT64_MAX, record, "EndFramesRun");
  unit(statistics.WatchedCore, record, "WatchedCore");
  c.InRange(statistics.CoreAlertFrame, -1, INT64_MAX, record, "CoreAlertFrame");
  for (size_t player = 0; player < statistics.Tallies.size(); ++player) {
    c.InRange(statistics.Tallies[player].OutAtFrame, -1, INT64_MAX, Slot("statistics of player", player), "OutAtFrame");
  }
  return c.Error();
}

// The seats: human players among 1..3 with HumanPlayer one of them, and a record for each other
// seat, once each, in player order; then the command state of every other seat, checked as
// HumanPlayer's is, with the seat swapped in.
std::string CheckSeats(Game& game) {
  Checker c;
  constexpr uint8_t kSeatBits = 0b1110;
  if (game.HumanSeats == 0) {
    c.Check(game.OtherSeats.empty(), "seats: seat records in a game of one human");
  } else {
    c.Check((game.HumanSeats & ~kSeatBits) == 0 && (game.HumanSeats >> game.HumanPlayer & 1) != 0,
            "seats: the human players are out of range");
  }
  int previous = 0;
  for (const SeatRecord& seat : game.OtherSeats) {
    c.Check(seat.Player >= 1 && seat.Player <= kLastSeatPlayer && seat.Player != game.HumanPlayer && seat.Player > previous,
            "seats: a seat record of no seat, or twice");
    previous = seat.Player;
  }
  if (c.Failed()) return c.Error();
  std::string problem;
  for (const SeatRecord& seat : std::vector<SeatRecord>(game.OtherSeats)) {
    WithSeat(game, seat.Player, [&problem](Game& seatGame) {
      if (problem.empty()) problem = CheckLoadedGame(seatGame);
    });
    if (!problem.empty()) return "seat " + std::to_string(seat.Player) + ": " + problem;
  }
  return problem;
}

// ---- The header ----------------------------------------------------------------------------

uint64_t Checksum(std::string_view bytes) { return Fnv1a(bytes); }

struct Header {
  uint32_t FormatVersion = 0;
  std::string ProgramVersion;
  uint32_t UnitRecords = 0;
  uint32_t ProjectileRecords = 0;
  uint32_t SparkRecords = 0;
  uint64_t PayloadSize = 0;
  uint64_t PayloadChecksum = 0;
};

// Where the checksum sits, given the header's program version length.
size_t ChecksumOffset(size_t versionLength) { return 8 + 4 + 4 + 2 + versionLength + 3 * 4 + 8; }

std::string HeaderBytes(const Game& game, std::string_view payload) {
  SaveWriter writer;
  std::string& bytes = writer.Bytes();
  bytes.append(kMagic, sizeof kMagic);
  bytes.append(kKind, sizeof kKind);
  writer.Number(kSaveFormatVersion);
  const std::string version = VF_VERSION;
  writer.Number(static_cast<uint16_t>(version.size()));
  bytes.append(version);
  writer.Number(static_cast<uint32_t>(game.Units.size()));
  writer.Number(static_cast<uint32_t>(game.Projectiles.size()));
  writer.Number(static_cast<uint32_t>(game.Chunks.size()));
  writer.Number(static_cast<uint64_t>(payload.size()));
  writer.Number(Checksum(payload));
  return bytes;
}

// Reads and checks the header; returns the payload, or sets `reason`.
bool ReadHeader(std::string_view bytes, Header& header, std::string_view& payload, std::string& reason) {
  if (bytes.empty()) {
    reason = "the file is empty";
    return false;
  }
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    reason = "not a Vectorfront save file";
    return false;
  }
  SaveReader reader(bytes.substr(sizeof kMagic));
  char kind[4] = {};
  for (char& character : kind) reader.Number(character);
  if (!reader.Failed() && std::memcmp(kind, kKind, sizeof kKind) != 0) {
    std::string shown;
    for (const char character : kind) shown += (character >= 32 && character < 127) ? character : '?';
    reason = "a Vectorfront file of kind '" + shown + "', not a saved game";
    return false;
  }
  reader.Number(header.FormatVersion);
  if (!reader.Failed() && header.FormatVersion > kSaveFormatVersion) {
    reason = "saved by a newer version of the game (save format " + std::to_string(header.FormatVersion) +
             "; this program reads formats up to " + std::to_string(kSaveFormatVersion) + ")";
    return false;
  }
  if (!reader.Failed() && header.FormatVersion >= 1 && header.FormatVersion < kOldestSaveFormatVersion) {
    reason = "made by an older version of the game (save format " + std::to_string(header.FormatVersion) +
             "; this program reads format " + std::to_string(kOldestSaveFormatVersion) +
             (kOldestSaveFormatVersion == kSaveFormatVersion ? std::string() : " to " + std::to_string(kSaveFormatVersion)) +
             ")";
    return false;
  }
  if (!reader.Failed() && header.FormatVersion < kOldestSaveFormatVersion) {
    reason = "save format " + std::to_string(header.FormatVersion) + " is not one this program reads (formats " +
             std::to_string(kOldestSaveFormatVersion) + " to " + std::to_string(kSaveFormatVersion) + ")";
    return false;
  }
  uint16_t versionLength = 0;
  reader.Number(versionLength);
  if (!reader.Failed() && (versionLength > kLongestVersion || versionLength > reader.Left())) {
    reason = "the program version in the header is damaged";
    return false;
  }
  for (uint16_t i = 0; i < versionLength; ++i) {
    char character = 0;
    reader.Number(character);
    header.ProgramVersion += character;
  }
  reader.Number(header.UnitRecords);
  reader.Number(header.ProjectileRecords);
  reader.Number(header.SparkRecords);
  reader.Number(header.PayloadSize);
  reader.Number(header.PayloadChecksum);
  if (reader.Failed()) {
    reason = "the file ends too early, in its header";
    return false;
  }
  // Table sizes first: a huge one is refused before anything is made for it.
  auto tableTooLarge = [&](uint32_t records, size_t capacity, const char* name) {
    if (records >= 1 && records <= capacity) return false;
    reason = "the " + std::string(name) + " table of " + std::to_string(records) + " records is out of range (1.." +
             std::to_string(capacity) + ")";
    return true;
  };
  if (tableTooLarge(header.UnitRecords, decltype(UnitState::Units)::capacity(), "unit") ||
      tableTooLarge(header.ProjectileRecords, decltype(ProjectileState::Projectiles)::capacity(), "projectile") ||
      tableTooLarge(header.SparkRecords, decltype(EffectState::Chunks)::capacity(), "spark")) {
    return false;
  }
  const size_t payloadStart = bytes.size() - reader.Left();
  const size_t present = bytes.size() - payloadStart;
  if (present < header.PayloadSize) {
    reason = "the file is truncated (" + std::to_string(present) + " of " + std::to_string(header.PayloadSize) +
             " bytes of game state)";
    return false;
  }
  if (present > header.PayloadSize) {
    reason = "the file has " + std::to_string(present - header.PayloadSize) + " bytes after the game state";
    return false;
  }
  payload = bytes.substr(payloadStart);
  if (Checksum(payload) != header.PayloadChecksum) {
    reason = "the file is damaged (its checksum does not match)";
    return false;
  }
  return true;
}

// Takes over the loaded game, keeping what belongs to the running program.
void Adopt(Game& game, Game& loaded) {
  InputSource* const platform = game.platform;
  FrameObserver* const observer = game.Observer;
  const int32_t lastFrameTick = game.LastFrameTick;
  const int32_t frameElapsed = game.FrameElapsed;
  const bool soundOn = game.SoundOn;
  const auto searchMethod = game.SearchMethod;  // a test's choice, not the game's
  const uint8_t localSeat = game.LocalSeat;
  game = std::move(loaded);
  game.platform = platform;
  game.Observer = observer;
  game.LastFrameTick = lastFrameTick;
  game.FrameElapsed = frameElapsed;
  game.SoundOn = soundOn;
  game.SearchMethod = searchMethod;
  game.LocalSeat = localSeat;
  game.ExitRequested = false;
}

}  // namespace

namespace {

std::string SaveBytes(const Game& game, bool withStatistics) {
  SaveWriter writer;
  TransferGame(writer, game);
  if (withStatistics) TransferStatistics(writer, game);
  std::string payload = std::move(writer.Bytes());
  std::string bytes = HeaderBytes(game, payload);
  bytes += payload;
  return bytes;
}

}  // namespace

std::string SaveGameBytes(const Game& game) { return SaveBytes(game, true); }
std::string SaveGameBytesWithoutStatistics(const Game& game) { return SaveBytes(game, false); }

bool LoadGameBytes(Game& game, std::string_view bytes, std::string& reason) {
  Header header;
  std::string_view payload;
  if (!ReadHeader(bytes, header, payload, reason)) return false;
  // The constant tables come from the program's own start-up, without a platform: it reads no
  // clock and touches no window.
  auto loaded = std::make_unique<Game>();
  StartUp(*loaded, 0u);
  SaveReader reader(payload);
  TransferGame(reader, *loaded);
  if (!reader.Failed() && reader.Left() != 0) TransferStatistics(reader, *loaded);
  if (!reader.Failed() && reader.Left() != 0) reader.Fail("the game state is followed by unknown data");
  if (!reader.Failed() &&
      (loaded->Units.size() != header.UnitRecords || loaded->Projectiles.size() != header.ProjectileRecords ||
       loaded->Chunks.size() != header.SparkRecords)) {
    reader.Fail("the table sizes in the header do not match the tables");
  }
  if (reader.Failed()) {
    reason = reader.Error();
    return false;
  }
  std::string problem = CheckLoadedGame(*loaded);
  if (problem.empty()) problem = CheckSeats(*loaded);
  if (!problem.empty()) {
    reason = problem;
    return false;
  }
  Adopt(game, *loaded);
  return true;
}

uint64_t SaveLayoutFingerprint() {
  LayoutProbe probe;
  probe.Number(kSaveFormatVersion);
  auto game = std::make_unique<Game>();
  TransferGame(probe, std::as_const(*game));
  return probe.Fingerprint();
}

uint64_t StatisticsLayoutFingerprint() {
  LayoutProbe probe;
  auto game = std::make_unique<Game>();
  TransferStatistics(probe, std::as_const(*game));
  return probe.Fingerprint();
}

void SealSaveBytes(std::string& bytes) {
  if (bytes.size() < 18) return;
  uint16_t versionLength = 0;
  std::memcpy(&versionLength, bytes.data() + 16, sizeof versionLength);
  const size_t offset = ChecksumOffset(versionLength);
  if (bytes.size() < offset + 8) return;
  const uint64_t payloadSize = bytes.size() - offset - 8;
  std::memcpy(bytes.data() + offset - 8, &payloadSize, sizeof payloadSize);
  const uint64_t checksum = Checksum(std::string_view(bytes).substr(offset + 8));
  std::memcpy(bytes.data() + offset, &checksum, sizeof checksum);
}

bool SaveGame(const Game& game, const std::string& path, std::string& reason) {
  return ReplaceFile(path, SaveGameBytes(game), "save", {.CreateFolder = true}, reason);
}

bool ReadSaveFile(const std::string& path, std::string& bytes, std::string& reason) {
  return ReadPlainFile(path, kLargestSaveBytes, "save file", bytes, reason);
}

bool LoadGame(Game& game, const std::string& path, std::string& reason) {
  std::string bytes;
  return ReadSaveFile(path, bytes, reason) && LoadGameBytes(game, bytes, reason);
}

std::string QuickSavePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG rule: a relative path in the variable is to be ignored.
  if (data != nullptr && data[0] == '/') return std::string(data) + "/vectorfront/quicksave";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/vectorfront/quicksave";
  return {};
}

void ShowSaveOutcome(Game& game, const std::string& text) {
  AddMessage(game, text,
             {.Life = 80, .X = 400, .Y = 250, .Size = 12, .Colour = 0xFFFFFF, .Fade = 0.0125f, .DriftY = -0.2f,
              .Flags = TextBold | TextCentred});
}

void QuickSave(Game& game, const std::string& path) {
  std::string reason = "no data folder (neither XDG_DATA_HOME nor HOME is set)";
  if (!path.empty() && SaveGame(game, path, reason)) {
    ShowSaveOutcome(game, "Game Saved");
    return;
  }
  std::cerr << "vectorfront: " << (path.empty() ? "quick save" : path) << ": " << reason << "\n";
  ShowSaveOutcome(game, "Game Not Saved: " + reason);
}

void QuickLoad(Game& game, const std::string& path) {
  std::string reason = "no data folder (neither XDG_DATA_HOME nor HOME is set)";
  if (!path.empty() && LoadGame(game, path, reason)) {
    ShowSaveOutcome(game, "Game Loaded");
    return;
  }
  if (reason == "no such file") reason = "there is no quick save yet";
  std::cerr << "vectorfront: " << (path.empty() ? "quick load" : path) << ": " << reason << "\n";
  ShowSaveOutcome(game, "Game Not Loaded: " + reason);
}
