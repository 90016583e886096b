// Settings kept between games: the window and sound options in a small text file of the user's
// configuration folder, read at start-up and written when one of them changes in play.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/computer_players.h"

// The values, with the defaults a game without a file uses.
struct Settings {
  int Volume = 100;         // percent, 0..100
  bool Mute = false;        // start with the sound off (F8 toggles it)
  int Scale = 0;            // window size as a multiple of 800 x 600; 0: the largest that fits
  bool Fullscreen = false;  // start in fullscreen (F11 toggles it)
  int Difficulty = 0;       // the computer players of a new game: the place in kDifficultyWords
  bool Minimap = true;      // start with the minimap shown (F2 toggles it)
  bool OutlineText = false;  // a dark outline under the game's texts
  friend bool operator==(const Settings&, const Settings&) = default;
};

// How a setting's value is written in the file.
enum class SettingKind : uint8_t {
  Switch,  // on or off (also yes/no, true/false, 1/0)
  Number,  // a whole number Low..High; 0 may be written as ZeroWord when there is one
  Choice,  // one of Words, kept as its place in the list
};

// One setting of the file: its name, the field it fills and the values it takes. A new setting is
// one more row here and one more field above; the reader, the writer, --show-settings and the
// comment the file carries follow from the row.
struct SettingField {
  const char* Name;
  SettingKind Kind;
  bool Settings::*Switch = nullptr;         // Switch
  int Settings::*Number = nullptr;          // Number, and Choice (the place of the word)
  int Low = 0, High = 0;                    // Number
  const char* ZeroWord = nullptr;           // Number: a word for 0 ("auto"), or null
  std::span<const char* const> Words = {};  // Choice, in the order of their numbers
  const char* Meaning = "";                 // the comment line above it in the file
};

// The words of the difficulty setting, in the order of their numbers: classic first, so that a
// file without the line plays the classic opponents. One word for every side; a list per side is
// for the command line.
inline constexpr const char* kDifficultyWords[] = {"classic", "easy", "hard"};

inline constexpr SettingField kSettingFields[] = {
    {.Name = "volume", .Kind = SettingKind::Number, .Number = &Settings::Volume, .Low = 0, .High = 100,
     .Meaning = "sound volume in percent, 0..100 (--volume)"},
    {.Name = "mute", .Kind = SettingKind::Switch, .Switch = &Settings::Mute,
     .Meaning = "start with the sound off, on or off (F8 in play; --mute, --sound)"},
    {.Name = "scale", .Kind = SettingKind::Number, .Number = &Settings::Scale, .Low = 0, .High = 16, .ZeroWord = "auto",
     .Meaning = "window size as a multiple of 800 x 600, 1..16, or auto: the largest that fits (--scale)"},
    {.Name = "fullscreen", .Kind = SettingKind::Switch, .Switch = &Settings::Fullscreen,
     .Meaning = "start in fullscreen, on or off (F11 in play; --fullscreen, --windowed)"},
    {.Name = "difficulty", .Kind = SettingKind::Choice, .Number = &Settings::Difficulty, .Words = kDifficultyWords,
     .Meaning = "the computer players of a new game in the window, classic, easy or hard (--difficulty)"},
    {.Name = "minimap", .Kind = SettingKind::Switch, .Switch = &Settings::Minimap,
     .Meaning = "start with the minimap shown, on or off (F2 in play; --minimap, --no-minimap)"},
    {.Name = "outline-text", .Kind = SettingKind::Switch, .Switch = &Settings::OutlineText,
     .Meaning = "a dark outline under the game's texts, so that every colour reads on the ground, on or off "
                "(--outline-text, --no-outline-text)"},
};

// The difficulty setting as the game's choice, the same for every side the computer runs.
DifficultyChoice StoredDifficulties(const Settings& settings);
// The place in kDifficultyWords of a difficulty code.
int StoredDifficultyPlace(uint8_t difficulty);

// A file larger than this is not a settings file; it is refused rather than read into memory.
inline constexpr size_t kSettingsFileLimit = 64 * 1024;

// What a settings file held: the values, and the lines of names this program does not know (a
// later version's settings), kept so that writing the file does not lose them.
struct SettingsFile {
  Settings Values;
  std::vector<std::string> OtherLines;
};

// $XDG_CONFIG_HOME/vectorfront/settings.ini; when XDG_CONFIG_HOME is unset, empty or not an
// absolute path, $HOME/.config/vectorfront/settings.ini. Empty when neither variable is set.
std::string SettingsPath();

// Reads settings text: `name = value` lines, `#` or `;` comments, blank lines. On a bad line
// returns false with `error` = "line N: what is wrong" and leaves `file` at the defaults.
// `fields`: the settings known, kSettingFields but in tests.
bool ParseSettings(std::string_view text, SettingsFile& file, std::string& error,
                   std::span<const SettingField> fields = kSettingFields);
// The text of a settings file: every known setting with its value, each under a comment line that
// says what it is, then the other lines.
std::string SettingsText(const SettingsFile& file, std::span<const SettingField> fields = kSettingFields);

enum class SettingsRead : uint8_t { Loaded, Missing, Bad };
// Reads the file at `path` into `file`. Missing: no such file (the defaults, no warning). Bad:
// unreadable, not a plain file, too large or with a bad line; `warning` is the one line to show
// and `file` holds the defaults.
SettingsRead ReadSettingsFile(const std::string& path, SettingsFile& file, std::string& warning);
// Writes the file whole beside the old one and renames it into place, so that a crash never
// leaves half a file; the folder is made when missing. On failure `reason` says why.
bool WriteSettingsFile(const std::string& path, const SettingsFile& file, std::string& reason);
