// Settings kept between games: reading, checking and writing the settings file.
#include "automation/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/script.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

const SettingField* FieldNamed(std::string_view name) {
  for (const SettingField& field : kSettingFields) {
    if (name == field.Name) return &field;
  }
  return nullptr;
}

// The words a person may write for on and off.
bool ReadFlag(std::string_view value, bool& flag) {
  for (const char* word : {"on", "yes", "true", "1"}) {
    if (value == word) return flag = true, true;
  }
  for (const char* word : {"off", "no", "false", "0"}) {
    if (value == word) return flag = false, true;
  }
  return false;
}

std::string ValueText(const SettingField& field, const Settings& settings) {
  if (field.Flag != nullptr) return settings.*field.Flag ? "on" : "off";
  const int number = settings.*field.Number;
  if (number == 0 && field.ZeroWord != nullptr) return field.ZeroWord;
  return std::to_string(number);
}

}  // namespace

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The XDG rule: a relative path in the variable is to be ignored.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/vectorfront/settings.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/vectorfront/settings.ini";
  return {};
}

bool ParseSettings(std::string_view text, SettingsFile& file, std::string& error) {
  SettingsFile read;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "expected 'name = value', not " + QuotedExcerpt(line);
      return false;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const SettingField* field = FieldNamed(name);
    if (field == nullptr) {
      // A name of a later version (or of an earlier one) is kept as it stands and not read: the
      // same file may serve several versions of the game.
      if (name.empty()) {
        error = where + "no name before '='";
        return false;
      }
      read.OtherLines.emplace_back(line);
      continue;
    }
    if (field->Flag != nullptr) {
      if (!ReadFlag(value, read.Values.*field->Flag)) {
        error = where + field->Name + " must be on or off, not " + QuotedExcerpt(value);
        return false;
      }
      continue;
    }
    int number = 0;
    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool word = field->ZeroWord != nullptr && value == field->ZeroWord;
    if (!word && (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() ||
                  number < field->Low || number > field->High)) {
      error = where + field->Name + " must be a whole number " + std::to_string(field->Low) + ".." +
              std::to_string(field->High) + (field->ZeroWord != nullptr ? std::string(" or ") + field->ZeroWord : "") +
              ", not " + QuotedExcerpt(value);
      return false;
    }
    read.Values.*field->Number = word ? 0 : number;
  }
  file = std::move(read);
  return true;
}

std::string SettingsText(const SettingsFile& file) {
  std::string text = "# Vectorfront settings, written by the game when they change in play.\n"
                     "# Options on the command line win over these for one game.\n";
  for (const SettingField& field : kSettingFields) {
    text += std::string(field.Name) + " = " + ValueText(field, file.Values) + "\n";
  }
  for (const std::string& line : file.OtherLines) text += line + "\n";
  return text;
}

SettingsRead ReadSettingsFile(const std::string& path, SettingsFile& file, std::string& warning) {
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
  if (!std::filesystem::is_regular_file(status)) {
    warning = prefix + "is not a plain file" + fallback;
    return SettingsRead::Bad;
  }
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    warning = prefix + "cannot be read" + fallback;
    return SettingsRead::Bad;
  }
  std::string text(kSettingsFileLimit + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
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
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  fs::create_directories(folder, error);
  if (error) {
    reason = "cannot create the folder: " + error.message();
    return false;
  }
  const fs::file_status status = fs::status(target, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    reason = "it is not a plain file";
    return false;
  }
  const std::string text = SettingsText(file);
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    reason = std::string("cannot write a file in its folder: ") + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; the settings get the permissions of any new file of the user.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  size_t written = 0;
  bool good = true;
  while (good && written < text.size()) {
    const ssize_t step = write(fd, text.data() + written, text.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) good = false;
    if (step > 0) written += static_cast<size_t>(step);
  }
  if (good && fsync(fd) != 0) good = false;
  if (close(fd) != 0) good = false;
  if (good && std::rename(temporary.c_str(), target.c_str()) != 0) good = false;
  if (!good) {
    reason = std::string("cannot write the file: ") + std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
