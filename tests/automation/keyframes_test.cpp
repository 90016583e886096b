// Seeking in recordings: the keyframe store's bound and spacing, and a replay that reaches any
// frame with the state hash of a straight run, whichever way it got there.
#include <gtest/gtest.h>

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

TEST(KeyframeStoreTest, StaysWithinItsBoundWithEvenlySpacedExactKeyframes) {
  // Random bytes do not compress: each keyframe costs about its size, so the bound is reached.
  std::mt19937 random(5);
  std::map<int64_t, std::string> made;
  KeyframeStore store(40'000, 10);
  for (int64_t frame = 0; frame <= 2000; ++frame) {
    if (!store.Due(frame)) continue;
    std::string bytes(1000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    made[frame] = bytes;
    store.Add(frame, bytes);
    ASSERT_LE(store.StoredBytes(), 40'000u) << "after frame " << frame;
  }
  EXPECT_GT(store.IntervalFrames(), 10) << "the store never thinned out";
  EXPECT_GE(store.Count(), 10u) << "thinned out far more than the bound needs";
  int64_t previous = -1;
  for (int64_t frame = 0; frame <= 2000; ++frame) {
    const int64_t nearest = store.NearestAtOrBefore(frame);
    ASSERT_LE(nearest, frame);
    ASSERT_EQ(nearest % store.IntervalFrames(), 0) << "keyframe " << nearest << " off the spacing";
    ASSERT_GT(nearest + store.IntervalFrames(), frame) << "a gap before frame " << frame;
    if (nearest != previous) {
      EXPECT_EQ(store.Bytes(nearest), made[nearest]) << "keyframe " << nearest;
    }
    previous = nearest;
  }
  EXPECT_EQ(store.NearestAtOrBefore(-1), -1);
}

struct SeekCase {
  const char* Replay;
  int64_t IntervalFrames;
  size_t BoundBytes;  // small bounds force the store to thin out during the run
};

class SeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekTest, EveryFrameReachedForwardOrBackHasTheStraightRunsHash) {
  const SeekCase& test = GetParam();
  const std::map<int64_t, std::string> expected = StoredHashes(test.Replay);
  const Script recording = Parsed(ReadText(kReplayFolder / (std::string(test.Replay) + ".script")));
  SeekableReplay replay(recording, {}, test.BoundBytes, test.IntervalFrames);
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
  EXPECT_LE(replay.Keyframes().StoredBytes(), test.BoundBytes);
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
  SeekableReplay replay(recording, {}, KeyframeStore::kDefaultBoundBytes, 5);
  for (const int64_t target : {45, 24, 29, 12, 26, 40, 21, 33}) {
    replay.SeekTo(target);
    ASSERT_EQ(replay.Frame(), target);
    EXPECT_EQ(StateHash(replay.GameState()), played.at(target)) << "at frame " << target;
  }
  EXPECT_NE(played.at(21), played.at(19)) << "the click did nothing";
}

INSTANTIATE_TEST_SUITE_P(Recordings, SeekTest,
                         ::testing::Values(SeekCase{"battle", 40, KeyframeStore::kDefaultBoundBytes},
                                           SeekCase{"battle", 7, 300'000},
                                           SeekCase{"commands", 40, KeyframeStore::kDefaultBoundBytes},
                                           SeekCase{"squads", 13, KeyframeStore::kDefaultBoundBytes},
                                           SeekCase{"mission_weasel", 40, KeyframeStore::kDefaultBoundBytes},
                                           SeekCase{"pause", 25, KeyframeStore::kDefaultBoundBytes}),
                         [](const ::testing::TestParamInfo<SeekCase>& param) {
                           const SeekCase& test = param.param;

                           return std::string(test.Replay) + "_every" + std::to_string(test.IntervalFrames) +
                                  (test.BoundBytes < KeyframeStore::kDefaultBoundBytes ? "_thinned" : "");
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
  SeekableReplay replay(recording, {}, KeyframeStore::kDefaultBoundBytes, 40);
  for (const int64_t target : {500, 310, 460, 301, 425, 100, 499, 330}) {
    replay.SeekTo(target);
    EXPECT_EQ(HashText(StateHash(replay.GameState())), straight.at(target)) << "at frame " << target;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "watching a recording wrote files";
  std::filesystem::remove_all(folder);
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
