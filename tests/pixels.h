// Whole-picture comparisons that say where two pictures part: how many pixels differ and the
// first of them (in reading order) with both colours, instead of two screens of numbers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

#include "render/surface.h"

// `width`: pixels per row, for naming the first differing pixel; the framebuffer's by default.
inline ::testing::AssertionResult SamePixels(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                                             int width = kScreenWidth) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "pictures of " << actual.size() << " and " << expected.size() << " pixels";
  }
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    if (differing == 0) first = i;
    ++differing;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % width << ", "
                                       << first / width << "): 0x" << std::hex << actual[first]
                                       << ", expected 0x" << expected[first];
}

// A surface clears only the tiles it marked as drawn since its last clear, so a pixel changed
// outside the marks would outlive the next clear: every pixel not of the clear colour must lie
// in a marked tile.
inline ::testing::AssertionResult AllDrawnPixelsMarked(const Surface& surface, uint32_t clearColour) {
  size_t unmarked = 0;
  size_t first = 0;
  const std::vector<bool> marked = surface.MarkedPixels();
  for (size_t i = 0; i < surface.Pixels.size(); ++i) {
    if (surface.Pixels[i] == clearColour || marked[i]) continue;
    if (unmarked == 0) first = i;
    ++unmarked;
  }
  if (unmarked == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << unmarked << " drawn pixels lie outside the marks, the first at ("
                                       << first % kScreenWidth << ", " << first / kScreenWidth << ")";
}
