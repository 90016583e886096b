// The program as a whole: command line, platform choice, the main loop and what is written at exit.
#pragma once
#include <functional>
#include <memory>

#include "platform/platform.h"

struct WindowOptions {
  int Scale = 0;          // 0: the largest integer factor that fits the desktop
  bool Fullscreen = false;
  bool Muted = false;     // start with the sound off (F8 toggles it)
  int Volume = 100;       // sound volume, percent
};

using WindowPlatformFactory = std::function<std::unique_ptr<Platform>(const WindowOptions&)>;

// Runs the game as the command line asks; returns the process exit status.
int RunProgram(int argc, char** argv, const WindowPlatformFactory& makeWindow);
