// What the program draws over the game's picture, outside the rules: the list of controls (F1)
// and the short lines of the first seconds of a game. They draw on a surface only and read no
// game state, so a picture with them and one without differ in these pixels alone.
#pragma once
#include <span>
#include <string>

#include "render/surface.h"

// The list of controls on a dark panel over the picture, readable on any ground.
void DrawControlsOverlay(Surface& surface);
// Lines of text in a dark box at the top centre of the picture, one under the other.
void DrawStartHints(Surface& surface, std::span<const std::string> lines);
