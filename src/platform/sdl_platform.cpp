// The SDL2 window platform.
#include "platform/sdl_platform.h"

#include <SDL.h>

std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options) {
  (void)options;
  return nullptr;
}
