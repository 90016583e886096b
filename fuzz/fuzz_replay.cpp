// Any script that parses replays headless without a fault for up to kFrames frames, with or
// without --autoplay, and its recording parses back. Dumps, screenshots, saves and loads, quick
// ones included, use one file each in a folder of the fuzzer's own, so that the writers run
// whole and the fuzzer writes nowhere else.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/recorder.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "platform/headless_platform.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {
constexpr int64_t kFrames = 60;
// Larger stress starts are the soak's business; here they would only slow the search.
constexpr int32_t kMostStressUnits = 100;
std::filesystem::path workFolder;
void RemoveWorkFolder() {
  std::error_code error;
  std::filesystem::remove_all(workFolder, error);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  char folder[] = "/tmp/vf-fuzz-replay-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  workFolder = folder;
  std::atexit(RemoveWorkFolder);
  // The quick save goes to $XDG_DATA_HOME/vectorfront/quicksave.
  if (setenv("XDG_DATA_HOME", folder, 1) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses --autoplay; the rest is the script.
  const bool autoplay = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Script script;
  std::string error;
  if (!ParseScript(text, "replay", script, error)) return 0;
  for (ScriptEvent& event : script.Events) {
    if (event.Verb == ScriptVerb::Dump) event.File = (workFolder / "dump").string();
    if (event.Verb == ScriptVerb::Screenshot) event.File = (workFolder / "screenshot").string();
    if (event.Verb == ScriptVerb::Save || event.Verb == ScriptVerb::Load) event.File = (workFolder / "save").string();
  }
  if (script.StressUnits > kMostStressUnits) return 0;
  HeadlessPlatform headless(std::optional<double>(0.0));
  ScriptedPlatform scripted(headless, script);
  RecordingPlatform recorder(scripted);
  auto game = std::make_unique<Game>();
  const uint32_t seed = StartSession(*game, recorder, script.Seed, autoplay || script.Autoplay || script.StressUnits > 0);
  if (script.StressUnits > 0) CreateStressScenario(*game, script.StressUnits);
  View view;
  AutomationObserver observer(script);
  observer.ShowView(&view);
  RunMainLoop(*game, &view, &observer, kFrames);
  if (game->ExitRequested) observer.FinishInterruptedFrame(*game);

  Script again;
  if (!ParseScript(recorder.ScriptText(seed, observer.FramesStarted(), "# recorded\n"), "recording", again, error)) std::abort();
  return 0;
}
