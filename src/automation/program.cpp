// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#include "automation/program.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "automation/recorder.h"
#include "automation/save_game.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "automation/state_dump.h"
#include "control/seats.h"
#include "platform/headless_platform.h"
#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {

// What the command line gives as text, checked by hand for clear messages.
struct Options {
  bool Headless = false;
  std::string Frames, Seed, Scale, Volume;
  std::string Scenario;
  bool Fullscreen = false;
  bool Mute = false;
  std::string HostPort, Seats, Join, Name, Diverge;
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
void CheckOutputPath(const std::string& path, const std::string& option) {
  if (path.empty()) return;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    throw UsageError{option + ": the folder of '" + path + "' does not exist"};
  }
  if (std::filesystem::is_directory(path, error)) {
    throw UsageError{option + ": '" + path + "' is a folder, not a file"};
  }
}

// `stress:N`: N combat units for each player.
int32_t StressUnits(const std::string& text) {
  const StressScenarioName scenario = ReadStressScenario(text);
  if (!scenario.Stress) {
    throw UsageError{"--scenario: unknown scenario " + QuotedExcerpt(text) + " (known: stress:N)"};
  }
  if (!scenario.Units) {
    throw UsageError{"--scenario stress:N needs a whole number " + std::to_string(kStressUnitsMin) + ".." +
                     std::to_string(kStressUnitsMax) + ", not " + QuotedExcerpt(text.substr(text.find(':') + 1))};
  }
  return *scenario.Units;
}

// `HOST[:PORT]` of --join.
void SplitHostPort(const std::string& text, NetOptions& network) {
  const size_t colon = text.rfind(':');
  network.Address = text.substr(0, colon);
  if (colon != std::string::npos) {
    network.Port = static_cast<uint16_t>(WholeNumber(text.substr(colon + 1), "--join HOST:PORT", 1, 65535));
  }
  if (network.Address.empty()) throw UsageError{"--join needs a host name or address, not " + QuotedExcerpt(text)};
}

// The network settings of --host and --join, checked against the rest of the command line.
void ReadNetworkOptions(const CLI::App& app, const Options& options, ProgramSettings& settings) {
  const bool host = app.count("--host") > 0;
  const bool join = app.count("--join") > 0;
  for (const char* option : {"--seats", "--name", "--net-diverge"}) {
    if (!host && !join && app.count(option) > 0) throw UsageError{std::string(option) + " needs --host or --join"};
  }
  if (!host && !join) return;
  if (host && join) throw UsageError{"--host and --join cannot be combined: a program hosts a game or joins one"};
  NetOptions network;
  network.Host = host;
  if (host) {
    if (!options.HostPort.empty()) network.Port = static_cast<uint16_t>(WholeNumber(options.HostPort, "--host PORT", 1, 65535));
    if (app.count("--seats") > 0) network.Seats = static_cast<uint8_t>(WholeNumber(options.Seats, "--seats", 2, 3));
    network.Seed = settings.Seed;
  } else {
    if (app.count("--seats") > 0) throw UsageError{"--seats is the host's: it chooses how many play"};
    if (app.count("--seed") > 0) throw UsageError{"--seed is the host's: a joiner plays the host's game"};
    SplitHostPort(options.Join, network);
  }
  if (app.count("--name") > 0) {
    if (!IsPlayerName(options.Name)) {
      throw UsageError{"--name needs 1.." + std::to_string(kMaxNameBytes) + " printable characters without blanks or '#', not " +
                       QuotedExcerpt(options.Name)};
    }
    network.Name = options.Name;
  } else {
    const char* user = std::getenv("USER");
    network.Name = user != nullptr && IsPlayerName(user) ? user : (host ? "Host" : "Player");
  }
  if (app.count("--net-diverge") > 0) network.DivergeFrame = WholeNumber(options.Diverge, "--net-diverge", 1, INT32_MAX);
  // Each of these would make this peer's game another than the others'.
  if (settings.Autoplay || settings.StressUnits > 0) throw UsageError{"--autoplay and stress scenarios are for one player, not network play"};
  if (!settings.LoadFile.empty()) throw UsageError{"--load cannot be combined with network play yet"};
  for (const ScriptEvent& event : settings.Input.Events) {
    if (event.Verb == ScriptVerb::Load || event.Verb == ScriptVerb::QuickLoad || event.Seat != 1 ||
        event.Verb == ScriptVerb::Leave || event.Verb == ScriptVerb::Return) {
      throw UsageError{settings.ScriptFile + ":" + std::to_string(event.Line) +
                       ": a network game's script gives this player's input alone, and loads nothing"};
    }
  }
  if (settings.Input.HumanSeats != 0) throw UsageError{settings.ScriptFile + ": a humans line is for replays, not network play"};
  // A headless joiner waits for its host's window: Enter does not start a headless game.
  network.StartOnEnter = !settings.Headless;
  settings.Network = network;
}

// Reads and checks a --load file whole, so that a bad one stops the program before any window
// opens, with the file's name and the reason.
std::string CheckedSave(const std::string& path) {
  std::string bytes, reason;
  auto scratch = std::make_unique<Game>();
  if (!ReadSaveFile(path, bytes, reason) || !LoadGameBytes(*scratch, bytes, reason)) {
    throw UsageError{path + ": " + reason};
  }
  return bytes;
}

}  // namespace

std::string HumansLine(const Game& game) {
  if (game.HumanSeats == 0) return {};
  std::string line = "humans";
  std::string names;
  for (int player = 1; player <= kLastSeatPlayer; ++player) {
    if ((game.HumanSeats >> player & 1) == 0) continue;
    line += " " + std::to_string(player);
    names += "name " + std::to_string(player) + " " + game.Players[player].Name + "\n";
  }
  return line + "\n" + names;
}

int ParseCommandLine(int argc, const char* const* argv, ProgramSettings& settings, std::ostream& out,
                     std::ostream& err) {
  settings = ProgramSettings{};
  CLI::App app{"Vectorfront: a real-time strategy game on one 800 x 600 battlefield.", "vectorfront"};
  Options options;
  app.set_version_flag("--version", std::string("vectorfront ") + VF_VERSION, "print the version and exit");
  app.add_flag("--headless", options.Headless, "no window and no real input; frames run back to back on a virtual 25 ms clock");
  app.add_flag("--no-draw", settings.NoDraw,
               "with --headless: run the rules alone, drawing no picture (the game is the same)");
  app.add_option("--frames", options.Frames, "stop after N frames, then write the dump and screenshot")->type_name("N");
  app.add_option("--seed", options.Seed, "seed the random generator with N instead of the time of day")->type_name("N");
  app.add_option("--script", settings.ScriptFile, "timed input events (see docs/automation.md)")->type_name("FILE");
  app.add_option("--record", settings.RecordFile, "write the session's input as a script that replays it")->type_name("FILE");
  app.add_option("--dump", settings.DumpFile, "JSON state at exit")->type_name("FILE");
  app.add_option("--screenshot", settings.ScreenshotFile, "the picture as an 800 x 600 PNG at exit")->type_name("FILE");
  app.add_option("--load", settings.LoadFile, "start from a saved game instead of the initial scenario")->type_name("FILE");
  app.add_flag("--autoplay", settings.Autoplay, "player 1 is run by the computer player logic too");
  app.add_option("--scenario", options.Scenario,
                 "stress:N adds N hunting combat units (1..20000) for each player; implies --autoplay")
      ->type_name("NAME");
  app.add_option("--scale", options.Scale, "window size as a whole multiple of 800 x 600")->type_name("K");
  app.add_flag("--fullscreen", options.Fullscreen, "start in fullscreen (F11 toggles it)");
  app.add_flag("--mute", options.Mute, "start with the sound off (F8 toggles it in play)");
  app.add_option("--volume", options.Volume, "sound volume in percent, 0..100 (default 100)")->type_name("0..100");
  app.add_flag("--stats", settings.Stats, "print frame-time statistics at exit");
  app.add_option("--host", options.HostPort, "open a network game on UDP PORT (default 27000) and wait for the others")
      ->type_name("[PORT]")
      ->expected(0, 1);
  app.add_option("--seats", options.Seats, "with --host: how many humans play, 2 or 3 (default 2)")->type_name("2|3");
  app.add_option("--join", options.Join, "join the network game at HOST (port 27000 unless given)")->type_name("HOST[:PORT]");
  app.add_option("--name", options.Name, "your name in a network game (default: your user name)")->type_name("NAME");
  app.add_option("--net-diverge", options.Diverge,
                 "for tests: this peer changes its own game after frame N, so that it parts from the others")
      ->type_name("N");
  app.footer("Without --frames a headless run needs a script with a quit line, or it would never end.");

  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      out << app.help();
      return 0;
    } catch (const CLI::CallForVersion&) {
      out << "vectorfront " << VF_VERSION << "\n";
      return 0;
    } catch (const CLI::ParseError& error) {
      throw UsageError{error.what()};
    }
    settings.Headless = options.Headless;
    if (app.count("--frames") > 0) settings.Frames = WholeNumber(options.Frames, "--frames", 0, INT64_MAX);
    if (app.count("--seed") > 0) settings.Seed = static_cast<uint32_t>(WholeNumber(options.Seed, "--seed", 0, UINT32_MAX));
    if (app.count("--scale") > 0) settings.Window.Scale = static_cast<int>(WholeNumber(options.Scale, "--scale", 1, 16));
    if (app.count("--scenario") > 0) {
      settings.Scenario = options.Scenario;
      settings.StressUnits = StressUnits(options.Scenario);
      // A stress game is for watching and measuring: all three sides play.
      settings.Autoplay = true;
    }
    settings.Window.Fullscreen = options.Fullscreen;
    settings.Window.Muted = options.Mute;
    if (app.count("--volume") > 0) settings.Window.Volume = static_cast<int>(WholeNumber(options.Volume, "--volume", 0, 100));
    if (!settings.ScriptFile.empty()) {
      std::string error;
      if (!LoadScript(settings.ScriptFile, settings.Input, error)) throw UsageError{error};
      // The script's own dumps and screenshots are output files as well: a missing folder is a
      // mistake in the script, named by its line, and not something to find out at that frame.
      // (A load may read a file that the script's own save writes first, so it is not checked.)
      for (const ScriptEvent& event : settings.Input.Events) {
        const char* verb = event.Verb == ScriptVerb::Dump         ? "dump"
                           : event.Verb == ScriptVerb::Screenshot ? "screenshot"
                           : event.Verb == ScriptVerb::Save       ? "save"
                                                                  : nullptr;
        if (verb != nullptr) {
          CheckOutputPath(event.File, settings.ScriptFile + ":" + std::to_string(event.Line) + ": " + verb);
        }
      }
    }
    // The command line wins over the script's seed line: it is the later, explicit wish.
    if (!settings.Seed) settings.Seed = settings.Input.Seed;
    if (settings.Input.Autoplay) settings.Autoplay = true;
    // As with the seed, the command line's scenario wins over the script's.
    if (settings.StressUnits == 0 && settings.Input.StressUnits > 0) {
      settings.StressUnits = settings.Input.StressUnits;
      settings.Scenario = "stress:" + std::to_string(settings.StressUnits);
      settings.Autoplay = true;
    }
    if (settings.Headless && settings.Frames < 0 && !settings.Input.HasQuit()) {
      throw UsageError{"--headless needs --frames N or a script with a quit line, or it would never end"};
    }
    if (!settings.LoadFile.empty()) {
      if (settings.StressUnits > 0) throw UsageError{"--load and a stress scenario cannot be combined: a save holds its own game"};
      settings.LoadBytes = CheckedSave(settings.LoadFile);
    }
    if (settings.NoDraw) {
      if (!settings.Headless) throw UsageError{"--no-draw needs --headless: a window shows the picture"};
      if (!settings.ScreenshotFile.empty()) throw UsageError{"--screenshot needs the picture: not with --no-draw"};
      for (const ScriptEvent& event : settings.Input.Events) {
        if (event.Verb == ScriptVerb::Screenshot) {
          throw UsageError{settings.ScriptFile + ":" + std::to_string(event.Line) +
                           ": screenshot needs the picture: not with --no-draw"};
        }
      }
    }
    ReadNetworkOptions(app, options, settings);
    CheckOutputPath(settings.DumpFile, "--dump");
    CheckOutputPath(settings.ScreenshotFile, "--screenshot");
    CheckOutputPath(settings.RecordFile, "--record");
  } catch (const UsageError& error) {
    err << "vectorfront: " << Printable(error.Message) << "\n";
    return 2;
  }
  return -1;
}

int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow) {
  ProgramSettings settings;
  const int parsed = ParseCommandLine(argc, argv, settings, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  WarnOfOtherVersion(settings.Input, settings.ScriptFile, std::cerr);
  std::ofstream record;
  if (!settings.RecordFile.empty()) {
    record.open(settings.RecordFile, std::ios::binary | std::ios::trunc);
    if (!record) {
      std::cerr << "vectorfront: --record: cannot write '" << settings.RecordFile << "'\n";
      return 2;
    }
  }

  std::unique_ptr<Platform> base;
  if (settings.Headless) {
    // With a seed the time of day is virtual too, so the whole run is a function of its input.
    base = std::make_unique<HeadlessPlatform>(settings.Seed ? std::optional<double>(0.0) : std::nullopt);
  } else {
    base = makeWindow(settings.Window);
    if (!base) return 1;
  }
  Platform* platform = base.get();
  std::unique_ptr<ScriptedPlatform> scripted;
  if (!settings.ScriptFile.empty()) {
    scripted = std::make_unique<ScriptedPlatform>(*platform, settings.Input);
    platform = scripted.get();
  }
  // The picture is drawn into a view of its own; the game never sees it.
  auto view = std::make_unique<View>();
  // A network game: the lobby first; then every seat's input comes through the network.
  std::unique_ptr<NetworkGame> network;
  if (settings.Network) {
    network = std::make_unique<NetworkGame>(*platform, std::cerr);
    if (!settings.Headless) {
      Platform* screen = base.get();
      network->Show = [&view, screen](const std::vector<std::string>& lines, bool clear) {
        if (clear) view->Screen.Clear(0);
        for (size_t index = 0; index < lines.size(); ++index) {
          DrawText(view->Screen, lines[index], 400, static_cast<int16_t>((clear ? 200 : 60) + 24 * index), 0xFFFFFF, 10,
                   TextCentred);
        }
        screen->Present(view->Screen.Pixels);
      };
    }
    std::string error;
    if (!network->Open(*settings.Network, error)) {
      std::cerr << "vectorfront: " << Printable(error) << "\n";
      return 1;
    }
    platform = network.get();
    settings.Seed = network->Seed();
  }
  // Outermost, so that it writes exactly what the game read, scripted input included.
  std::unique_ptr<RecordingPlatform> recorder;
  if (record.is_open()) {
    recorder = std::make_unique<RecordingPlatform>(*platform);
    platform = recorder.get();
  }

  auto game = std::make_unique<Game>();
  const uint32_t seedUsed = StartSession(*game, *platform, settings.Seed, settings.Autoplay);
  if (settings.StressUnits > 0) CreateStressScenario(*game, settings.StressUnits);
  if (!settings.LoadBytes.empty()) {
    std::string reason;
    LoadGameBytes(*game, settings.LoadBytes, reason);  // checked with the command line: it loads
    if (settings.Autoplay) game->Autoplay = true;
  }
  // A recording of a game of several humans replays with the same seats.
  SetUpRecordedSeats(*game, settings.Input);
  if (network) {
    network->SetUpGame(*game);
    // A returning player goes on from the host's game as it stands.
    if (!network->ReturnSave().empty()) {
      std::string reason;
      if (!LoadGameBytes(*game, network->ReturnSave(), reason)) {
        std::cerr << "vectorfront: the host's save could not be loaded: " << Printable(reason) << "\n";
        return 1;
      }
    }
  }
  const std::string humansAtStart = HumansLine(*game);
  AutomationObserver observer(settings.Input, settings.Stats);
  observer.ShowView(view.get());
  FrameObserver* frameObserver = &observer;
  std::unique_ptr<NetworkObserver> networkObserver;
  if (network) {
    view->Seat = network->LocalSeat();
    networkObserver = std::make_unique<NetworkObserver>(*network, observer);
    frameObserver = networkObserver.get();
    if (recorder) network->RecordLine = [&recorder](const std::string& line) { recorder->AddLine(line); };
  }
  RunMainLoop(*game, settings.NoDraw ? nullptr : view.get(), frameObserver, settings.Frames);
  if (network) {
    network->Leave();
    if (!network->Failure().empty()) std::cerr << "vectorfront: " << Printable(network->Failure()) << "\n";
  }
  if (game->ExitRequested) observer.FinishInterruptedFrame(*game);

  int status = observer.WriteFailures() > 0 || (network && !network->Failure().empty()) ? 1 : 0;
  std::string error;
  if (!settings.DumpFile.empty() && !WriteDump(*game, settings.DumpFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    status = 1;
  }
  if (!settings.ScreenshotFile.empty() && !WriteScreenshot(*view, settings.ScreenshotFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    status = 1;
  }
  if (recorder) {
    std::string header = "# vectorfront " VF_VERSION " session; replay: vectorfront --headless --script FILE\n";
    if (settings.StressUnits > 0) {
      header += "scenario stress:" + std::to_string(settings.StressUnits) + "\n";
    } else if (settings.Autoplay) {
      header += "autoplay\n";
    }
    if (!settings.LoadFile.empty()) {
      header += "# started from a saved game: replay with --load " + settings.LoadFile + "\n";
    }
    header += humansAtStart;
    // The session's own frames: a loaded game's count goes on from its save's.
    record << recorder->ScriptText(seedUsed, observer.FramesStarted(), header);
    record.close();
    if (!record) {
      std::cerr << "vectorfront: --record: cannot write '" << settings.RecordFile << "'\n";
      status = 1;
    }
  }
  if (settings.Stats) {
    observer.Stats().Print(std::cout, !settings.Headless);
    if (network) {
      const double seconds = static_cast<double>(observer.FramesStarted()) * kFrameMilliseconds / 1000.0;
      std::cout << "network: " << network->BytesSent() << " bytes sent, " << network->BytesReceived()
                << " received over " << observer.FramesStarted() << " frames";
      if (seconds > 0) {
        std::cout << " (" << static_cast<long long>(std::llround(static_cast<double>(network->BytesSent()) / seconds))
                  << " B/s sent at 40 frames a second)";
      }
      std::cout << "; input delay " << int{network->InputDelay()} << " frames; " << network->Desyncs()
                << " desyncs\n";
    }
    PrintScaleStats(std::cout, observer.Stats().LargestUnitCount(), PeakResidentKilobytes());
  }
  return status;
}
