// The framebuffer the game draws on: 800 x 600 pixels of 0x00BBGGRR, origin at the top left.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

class FontCache;  // glyphs rendered once per font size and style (render/text.h)

struct Surface {
  std::vector<uint32_t> Pixels = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
  // Created on first use; shared so that copying a Game for a determinism check stays cheap.
  std::shared_ptr<FontCache> Fonts;

  // Sets one pixel; coordinates outside the surface are clipped.
  void Set(int x, int y, uint32_t colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight)) {
      Pixels[static_cast<size_t>(y) * kScreenWidth + x] = colour;
    }
  }
  uint32_t Get(int x, int y) const {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight)) {
      return Pixels[static_cast<size_t>(y) * kScreenWidth + x];
    }
    return 0;
  }
  // One string store on x86, which the processor writes whole lines of without reading them in
  // first; the same pixels as a plain fill.
  void Clear(uint32_t colour) {
#if defined(__x86_64__)
    void* destination = Pixels.data();
    size_t count = Pixels.size();
    asm volatile("rep stosl" : "+D"(destination), "+c"(count) : "a"(colour) : "memory");
#else
    std::fill(Pixels.begin(), Pixels.end(), colour);
#endif
  }
};

struct SurfaceState {
  Surface Screen;
};
