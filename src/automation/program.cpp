// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#include "automation/program.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "automation/recorder.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "automation/state_dump.h"
#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {

struct Options {
  bool Headless = false;
  std::string Frames, Seed, Scale, Volume;  // checked by hand for clear messages
  std::string ScriptFile, RecordFile, DumpFile, ScreenshotFile;
  std::string Scenario;
  bool Stats = false;
  bool Autoplay = false;
  bool Fullscreen = false;
  bool Mute = false;
};

// Thrown for a user's mistake: one line on stderr, exit status 2, before the first frame.
struct UsageError {
  std::string Message;
};

int64_t WholeNumber(const std::string& text, const char* option, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != last || value < low || value > high) {
    const std::string range = high == INT64_MAX ? std::to_string(low) + " or more"
                                                : std::to_string(low) + ".." + std::to_string(high);
    throw UsageError{std::string(option) + " needs a whole number " + range + ", not " + QuotedExcerpt(text)};
  }
  return value;
}

// An output file must be creatable: its folder has to exist and the name must not be a folder.
// Checked up front so that a long run does not end without its results.
void CheckOutputPath(const std::string& path, const char* option) {
  if (path.empty()) return;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    throw UsageError{std::string(option) + ": the folder of '" + path + "' does not exist"};
  }
  if (std::filesystem::is_directory(path, error)) {
    throw UsageError{std::string(option) + ": '" + path + "' is a folder, not a file"};
  }
}

// `stress:N`: N combat units for each player.
int32_t StressUnits(const std::string& text) {
  const std::string prefix = "stress:";
  if (text.compare(0, prefix.size(), prefix) != 0) {
    throw UsageError{"--scenario: unknown scenario " + QuotedExcerpt(text) + " (known: stress:N)"};
  }
  return static_cast<int32_t>(
      WholeNumber(text.substr(prefix.size()), "--scenario stress:N", kStressUnitsMin, kStressUnitsMax));
}

}  // namespace

int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow) {
  CLI::App app{"Vectorfront: a real-time strategy game on one 800 x 600 battlefield.", "vectorfront"};
  Options options;
  app.set_version_flag("--version", std::string("vectorfront ") + VF_VERSION, "print the version and exit");
  app.add_flag("--headless", options.Headless, "no window and no real input; frames run back to back on a virtual 25 ms clock");
  app.add_option("--frames", options.Frames, "stop after N frames, then write the dump and screenshot")->type_name("N");
  app.add_option("--seed", options.Seed, "seed the random generator with N instead of the time of day")->type_name("N");
  app.add_option("--script", options.ScriptFile, "timed input events (see docs/automation.md)")->type_name("FILE");
  app.add_option("--record", options.RecordFile, "write the session's input as a script that replays it")->type_name("FILE");
  app.add_option("--dump", options.DumpFile, "JSON state at exit")->type_name("FILE");
  app.add_option("--screenshot", options.ScreenshotFile, "the picture as an 800 x 600 PNG at exit")->type_name("FILE");
  app.add_flag("--autoplay", options.Autoplay, "player 1 is run by the computer player logic too");
  app.add_option("--scenario", options.Scenario,
                 "stress:N adds N hunting combat units (1..20000) for each player; implies --autoplay")
      ->type_name("NAME");
  app.add_option("--scale", options.Scale, "window size as a whole multiple of 800 x 600")->type_name("K");
  app.add_flag("--fullscreen", options.Fullscreen, "start in fullscreen (F11 toggles it)");
  app.add_flag("--mute", options.Mute, "start with the sound off (F8 toggles it in play)");
  app.add_option("--volume", options.Volume, "sound volume in percent, 0..100 (default 100)")->type_name("0..100");
  app.add_flag("--stats", options.Stats, "print frame-time statistics at exit");
  app.footer("Without --frames a headless run needs a script with a quit line, or it would never end.");

  Script script;
  std::optional<uint32_t> seed;
  int64_t frames = -1;
  int32_t stressUnits = 0;
  WindowOptions window;
  std::ofstream record;
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      std::cout << app.help();
      return 0;
    } catch (const CLI::CallForVersion&) {
      std::cout << "vectorfront " << VF_VERSION << "\n";
      return 0;
    } catch (const CLI::ParseError& error) {
      throw UsageError{error.what()};
    }
    if (app.count("--frames") > 0) frames = WholeNumber(options.Frames, "--frames", 0, INT64_MAX);
    if (app.count("--seed") > 0) seed = static_cast<uint32_t>(WholeNumber(options.Seed, "--seed", 0, UINT32_MAX));
    if (app.count("--scale") > 0) window.Scale = static_cast<int>(WholeNumber(options.Scale, "--scale", 1, 16));
    if (app.count("--scenario") > 0) {
      stressUnits = StressUnits(options.Scenario);
      // A stress game is for watching and measuring: all three sides play.
      options.Autoplay = true;
    }
    window.Fullscreen = options.Fullscreen;
    window.Muted = options.Mute;
    if (app.count("--volume") > 0) window.Volume = static_cast<int>(WholeNumber(options.Volume, "--volume", 0, 100));
    if (!options.ScriptFile.empty()) {
      std::string error;
      if (!LoadScript(options.ScriptFile, script, error)) throw UsageError{error};
    }
    // The command line wins over the script's seed line: it is the later, explicit wish.
    if (!seed) seed = script.Seed;
    if (options.Headless && frames < 0 && !script.HasQuit()) {
      throw UsageError{"--headless needs --frames N or a script with a quit line, or it would never end"};
    }
    CheckOutputPath(options.DumpFile, "--dump");
    CheckOutputPath(options.ScreenshotFile, "--screenshot");
    if (!options.RecordFile.empty()) {
      record.open(options.RecordFile, std::ios::binary | std::ios::trunc);
      if (!record) throw UsageError{"--record: cannot write '" + options.RecordFile + "'"};
    }
  } catch (const UsageError& error) {
    std::cerr << "vectorfront: " << error.Message << "\n";
    return 2;
  }

  std::unique_ptr<Platform> base;
  if (options.Headless) {
    // With a seed the time of day is virtual too, so the whole run is a function of its input.
    base = std::make_unique<HeadlessPlatform>(seed ? std::optional<double>(0.0) : std::nullopt);
  } else {
    base = makeWindow(window);
    if (!base) return 1;
  }
  Platform* platform = base.get();
  std::unique_ptr<ScriptedPlatform> scripted;
  if (!options.ScriptFile.empty()) {
    scripted = std::make_unique<ScriptedPlatform>(*platform, script);
    platform = scripted.get();
  }
  // Outermost, so that it writes exactly what the game read, scripted input included.
  std::unique_ptr<RecordingPlatform> recorder;
  if (record.is_open()) {
    recorder = std::make_unique<RecordingPlatform>(*platform);
    platform = recorder.get();
  }

  auto game = std::make_unique<Game>();
  const uint32_t seedUsed = StartSession(*game, *platform, seed, options.Autoplay);
  if (stressUnits > 0) CreateStressScenario(*game, stressUnits);
  AutomationObserver observer(script, options.Stats);
  RunMainLoop(*game, &observer, frames);
  if (game->ExitRequested) observer.FinishInterruptedFrame(*game);

  int status = observer.WriteFailures() > 0 ? 1 : 0;
  std::string error;
  if (!options.DumpFile.empty() && !WriteDump(*game, options.DumpFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    status = 1;
  }
  if (!options.ScreenshotFile.empty() && !WriteScreenshot(*game, options.ScreenshotFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    status = 1;
  }
  if (recorder) {
    std::string header = "# vectorfront " VF_VERSION " session; replay: vectorfront --headless --script FILE\n";
    if (stressUnits > 0) {
      header += "# recorded with --scenario " + options.Scenario + ": replay with --scenario " + options.Scenario + "\n";
    } else if (options.Autoplay) {
      header += "# recorded with --autoplay: replay with --autoplay\n";
    }
    record << recorder->ScriptText(seedUsed, game->FramesRun, header);
    record.close();
    if (!record) {
      std::cerr << "vectorfront: --record: cannot write '" << options.RecordFile << "'\n";
      status = 1;
    }
  }
  if (options.Stats) {
    observer.Stats().Print(std::cout, !options.Headless);
    PrintScaleStats(std::cout, observer.Stats().LargestUnitCount(), PeakResidentKilobytes());
  }
  return status;
}
