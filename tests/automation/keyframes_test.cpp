// Seeking in recordings: the keyframe store's bound and spacing, and a replay that reaches any
// frame with the state hash of a straight run, whichever way it got there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "automation/keyframes.h"
#include "automation/session_helpers.h"

namespace {

const std::filesystem::path kReplayFolder = std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<int64_t, std::string> StoredHashes(const std::string& name) {
  std::map<int64_t, std::string> hashes;
  std::istringstream lines(ReadText(kReplayFolder / (name + ".hashes")));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int64_t frame = 0;
    std::string hash;
    if (line.empty() || line[0] == '#') continue;
    if (fields >> frame >> hash) hashes[frame] = hash;
  }
  return hashes;
}

Script Parsed(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "recording", script, error)) << error;
  return script;
}

// A game's save in miniature: bytes that change a little from frame to frame, so that keyframes
// stored as differences from a whole one are small, while a whole one does not compress at all.
class SlowlyChangingBytes {
 public:
  explicit SlowlyChangingBytes(size_t size) : bytes_(size, '\0') {
    for (char& byte : bytes_) byte = static_cast<char>(random_());
  }
  // One byte anywhere, and one of a few bits spread over the bytes back and forth: like a unit
  // that moves and comes back, a keyframe then equals an older one where a newer one differs.
  void NextFrame() {
    bytes_[random_() % bytes_.size()] = static_cast<char>(random_());
    bytes_[random_() % 16 * (bytes_.size() / 16)] ^= 1;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::mt19937 random_{5};
  std::string bytes_;
};

struct WorkCase {
  const char* Name;
  double (*FrameWork)(int64_t frame, std::mt19937& random);
  bool RemovesAGroupsWholeKeyframe;  // the thinning reaches into a group (evenly spread work never does)
};

class KeyframeStoreTest : public ::testing::TestWithParam<WorkCase> {};

TEST_P(KeyframeStoreTest, StaysWithinItsBoundWithExactKeyframesSpacedByWork) {
  constexpr size_t kBound = 60'000;
  constexpr double kBudget = 10;
  constexpr int64_t kFrames = 3000;
  std::mt19937 random(9);
  SlowlyChangingBytes game(8000);
  KeyframeStore store(kBound, kBudget);
  std::map<int64_t, std::string> made;
  std::map<int64_t, bool> addedWhole;
  double work = 0, heaviestFrame = 0, workToLastKeyframe = 0;
  for (int64_t frame = 0; frame <= kFrames; ++frame) {
    if (frame > 0) {
      game.NextFrame();
      const double frameWork = GetParam().FrameWork(frame, random);
      heaviestFrame = std::max(heaviestFrame, frameWork);
      work += frameWork;
      store.CountWork(frameWork);
    }
    if (!store.Due()) continue;
    store.Add(frame, game.Bytes());
    made[frame] = game.Bytes();
    addedWhole[frame] = store.Entries().back().Whole;
    workToLastKeyframe = work;
    ASSERT_LE(store.StoredBytes(), kBound) << "after frame " << frame;
    // Exact after every change, the keyframes a removal left stored against another included.
    for (const KeyframeStore::Entry& entry : store.Entries()) {
      ASSERT_TRUE(store.Bytes(entry.Frame) == made.at(entry.Frame))
          << "keyframe " << entry.Frame << " after frame " << frame;
    }
  }
  EXPECT_GT(store.Budget(), kBudget) << "the store never thinned out";
  EXPECT_GT(store.StoredBytes(), kBound / 2) << "thinned out far more than the bound needs";

  const std::vector<KeyframeStore::Entry> entries = store.Entries();
  ASSERT_EQ(entries.front().Frame, 0);
  double counted = 0;
  size_t groupSize = 0;
  bool rebased = false;
  for (const KeyframeStore::Entry& entry : entries) {
    EXPECT_LE(entry.Work, store.Budget() + heaviestFrame) << "a long run forward before keyframe " << entry.Frame;
    counted += entry.Work;
    groupSize = entry.Whole ? 1 : groupSize + 1;
    EXPECT_LE(groupSize, KeyframeStore::kGroupSize) << "at keyframe " << entry.Frame;
    rebased = rebased || (entry.Whole && !addedWhole.at(entry.Frame));
  }
  // The removed keyframes' work went to the gaps they left, none lost and none counted twice.
  EXPECT_NEAR(counted, workToLastKeyframe, 1e-6 * workToLastKeyframe);
  if (GetParam().RemovesAGroupsWholeKeyframe) {
    EXPECT_TRUE(rebased) << "no whole keyframe was removed before keyframes stored against it";
  }
  for (int64_t frame = -1; frame <= kFrames; ++frame) {
    const auto after =
        std::upper_bound(entries.begin(), entries.end(), frame,
                         [](int64_t value, const KeyframeStore::Entry& entry) { return value < entry.Frame; });
    ASSERT_EQ(store.NearestAtOrBefore(frame), after == entries.begin() ? -1 : std::prev(after)->Frame) << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Work, KeyframeStoreTest,
    ::testing::Values(WorkCase{"Even", [](int64_t, std::mt19937&) { return 1.0; }, false},
                      // A battle at the start, then a quiet game: the keyframes crowd the battle.
                      WorkCase{"HeavyStart", [](int64_t frame, std::mt19937&) { return frame <= 400 ? 10.0 : 1.0; }, true},
                      WorkCase{"Random",
                               [](int64_t, std::mt19937& random) {
                                 return std::uniform_real_distribution<double>(0.1, 3.0)(random);
                               },
                               true}),
    [](const ::testing::TestParamInfo<WorkCase>& param) { return std::string(param.param.Name); });

struct SeekCase {
  const char* Replay;
  KeyframeSpacing Spacing;  // small bounds force the store to thin out during the run
};

class SeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekTest, EveryFrameReachedForwardOrBackHasTheStraightRunsHash) {
  const SeekCase& test = GetParam();
  const std::map<int64_t, std::string> expected = StoredHashes(test.Replay);
  const Script recording = Parsed(ReadText(kReplayFolder / (std::string(test.Replay) + ".script")));
  SeekableReplay replay(recording, {}, test.Spacing);
  // Far forward first (the scout reads ahead), then back and forth across the whole game.
  std::vector<int64_t> targets;
  for (auto entry = expected.rbegin(); entry != expected.rend(); ++entry) targets.push_back(entry->first);
  std::vector<int64_t> zigzag;
  for (size_t low = 0, high = targets.size() - 1; low <= high && high < targets.size(); ++low, --high) {
    zigzag.push_back(targets[high]);
    if (low != high) zigzag.push_back(targets[low]);
  }
  targets.insert(targets.begin(), expected.rbegin()->first);
  targets.insert(targets.end(), zigzag.begin(), zigzag.end());
  for (const int64_t target : targets) {
    replay.SeekTo(target);
    ASSERT_EQ(replay.Frame(), target);
    EXPECT_EQ(HashText(StateHash(replay.GameState())), expected.at(target)) << test.Replay << " at frame " << target;
    // One frame on from a jump is the straight run's next frame too.
    if (expected.count(target + 1) != 0) {
      replay.Step();
      EXPECT_EQ(HashText(StateHash(replay.GameState())), expected.at(target + 1)) << "frame after " << target;
    }
  }
  EXPECT_LE(replay.Keyframes().StoredBytes(), test.Spacing.BoundBytes);
  EXPECT_GT(replay.Keyframes().Count(), 2u) << "the jumps never restored a keyframe but the first";
  // (With measured work how many keyframes are taken depends on the machine.)
  if (test.Spacing.BoundBytes < KeyframeSpacing{}.BoundBytes && test.Spacing.FixedFrameWorkMs > 0) {
    EXPECT_GT(replay.Keyframes().Budget(), test.Spacing.BudgetMs) << "the store never reached its bound";
  }
}

// Every frame as one unit of work: a keyframe every `frames` frames, as long as the bound allows.
KeyframeSpacing EveryFrames(double frames, size_t boundBytes = KeyframeSpacing{}.BoundBytes) {
  return {.BoundBytes = boundBytes, .BudgetMs = frames, .FixedFrameWorkMs = 1};
}

// The player's aids are replayed with the recorded input: a minimap click moves the view as it
// did in the game, a seat that hid its minimap with F2 clicks the game there instead, and a drag
// on the minimap that spans a keyframe goes on after a jump to it. Every frame reached forward or
// back has the hash the game had.
TEST(SeekTest, TheMinimapsKeyAndClicksOfEverySeatReplayFromAnyKeyframe) {
  const std::string script =
      "seed 3\nhumans 1 2\n"
      "3 seat 2 key 60 down\n4 seat 2 key 60 up\n"
      "10 mouse 280 220\n10 seat 2 mouse 280 220\n"
      "20 button left down\n20 seat 2 button left down\n"
      "23 mouse 6 4\n26 mouse 8 -3\n28 mouse -5 6\n"
      "30 button left up\n30 seat 2 button left up\n"
      "45 quit\n";
  std::map<int64_t, uint64_t> played;
  const SessionResult game = RunScriptedSession(script, -1, true, [&played](Game& g, int64_t frame) {
    played[frame] = StateHash(g);
  });
  const Script recording = Parsed("humans 1 2\n" + game.Recording);
  SeekableReplay replay(recording, {}, EveryFrames(5));
  for (const int64_t target : {45, 24, 29, 12, 26, 40, 21, 33}) {
    replay.SeekTo(target);
    ASSERT_EQ(replay.Frame(), target);
    EXPECT_EQ(StateHash(replay.GameState()), played.at(target)) << "at frame " << target;
  }
  EXPECT_NE(played.at(21), played.at(19)) << "the click did nothing";
}

INSTANTIATE_TEST_SUITE_P(Recordings, SeekTest,
                         ::testing::Values(SeekCase{"battle", EveryFrames(40)},
                                           SeekCase{"battle", EveryFrames(7, 300'000)},
                                           // Spaced by the time the frames took: other keyframes
                                           // on every run, the same hashes.
                                           SeekCase{"battle", {.BoundBytes = 200'000, .BudgetMs = 0.5}},
                                           SeekCase{"commands", EveryFrames(40)},
                                           SeekCase{"squads", EveryFrames(13)},
                                           SeekCase{"squads", {.BudgetMs = 0.2}},
                                           SeekCase{"mission_weasel", EveryFrames(40)},
                                           SeekCase{"pause", EveryFrames(25)}),
                         [](const ::testing::TestParamInfo<SeekCase>& param) {
                           const SeekCase& test = param.param;
                           const KeyframeSpacing& spacing = test.Spacing;
                           std::string name = std::string(test.Replay) + "_";
                           name += spacing.FixedFrameWorkMs > 0
                                       ? "every" + std::to_string(static_cast<int>(spacing.BudgetMs))
                                       : "measured" + std::to_string(static_cast<int>(spacing.BudgetMs * 1000)) + "us";
                           if (spacing.BoundBytes < KeyframeSpacing{}.BoundBytes) name += "_thinned";
                           return name + "_" + std::to_string(param.index);
                         });

// A recording that saved and loaded: the replay keeps its saves in memory and a jump back before
// a load still loads the state the recording saved, not a later one of the same name.
TEST(SeekTest, SavesAndLoadsOfTheRecordingAreReplayedInMemory) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vf_keyframes_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(setenv("XDG_DATA_HOME", folder.c_str(), 1), 0);
  const std::string save = (folder / "slot").string();
  const std::string text = "seed 7\nautoplay\n0 clock 0\n150 save " + save + "\n200 quicksave\n300 load " + save +
                           "\n320 save " + save + "\n420 quickload\n450 load " + save + "\n500 quit\n";
  std::map<int64_t, std::string> straight;
  RunScriptedSession(text, -1, false, [&](Game& game, int64_t frame) { straight[frame] = HashText(StateHash(game)); });
  std::filesystem::remove_all(folder);  // the replay must not need the files the straight run wrote
  std::filesystem::create_directories(folder);

  const Script recording = Parsed(text);
  SeekableReplay replay(recording, {}, EveryFrames(40));
  for (const int64_t target : {500, 310, 460, 301, 425, 100, 499, 330}) {
    replay.SeekTo(target);
    EXPECT_EQ(HashText(StateHash(replay.GameState())), straight.at(target)) << "at frame " << target;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "watching a recording wrote files";
  std::filesystem::remove_all(folder);
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
