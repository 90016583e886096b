// Save files: a game saved and loaded goes on exactly like the game that never stopped; a bad
// file is refused with its reason and leaves the running game alone; a failed write keeps the
// old save.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "automation/files.h"
#include "automation/save_game.h"
#include "automation/session.h"
#include "automation/state_dump.h"
#include "control/data_feed.h"
#include "control/game_statistics.h"
#include "control/input.h"
#include "control/squads.h"
#include "platform/headless_platform.h"
#include "render/info_panel.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/scenario.h"
#include "world/lifecycle.h"
#include "world/unit_grid.h"

namespace {

constexpr uint32_t kSeed = 2718;
constexpr int64_t kFramesAfterLoad = 2000;

// Runs the main loop and asks `after` after every frame whether to go on.
class LoopObserver : public FrameObserver {
 public:
  explicit LoopObserver(std::function<bool(Game&)> after) : after_(std::move(after)) {}
  bool AfterFrame(Game& game, int64_t frame) override {
    (void)frame;
    return after_(game);
  }

 private:
  std::function<bool(Game&)> after_;
};

int ActiveProjectiles(const Game& game) {
  int count = 0;
  for (const Projectile& projectile : game.Projectiles) count += projectile.Active != 0;
  return count;
}

int LiveSparks(const Game& game) {
  int count = 0;
  for (const Spark& spark : game.Chunks) count += spark.InUse != 0;
  return count;
}

bool AnyBeamOrArc(const Game& game) {
  for (const Beam& beam : game.Beams) if (beam.InUse != 0) return true;
  for (const ArcSet& arcs : game.Arcs) if (arcs.InUse != 0) return true;
  return false;
}

// Input and interventions applied to both games after every frame, keyed by the game's own frame
// count, so the loaded game gets them at the same moments as the game that never stopped.
using Intervention = std::function<void(Game&, HeadlessPlatform&)>;

struct Moment {
  const char* Name;
  int32_t StressUnits = 0;                    // 0: the normal start
  int64_t FramesAfterLoad = kFramesAfterLoad;
  std::function<bool(const Game&)> SaveNow;   // the first frame after which it holds is saved
  Intervention Act = [](Game&, HeadlessPlatform&) {};
};

// Test logs name a moment by its name, not by its bytes.
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.Name; }

void Press(HeadlessPlatform& platform, const Game& game, int64_t frame, int code) {
  if (game.FramesRun == frame) platform.SetKey(code, true);
  if (game.FramesRun == frame + 1) platform.SetKey(code, false);
}

const Moment kMoments[] = {
    {.Name = "Early", .SaveNow = [](const Game& game) { return game.FramesRun == 20; }},
    {.Name = "MidBattle",
     .StressUnits = 40,
     .SaveNow =
         [](const Game& game) {
           return game.FramesRun >= 60 && ActiveProjectiles(game) >= 3 && LiveSparks(game) >= 10 && AnyBeamOrArc(game);
         }},
    // The game's own first battle, well into it: production, research and harvesting under way.
    {.Name = "FirstBattle",
     .SaveNow =
         [](const Game& game) {
           return game.FramesRun >= 2000 && ActiveProjectiles(game) >= 10 && LiveSparks(game) >= 10;
         }},
    // Enough units that the searches go through the unit grid, which the file does not hold.
    {.Name = "Crowded",
     .StressUnits = 90,
     .FramesAfterLoad = 300,
     .SaveNow = [](const Game& game) { return game.FramesRun == 50 && game.UnitUpperBound > kGridMinimumTable; }},
    {.Name = "PanelOpen",
     .SaveNow = [](const Game& game) { return game.FramesRun == 70 && game.DataFeedOpen != 0; },
     .Act =
         [](Game& game, HeadlessPlatform&) {
           // The panel reseeds the game's generator from the time of day every frame it is drawn.
           if (game.FramesRun == 50) OpenDataFeed(game, 1);
         }},
    {.Name = "Paused",
     .SaveNow = [](const Game& game) { return game.FramesRun == 70 && game.Paused != 0; },
     .Act =
         [](Game& game, HeadlessPlatform& platform) {
           Press(platform, game, 40, Scan::Pause);
           Press(platform, game, 150, Scan::Pause);  // goes on after the load
         }},
    {.Name = "SquadRename",
     .SaveNow = [](const Game& game) { return game.FramesRun == 60 && game.Renaming != 0; },
     .Act =
         [](Game& game, HeadlessPlatform& platform) {
           if (game.FramesRun == 40) {
             AddToSquad(game, 1, 1, 3);
             StartSquadRename(game, 3);
           }
           Press(platform, game, 45, Scan::W);
           Press(platform, game, 80, Scan::X);  // typed after the load
           Press(platform, game, 90, Scan::Enter);
         }},
};

class SaveRoundTripTest : public testing::TestWithParam<Moment> {};

TEST_P(SaveRoundTripTest, LoadedGameGoesOnLikeTheGameThatNeverStopped) {
  const Moment& moment = GetParam();
  // The game that never stops: saved once on the way, then run on (2,000 frames, mostly).
  HeadlessPlatform onPlatform(0.0);
  auto on = std::make_unique<Game>();
  StartSession(*on, onPlatform, kSeed, /*autoplay=*/true);
  if (moment.StressUnits > 0) CreateStressScenario(*on, moment.StressUnits);
  std::string saved;
  int64_t savedAt = -1;
  std::vector<uint64_t> hashes;
  std::vector<uint32_t> firstPicture;
  View onView;
  LoopObserver onObserver([&](Game& game) {
    moment.Act(game, onPlatform);
    if (savedAt < 0) {
      if (moment.SaveNow(game)) {
        saved = SaveGameBytes(game);
        savedAt = game.FramesRun;
      }
      return game.FramesRun < 5000;
    }
    hashes.push_back(StateHash(game));
    if (game.FramesRun == savedAt + 1) firstPicture = onView.Screen.Pixels;
    return game.FramesRun < savedAt + moment.FramesAfterLoad;
  });
  RunMainLoop(*on, &onView, &onObserver, -1);
  ASSERT_GE(savedAt, 0) << "the moment to save never came";
  ASSERT_EQ(static_cast<int64_t>(hashes.size()), moment.FramesAfterLoad);

  // The loaded game: another seed and no autoplay at start-up, so everything comes from the
  // file. Its clock stands where the first game's stood (the time of day is an input).
  HeadlessPlatform loadedPlatform(0.0);
  loadedPlatform.SetTicks(static_cast<uint32_t>(savedAt * kFrameMilliseconds));
  auto loaded = std::make_unique<Game>();
  StartSession(*loaded, loadedPlatform, kSeed + 1, false);
  std::string reason;
  ASSERT_TRUE(LoadGameBytes(*loaded, saved, reason)) << reason;
  EXPECT_EQ(SaveGameBytes(*loaded), saved) << "saving the loaded game gives back the same file";
  EXPECT_EQ(loaded->FramesRun, savedAt);

  int64_t firstDifferent = -1;
  size_t next = 0;
  std::vector<uint32_t> loadedFirstPicture;
  View loadedView;  // a new view: the picture is made from the game alone
  LoopObserver loadedObserver([&](Game& game) {
    moment.Act(game, loadedPlatform);
    if (firstDifferent < 0 && StateHash(game) != hashes[next]) firstDifferent = game.FramesRun;
    if (next == 0) loadedFirstPicture = loadedView.Screen.Pixels;
    return ++next < hashes.size();
  });
  RunMainLoop(*loaded, &loadedView, &loadedObserver, -1);
  EXPECT_EQ(next, hashes.size());
  EXPECT_EQ(firstDifferent, -1) << "saved after frame " << savedAt << "; first different hash after frame "
                                << firstDifferent;
  EXPECT_TRUE(loadedFirstPicture == firstPicture) << "the first picture after the load differs";
  EXPECT_TRUE(loadedView.Screen.Pixels == onView.Screen.Pixels) << "the picture of the last frame differs";
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveRoundTripTest, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.Name); });

TEST(SaveGameTest, SavesAtManyFramesOfALongGameAreAccepted) {
  // The checks of a loaded file must never refuse what a real game holds.
  HeadlessPlatform platform(0.0);
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 99, true);
  CreateStressScenario(*game, 60);
  auto scratch = std::make_unique<Game>();
  int checked = 0;
  LoopObserver observer([&](Game& running) {
    if (running.FramesRun % 150 == 0) {
      std::string reason;
      EXPECT_TRUE(LoadGameBytes(*scratch, SaveGameBytes(running), reason)) << "frame " << running.FramesRun << ": " << reason;
      EXPECT_EQ(StateHash(*scratch), StateHash(running)) << "frame " << running.FramesRun;
      ++checked;
    }
    return running.FramesRun < 6000;
  });
  RunMainLoop(*game, nullptr, &observer, -1);
  EXPECT_EQ(checked, 40);
}

TEST(SaveLayoutTest, ChangesOnlyWithTheFormatVersion) {
  // A field added to a stored record changes every later offset of the file: old saves would load
  // as nonsense or be refused for the wrong reason. Raise kSaveFormatVersion, note the change in
  // docs/save.md, then pin the new fingerprint here. (Format 2 took in the opponents and seats
  // sections and left out the view's scratch before it was ever released, so its number did not
  // rise.)
  EXPECT_EQ(SaveLayoutFingerprint(), 0x0464db1f7ba292b1ULL) << std::hex << SaveLayoutFingerprint();
}

TEST(SaveLayoutTest, TheStatisticsSectionChangesOnlyWithTheFormatVersion) {
  // The optional last section: files without it load, but a changed layout of it would read
  // the figures of an older file wrongly. Raise the format version as for the rest.
  EXPECT_EQ(StatisticsLayoutFingerprint(), 0x5953932b6091dadeULL) << std::hex << StatisticsLayoutFingerprint();
}

// A game played to its end, saved on the end screen: the loaded game shows the same end screen,
// with the whole record. A file without the record (as the program wrote before it kept one)
// loads too, goes on as the same game, and begins its record at the loaded moment.
TEST(SaveGameTest, TheEndScreensRecordIsCarriedAndAFileWithoutItStillLoads) {
  HeadlessPlatform platform(0.0);
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 5, true);
  RunMainLoop(*game, nullptr, nullptr, 13685);
  ASSERT_TRUE(EndScreenShown(*game)) << "seed 5 is decided at game frame 13442 under autoplay";
  const std::string withRecord = SaveGameBytes(*game);
  const std::string withoutRecord = SaveGameBytesWithoutStatistics(*game);
  ASSERT_LT(withoutRecord.size(), withRecord.size());

  auto loaded = std::make_unique<Game>();
  std::string reason;
  ASSERT_TRUE(LoadGameBytes(*loaded, withRecord, reason)) << reason;
  EXPECT_TRUE(EndScreenShown(*loaded));
  const GameStatistics& kept = loaded->Statistics;
  const GameStatistics& played = game->Statistics;
  EXPECT_EQ(kept.Samples.size(), played.Samples.size());
  EXPECT_EQ(kept.Samples.back().Frame, played.Samples.back().Frame);
  EXPECT_EQ(kept.Samples.back().Players[1].UnitCount, played.Samples.back().Players[1].UnitCount);
  EXPECT_EQ(kept.EndFrame, played.EndFrame);
  EXPECT_EQ(kept.Result, GameResult::Victory);
  EXPECT_EQ(kept.Tallies[2].OutAtFrame, played.Tallies[2].OutAtFrame);
  EXPECT_DOUBLE_EQ(kept.Tallies[3].CreditsSpent, played.Tallies[3].CreditsSpent);

  auto old = std::make_unique<Game>();
  ASSERT_TRUE(LoadGameBytes(*old, withoutRecord, reason)) << reason;
  EXPECT_EQ(StateHash(*old), StateHash(*game));
  EXPECT_FALSE(old->Statistics.Started);
  StatisticsStep(*old);
  EXPECT_EQ(old->Statistics.GameFrames, game->FramesRun);
  EXPECT_EQ(old->Statistics.Samples.size(), 1u);
}

// ---- Bad files -----------------------------------------------------------------------------

// A small game some frames in: units, projectiles, squads and messages in the file.
const std::string& BaseSave() {
  static const std::string bytes = [] {
    HeadlessPlatform platform(0.0);
    auto game = std::make_unique<Game>();
    StartSession(*game, platform, 5, true);
    CreateStressScenario(*game, 10);
    RunMainLoop(*game, nullptr, nullptr, 80);
    return SaveGameBytes(*game);
  }();
  return bytes;
}

std::string SaveOf(const std::function<void(Game&)>& change) {
  auto game = std::make_unique<Game>();
  std::string reason;
  EXPECT_TRUE(LoadGameBytes(*game, BaseSave(), reason)) << reason;
  change(*game);
  return SaveGameBytes(*game);
}

size_t PayloadStart(const std::string& bytes) {
  uint16_t versionLength = 0;
  std::memcpy(&versionLength, bytes.data() + 16, sizeof versionLength);
  return 18 + versionLength + 12 + 16;
}

struct BadFile {
  const char* Name;
  std::function<std::string()> Bytes;
  const char* Reason;  // the message holds this
};

template <typename T>
std::string Patched(size_t offset, T value) {
  std::string bytes = BaseSave();
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  return bytes;
}

const BadFile kBadFiles[] = {
    {"Empty", [] { return std::string(); }, "the file is empty"},
    {"TruncatedInTheMagic", [] { return BaseSave().substr(0, 5); }, "not a Vectorfront save file"},
    {"TruncatedInTheHeader", [] { return BaseSave().substr(0, 30); }, "ends too early, in its header"},
    {"TruncatedAtTheStartOfTheState", [] { return BaseSave().substr(0, PayloadStart(BaseSave()) + 3); }, "the file is truncated"},
    {"TruncatedInTheMiddle", [] { return BaseSave().substr(0, BaseSave().size() / 2); }, "the file is truncated"},
    {"TruncatedByOneByte", [] { return BaseSave().substr(0, BaseSave().size() - 1); }, "the file is truncated"},
    {"TrailingBytes", [] { return BaseSave() + "xyz"; }, "3 bytes after the game state"},
    {"AStateDump", [] { return std::string("{\"frame\": 80, \"units\": []}"); }, "not a Vectorfront save file"},
    {"AnotherKind", [] { return Patched(8, std::array<char, 4>{'D', 'E', 'M', 'O'}); }, "of kind 'DEMO', not a saved game"},
    {"NewerFormat", [] { return Patched(12, kSaveFormatVersion + 1); }, "saved by a newer version of the game (save format 3"},
    // Format 1 was written before the records' field lists drove the file.
    {"OlderFormat", [] { return Patched(12, uint32_t{1}); },
     "made by an older version of the game (save format 1; this program reads format 2)"},
    {"FormatZero", [] { return Patched(12, uint32_t{0}); }, "save format 0 is not one this program reads (formats 2 to"},
    {"HugeUnitTable", [] { return Patched(PayloadStart(BaseSave()) - 28, uint32_t{40000}); },
     "the unit table of 40000 records is out of range (1..32001)"},
    {"NegativeUnitCount", [] { return Patched(PayloadStart(BaseSave()) - 28, int32_t{-1}); },
     "the unit table of 4294967295 records is out of range"},
    {"EmptyProjectileTable", [] { return Patched(PayloadStart(BaseSave()) - 24, uint32_t{0}); },
     "the projectile table of 0 records is out of range"},
    {"ProgramVersionTooLong", [] { return Patched(16, uint16_t{65}); }, "the program version in the header is damaged"},
    {"HeaderCountsDisagreeWithTheTables",
     [] {
       // Header counts stand outside the checksum: only the tables themselves can confirm them.
       const size_t at = PayloadStart(BaseSave()) - 28;
       uint32_t units = 0;
       std::memcpy(&units, BaseSave().data() + at, sizeof units);
       return Patched(at, units - 1);
     },
     "the table sizes in the header do not match the tables"},
    {"SealedUnknownData",
     [] {
       std::string bytes = BaseSave() + std::string(12, '\0');
       SealSaveBytes(bytes);
       return bytes;
     },
     "the game state is followed by unknown data"},
    {"DamagedByte",
     [] {
       std::string bytes = BaseSave();
       bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
       return bytes;
     },
     "its checksum does not match"},
    {"YesNoValueOfSeven",
     [] {
       // Autoplay follows the clocks: Paused, CrewNameOffset, FrameCount, three spins (2 bytes
       // each), three pulses of 6 bytes and FramesRun (8 bytes).
       std::string bytes = BaseSave();
       bytes[PayloadStart(bytes) + 38] = 7;
       SealSaveBytes(bytes);
       return bytes;
     },
     "a yes/no value that is neither, in the clocks"},
    {"StateEndsEarly",
     [] {
       std::string bytes = BaseSave().substr(0, BaseSave().size() - 100);
       SealSaveBytes(bytes);
       return bytes;
     },
     "the file ends too early"},
    {"BoundAndTableDisagree", [] { return SaveOf([](Game& game) { game.UnitUpperBound = static_cast<int16_t>(game.UnitUpperBound - 10); }); },
     "records, but its bound says"},
    {"NegativeBound", [] { return SaveOf([](Game& game) { game.BulletUpperBound = -5; }); }, "table bounds out of range"},
    {"UnitTargetPastTheTable", [] { return SaveOf([](Game& game) { game.Units[4].OrderTarget = game.UnitUpperBound + 600; }); },
     "unit 4: OrderTarget"},
    {"UnitTypePastTheCatalog", [] { return SaveOf([](Game& game) { game.Units[2].UnitType = 200; }); }, "unit 2: UnitType 200 is out of range"},
    {"OwnerPastThePlayers", [] { return SaveOf([](Game& game) { game.Units[3].Owner = 9; }); }, "unit 3: Owner 9"},
    {"UnknownOrder", [] { return SaveOf([](Game& game) { game.Units[5].Order = 99; }); }, "unit 5: Order 99"},
    {"SquadPastTheList", [] { return SaveOf([](Game& game) { game.Units[5].Squad = 101; }); }, "unit 5: Squad 101"},
    {"ProjectileTargetPastTheTable",
     [] { return SaveOf([](Game& game) { game.Projectiles[0].Target = static_cast<int16_t>(game.UnitUpperBound + 1); }); },
     "projectile 0: Target"},
    {"UnknownWeapon", [] { return SaveOf([](Game& game) { game.Projectiles[1].Weapon = 26; }); }, "projectile 1: Weapon 26"},
    {"SquadMemberPastTheTable", [] { return SaveOf([](Game& game) { game.Squads[2][7].Members[0] = -4; }); },
     "player 2 squad 7: a member -4"},
    {"NegativeQueueCount", [] { return SaveOf([](Game& game) { game.ProductionQueues[1].QueueCount = -1; }); },
     "player 1: QueueCount -1"},
    {"NegativeClassListCount", [] { return SaveOf([](Game& game) { game.ClassUnitCount[3] = -3; }); }, "class list 3: count -3"},
    {"HugeCandidateCount", [] { return SaveOf([](Game& game) { game.CandidateCount[1] = 5000; }); }, "candidate list 1: count 5000"},
    {"NoHumanPlayer", [] { return SaveOf([](Game& game) { game.HumanPlayer = 0; }); }, "HumanPlayer 0"},
    {"CoreUnitPastTheTable", [] { return SaveOf([](Game& game) { game.Players[3].CoreUnit = 32000; }); }, "player 3: CoreUnit 32000"},
    {"DebrisOfNinePoints", [] { return SaveOf([](Game& game) { game.Debris[6].PointCount = 9; }); }, "debris 6: PointCount 9"},
    {"ArcsFollowingNoProjectile", [] { return SaveOf([](Game& game) { game.Arcs[2].FollowProjectile = 30000; }); },
     "arc set 2: FollowProjectile 30000"},
    {"PanelOnAUnitPastTheTable", [] { return SaveOf([](Game& game) { game.DataFeedUnit = -2; }); }, "DataFeedUnit -2"},
    {"CameraOffTheMap", [] { return SaveOf([](Game& game) { game.CameraX = -100; }); }, "camera: out of the map"},
    {"UndefinedNumber", [] { return SaveOf([](Game& game) { game.Units[1].Speed = std::numeric_limits<float>::quiet_NaN(); }); },
     "a number that is not finite, in the units"},
    {"InfiniteNumber", [] { return SaveOf([](Game& game) { game.CursorX = std::numeric_limits<float>::infinity(); }); },
     "not finite, in the input snapshot"},
    {"HugeNumber", [] { return SaveOf([](Game& game) { game.Units[2].Position.x = 6.5e31f; }); },
     "a number beyond any of a game, in the units"},
    {"HugeText", [] { return SaveOf([](Game& game) { game.RenameText.assign(5000, 'a'); }); },
     "a text of 5000 bytes in the input snapshot"},
    // The end screen's record, the optional last section.
    {"TooManySamples", [] { return SaveOf([](Game& game) { game.Statistics.Samples.resize(kMostSamples + 1); }); },
     "a record of 4097 samples (at most 4096)"},
    {"UnknownGameResult", [] { return SaveOf([](Game& game) { game.Statistics.Result = static_cast<GameResult>(7); }); },
     "a game result 7 that is none"},
    {"WinnerPastThePlayers", [] { return SaveOf([](Game& game) { game.Statistics.Winner = 9; }); }, "statistics: Winner 9"},
    {"WatchedCorePastTheTable", [] { return SaveOf([](Game& game) { game.Statistics.WatchedCore = 31000; }); },
     "statistics: WatchedCore 31000"},
    {"NoSampleInterval", [] { return SaveOf([](Game& game) { game.Statistics.SampleInterval = 0; }); },
     "statistics: SampleInterval 0"},
    {"StatisticsCutShort",
     [] {
       std::string bytes = BaseSave().substr(0, BaseSave().size() - 3);
       SealSaveBytes(bytes);
       return bytes;
     },
     "the file ends too early, in the statistics"},
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.Name; }

class SaveBadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(SaveBadFileTest, IsRefusedWithItsReasonAndTheGameGoesOnUntouched) {
  HeadlessPlatform platform(0.0);
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 17, false);
  RunMainLoop(*game, nullptr, nullptr, 10);
  const uint64_t before = StateHash(*game);
  const std::string bytesBefore = SaveGameBytes(*game);
  std::string reason;
  EXPECT_FALSE(LoadGameBytes(*game, GetParam().Bytes(), reason));
  EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
  EXPECT_EQ(StateHash(*game), before);
  EXPECT_EQ(SaveGameBytes(*game), bytesBefore);
  EXPECT_EQ(game->platform, &platform);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveBadFileTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& file) { return std::string(file.param.Name); });

// ---- Files on the disk ---------------------------------------------------------------------

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testing::TempDir()) /
             ("vf_save_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    StartSession(*game, platform, 3, true);
    RunMainLoop(*game, nullptr, nullptr, 30);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  std::filesystem::path folder;
  HeadlessPlatform platform{0.0};
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST_F(SaveFileTest, SaveCreatesTheFolderAndLoadsBack) {
  const std::filesystem::path path = folder / "deep" / "quicksave";
  std::string reason;
  ASSERT_TRUE(SaveGame(*game, path.string(), reason)) << reason;
  EXPECT_EQ(Read(path), SaveGameBytes(*game));
  auto other = std::make_unique<Game>();
  ASSERT_TRUE(LoadGame(*other, path.string(), reason)) << reason;
  EXPECT_EQ(StateHash(*other), StateHash(*game));
  EXPECT_EQ(std::vector<std::string>{"quicksave"}, [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) names.push_back(entry.path().filename().string());
    return names;
  }()) << "no temporary file is left beside the save";
}

TEST_F(SaveFileTest, ASaveThroughALinkReplacesTheFileItNamesAndKeepsTheLink) {
  std::filesystem::create_directories(folder / "elsewhere");
  std::ofstream(folder / "elsewhere" / "kept") << "an older save";
  std::filesystem::create_symlink(folder / "elsewhere" / "kept", folder / "quicksave");
  std::string reason;
  ASSERT_TRUE(SaveGame(*game, (folder / "quicksave").string(), reason)) << reason;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "quicksave"));
  EXPECT_EQ(Read(folder / "elsewhere" / "kept"), SaveGameBytes(*game));
}

TEST_F(SaveFileTest, ALinkThatNamesNoFileYetIsKeptAndItsFileMade) {
  // A quick save kept elsewhere through a link, before the first save: the save is made where
  // the link points, through a chain of links and relative links too.
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Links;  // link -> what it names, in order
    std::string Saved;                                       // where the file is to be made
  };
  const Case cases[] = {
      {"absolute", {{"quicksave", "@elsewhere/kept"}}, "elsewhere/kept"},
      {"relative", {{"quicksave", "elsewhere/kept"}}, "elsewhere/kept"},
      {"chain", {{"quicksave", "middle"}, {"middle", "elsewhere/../elsewhere/kept"}}, "elsewhere/kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "elsewhere");
    for (const auto& [link, named] : c.Links) {
      const std::filesystem::path to = named[0] == '@' ? folder / named.substr(1) : std::filesystem::path(named);
      std::filesystem::create_symlink(to, folder / link);
    }
    std::string reason;
    ASSERT_TRUE(SaveGame(*game, (folder / "quicksave").string(), reason)) << reason;
    for (const auto& [link, named] : c.Links) EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
    EXPECT_EQ(Read(folder / c.Saved), SaveGameBytes(*game));
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "elsewhere")) {
      beside.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(beside, std::vector<std::string>{"kept"}) << "the save is made there, with no temporary file beside it";
    auto other = std::make_unique<Game>();
    EXPECT_TRUE(LoadGame(*other, (folder / "quicksave").string(), reason)) << reason;
  }
}

TEST_F(SaveFileTest, NamesThatAreNotPlainFilesAreRefusedAtOnceAndLeftAlone) {
  std::filesystem::create_directories(folder);
  // Links that lead round to each other.
  std::filesystem::create_symlink(folder / "loop-b", folder / "loop-a");
  std::filesystem::create_symlink(folder / "loop-a", folder / "loop-b");
  // A pipe: opening it to read would wait for a writer that never comes.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "pipe", folder / "to-pipe");
  // Larger than any save can be, without taking the disk space: a sparse file.
  std::ofstream(folder / "huge").close();
  std::filesystem::resize_file(folder / "huge", kLargestSaveBytes + 1);
  struct Case {
    const char* Name;
    const char* LoadReason;  // empty: not tried
    const char* SaveReason;
  };
  const std::string huge = "it is " + std::to_string(kLargestSaveBytes + 1) + " bytes, over the limit of 64 MiB";
  const Case cases[] = {
      {"loop-a", "it is a loop of symbolic links", "it is a loop of symbolic links"},
      {"pipe", "it is a pipe, not a save file", "it is not a plain file but a pipe"},
      {"to-pipe", "it is a pipe, not a save file", "it is not a plain file but a pipe"},
      {"huge", huge.c_str(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string reason;
    EXPECT_FALSE(LoadGame(*game, (folder / c.Name).string(), reason));
    EXPECT_EQ(reason, c.LoadReason);
    if (c.SaveReason[0] == '\0') continue;
    EXPECT_FALSE(SaveGame(*game, (folder / c.Name).string(), reason));
    EXPECT_EQ(reason, c.SaveReason);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "loop-a"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "to-pipe"));
  EXPECT_EQ(FolderEntries().size(), 5u) << "nothing is left beside them";
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldSaveWhole) {
  const std::filesystem::path path = folder / "quicksave";
  std::string reason;
  ASSERT_TRUE(SaveGame(*game, path.string(), reason)) << reason;
  const std::string old = Read(path);
  RunMainLoop(*game, nullptr, nullptr, 30);  // a later game, whose save fails halfway
  // A file size limit makes the write fail after its first kilobytes, as a full disk does.
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = SaveGame(*game, path.string(), reason);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(reason.find("cannot write the save"), std::string::npos) << reason;
  EXPECT_EQ(Read(path), old) << "the old save is untouched";
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"quicksave"}) << "the broken temporary file is removed";
}

TEST_F(SaveFileTest, AProgramKilledInTheMiddleOfASaveLeavesTheOldSaveWhole) {
  const std::filesystem::path path = folder / "quicksave";
  std::string reason;
  ASSERT_TRUE(SaveGame(*game, path.string(), reason)) << reason;
  const std::string old = Read(path);
  RunMainLoop(*game, nullptr, nullptr, 30);
  // The file size limit's own signal kills the saving program after its first kilobytes, as a
  // crash or a power cut would: nothing of the program gets to clean up.
  EXPECT_EXIT(
      {
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        std::signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &small);
        std::string ignored;
        SaveGame(*game, path.string(), ignored);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(Read(path), old) << "the old save is untouched";
  EXPECT_EQ(FolderEntries().size(), 2u) << "the killed program left its temporary file";
  auto other = std::make_unique<Game>();
  EXPECT_TRUE(LoadGame(*other, path.string(), reason)) << reason;
  // The next save goes through beside the broken temporary file the killed program left.
  ASSERT_TRUE(SaveGame(*game, path.string(), reason)) << reason;
  EXPECT_EQ(Read(path), SaveGameBytes(*game));
}

TEST_F(SaveFileTest, WritesThatCannotHappenAreRefusedWithAReason) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "plain") << "a file";
  std::filesystem::create_directories(folder / "taken");
  struct Case {
    std::filesystem::path Path;
    const char* Reason;
  };
  for (const Case& c : {Case{folder / "plain" / "quicksave", "cannot create the folder"},
                        Case{folder / "taken", "it is a folder, not a file"},
                        Case{"/dev/null", "it is not a plain file"}}) {
    std::string reason;
    EXPECT_FALSE(SaveGame(*game, c.Path.string(), reason)) << c.Path;
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Path << ": " << reason;
  }
  std::string reason;
  EXPECT_FALSE(LoadGame(*game, (folder / "nothing").string(), reason));
  EXPECT_EQ(reason, "no such file");
  EXPECT_FALSE(LoadGame(*game, (folder / "taken").string(), reason));
  EXPECT_EQ(reason, "it is a folder, not a save file");
}

TEST_F(SaveFileTest, QuickSaveAndLoadShowWhatHappened) {
  auto shown = [&](std::string_view text) {
    for (const Message& message : game->Messages) {
      if (message.Active != 0 && message.Text == text) return true;
    }
    return false;
  };
  const std::string path = (folder / "vectorfront" / "quicksave").string();
  QuickLoad(*game, path);
  EXPECT_TRUE(shown("Game Not Loaded: there is no quick save yet"));
  QuickSave(*game, path);
  EXPECT_TRUE(shown("Game Saved"));
  // The message came after the save: the file holds the game as it was before F5.
  const uint64_t savedHash = [&] {
    auto other = std::make_unique<Game>();
    std::string reason;
    EXPECT_TRUE(LoadGame(*other, path, reason)) << reason;
    return StateHash(*other);
  }();
  RunMainLoop(*game, nullptr, nullptr, 5);
  QuickLoad(*game, path);
  EXPECT_TRUE(shown("Game Loaded"));
  EXPECT_FALSE(shown("Game Saved"));
  EXPECT_EQ(game->FramesRun, 30);
  EXPECT_NE(StateHash(*game), savedHash) << "the message is part of the game";
}

TEST_F(SaveFileTest, QuickSaveAndLoadThatFailShowWhyAndLeaveTheGameAsItWas) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "plain") << "a file";
  std::ofstream(folder / "empty");
  struct Case {
    bool Save;
    std::string Path;
    const char* Shown;  // the floating message begins with this
  };
  const Case cases[] = {
      {true, (folder / "plain" / "quicksave").string(), "Game Not Saved: cannot create the folder"},
      {true, "", "Game Not Saved: no data folder"},
      {false, (folder / "empty").string(), "Game Not Loaded: the file is empty"},
      {false, (folder / "plain").string(), "Game Not Loaded: not a Vectorfront save file"},
      {false, "", "Game Not Loaded: no data folder"},
  };
  for (const Case& c : cases) {
    auto before = std::make_unique<Game>();
    std::string reason;
    ASSERT_TRUE(LoadGameBytes(*before, SaveGameBytes(*game), reason)) << reason;
    if (c.Save) QuickSave(*game, c.Path); else QuickLoad(*game, c.Path);
    int shown = 0;
    for (size_t slot = 0; slot < game->Messages.size(); ++slot) {
      const Message& now = game->Messages[slot];
      const Message& then = before->Messages[slot];
      if (now.Active != then.Active || now.Text != then.Text) {
        EXPECT_EQ(now.Text.rfind(c.Shown, 0), 0u) << c.Path << ": " << now.Text;
        ++shown;
      }
    }
    EXPECT_EQ(shown, 1) << c.Path << ": exactly the one message is new";
    // Apart from its message the game is the one before: undo the message and compare.
    for (size_t slot = 0; slot < game->Messages.size(); ++slot) game->Messages[slot] = before->Messages[slot];
    EXPECT_EQ(SaveGameBytes(*game), SaveGameBytes(*before)) << c.Path;
  }
}

TEST(QuickSavePathTest, FollowsTheDataFolderRules) {
  struct Case {
    const char* DataHome;  // null: unset
    const char* Home;
    const char* Path;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/vectorfront/quicksave"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/vectorfront/quicksave"},  // ignored, as XDG says
      {nullptr, "/home/ann", "/home/ann/.local/share/vectorfront/quicksave"},
      {"", "/home/ann", "/home/ann/.local/share/vectorfront/quicksave"},
      {nullptr, nullptr, ""},
  };
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedDataHome = dataHome != nullptr ? dataHome : "";
  const std::string savedHome = home != nullptr ? home : "";
  for (const Case& c : cases) {
    if (c.DataHome != nullptr) setenv("XDG_DATA_HOME", c.DataHome, 1); else unsetenv("XDG_DATA_HOME");
    if (c.Home != nullptr) setenv("HOME", c.Home, 1); else unsetenv("HOME");
    EXPECT_EQ(QuickSavePath(), c.Path) << (c.DataHome ? c.DataHome : "(unset)");
  }
  if (dataHome != nullptr) setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
