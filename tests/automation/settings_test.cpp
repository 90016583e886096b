// The settings file: what it reads, what it refuses (with the line and the reason), what it keeps
// of names it does not know, and where it lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "automation/settings.h"

namespace {

TEST(SettingsTest, ReadsEveryValueInEveryWayOfWritingIt) {
  struct Case {
    const char* Text;
    Settings Expected;
  };
  const Case cases[] = {
      {"", Settings{}},
      {"# only a comment\n; and another\n\n", Settings{}},
      {"volume = 40\nmute = on\nscale = 2\nfullscreen = yes\n", {.Volume = 40, .Mute = true, .Scale = 2, .Fullscreen = true}},
      {"  volume=0  \r\nmute=off\r\nscale=auto\r\nfullscreen=false\r\n", {.Volume = 0, .Mute = false, .Scale = 0, .Fullscreen = false}},
      {"mute = 1\nfullscreen = true\nscale = 16\nvolume = 100", {.Volume = 100, .Mute = true, .Scale = 16, .Fullscreen = true}},
      // The last of two lines for one name stands, as a person editing the file expects.
      {"volume = 10\nvolume = 20\n", {.Volume = 20}},
      // Words as a person may capitalise them.
      {"mute = On\nfullscreen = YES\nscale = Auto\n", {.Mute = true, .Scale = 0, .Fullscreen = true}},
      // The player's aids: the minimap is on and the outline off unless the file says otherwise.
      {"minimap = off\noutline-text = on\n", {.Minimap = false, .OutlineText = true}},
      {"outline-text = No\nminimap = YES\n", {.Minimap = true, .OutlineText = false}},
  };
  for (const Case& c : cases) {
    SettingsFile file;
    std::string error;
    ASSERT_TRUE(ParseSettings(c.Text, file, error)) << c.Text << ": " << error;
    EXPECT_EQ(file.Values, c.Expected) << c.Text;
  }
}

TEST(SettingsTest, ABadLineIsNamedAndLeavesTheDefaults) {
  struct Case {
    const char* Text;
    const char* Error;
  };
  const Case cases[] = {
      {"volume 40\n", "line 1: expected 'name = value', not 'volume 40'"},
      {"mute = on\n= 3\n", "line 2: no name before '='"},
      {"mute = maybe\n", "line 1: mute must be on or off, not 'maybe'"},
      {"\n\nvolume = 101\n", "line 3: volume must be a whole number 0..100, not '101'"},
      {"volume = -1\n", "line 1: volume must be a whole number 0..100, not '-1'"},
      {"volume = 4O\n", "line 1: volume must be a whole number 0..100, not '4O'"},
      {"volume =\n", "line 1: volume must be a whole number 0..100, not ''"},
      {"scale = 17\n", "line 1: scale must be a whole number 0..16 or auto, not '17'"},
      {"fullscreen = auto\n", "line 1: fullscreen must be on or off, not 'auto'"},
      // A foreign file (a picture under this name): its bytes shown as \xNN, the message one clean line.
      {"\x89PNG\r\n\x1a\n", "line 1: expected 'name = value', not '\\x89PNG'"},
      {"mute = \xc3\xa9\tno\n", "line 1: mute must be on or off, not '\\xc3\\xa9\\x09no'"},
  };
  for (const Case& c : cases) {
    SettingsFile file;
    file.Values.Volume = 7;  // what a refused text leaves alone
    std::string error;
    EXPECT_FALSE(ParseSettings(c.Text, file, error)) << c.Text;
    EXPECT_EQ(error, c.Error) << c.Text;
    EXPECT_EQ(file.Values.Volume, 7) << c.Text;
  }
}

// A setting is one row of a table: a table with one more row (a choice of words, as a later
// option may need) reads it, refuses what is not one of its words, and writes it back by name.
TEST(SettingsTest, OneMoreRowOfTheTableIsOneMoreSetting) {
  static constexpr const char* kLevels[] = {"easy", "normal", "hard"};
  std::vector<SettingField> fields(std::begin(kSettingFields), std::end(kSettingFields));
  fields.push_back({.Name = "level", .Kind = SettingKind::Choice, .Number = &Settings::Volume, .Words = kLevels,
                    .Meaning = "how hard the game is"});
  fields.erase(fields.begin());  // volume's field is the new row's in this table
  SettingsFile file;
  std::string error;
  ASSERT_TRUE(ParseSettings("level = Hard\nmute = on\n", file, error, fields)) << error;
  EXPECT_EQ(file.Values.Volume, 2);
  EXPECT_TRUE(file.Values.Mute);
  const std::string text = SettingsText(file, fields);
  EXPECT_NE(text.find("\n# how hard the game is\nlevel = hard\n"), std::string::npos) << text;
  SettingsFile again;
  ASSERT_TRUE(ParseSettings(text, again, error, fields)) << error;
  EXPECT_EQ(again.Values, file.Values);
  EXPECT_FALSE(ParseSettings("level = brutal\n", file, error, fields));
  EXPECT_EQ(error, "line 1: level must be one of easy, normal, hard, not 'brutal'");
  // In the game's own table the name is unknown: kept, not read.
  ASSERT_TRUE(ParseSettings("level = hard\n", file, error)) << error;
  EXPECT_EQ(file.OtherLines, std::vector<std::string>{"level = hard"});
}

// The difficulty row: each word, however capitalised, reads as the game's choice for every side
// and is written back as the same word; a file without the row plays the classic opponents; a
// list per side is the command line's and is refused here with the words the file takes.
TEST(SettingsTest, TheDifficultyRowReadsAndWritesBackAsTheGamesChoice) {
  struct Case {
    const char* Line;
    const char* Written;
    uint8_t Difficulty;
  };
  const Case cases[] = {
      {"difficulty = hard\n", "difficulty = hard\n", HardDifficulty},
      {"difficulty=Easy\r\n", "difficulty = easy\n", EasyDifficulty},
      {"volume = 20\ndifficulty = CLASSIC\n", "difficulty = classic\n", ClassicDifficulty},
      {"volume = 20\n", "difficulty = classic\n", ClassicDifficulty},
  };
  for (const Case& c : cases) {
    SettingsFile file;
    std::string error;
    ASSERT_TRUE(ParseSettings(c.Line, file, error)) << c.Line << ": " << error;
    const DifficultyChoice choice = StoredDifficulties(file.Values);
    for (size_t player = 1; player <= 3; ++player) EXPECT_EQ(choice[player], c.Difficulty) << c.Line << " player " << player;
    EXPECT_EQ(AllClassic(choice), c.Difficulty == ClassicDifficulty) << c.Line;
    EXPECT_EQ(StoredDifficultyPlace(c.Difficulty), file.Values.Difficulty) << c.Line;
    const std::string text = SettingsText(file);
    EXPECT_NE(text.find(c.Written), std::string::npos) << text;
    SettingsFile again;
    ASSERT_TRUE(ParseSettings(text, again, error)) << error;
    EXPECT_EQ(again.Values, file.Values) << c.Line;
  }
  SettingsFile file;
  std::string error;
  EXPECT_FALSE(ParseSettings("difficulty = hard,classic,classic\n", file, error));
  EXPECT_EQ(error, "line 1: difficulty must be one of classic, easy, hard, not 'hard,classic,classic'");
  EXPECT_FALSE(ParseSettings("difficulty = medium\n", file, error));
  EXPECT_EQ(error, "line 1: difficulty must be one of classic, easy, hard, not 'medium'");
}

// A later version's names are neither an error nor lost when this version writes the file.
TEST(SettingsTest, UnknownNamesAreKeptThroughAWrite) {
  SettingsFile file;
  std::string error;
  ASSERT_TRUE(ParseSettings("zoom = 2\nvolume = 30\nminimap = off\noutline = on\n", file, error)) << error;
  EXPECT_EQ(file.Values.Volume, 30);
  EXPECT_FALSE(file.Values.Minimap);
  file.Values.Mute = true;
  SettingsFile again;
  ASSERT_TRUE(ParseSettings(SettingsText(file), again, error)) << error;
  EXPECT_EQ(again.Values, file.Values);
  EXPECT_EQ(again.OtherLines, (std::vector<std::string>{"zoom = 2", "outline = on"}));
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vf-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(SettingsFileTest, MissingFilesGiveTheDefaultsSilentlyAndBadOnesOneWarning) {
  const std::filesystem::path big = folder / "big.ini";
  std::ofstream(big) << std::string(kSettingsFileLimit + 1, '#');
  const std::filesystem::path bad = folder / "bad.ini";
  std::ofstream(bad) << "volume = 50\nscale = huge\n";
  std::filesystem::create_directories(folder / "folder.ini");
  struct Case {
    std::string Path;
    SettingsRead Expected;
    const char* Warning;  // the end of the warning; empty: none
  };
  const Case cases[] = {
      {(folder / "none.ini").string(), SettingsRead::Missing, ""},
      {"", SettingsRead::Missing, ""},
      {big.string(), SettingsRead::Bad, "is larger than 64 KiB; playing with the default settings"},
      {bad.string(), SettingsRead::Bad, "line 2: scale must be a whole number 0..16 or auto, not 'huge'; playing with the default settings"},
      {(folder / "folder.ini").string(), SettingsRead::Bad, "is not a plain file; playing with the default settings"},
  };
  for (const Case& c : cases) {
    SettingsFile file;
    file.Values.Volume = 3;
    std::string warning;
    EXPECT_EQ(ReadSettingsFile(c.Path, file, warning), c.Expected) << c.Path;
    EXPECT_EQ(file.Values, Settings{}) << c.Path;
    if (c.Warning[0] == '\0') {
      EXPECT_EQ(warning, "") << c.Path;
    } else {
      EXPECT_EQ(warning, "warning: settings file " + c.Path + ": " + c.Warning);
    }
  }
}

TEST_F(SettingsFileTest, AWrittenFileReadsBackAndNoTemporaryIsLeft) {
  SettingsFile file;
  file.Values = {.Volume = 55, .Mute = true, .Scale = 3, .Fullscreen = true};
  const std::string path = (folder / "new" / "settings.ini").string();
  std::string reason;
  ASSERT_TRUE(WriteSettingsFile(path, file, reason)) << reason;
  SettingsFile read;
  std::string warning;
  ASSERT_EQ(ReadSettingsFile(path, read, warning), SettingsRead::Loaded) << warning;
  EXPECT_EQ(read.Values, file.Values);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "new")) ++entries;
  EXPECT_EQ(entries, 1);
  std::filesystem::create_directories(folder / "taken");
  EXPECT_FALSE(WriteSettingsFile((folder / "taken").string(), file, reason));
  EXPECT_EQ(reason, "it is not a plain file");
}

TEST(SettingsPathTest, FollowsTheConfigurationFolderRules) {
  struct Case {
    const char* ConfigHome;  // null: unset
    const char* Home;
    const char* Path;
  };
  const Case cases[] = {
      {"/config", "/home/ann", "/config/vectorfront/settings.ini"},
      {"relative/config", "/home/ann", "/home/ann/.config/vectorfront/settings.ini"},  // ignored, as XDG says
      {"", "/home/ann", "/home/ann/.config/vectorfront/settings.ini"},
      {nullptr, "/home/ann", "/home/ann/.config/vectorfront/settings.ini"},
      {nullptr, nullptr, ""},
  };
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedConfigHome = configHome != nullptr ? configHome : "";
  const std::string savedHome = home != nullptr ? home : "";
  for (const Case& c : cases) {
    if (c.ConfigHome != nullptr) setenv("XDG_CONFIG_HOME", c.ConfigHome, 1); else unsetenv("XDG_CONFIG_HOME");
    if (c.Home != nullptr) setenv("HOME", c.Home, 1); else unsetenv("HOME");
    EXPECT_EQ(SettingsPath(), c.Path) << (c.ConfigHome ? c.ConfigHome : "(unset)");
  }
  if (configHome != nullptr) setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
