// Text on the framebuffer: one line of single-byte (Latin-1) characters in the game's font, with
// glyphs rendered once per size and style and kept in the surface's font cache.
#pragma once
#include <cstdint>
#include <string_view>

#include "render/surface.h"

// DrawText itself is declared with the other primitives (render/primitives.h).

// The faces a surface's text may use. The game uses every installed face; the others stand for a
// machine that has only the upright face, so that the made-up bold and italic can be seen.
enum class FontFaces : uint8_t {
  Installed,
  UprightWithSystemRules,  // fontconfig's own rules say how to make up the missing styles
  UprightWithoutRules,     // no rules: the text code notices the missing styles itself
};
// Starts the surface's font cache afresh with these faces.
void UseFontFaces(Surface& surface, FontFaces faces);

// The advance width in pixels of the text as DrawText lays it out; flags 1 (bold) and 2 (italic)
// choose the face, the alignment flags do not matter. 0 when no font is available.
int TextWidth(Surface& surface, std::string_view text, uint8_t size, uint8_t flags);
// The height of the line box in pixels: from the ascender line down to the descender line.
int TextHeight(Surface& surface, uint8_t size, uint8_t flags);
