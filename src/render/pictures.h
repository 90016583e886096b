// Picture sets for sprite drawing: a fixed table of one entry that nothing loads pictures into, so
// DrawSprite draws nothing in play; it keeps its contract for a set that does hold frames.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "render/surface.h"

struct PictureSet {
  uint8_t FrameCount = 0;
  int16_t Width = 0;   // pixels
  int16_t Height = 0;  // pixels
  // Frames[0] is the first frame; each holds Width * Height pixels of 0x00BBGGRR, row by row.
  std::vector<std::vector<uint32_t>> Frames;
};

inline constexpr int kPictureSetCount = 1;

struct PictureState {
  // Indexed from 1; entry 0 is unused.
  std::array<PictureSet, kPictureSetCount + 1> PictureSets{};
};

// Copies frame `frame` (from 0) of picture set `set` (from 1), centred on (x, y), ORed into the
// surface: black in the picture leaves the background showing, bright pixels lighten it.
void DrawSprite(Surface& surface, const PictureState& pictures, uint8_t set, uint8_t frame, int16_t x, int16_t y);
