// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "automation/script.h"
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
  bool Stats = false;
  WindowOptions Window;
  std::optional<NetOptions> Network;  // --host or --join
};

struct Game;

// The `humans` line of a recording of a game of several humans; empty for one human.
std::string HumansLine(const Game& game);

// Reads the command line into `settings`. Returns -1 when the game is to run; otherwise the exit
// status: 0 after --help or --version (written to `out`), 2 after a one-line message on `err`.
// Touches no file but the script and the saved game it reads, so that a mistake costs nothing.
int ParseCommandLine(int argc, const char* const* argv, ProgramSettings& settings, std::ostream& out,
                     std::ostream& err);

using WindowPlatformFactory = std::function<std::unique_ptr<Platform>(const WindowOptions&)>;

// Runs the game as the command line asks; returns the process exit status.
int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow);
