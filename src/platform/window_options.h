// How the window opens: its size, fullscreen and the sound. The command line fills it in
// (automation/program.h); the window platform reads it.
#pragma once

struct WindowOptions {
  int Scale = 0;          // 0: the largest integer factor that fits the desktop
  bool Fullscreen = false;
  bool Muted = false;     // start with the sound off (F8 toggles it)
  int Volume = 100;       // sound volume, percent
};
