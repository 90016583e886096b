// The shapes the primitive benchmarks draw, the same for our primitives and for SDL2_gfx: points
// that wander over and a little beyond the surface, so that both sides clip.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "render/primitives.h"
#include "world/math.h"

namespace vfbench {

constexpr uint32_t kColour = 0xE0C0A0;  // 0x00BBGGRR
constexpr uint32_t kFillColour = 0x406080;
constexpr uint8_t Red(uint32_t colour) { return static_cast<uint8_t>(colour & 0xFF); }
constexpr uint8_t Green(uint32_t colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
constexpr uint8_t Blue(uint32_t colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }

// A point that wanders over and a little beyond the surface as i grows.
inline int16_t Column(int i) { return static_cast<int16_t>((i * 37) % 900 - 50); }
inline int16_t Row(int i) { return static_cast<int16_t>((i * 53) % 700 - 50); }

// The shape of iteration i, the same for both sides.
struct LineShape {
  int16_t x1, y1, x2, y2;
};
inline LineShape LineOf(int i) {
  return {Column(i), Row(i), static_cast<int16_t>(Column(i + 1) / 8 + Column(i)),
          static_cast<int16_t>(Row(i + 3) / 8 + Row(i))};
}

// A quad like a unit model's hull, scaled: size 1 is about 15 pixels across.
inline std::array<Vec3, 4> QuadOf(int i, float scale) {
  const float x = Column(i);
  const float y = Row(i);
  return {{{x, y, 0}, {x + 14 * scale, y + 3 * scale, 0}, {x + 12 * scale, y + 16 * scale, 0},
           {x - 2 * scale, y + 12 * scale, 0}}};
}

// The box of DrawEllipse with aspect 0.5: half-width size / 2, half-height round(floor(size / 2) / 2).
inline int16_t HalfWidth(int16_t size) { return static_cast<int16_t>(size / 2); }
inline int16_t HalfHeight(int16_t size) { return RoundToInt16(Floor(size * 0.5) / 2.0); }
constexpr float kEllipseAspect = 0.5f;

inline const std::string kText = "Construction Complete";
constexpr uint8_t kTextPoints = 6;  // 8 pixels at 96 dots per inch, the size of SDL2_gfx's font

}  // namespace vfbench
