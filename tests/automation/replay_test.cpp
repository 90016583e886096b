// Recorded replays under tests/replays: each is played headless and its state hash compared with
// the stored one at every listed frame; the first frame that differs is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "automation/session_helpers.h"
#include "sim/projectiles.h"

namespace {

const std::filesystem::path kReplayFolder = std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// frame -> expected stateHash, from NAME.hashes.
std::map<int64_t, std::string> ReadExpected(const std::filesystem::path& path) {
  std::map<int64_t, std::string> expected;
  std::istringstream lines(ReadFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int64_t frame = 0;
    std::string hash;
    if (fields >> frame >> hash) expected[frame] = hash;
  }
  return expected;
}

struct Mismatch {
  int64_t Frame = 0;
  std::string Expected, Actual;  // Actual "" when the replay ended before that frame
};

// Plays the script up to the last listed frame and takes the state hash at each listed frame.
std::map<int64_t, std::string> HashesAt(const std::string& script, const std::map<int64_t, std::string>& frames) {
  std::map<int64_t, std::string> actual;
  RunScriptedSession(script, frames.empty() ? 0 : frames.rbegin()->first, false, [&](Game& game, int64_t frame) {
    if (frames.count(frame) != 0) actual[frame] = HashText(StateHash(game));
  });
  return actual;
}

// Plays the script and returns the first listed frame whose hash differs, if any.
std::optional<Mismatch> FirstMismatch(const std::string& script, const std::map<int64_t, std::string>& expected) {
  const std::map<int64_t, std::string> actual = HashesAt(script, expected);
  for (const auto& [frame, hash] : expected) {
    const auto found = actual.find(frame);
    const std::string got = found == actual.end() ? "" : found->second;
    if (got != hash) return Mismatch{frame, hash, got};
  }
  return std::nullopt;
}

std::vector<std::string> ReplayNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kReplayFolder)) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, HashesMatchAtEveryListedFrame) {
  const std::string script = ReadFile(kReplayFolder / (GetParam() + ".script"));
  const auto expected = ReadExpected(kReplayFolder / (GetParam() + ".hashes"));
  ASSERT_FALSE(expected.empty()) << GetParam() << ".hashes lists no frames";
  const std::optional<Mismatch> mismatch = FirstMismatch(script, expected);
  if (mismatch) {
    ADD_FAILURE() << GetParam() << ": first differing frame " << mismatch->Frame << ": expected "
                  << mismatch->Expected << ", got " << (mismatch->Actual.empty() ? "(no such frame)" : mismatch->Actual)
                  << ". If the rules changed on purpose, run tests/replays/regenerate.sh.";
  }
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, testing::ValuesIn(ReplayNames()),
                         [](const testing::TestParamInfo<std::string>& replay) { return replay.param; });

TEST(ReplayCheckTest, AlteredStoredHashIsCaughtAtItsFrame) {
  // A checker that never checks passes everything. The stored hashes may be out of date while
  // the rules change, so the check is run against the replay's own fresh hashes: they must pass,
  // and with one of them altered (not the first) the check must fail exactly there. The shortest
  // replay with three listed frames keeps the three plays quick.
  std::string name;
  int64_t shortest = 0;
  for (const std::string& candidate : ReplayNames()) {
    const auto listed = ReadExpected(kReplayFolder / (candidate + ".hashes"));
    if (listed.size() < 3) continue;
    if (name.empty() || listed.rbegin()->first < shortest) {
      name = candidate;
      shortest = listed.rbegin()->first;
    }
  }
  ASSERT_FALSE(name.empty()) << "no replay lists three frames";
  const std::string script = ReadFile(kReplayFolder / (name + ".script"));
  std::map<int64_t, std::string> expected = HashesAt(script, ReadExpected(kReplayFolder / (name + ".hashes")));
  EXPECT_FALSE(FirstMismatch(script, expected).has_value()) << "two plays of " << name << " differ";
  auto altered = std::next(expected.begin());
  altered->second[0] = altered->second[0] == '0' ? '1' : '0';
  const std::optional<Mismatch> mismatch = FirstMismatch(script, expected);
  ASSERT_TRUE(mismatch.has_value());
  EXPECT_EQ(mismatch->Frame, altered->first);
  EXPECT_NE(mismatch->Actual, altered->second);
}

TEST(ReplayCheckTest, FrameBeyondTheEndOfTheReplayIsAMismatch) {
  const std::optional<Mismatch> mismatch = FirstMismatch("seed 3\n10 quit\n", {{20, "0000000000000000"}});
  ASSERT_TRUE(mismatch.has_value());
  EXPECT_EQ(mismatch->Frame, 20);
  EXPECT_EQ(mismatch->Actual, "");
}

// The weapons replay is there to hold every kind of shot to its hashes; a change of the rules that
// stopped one kind from being fired in it would otherwise go unnoticed once it is re-recorded.
// Every weapon of a type that engages counts: support types (the Hellbringer turret and the DN
// Inductor among them) never fire theirs.
TEST(ReplayCoverageTest, WeaponsReplayFiresEveryWeaponKindThatCanBeFired) {
  std::set<int> expected, fired;
  std::vector<int16_t> reload;
  RunScriptedSession(ReadFile(kReplayFolder / "weapons.script"), -1, false, [&](Game& game, int64_t frame) {
    if (frame == 1) {
      for (const UnitType& type : game.UnitTypes) {
        if (!type.Name.empty() && type.WeaponType != 0 && type.NonCombat == 0) expected.insert(type.WeaponType);
      }
    }
    // A shot shows as a reload begun, as a projectile in flight or as the frame's last firer (a
    // mine is gone once it has fired; an instant hit is over within the frame).
    reload.resize(game.Units.size());
    for (size_t index = 1; index < game.Units.size(); ++index) {
      const Unit& unit = game.Units[index];
      if (unit.InUse != 0 && unit.ReloadTimer > reload[index]) fired.insert(game.UnitTypes[unit.UnitType].WeaponType);
      reload[index] = unit.InUse != 0 ? unit.ReloadTimer : int16_t{0};
    }
    for (int index = 0; index <= game.BulletUpperBound; ++index) {
      if (game.Projectiles[index].Active != 0) fired.insert(game.Projectiles[index].Weapon);
    }
    if (game.FiringUnit > 0) fired.insert(game.UnitTypes[game.Units[game.FiringUnit].UnitType].WeaponType);
  });
  fired.erase(0);
  ASSERT_FALSE(expected.empty());
  std::string missing;
  for (const int weapon : expected) {
    if (fired.count(weapon) == 0) missing += " " + std::to_string(weapon);
  }
  EXPECT_TRUE(missing.empty()) << "weapon kinds never fired in weapons.script:" << missing;
}

}  // namespace
