// Settings kept between games: reading, checking and writing the settings file.
#include "automation/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/files.h"
#include "automation/script.h"

namespace {

// The result is a view into `text`, so it lives only as long as that buffer does. `\r` is in the
// set so that a file with CRLF line ends reads the same.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Names match exactly, case included, unlike values: "Volume" is not "volume" and ends up among
// the unknown lines. Null means no such setting.
const SettingField* FieldNamed(std::span<const SettingField> fields, std::string_view name) {
  for (const SettingField& field : fields) {
    if (name == field.Name) return &field;
  }
  return nullptr;
}

// A piece of a line for a message, cut short, every byte outside printable ASCII as \xNN: the
// file may be anything (a picture saved under this name), and the message is one clean line.
std::string Excerpt(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char c : QuotedExcerpt(text)) {
    // Plain char may be signed; without the cast a byte from 0x80 up could turn negative and index
    // kDigits out of bounds. Byte 0xe9 gives digits 14 and 9, shown as \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 15];
    }
  }
  return shown;
}

// Equal apart from letter case, so "Auto" and "AUTO" both match "auto". std::tolower is undefined
// for negative values, hence the casts.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The words a person may write for on and off.
bool ReadSwitch(std::string_view value, bool& on) {
  for (const char* word : {"on", "yes", "true", "1"}) {
    // The comma operator stores the value first and then returns true; a word that matches nothing
    // leaves `on` untouched.
    if (SameWord(value, word)) return on = true, true;
  }
  for (const char* word : {"off", "no", "false", "0"}) {
    if (SameWord(value, word)) return on = false, true;
  }
  return false;
}

bool ReadNumber(const SettingField& field, std::string_view value, int& number) {
  // The word is accepted before the Low..High check, so it gives 0 whatever the range is.
  if (field.ZeroWord != nullptr && SameWord(value, field.ZeroWord)) return number = 0, true;
  int read = 0;
  const auto parsed = std::from_chars(value.data(), value.data() + value.size(), read);
  // The number must fill the whole value: "80%" stops at the percent sign and is refused, and so
  // is one too large for an int. from_chars takes no leading plus sign either.
  if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size()) return false;
  if (read < field.Low || read > field.High) return false;
  number = read;
  return true;
}

// Stores the place, not the word: "Easy" in kDifficultyWords gives 1. The order of Words therefore
// fixes what the number means.
bool ReadChoice(const SettingField& field, std::string_view value, int& number) {
  for (size_t place = 0; place < field.Words.size(); ++place) {
    if (SameWord(value, field.Words[place])) return number = static_cast<int>(place), true;
  }
  return false;
}

// What the value may be, for the message about a value that is none of it.
std::string Allowed(const SettingField& field) {
  switch (field.Kind) {
    case SettingKind::Switch:
      return "on or off";
    case SettingKind::Number:
      return "a whole number " + std::to_string(field.Low) + ".." + std::to_string(field.High) +
             (field.ZeroWord != nullptr ? std::string(" or ") + field.ZeroWord : "");
    case SettingKind::Choice: {
      std::string words = "one of";
      for (size_t place = 0; place < field.Words.size(); ++place) {
        words += place == 0 ? " " : ", ";
        words += field.Words[place];
      }
      return words;
    }
  }
  return {};
}

// The row's Kind decides which member pointer is followed, so a row must set the one for its kind:
// Switch for a switch, Number for both a number and a choice. The other one is null.
bool ReadValue(const SettingField& field, std::string_view value, Settings& settings) {
  switch (field.Kind) {
    case SettingKind::Switch: return ReadSwitch(value, settings.*field.Switch);
    case SettingKind::Number: return ReadNumber(field, value, settings.*field.Number);
    case SettingKind::Choice: return ReadChoice(field, value, settings.*field.Number);
  }
  return false;
}

// The reverse of ReadValue: for values within a row's limits, the text reads back as the same
// value.
std::string ValueText(const SettingField& field, const Settings& settings) {
  switch (field.Kind) {
    case SettingKind::Switch:
      return settings.*field.Switch ? "on" : "off";
    case SettingKind::Number: {
      const int number = settings.*field.Number;
      // Scale 0 is written as "auto", while volume 0, whose row has no such word, is written as
      // "0".
      if (number == 0 && field.ZeroWord != nullptr) return field.ZeroWord;
      return std::to_string(number);
    }
    case SettingKind::Choice: {
      const int place = settings.*field.Number;
      if (place >= 0 && static_cast<size_t>(place) < field.Words.size()) return field.Words[static_cast<size_t>(place)];
      return std::to_string(place);  // never written by the reader; shown as it stands
    }
  }
  return {};
}

}  // namespace

DifficultyChoice StoredDifficulties(const Settings& settings) {
  DifficultyChoice choice{};  // all classic
  std::string reason;
  const std::span<const char* const> words = kDifficultyWords;
  // The setting is a plain int that code can set to anything; a place outside the list leaves
  // `choice` as initialised above.
  if (settings.Difficulty >= 0 && static_cast<size_t>(settings.Difficulty) < words.size()) {
    ParseDifficulty(words[static_cast<size_t>(settings.Difficulty)], choice, reason);
  }
  return choice;
}

int StoredDifficultyPlace(uint8_t difficulty) {
  const std::span<const char* const> words = kDifficultyWords;
  for (size_t place = 0; place < words.size(); ++place) {
    // The string_view makes this a comparison of characters rather than of pointers. A code whose
    // name is not in the list falls through to place 0, "classic".
    if (std::string_view(words[place]) == DifficultyName(difficulty)) return static_cast<int>(place);
  }
  return 0;
}

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The XDG rule: a relative path in the variable is to be ignored.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/vectorfront/settings.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/vectorfront/settings.ini";
  // An empty path is a valid answer: ReadSettingsFile takes it as Missing, and WriteSettingsFile
  // refuses it with a reason.
  return {};
}

bool ParseSettings(std::string_view text, SettingsFile& file, std::string& error, std::span<const SettingField> fields) {
  // Everything is gathered here and moved to `file` only after the last line, so a bad line
  // halfway never leaves a mix of old and new values. Settings without a line keep their defaults;
  // when a name comes twice, the later line wins.
  SettingsFile read;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A last line without a newline has `end` at npos; the text must then become empty, or the
    // loop would not end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trimmed(raw);
    // Comments count only as whole lines: in "volume = 80 # loud" the rest belongs to the value,
    // which is then refused as a number.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "expected 'name = value', not " + Excerpt(line);
      return false;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const SettingField* field = FieldNamed(fields, name);
    if (field == nullptr) {
      // A name of a later version (or of an earlier one) is kept as it stands and not read: the
      // same file may serve several versions of the game.
      if (name.empty()) {
        error = where + "no name before '='";
        return false;
      }
      // Makes a string of its own, since `line` only points into the caller's text.
      read.OtherLines.emplace_back(line);
      continue;
    }
    if (!ReadValue(*field, value, read.Values)) {
      error = where + field->Name + " must be " + Allowed(*field) + ", not " + Excerpt(value);
      return false;
    }
  }
  file = std::move(read);
  return true;
}

std::string SettingsText(const SettingsFile& file, std::span<const SettingField> fields) {
  std::string text = "# Vectorfront settings, written by the game when they change in play.\n"
                     "# Options on the command line win over these for one game.\n";
  for (const SettingField& field : fields) {
    text += "\n# " + std::string(field.Meaning) + "\n";
    text += std::string(field.Name) + " = " + ValueText(field, file.Values) + "\n";
  }
  // This heading starts with '#', so the next read skips it and rewriting the file does not pile
  // up copies. Comments added by hand are skipped in the same way and do not survive a rewrite.
  if (!file.OtherLines.empty()) text += "\n# not known to this version of the game, kept as they are\n";
  for (const std::string& line : file.OtherLines) text += line + "\n";
  return text;
}

SettingsRead ReadSettingsFile(const std::string& path, SettingsFile& file, std::string& warning) {
  // Reset before any return, because ParseSettings leaves `file` alone on failure; this is what
  // makes the defaults hold for Missing and Bad.
  file = SettingsFile{};
  if (path.empty()) return SettingsRead::Missing;
  const std::string prefix = "warning: settings file " + path + ": ";
  const std::string fallback = "; playing with the default settings";
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    // A path that cannot even be looked at (a folder on the way without permission) is a
    // problem to report; a file that is simply not there yet is the usual first start.
    if (error && error != std::errc::no_such_file_or_directory) {
      warning = prefix + "cannot be read (" + error.message() + ")" + fallback;
      return SettingsRead::Bad;
    }
    return SettingsRead::Missing;
  }
  // The status follows symbolic links, so a link to a plain file passes. Testing before opening
  // keeps out folders and also pipes, where opening could block.
  if (!std::filesystem::is_regular_file(status)) {
    warning = prefix + "is not a plain file" + fallback;
    return SettingsRead::Bad;
  }
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    warning = prefix + "cannot be read" + fallback;
    return SettingsRead::Bad;
  }
  // One byte more than allowed is asked for: 65536 bytes still pass, while a count of 65537 proves
  // the file too large without reading the rest.
  std::string text(kSettingsFileLimit + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail, which is the normal case here; only bad()
  // means a read error.
  if (stream.bad()) {
    warning = prefix + "cannot be read" + fallback;
    return SettingsRead::Bad;
  }
  text.resize(static_cast<size_t>(stream.gcount()));
  if (text.size() > kSettingsFileLimit) {
    warning = prefix + "is larger than " + std::to_string(kSettingsFileLimit / 1024) + " KiB" + fallback;
    return SettingsRead::Bad;
  }
  std::string reason;
  if (!ParseSettings(text, file, reason)) {
    warning = prefix + reason + fallback;
    return SettingsRead::Bad;
  }
  return SettingsRead::Loaded;
}

bool WriteSettingsFile(const std::string& path, const SettingsFile& file, std::string& reason) {
  namespace fs = std::filesystem;
  if (path.empty()) {
    reason = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  std::error_code error;
  const fs::path target(path);
  // A bare file name has an empty parent path, which create_directories cannot make; "." stands
  // for the current folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  fs::create_directories(folder, error);
  if (error) {
    reason = "cannot create the folder: " + error.message();
    return false;
  }
  const fs::file_status status = fs::status(target, error);
  // A target that does not exist yet is fine. One that is there must be a plain file, so that the
  // replacement never takes the place of a device or a pipe.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    reason = "it is not a plain file";
    return false;
  }
  // Written as the saves are: beside the old file and renamed over it, flushed to the disk.
  return ReplaceFile(path, SettingsText(file), "file", {}, reason);
}
