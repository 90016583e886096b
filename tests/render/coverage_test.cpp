// Blending glyph coverage: the row blend, four pixels at a time, against the rule worked out
// channel by channel with an integer division, for every channel value and every coverage.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/coverage.h"

namespace {

// The rule: no coverage keeps the pixel, full coverage writes the colour as given, anything
// between is (c a + d (255 - a) + 127) / 255 per channel, with the top byte cleared.
uint32_t Expected(uint32_t destination, uint32_t colour, uint32_t amount) {
  if (amount == 0) return destination;
  if (amount == 255) return colour;
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (colour >> shift) & 0xFF;
    const uint32_t d = (destination >> shift) & 0xFF;
    result |= ((c * amount + d * (255 - amount) + 127) / 255) << shift;
  }
  return result;
}

// Rows of 259 pixels (not a whole number of fours, so the last ones take the one-pixel path)
// whose channels run through every value; the top bytes of the pixels and of the colour are set,
// to show that only a blended pixel loses its top byte. Coverage is either one value for the
// whole row or changes from pixel to pixel, so that nothing, full and partial coverage meet
// within one group of four.
TEST(CoverageTest, TheRowBlendFollowsTheRuleForEveryChannelValueAndCoverage) {
  constexpr int kCount = 259;
  std::vector<uint32_t> pixels(kCount);
  std::vector<uint8_t> coverage(kCount);
  int wrong = 0;
  for (uint32_t channel = 0; channel < 256; ++channel) {
    const uint32_t colour = channel | ((255 - channel) << 8) | ((channel ^ 0x5A) << 16) | 0xA5000000u;
    for (uint32_t amount = 0; amount < 257; ++amount) {  // 256: coverage changing along the row
      for (int k = 0; k < kCount; ++k) {
        const uint32_t d = static_cast<uint32_t>(k) & 0xFF;
        pixels[k] = d | (((d * 7) & 0xFF) << 8) | ((255 - d) << 16) | ((static_cast<uint32_t>(k) * 13 & 0xFF) << 24);
        const uint32_t pick = (static_cast<uint32_t>(k) * 31 + channel) % 7;
        const uint32_t changing = pick == 0 ? 0 : pick == 1 ? 255 : (static_cast<uint32_t>(k) * 37 + channel) & 0xFF;
        coverage[k] = static_cast<uint8_t>(amount < 256 ? amount : changing);
      }
      const std::vector<uint32_t> before = pixels;
      CoverRow(pixels.data(), coverage.data(), kCount, colour);
      for (int k = 0; k < kCount; ++k) {
        const uint32_t expected = Expected(before[k], colour, coverage[k]);
        if (pixels[k] == expected) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << "pixel 0x" << std::hex << before[k] << " colour 0x" << colour << " coverage " << std::dec
                        << int{coverage[k]} << ": 0x" << std::hex << pixels[k] << ", expected 0x" << expected;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
