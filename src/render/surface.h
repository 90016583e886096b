// The framebuffer the game draws on: 800 x 600 pixels of 0x00BBGGRR, origin at the top left.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


class FontCache;  // glyphs rendered once per font size and style (render/text.h)

// Most of a frame is bare ground: clearing all 1.9 MB every frame cost more than drawing the
// picture. So the surface remembers, in tiles of 16 x 8 pixels, where anything was drawn since
// the last clear, and the next clear to the same colour fills only those tiles. Single pixels
// (the ground grid, sparks, shots), which would each cost a tile, are remembered one by one up
// to a limit. The marks are a superset of the pixels written, so the cleared picture is exactly
// that of a full fill. Code that writes Pixels other than through Set and the Mark calls below
// calls MarkAll.
struct Surface {
  static constexpr int kTileWidth = 16;   // a tile row is one 64-byte line of pixels
  static constexpr int kTileHeight = 8;
  static constexpr int kTileColumns = kScreenWidth / kTileWidth;  // 50 bits of a mask
  static constexpr int kTileRows = kScreenHeight / kTileHeight;
  static_assert(kTileColumns * kTileWidth == kScreenWidth && kTileColumns <= 64);
  static_assert(kTileRows * kTileHeight == kScreenHeight);

  std::vector<uint32_t> Pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
  // Created on first use; shared so that copying a Game for a determinism check stays cheap.
  std::shared_ptr<FontCache> Fonts;

  // Sets one pixel; coordinates outside the surface are clipped.
  void Set(int x, int y, uint32_t colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight)) {
      Pixels[static_cast<size_t>(y) * kScreenWidth + x] = colour;
      MarkPixel(x, y);
    }
  }
  uint32_t Get(int x, int y) const {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight)) {
      return Pixels[static_cast<size_t>(y) * kScreenWidth + x];
    }
    return 0;
  }

  // Records a write to pixel (x, y), on the surface.
  void MarkPixel(int x, int y) {
    if (pointCount_ < points_.size()) {
      points_[pointCount_++] = static_cast<uint32_t>(y * kScreenWidth + x);
    } else {
      drawn_[static_cast<size_t>(y / kTileHeight)] |= uint64_t{1} << (x / kTileWidth);
    }
  }
  // Records a write to pixels left..right of row y; all on the surface, left <= right.
  void MarkSpan(int y, int left, int right) {
    drawn_[static_cast<size_t>(y / kTileHeight)] |= ColumnMask(left, right);
  }
  // Records a write inside the rectangle left..right x top..bottom; all on the surface.
  void MarkRect(int left, int top, int right, int bottom) {
    const uint64_t mask = ColumnMask(left, right);
    for (int row = top / kTileHeight; row <= bottom / kTileHeight; ++row) drawn_[static_cast<size_t>(row)] |= mask;
  }
  // Which pixels the next clear will fill, one flag per pixel in reading order.
  std::vector<bool> MarkedPixels() const {
    std::vector<bool> marked(Pixels.size(), !clearColourKnown_);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (((drawn_[static_cast<size_t>(y / kTileHeight)] >> (x / kTileWidth)) & 1) != 0) {
          marked[static_cast<size_t>(y) * kScreenWidth + x] = true;
        }
      }
    }
    for (size_t i = 0; i < pointCount_; ++i) marked[points_[i]] = true;
    return marked;
  }
  // Fills pixels left..right x top..bottom (inclusive), clipped to the surface, and marks them.
  void FillRect(int left, int top, int right, int bottom, uint32_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenWidth - 1);
    bottom = std::min(bottom, kScreenHeight - 1);
    if (left > right || top > bottom) return;
    MarkRect(left, top, right, bottom);
    uint32_t* row = Pixels.data() + static_cast<size_t>(top) * kScreenWidth;
    for (int y = top; y <= bottom; ++y, row += kScreenWidth) std::fill(row + left, row + right + 1, colour);
  }
  // Pixels were changed behind the marks: the next clear fills everything.
  void MarkAll() { clearColourKnown_ = false; }

  // Every pixel becomes `colour`.
  void Clear(uint32_t colour) {
    if (!clearColourKnown_ || colour != clearColour_) {
      Fill(Pixels.data(), Pixels.size(), colour);
    } else {
      for (size_t i = 0; i < pointCount_; ++i) Pixels[points_[i]] = colour;
      for (int row = 0; row < kTileRows; ++row) {
        uint64_t mask = drawn_[static_cast<size_t>(row)];
        while (mask != 0) {
          // One run of neighbouring drawn tiles at a time: one fill per pixel row of the run.
          const int first = std::countr_zero(mask);
          const int count = std::countr_one(mask >> first);
          mask &= count + first >= 64 ? 0 : ~uint64_t{0} << (first + count);
          uint32_t* start = Pixels.data() + static_cast<size_t>(row * kTileHeight) * kScreenWidth +
                            static_cast<size_t>(first * kTileWidth);
          for (int line = 0; line < kTileHeight; ++line) FillTiles(start + static_cast<size_t>(line) * kScreenWidth, count, colour);
        }
      }
    }
    drawn_.fill(0);
    pointCount_ = 0;
    clearColour_ = colour;
    clearColourKnown_ = true;
  }

 private:
  // The tile columns that pixels left..right (on the surface) fall in.
  static uint64_t ColumnMask(int left, int right) {
    const int first = left / kTileWidth;
    const int last = right / kTileWidth;
    return (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first);
  }
  // One pixel row of `count` neighbouring tiles: four 16-byte stores a tile, which short runs
  // need fewer instructions for than a general fill or a string store's start-up.
  static void FillTiles(uint32_t* destination, int count, uint32_t colour) {
    static_assert(kTileWidth == 16, "four stores of four pixels a tile");
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (int tile = 0; tile < count; ++tile, destination += kTileWidth) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + 4), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + 8), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + 12), four);
    }
#else
    std::fill(destination, destination + static_cast<size_t>(count) * kTileWidth, colour);
#endif
  }
  // One string store on x86, which the processor writes whole lines of without reading them in
  // first; the same pixels as a plain fill.
  static void Fill(uint32_t* destination, size_t count, uint32_t colour) {
#if defined(__x86_64__)
    asm volatile("rep stosl" : "+D"(destination), "+c"(count) : "a"(colour) : "memory");
#else
    std::fill(destination, destination + count, colour);
#endif
  }

  std::array<uint64_t, kTileRows> drawn_{};
  std::array<uint32_t, 2048> points_{};  // pixel indices, the first pointCount_ of them written
  size_t pointCount_ = 0;
  uint32_t clearColour_ = 0;
  bool clearColourKnown_ = false;  // until the first clear, the pixels are not known to be one colour
};
