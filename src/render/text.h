// Text on the framebuffer: one line of single-byte (Latin-1) characters in the game's font, with
// glyphs rendered once per size and style and kept in the surface's font cache.
#pragma once
#include <cstdint>
#include <string_view>

#include "render/surface.h"

// DrawText itself is declared with the other primitives (render/primitives.h).

// The advance width in pixels of the text as DrawText lays it out; flags 1 (bold) and 2 (italic)
// choose the face, the alignment flags do not matter. 0 when no font is available.
int TextWidth(Surface& surface, std::string_view text, uint8_t size, uint8_t flags);
// The height of the line box in pixels: from the ascender line down to the descender line.
int TextHeight(Surface& surface, uint8_t size, uint8_t flags);
