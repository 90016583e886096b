// Settings kept between games: the window and sound options in a small text file of the user's
// configuration folder, read at start-up and written when one of them changes in play.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The values, with the defaults a game without a file uses.
struct Settings {
  int Volume = 100;         // percent, 0..100
  bool Mute = false;        // start with the sound off (F8 toggles it)
  int Scale = 0;            // window size as a multiple of 800 x 600; 0: the largest that fits
  bool Fullscreen = false;  // start in fullscreen (F11 toggles it)
  friend bool operator==(const Settings&, const Settings&) = default;
};

// One setting of the file: its name, the field it fills and the values it takes. A new setting is
// one more row here and one more field above; the reader, the writer and the documentation follow.
struct SettingField {
  const char* Name;
  bool Settings::*Flag;  // an on/off setting, or null
  int Settings::*Number; // a whole number Low..High, or null
  int Low, High;
  const char* ZeroWord;  // a number's 0 may be written as this word ("auto"), or null
  const char* Meaning;
};

inline constexpr SettingField kSettingFields[] = {
    {"volume", nullptr, &Settings::Volume, 0, 100, nullptr, "sound volume in percent"},
    {"mute", &Settings::Mute, nullptr, 0, 0, nullptr, "start with the sound off (F8 in play)"},
    {"scale", nullptr, &Settings::Scale, 0, 16, "auto", "window size as a multiple of 800 x 600 (auto: the largest that fits)"},
    {"fullscreen", &Settings::Fullscreen, nullptr, 0, 0, nullptr, "start in fullscreen (F11 in play)"},
};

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
bool ParseSettings(std::string_view text, SettingsFile& file, std::string& error);
// The text of a settings file: every known setting with its value, then the other lines.
std::string SettingsText(const SettingsFile& file);

enum class SettingsRead : uint8_t { Loaded, Missing, Bad };
// Reads the file at `path` into `file`. Missing: no such file (the defaults, no warning). Bad:
// unreadable, not a plain file, too large or with a bad line; `warning` is the one line to show
// and `file` holds the defaults.
SettingsRead ReadSettingsFile(const std::string& path, SettingsFile& file, std::string& warning);
// Writes the file whole beside the old one and renames it into place, so that a crash never
// leaves half a file; the folder is made when missing. On failure `reason` says why.
bool WriteSettingsFile(const std::string& path, const SettingsFile& file, std::string& reason);
