// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "automation/script.h"
#include "automation/settings.h"
#include "net/lockstep.h"
#include "platform/platform.h"
#include "platform/window_options.h"

// What the command line asks for, checked: the script read and parsed, numbers in range, output
// folders there.
struct ProgramSettings {
  bool Headless = false;
  bool NoDraw = false;  // --no-draw: the rules alone, no picture
  int64_t Frames = -1;  // -1: no limit
  std::optional<uint32_t> Seed;
  std::string ScriptFile, RecordFile, DumpFile, ScreenshotFile;
  std::string LoadFile;   // --load: the saved game to start from
  std::string LoadBytes;  // its bytes, read and checked
  Script Input;  // the --script file, parsed
  bool Autoplay = false;
  std::string Scenario;     // as given, for the recording's header
  int32_t StressUnits = 0;  // --scenario stress:N: N hunting combat units for each player
  // --difficulty (or the script's difficulty line): the computer player of each side, 1..5
  std::optional<DifficultyChoice> Difficulties;
  bool Stats = false;
  bool NoMinimap = false;    // --no-minimap: start with the minimap hidden (F2 shows it)
  bool OutlineText = false;  // --outline-text: a dark outline under the game's texts
  WindowOptions Window;
  // --replay: the recording shown by the viewer (then Input is the viewer's own script).
  std::string ReplayFile;
  Script Replay;
  std::string FramesOut;        // --frames-out: the folder for the exported pictures
  int64_t FromFrame = 1, ToFrame = -1;  // --from, --to; -1: the recording's end
  // The autosave: on in a window, in a headless run only with --autosave (a test or a replay
  // must not write over the player's own autosave).
  bool Autosave = false;
  bool Continue = false;    // --continue: LoadFile is the autosave
  // The settings file (read for a window only: a headless run is a function of its command line
  // and script alone) and whether the game may write its changes there.
  std::string SettingsFileName;
  SettingsFile StoredSettings;
  bool SettingsWritable = false;
  std::optional<NetOptions> Network;  // --host or --join
};

struct Game;

// The `humans` line of a recording of a game of several humans; empty for one human.
std::string HumansLine(const Game& game);

// Reads the command line into `settings`. Returns -1 when the game is to run; otherwise the exit
// status: 0 after --help, --version, --controls or --show-settings (written to `out`), 2 after a
// one-line message on `err`. Touches no file but the script, the saved game and the settings file
// it reads, so that a mistake costs nothing. A bad settings file is one warning line on `err`.
int ParseCommandLine(int argc, const char* const* argv, ProgramSettings& settings, std::ostream& out,
                     std::ostream& err);

using WindowPlatformFactory = std::function<std::unique_ptr<Platform>(const WindowOptions&)>;

// Runs the game as the command line asks; returns the process exit status.
int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow);
