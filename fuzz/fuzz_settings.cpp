// Any text as a settings file either reads or is refused with one short "line N: reason"; what it
// reads is written back as a file that reads the same, the lines of unknown names included.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsFile file;
  std::string error;
  if (!ParseSettings(text, file, error)) {
    // The longest: 40 bytes of the line, each shown as \xNN, after the line number and the rule.
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos || error.size() > 300) std::abort();
    if (!(file.Values == Settings{}) || !file.OtherLines.empty()) std::abort();
    return 0;
  }
  for (const SettingField& field : kSettingFields) {
    if (field.Kind == SettingKind::Number) {
      const int value = file.Values.*field.Number;
      if (value < field.Low || value > field.High) std::abort();
    }
  }
  SettingsFile again;
  if (!ParseSettings(SettingsText(file), again, error)) std::abort();
  if (!(again.Values == file.Values) || again.OtherLines != file.OtherLines) std::abort();
  return 0;
}
