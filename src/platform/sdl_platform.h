// The SDL2 window platform. This header includes no SDL header, so main() stays free of SDL.
#pragma once
#include <memory>

#include "platform/platform.h"
#include "platform/window_options.h"

// Opens the game window; returns null (after printing why) when no window can be opened.
std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options);
