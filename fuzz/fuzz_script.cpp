// Any text given as a script either parses or is refused with "NAME:LINE: reason"; parsed events
// are in frame order, none after the first quit frame, and within the ranges the parser promises.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  if (!ParseScript(text, "input", script, error)) {
    // One short line naming the place: a reason that quotes a whole long token, or none, is a fault.
    if (error.rfind("input:", 0) != 0 || error.find('\n') != std::string::npos || error.size() > 200) std::abort();
    return 0;
  }
  int64_t previous = 0;
  const int64_t quitFrame = script.HasQuit() ? std::find_if(script.Events.begin(), script.Events.end(), [](const ScriptEvent& event) {
                                                 return event.Verb == ScriptVerb::Quit;
                                               })->Frame
                                             : INT64_MAX;
  for (const ScriptEvent& event : script.Events) {
    // Nothing is kept that the game would never reach: every line is of the first quit frame or before.
    if (event.Frame > quitFrame) std::abort();
    if (event.Frame < previous || event.Frame < 0) std::abort();
    if (event.Frame == 0 && event.Verb != ScriptVerb::Clock) std::abort();
    if (event.Verb == ScriptVerb::Key && (event.Code < 1 || event.Code > 255)) std::abort();
    if (event.Verb == ScriptVerb::Button && (event.Code < 0 || event.Code > 2)) std::abort();
    if (event.Verb == ScriptVerb::Clock && !(event.Seconds >= 0.0 && event.Seconds < 86400.0)) std::abort();
    const bool namesFile = event.Verb == ScriptVerb::Dump || event.Verb == ScriptVerb::Screenshot ||
                           event.Verb == ScriptVerb::Save || event.Verb == ScriptVerb::Load;
    if (namesFile && event.File.empty()) std::abort();
    // Messages about an event (a missing output folder) name its line.
    if (event.Line < 1) std::abort();
    previous = event.Frame;
  }
  return 0;
}
