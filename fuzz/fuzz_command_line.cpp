// Any command line either runs the game, prints help or the version, or stops with one message
// line and exit status 2. The input is split into arguments at newlines. The fuzzer runs in a
// folder of its own holding a good script and a bad one; arguments with a '/' are left out, so
// it reads only those files and never writes one (parsing the command line writes nothing).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "automation/program.h"

namespace {
std::filesystem::path workFolder;
// Removes what the fuzzer put there; the folder itself stays when it holds more (with -jobs the
// fuzzer writes its logs into the current folder).
void RemoveWorkFolder() {
  std::error_code error;
  for (const char* name : {"good.txt", "bad.txt", "folder"}) std::filesystem::remove(workFolder / name, error);
  std::filesystem::remove(workFolder, error);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  char folder[] = "/tmp/vf-fuzz-command-line-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  workFolder = folder;
  std::atexit(RemoveWorkFolder);
  std::ofstream("good.txt") << "seed 5\n3 key 30 down\n4 quit\n";
  std::ofstream("bad.txt") << "seed 5\n3 key 300 down\n";
  std::filesystem::create_directory("folder");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('/') != std::string::npos) return 0;
  std::vector<std::string> arguments{"vectorfront"};
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  ProgramSettings settings;
  std::ostringstream out, err;
  const int status = ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), settings, out, err);
  const std::string message = err.str();
  switch (status) {
    case -1:
      if (!message.empty()) std::abort();
      if (settings.Headless && settings.Frames < 0 && !settings.Input.HasQuit()) std::abort();
      // A file option is either left out or names a file: an empty name is refused.
      for (const auto& [option, path] : {std::pair<const char*, const std::string*>{"--script", &settings.ScriptFile},
                                         {"--record", &settings.RecordFile},
                                         {"--dump", &settings.DumpFile},
                                         {"--screenshot", &settings.ScreenshotFile},
                                         {"--load", &settings.LoadFile}}) {
        if (path->empty() && std::find(arguments.begin(), arguments.end(), option) != arguments.end()) std::abort();
      }
      break;
    case 0:
      if (out.str().empty() || !message.empty()) std::abort();
      break;
    case 2:
      // One line, prefixed with the program's name, of printable ASCII only: no control byte that a
      // terminal would act on, no byte from 0x80 up that it might take for part of a character.
      if (message.rfind("vectorfront: ", 0) != 0 || message.find('\n') != message.size() - 1) std::abort();
      for (size_t i = 0; i + 1 < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte < 0x20 || byte >= 0x7f) std::abort();
      }
      break;
    default:
      std::abort();
  }
  return 0;
}
