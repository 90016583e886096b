// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#include "automation/program.h"

#include <CLI/CLI.hpp>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include "automation/interface_platform.h"
#include "automation/interlude.h"
#include "automation/autosave.h"
#include "automation/files.h"
#include "automation/pointer.h"
#include "automation/recorder.h"
#include "automation/replay_viewer.h"
#include "automation/spectator.h"
#include "automation/save_game.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "automation/settings.h"
#include "automation/state_dump.h"
#include "control/controls.h"
#include "control/game_statistics.h"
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
  std::string Difficulty;
  std::string From, To;
  bool Fullscreen = false;
  bool Mute = false;
  bool Controls = false;
  bool ShowSettings = false;
  bool Autosave = false;
  std::string HostPort, Seats, Join, Name, Diverge;
  bool Minimap = true;       // --minimap / --no-minimap, when given
  bool OutlineText = false;  // --outline-text / --no-outline-text, when given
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

// An output file must be creatable: its folder has to exist and the name (the end of its links)
// must be a plain file or nothing yet; a folder, a device or a pipe is not the program's to
// replace. Checked up front so that a long run does not end without its results.
void CheckOutputPath(const std::string& path, const std::string& option) {
  if (path.empty()) return;
  std::string reason;
  switch (CheckOutputFile(path, false, reason)) {
    case OutputProblem::None:
    case OutputProblem::CannotCreate:
      return;
    case OutputProblem::MissingFolder:
      throw UsageError{option + ": the folder of '" + path + "' does not exist"};
    case OutputProblem::LinkLoop:
      throw UsageError{option + ": '" + path + "': " + reason};
    case OutputProblem::Folder:
    case OutputProblem::NotPlain:
      throw UsageError{option + ": '" + path + "' is " + reason + ", not a file"};
  }
}

// A file option given an empty name would otherwise pass for an option not given at all.
void CheckFileNamed(const CLI::App& app, const char* option, const std::string& path) {
  if (app.count(option) > 0 && path.empty()) throw UsageError{std::string(option) + " needs a file name, not ''"};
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
  if (!host && !settings.LoadFile.empty()) {
    throw UsageError{"--load and --continue are the host's: a joiner plays the host's game"};
  }
  if (!host && app.count("--difficulty") > 0) throw UsageError{"--difficulty is the host's: a joiner plays the host's game"};
  // Each seat's minimap takes its clicks on every peer alike, so every seat starts with it shown.
  // A --no-minimap or a script's `minimap off` asks for another game than the others': refused.
  // The settings file's minimap is this player's taste for a game of one, kept for that: a peer
  // whose file hides it would otherwise start apart from the others (or be refused for a line
  // it may have forgotten), so here every seat starts with the minimap shown and F2 hides it.
  const bool minimapOffGiven = app.count("--minimap") + app.count("--no-minimap") > 0 && !options.Minimap;
  if (minimapOffGiven || settings.Input.MinimapOff) {
    throw UsageError{"--no-minimap is for a game of one: in a network game F2 hides the minimap"};
  }
  settings.NoMinimap = false;
  if (host && !settings.LoadBytes.empty()) {
    // A saved network game is played again by the seats it was saved with, under their names.
    auto saved = std::make_unique<Game>();
    std::string reason;
    LoadGameBytes(*saved, settings.LoadBytes, reason);  // checked with the command line: it loads
    network.SavedSeats = saved->HumanSeats;
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) network.SavedNames[seat] = saved->Players[seat].Name;
    if (saved->HumanSeats != 0 && app.count("--seats") == 0) {
      network.Seats = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(saved->HumanSeats)));
    }
    if (saved->HumanSeats != 0 && app.count("--seats") > 0) {
      throw UsageError{"--seats: a saved network game is played by the seats it was saved with"};
    }
  }
  // The joiners start from the host's own game when it is not the seed's fresh one.
  network.SaveFollows = host && (!settings.LoadBytes.empty() || (settings.Difficulties && !AllClassic(*settings.Difficulties)));
  // A joiner's own settings file does not choose the opponents of the host's game.
  if (!host) settings.Difficulties.reset();
  for (const ScriptEvent& event : settings.Input.Events) {
    if (event.Verb == ScriptVerb::Load || event.Verb == ScriptVerb::QuickLoad || event.Seat != 1 ||
        event.Verb == ScriptVerb::Leave || event.Verb == ScriptVerb::Return || event.Verb == ScriptVerb::Resync) {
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

namespace {

// --replay FILE, and --frames-out DIR --from F --to G with it.
void ParseReplayOptions(const CLI::App& app, const Options& options, ProgramSettings& settings) {
  const bool exporting = app.count("--frames-out") > 0;
  if (settings.ReplayFile.empty()) {
    if (exporting || app.count("--from") > 0 || app.count("--to") > 0) {
      throw UsageError{"--frames-out, --from and --to need --replay FILE"};
    }
    return;
  }
  if (!exporting && (app.count("--from") > 0 || app.count("--to") > 0)) {
    throw UsageError{"--from and --to need --frames-out DIR"};
  }
  if (app.count("--record") > 0) throw UsageError{"--record cannot be combined with --replay"};
  if (app.count("--scenario") > 0 || app.count("--seed") > 0 || app.count("--autoplay") > 0 ||
      app.count("--difficulty") > 0) {
    throw UsageError{"--replay plays the recording's own seed, scenario, autoplay and opponents: leave out --seed, "
                     "--scenario, --autoplay and --difficulty"};
  }
  std::string error;
  if (!LoadScript(settings.ReplayFile, settings.Replay, error)) throw UsageError{error};
  if (exporting) {
    std::error_code code;
    if (!std::filesystem::is_directory(settings.FramesOut, code)) {
      throw UsageError{"--frames-out: '" + settings.FramesOut + "' is not a folder"};
    }
    if (app.count("--from") > 0) settings.FromFrame = WholeNumber(options.From, "--from", 1, INT64_MAX);
    if (app.count("--to") > 0) settings.ToFrame = WholeNumber(options.To, "--to", settings.FromFrame, INT64_MAX);
  }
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
  app.add_option("--difficulty", options.Difficulty,
                 "the computer players: easy, classic (the default) or hard, or a list for players 1..3 such "
                 "as hard,classic,classic (player 1's entry counts with --autoplay)")
      ->type_name("LEVEL");
  app.add_option("--scale", options.Scale, "window size as a whole multiple of 800 x 600")->type_name("K");
  app.add_flag("--fullscreen,!--windowed", options.Fullscreen, "start in fullscreen, or in a window (F11 toggles it)");
  app.add_flag("--mute,!--sound", options.Mute, "start with the sound off, or on (F8 toggles it in play)");
  app.add_option("--volume", options.Volume, "sound volume in percent, 0..100 (default 100)")->type_name("0..100");
  app.add_flag("--stats", settings.Stats, "print frame-time statistics at exit");
  app.add_flag("--minimap,!--no-minimap", options.Minimap, "start with the minimap shown, or hidden (F2 shows and hides it)");
  app.add_flag("--outline-text,!--no-outline-text", options.OutlineText,
               "draw a dark outline under the game's texts, so that every colour reads on the ground, or not");
  app.add_option("--replay", settings.ReplayFile, "watch a recording: timeline, speed, jumps (see docs/automation.md)")
      ->type_name("FILE");
  app.add_option("--frames-out", settings.FramesOut, "with --replay: write the pictures of frames --from..--to as DIR/NNNNNN.png")
      ->type_name("DIR");
  app.add_option("--from", options.From, "the first frame --frames-out writes (default 1)")->type_name("F");
  app.add_option("--to", options.To, "the last frame --frames-out writes (default: the recording's last)")->type_name("G");
  app.add_flag("--continue", settings.Continue, "go on with the autosaved game (written at every end and every minute)");
  app.add_flag("--autosave", options.Autosave, "autosave a headless run too (a window always does)");
  app.add_flag("--controls", options.Controls, "print the list of controls (the F1 list) and exit");
  app.add_flag("--show-settings", options.ShowSettings, "print the settings file's place and the settings in force, and exit");
  app.add_option("--host", options.HostPort, "open a network game on UDP PORT (default 27000) and wait for the others")
      ->type_name("[PORT]")
      ->expected(0, 1);
  app.add_option("--seats", options.Seats, "with --host: how many humans play, 2 or 3 (default 2)")->type_name("2|3");
  app.add_option("--join", options.Join, "join the network game at HOST (port 27000 unless given)")->type_name("HOST[:PORT]");
  app.add_option("--name", options.Name, "your name in a network game (default: your user name)")->type_name("NAME");
  app.add_option("--net-diverge", options.Diverge,
                 "for tests: this peer changes its own game after frame N, so that it parts from the others")
      ->type_name("N");
  app.footer("Without --frames a headless run needs a script with a quit line, or it would never end.\n"
             "Settings are kept in $XDG_CONFIG_HOME/vectorfront/settings.ini (else ~/.config/vectorfront/);\n"
             "options given here win over them for one game.");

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
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--script", settings.ScriptFile},
                                        {"--record", settings.RecordFile},
                                        {"--dump", settings.DumpFile},
                                        {"--screenshot", settings.ScreenshotFile},
                                        {"--load", settings.LoadFile}}) {
      CheckFileNamed(app, option, path);
    }
    if (options.Controls) {
      out << ControlsMarkdown();
      return 0;
    }
    settings.Headless = options.Headless;
    // The settings file gives the window's start values; an option given here wins for this game.
    SettingsRead read = SettingsRead::Missing;
    if (!settings.Headless || options.ShowSettings) {
      settings.SettingsFileName = SettingsPath();
      std::string warning;
      read = ReadSettingsFile(settings.SettingsFileName, settings.StoredSettings, warning);
      if (read == SettingsRead::Bad) err << "vectorfront: " << Printable(warning) << "\n";
      // A file the game could not read is the player's to mend: it is not written over.
      settings.SettingsWritable = read != SettingsRead::Bad && !settings.SettingsFileName.empty();
      const Settings& stored = settings.StoredSettings.Values;
      settings.Window = {.Scale = stored.Scale, .Fullscreen = stored.Fullscreen, .Muted = stored.Mute, .Volume = stored.Volume};
      // Only the picture's: a script's game is the same with the outline or without.
      settings.OutlineText = stored.OutlineText;
    }
    const bool minimapGiven = app.count("--minimap") + app.count("--no-minimap") > 0;
    if (app.count("--outline-text") + app.count("--no-outline-text") > 0) settings.OutlineText = options.OutlineText;
    ParseReplayOptions(app, options, settings);
    if (app.count("--frames") > 0) settings.Frames = WholeNumber(options.Frames, "--frames", 0, INT64_MAX);
    if (app.count("--seed") > 0) settings.Seed = static_cast<uint32_t>(WholeNumber(options.Seed, "--seed", 0, UINT32_MAX));
    if (app.count("--scale") > 0) settings.Window.Scale = static_cast<int>(WholeNumber(options.Scale, "--scale", 1, 16));
    if (app.count("--scenario") > 0) {
      settings.Scenario = options.Scenario;
      settings.StressUnits = StressUnits(options.Scenario);
      // A stress game is for watching and measuring: all three sides play.
      settings.Autoplay = true;
    }
    if (app.count("--difficulty") > 0) {
      DifficultyChoice choice{};
      std::string reason;
      if (!ParseDifficulty(options.Difficulty, choice, reason)) throw UsageError{"--difficulty: " + reason};
      settings.Difficulties = choice;
    }
    if (app.count("--fullscreen") + app.count("--windowed") > 0) settings.Window.Fullscreen = options.Fullscreen;
    if (app.count("--mute") + app.count("--sound") > 0) settings.Window.Muted = options.Mute;
    if (app.count("--volume") > 0) settings.Window.Volume = static_cast<int>(WholeNumber(options.Volume, "--volume", 0, 100));
    if (options.ShowSettings) {
      const char* state = read == SettingsRead::Loaded ? "read" : read == SettingsRead::Missing ? "not there" : "not usable";
      out << "# settings file: " << (settings.SettingsFileName.empty() ? "(none: neither XDG_CONFIG_HOME nor HOME is set)" : settings.SettingsFileName)
          << " (" << state << ")\n# in force for this game, command-line options included:\n";
      // The file's values with this command line's options laid over them.
      SettingsFile shown{.Values = settings.StoredSettings.Values, .OtherLines = {}};
      shown.Values.Volume = settings.Window.Volume;
      shown.Values.Mute = settings.Window.Muted;
      shown.Values.Scale = settings.Window.Scale;
      shown.Values.Fullscreen = settings.Window.Fullscreen;
      if (minimapGiven) shown.Values.Minimap = options.Minimap;
      shown.Values.OutlineText = settings.OutlineText;
      // One word stands for every side; a list of the command line is shown as it was given.
      std::string listedDifficulty;
      if (settings.Difficulties) {
        const DifficultyChoice& chosen = *settings.Difficulties;
        if (chosen[1] == chosen[2] && chosen[2] == chosen[3]) {
          shown.Values.Difficulty = StoredDifficultyPlace(chosen[1]);
        } else {
          listedDifficulty = DifficultyText(chosen);
        }
      }
      // The settings' lines alone, without the file's comments.
      std::istringstream lines(SettingsText(shown));
      for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (!listedDifficulty.empty() && line.starts_with("difficulty ")) line = "difficulty = " + listedDifficulty;
        out << line << "\n";
      }
      return 0;
    }
    settings.Autosave = !settings.Headless || options.Autosave;
    if (settings.Continue) {
      if (!settings.LoadFile.empty()) throw UsageError{"--continue and --load cannot be combined: each names the game to start from"};
      const std::string autosave = AutosavePath();
      std::error_code error;
      if (autosave.empty() || !std::filesystem::exists(autosave, error)) {
        throw UsageError{"--continue: there is no autosaved game to go on with" +
                         (autosave.empty() ? std::string() : " (" + autosave + ")")};
      }
      settings.LoadFile = autosave;
    }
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
    // (With --replay the recording brings its own seed, autoplay and scenario.)
    if (!settings.ReplayFile.empty()) {
      settings.Input.Seed.reset();
      settings.Input.Autoplay = false;
      settings.Input.StressUnits = 0;
      settings.Input.Difficulties.reset();
    }
    if (!settings.Seed) settings.Seed = settings.Input.Seed;
    if (settings.Input.Autoplay) settings.Autoplay = true;
    // The minimap of the settings file is that of a game in the window. A script or a recording
    // names the game it plays (a click where the minimap stands is the minimap's or the game's
    // by it), so neither takes it from this player's file: without a `minimap off` line the
    // minimap was shown.
    if (minimapGiven) {
      settings.NoMinimap = !options.Minimap;
    } else if (read == SettingsRead::Loaded && !settings.Headless && settings.ScriptFile.empty() &&
               settings.ReplayFile.empty()) {
      settings.NoMinimap = !settings.StoredSettings.Values.Minimap;
    }
    if (settings.Input.MinimapOff) settings.NoMinimap = true;
    // As with the seed, the command line's opponents win over the script's.
    if (!settings.Difficulties) settings.Difficulties = settings.Input.Difficulties;
    // As with the seed, the command line's scenario wins over the script's.
    if (settings.StressUnits == 0 && settings.Input.StressUnits > 0) {
      settings.StressUnits = settings.Input.StressUnits;
      settings.Scenario = "stress:" + std::to_string(settings.StressUnits);
      settings.Autoplay = true;
    }
    if (settings.Headless && settings.FramesOut.empty() && settings.Frames < 0 && !settings.Input.HasQuit()) {
      throw UsageError{"--headless needs --frames N or a script with a quit line, or it would never end"};
    }
    if (!settings.LoadFile.empty()) {
      if (settings.StressUnits > 0) throw UsageError{"--load and a stress scenario cannot be combined: a save holds its own game"};
      settings.LoadBytes = CheckedSave(settings.LoadFile);
    }
    // The settings file's opponents are those of a new game in the window. A saved game keeps its
    // own, and a script or a recording names the game it plays (one without a difficulty line was
    // played against the classic opponents), so neither takes them from this player's file.
    if (!settings.Difficulties && read == SettingsRead::Loaded && !settings.Headless && settings.LoadFile.empty() &&
        settings.ScriptFile.empty() && settings.ReplayFile.empty()) {
      settings.Difficulties = StoredDifficulties(settings.StoredSettings.Values);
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
  // The recording is written at exit, like a save, and an old one stays whole until then; that a
  // file can be made beside it is found out now, before the session it would hold is played.
  if (!settings.RecordFile.empty()) {
    std::string reason;
    if (CheckOutputFile(settings.RecordFile, true, reason) != OutputProblem::None) {
      std::cerr << "vectorfront: --record: cannot write '" << Printable(settings.RecordFile) << "': " << reason << "\n";
      return 2;
    }
  }

  std::string takenOver;  // the save of a game taken over from the replay viewer
  if (!settings.ReplayFile.empty()) {
    WarnOfOtherVersion(settings.Replay, settings.ReplayFile, std::cerr);
    if (!settings.FramesOut.empty()) {
      const int64_t last = settings.ToFrame >= 0 ? settings.ToFrame : INT64_MAX;
      return ExportReplayFrames(settings.Replay, settings.LoadBytes, settings.FramesOut, settings.FromFrame, last,
                                std::cerr);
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
  // The machine and the script as they are, under the spectator's keys and clock: where the
  // replay viewer opened from the end screen runs (set after a game taken over from --replay).
  Platform* machine = platform;
  // An --autoplay game in a window is watched: Space, + and - are the spectator's.
  std::unique_ptr<SpectatorPlatform> spectator;
  if (!settings.Headless && settings.Autoplay && settings.ReplayFile.empty()) {
    spectator = std::make_unique<SpectatorPlatform>(*platform);
    platform = spectator.get();
  }
  if (!settings.ReplayFile.empty()) {
    ReplayViewerOptions viewer{.Recording = &settings.Replay,
                               .LoadBytes = settings.LoadBytes,
                               .Controls = &settings.Input,
                               .MaxFrames = settings.Frames,
                               .ReadAheadFirst = settings.Headless,
                               .DumpFile = settings.DumpFile,
                               .ScreenshotFile = settings.ScreenshotFile};
    ReplayViewerOutcome outcome = RunReplayViewer(*platform, viewer);
    if (!outcome.TakeOver) return outcome.Status;
    // T: the game goes on from the frame shown as the human's, as a loaded save does. The
    // viewer's script goes on too, its frames counting on from the viewer's.
    takenOver = std::move(outcome.TakeOverSave);
    settings.Autoplay = false;
    settings.Frames = settings.Frames < 0 ? -1 : std::max<int64_t>(0, settings.Frames - outcome.ViewerFrames);
    Script rest;
    for (const ScriptEvent& event : settings.Input.Events) {
      if (event.Frame <= outcome.ViewerFrames) continue;
      rest.Events.push_back(event);
      rest.Events.back().Frame -= outcome.ViewerFrames;
    }
    settings.Input = std::move(rest);
    if (!settings.ScriptFile.empty()) {
      scripted = std::make_unique<ScriptedPlatform>(*base, settings.Input);
      platform = scripted.get();
    }
    machine = platform;
  }
  // The frames of the viewer opened from the end screen are the script's too, and what is held
  // when it is left stays away from the game (both inside the recorder: the game's recording
  // holds neither the viewer nor its keys).
  FrameShiftPlatform shift(*platform);
  platform = &shift;
  HoldBackPlatform holdBack(*platform);
  platform = &holdBack;
  // Inside the recorder, so that an absolute pointer is recorded as the motion the game read;
  // inside the network, so that the others get that motion as this player's input.
  auto game = std::make_unique<Game>();
  AbsolutePointerPlatform pointer(*platform, *game);
  platform = &pointer;
  // A network player's end screen holds this player's own input back before it goes out.
  std::unique_ptr<InterfacePlatform> localAids;
  if (settings.Network) {
    localAids = std::make_unique<InterfacePlatform>(*platform, *game, nullptr, true, InterfaceRole::LocalInput);
    platform = localAids.get();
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
    pointer.SetMotionInFlight([&network] { return int{network->InputDelay()}; });
  }
  // Outside the scripted input, so that it writes exactly what the game and its aids read, and
  // outside the network, so that it writes every seat's input as the game read it. Always there:
  // the end screen's R shows the replay of the game just played from this recording in memory,
  // and --record writes it at exit.
  RecordingPlatform recorder(*platform);
  platform = &recorder;
  view->Interface = true;
  view->Screen.TextOutline = settings.OutlineText;
  // Outermost: the end screen's keys and the minimap's clicks are taken before the game reads
  // its input, from the input as recorded, so that a replay through them does the same.
  InterfacePlatform interface(*platform, *game, view.get(), !settings.NoMinimap);
  platform = &interface;

  const uint32_t seedUsed = StartSession(*game, *platform, settings.Seed, settings.Autoplay);
  if (settings.Difficulties) game->Difficulties = *settings.Difficulties;
  if (settings.StressUnits > 0) CreateStressScenario(*game, settings.StressUnits);
  if (!takenOver.empty()) settings.LoadBytes = std::move(takenOver);
  if (!settings.LoadBytes.empty()) {
    std::string reason;
    LoadGameBytes(*game, settings.LoadBytes, reason);  // checked with the command line: it loads
    if (settings.Autoplay) game->Autoplay = true;
    // A loaded game keeps the opponents it was saved with, unless the command line names others.
    if (settings.Difficulties) game->Difficulties = *settings.Difficulties;
    if (!settings.ReplayFile.empty()) game->Autoplay = false;
  }
  // A recording of a game of several humans replays with the same seats.
  SetUpRecordedSeats(*game, settings.Input);
  // A saved network game played alone: the other humans' sides are the computer's, as any side
  // no human takes (their seats stay in the game for a later --host --load).
  if (!network && settings.Input.HumanSeats == 0 && game->HumanSeats != 0) {
    SetUpSeats(*game, static_cast<uint8_t>(1u << game->HumanPlayer));
  }
  if (network) {
    game->LocalSeat = network->LocalSeat();
    network->SetUpGame(*game);
    // A returning player goes on from the host's game as it stands, and a joiner of a game the
    // host loaded or set up starts from it.
    if (!network->ReturnSave().empty()) {
      std::string reason;
      if (!LoadGameBytes(*game, network->ReturnSave(), reason)) {
        std::cerr << "vectorfront: the host's save could not be loaded: " << Printable(reason) << "\n";
        return 1;
      }
      ReopenDecision(game->Statistics);
    }
    network->ShareStartSave(*game);
  }
  const std::string humansAtStart = HumansLine(*game);
  // What the recording must replay against: the opponents the session's first frame meets.
  const DifficultyChoice startDifficulties = game->Difficulties;
  // Where the replay of the game just played begins: the session's start (with the save it was
  // loaded from, if any), or the start of the last new game begun from the end screen.
  struct ReplayStart {
    std::string SaveBytes;
    bool NewGame = false;
    uint32_t Seed = 0;
    std::string Header;  // the recording's header lines for a new game's replay
  } replayStart{.SaveBytes = settings.LoadBytes, .NewGame = false, .Seed = seedUsed, .Header = {}};
  // The recording's header lines: how the session began, so that its replay begins the same.
  const auto recordingHeader = [&] {
    std::string header = "# vectorfront " VF_VERSION " session; replay: vectorfront --headless --script FILE\n";
    if (settings.StressUnits > 0) {
      header += "scenario stress:" + std::to_string(settings.StressUnits) + "\n";
    } else if (settings.Autoplay) {
      header += "autoplay\n";
    }
    if (settings.NoMinimap) header += "minimap off\n";
    if (!AllClassic(startDifficulties)) header += "difficulty " + DifficultyText(startDifficulties) + "\n";
    if (!settings.LoadFile.empty()) {
      header += "# started from a saved game: replay with --load " + settings.LoadFile + "\n";
    }
    header += humansAtStart;
    return header;
  };
  AutomationObserver observer(settings.Input, settings.Stats);
  observer.PlayingSeed(seedUsed);
  std::vector<std::string> hints = {"F1: controls"};
  if (settings.Autosave) {
    const std::string autosave = AutosavePath();
    std::error_code error;
    // A fresh start will write over the autosave of the game before: said once, at the start.
    if (settings.LoadFile.empty() && !autosave.empty() && std::filesystem::exists(autosave, error)) {
      hints.push_back("An autosaved game is kept: start with --continue to go on with it");
      std::cerr << "vectorfront: an autosaved game is kept in " << autosave << "; --continue goes on with it\n";
    }
    observer.AutosaveTo(autosave);
  }
  observer.ShowStartHints(hints);
  // F8 and F11 are kept for the next game; only what was flipped is written, so an option of
  // this game's command line stays this game's.
  WindowSwitches switches{.Muted = settings.Window.Muted, .Fullscreen = settings.Window.Fullscreen};
  bool refusedOnce = false;
  const auto keepSettings = [&] {
    std::string reason = "the file could not be read at the start and is left as it is";
    if ((!settings.SettingsWritable || !WriteSettingsFile(settings.SettingsFileName, settings.StoredSettings, reason)) &&
        !refusedOnce && !settings.SettingsFileName.empty()) {
      std::cerr << "vectorfront: warning: settings not kept in " << settings.SettingsFileName << ": " << reason << "\n";
      refusedOnce = true;
    }
  };
  observer.OnSwitchChanges = [&](const WindowSwitches& now) {
    Settings& stored = settings.StoredSettings.Values;
    if (now.Muted != switches.Muted) stored.Mute = now.Muted;
    if (now.Fullscreen != switches.Fullscreen) stored.Fullscreen = now.Fullscreen;
    switches = now;
    keepSettings();
  };
  // F2 is kept too, when it is the player's: a script's keys are the script's, not a choice of the
  // player's to keep for the next game.
  bool minimapShown = interface.MinimapShown();
  if (!settings.Headless && settings.ScriptFile.empty()) {
    observer.OnFrame = [&](Game&, int64_t) {
      if (interface.MinimapShown() == minimapShown) return;
      minimapShown = interface.MinimapShown();
      settings.StoredSettings.Values.Minimap = minimapShown;
      keepSettings();
    };
  }
  if (settings.Frames >= 0) observer.StopAtScriptFrame(settings.Frames);
  // R on the end screen: the viewer, in the same window, on the recording of the session so far.
  // Left with Escape it gives the end screen back (N a new game, R again, Escape the end), as a
  // player who only wanted to look back expects; closing the window ends the program.
  int viewerFailures = 0;
  observer.OnReplay = [&](Game&) {
    // The R itself never reached the game: its replay must not open the viewer again.
    recorder.ForgetPress(kReplayKey);
    const int64_t frame = observer.FramesStarted();
    const std::string text =
        replayStart.NewGame ? recorder.ScriptTextSinceMark(replayStart.Seed, frame - recorder.MarkFrame(), replayStart.Header)
                            : recorder.ScriptText(seedUsed, frame, recordingHeader());
    Script recording;
    std::string error;
    if (!ParseScript(text, "the game just played", recording, error)) {
      std::cerr << "vectorfront: R: " << Printable(error) << "\n";
      return true;
    }
    const int64_t before = frame + observer.ScriptShift();  // the script's frames gone by
    FrameShiftPlatform viewerFrames(*machine);
    viewerFrames.SetShift(before);
    const ReplayViewerOptions viewer{.Recording = &recording,
                                     .LoadBytes = replayStart.SaveBytes,
                                     .LoadIsNewGame = replayStart.NewGame,
                                     .Controls = &settings.Input,
                                     .ControlsFrameOffset = before,
                                     .MaxFrames = settings.Frames < 0 ? -1 : std::max<int64_t>(0, settings.Frames - before),
                                     // A game taken over from here would be one the session's recording
                                     // cannot replay; --replay of a recording offers it.
                                     .TakeOverAllowed = false,
                                     .ReadAheadFirst = settings.Headless};
    const ReplayViewerOutcome outcome = RunReplayViewer(viewerFrames, viewer);
    viewerFailures += outcome.Status;
    observer.SkipScriptFrames(outcome.ViewerFrames);
    shift.SetShift(observer.ScriptShift());
    holdBack.HoldWhatIsDown();
    return outcome.End == ViewerEnd::Escape;
  };
  // N on the end screen: the game just played is the new one from its start. What is held then
  // stays away from the new game (the N itself most of all), so that no key of the old game's end
  // is in the new game's replay.
  observer.OnNewGame = [&](Game& fresh) {
    holdBack.HoldWhatIsDown();
    recorder.Mark();
    std::string header = "# a new game begun from the end screen\n";
    if (fresh.Autoplay) header += "autoplay\n";
    if (!interface.MinimapShown()) header += "minimap off\n";
    if (!AllClassic(fresh.Difficulties)) header += "difficulty " + DifficultyText(fresh.Difficulties) + "\n";
    replayStart = {.SaveBytes = SaveGameBytes(fresh), .NewGame = true, .Seed = observer.Seed(), .Header = header};
  };
  View* const drawn = settings.NoDraw ? nullptr : view.get();
  observer.ShowView(drawn);
  FrameObserver* frameObserver = &observer;
  std::unique_ptr<NetworkObserver> networkObserver;
  if (network) {
    view->Seat = network->LocalSeat();
    networkObserver = std::make_unique<NetworkObserver>(*network, observer);
    frameObserver = networkObserver.get();
    network->RecordLine = [&recorder](const std::string& line) { recorder.AddLine(line); };
  }
  // A player who comes back to a network game goes on at once: the others are playing, and its
  // start pause would only hold them all up waiting for its input.
  RunMainLoop(*game, drawn, frameObserver, settings.Frames, network && network->Returning() ? 0 : kStartDelayMilliseconds);
  if (network) {
    network->Leave();
    if (!network->Failure().empty()) std::cerr << "vectorfront: " << Printable(network->Failure()) << "\n";
  }
  if (game->ExitRequested) observer.FinishInterruptedFrame(*game);
  observer.CheckSwitches(*game);
  // However the game ended (Escape, the exit button, the window closed, the last frame).
  observer.AutosaveAtExit(*game);

  // An autosave that could not be written is a game that may be lost: not a clean end.
  int status = observer.WriteFailures() > 0 || observer.Autosaves().Failures() > 0 || viewerFailures > 0 ||
                       (network && !network->Failure().empty())
                   ? 1
                   : 0;
  std::string error;
  if (!settings.DumpFile.empty() && !WriteDump(*game, settings.DumpFile, error)) {
    std::cerr << "vectorfront: " << Printable(error) << "\n";
    status = 1;
  }
  if (!settings.ScreenshotFile.empty() && !WriteScreenshot(*view, settings.ScreenshotFile, error)) {
    std::cerr << "vectorfront: " << Printable(error) << "\n";
    status = 1;
  }
  if (!settings.RecordFile.empty()) {
    // The session's own frames: a loaded game's count goes on from its save's.
    std::string reason;
    if (!ReplaceFile(settings.RecordFile, recorder.ScriptText(seedUsed, observer.FramesStarted(), recordingHeader()), "recording", {},
                     reason)) {
      std::cerr << "vectorfront: --record: cannot write '" << Printable(settings.RecordFile) << "': " << reason << "\n";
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
    const Autosaver& autosaves = observer.Autosaves();
    if (autosaves.Saves() > 0) {
      std::printf("autosave    ms/save: in the frame mean %.3f  max %.3f; whole write mean %.3f (%lld saves)\n",
                  autosaves.MeanFrameMilliseconds(), autosaves.MaxFrameMilliseconds(), autosaves.MeanWriteMilliseconds(),
                  static_cast<long long>(autosaves.Saves()));
      std::fflush(stdout);
    }
  }
  return status;
}
