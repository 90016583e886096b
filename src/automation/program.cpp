// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#include "automation/program.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "platform/headless_platform.h"
#include "shell/game.h"

int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow) {
  CLI::App app{"Vectorfront"};
  bool headless = false;
  int64_t frames = -1;
  std::optional<uint32_t> seed;
  WindowOptions window;
  app.add_flag("--headless", headless, "no window and no real input; a virtual 25 ms clock");
  app.add_option("--frames", frames, "stop after N frames");
  app.add_option("--seed", seed, "seed the random generator with N");
  app.add_option("--scale", window.Scale, "window size as a multiple of 800 x 600");
  app.add_flag("--fullscreen", window.Fullscreen, "start in fullscreen");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }

  std::unique_ptr<Platform> platform;
  if (headless) {
    platform = std::make_unique<HeadlessPlatform>(seed ? std::optional<double>(0.0) : std::nullopt);
  } else {
    platform = makeWindow(window);
    if (!platform) return 1;
  }
  auto game = std::make_unique<Game>();
  game->platform = platform.get();
  StartUp(*game, seed);
  RunMainLoop(*game, nullptr, frames);
  return 0;
}
