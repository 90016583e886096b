// Text on the framebuffer: where the ink of a text lies relative to (x, y) for each alignment,
// the faces and sizes, transparency, Latin-1 characters and clipping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pixels.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

constexpr uint32_t kBackground = 0x203040;
constexpr uint32_t kInk = 0xF0F0F0;

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -(1 << 30);
  int bottom = -(1 << 30);
  bool Empty() const { return left > right; }
  int CentreTwice() const { return left + right; }
};

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.Clear(kBackground); }

  Box Ink() const {
    Box box;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (screen.Get(x, y) == kBackground) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box;
  }

  Box InkOf(std::string_view text, int16_t x, int16_t y, uint8_t size, uint8_t flags) {
    screen.Clear(kBackground);
    DrawText(screen, text, x, y, kInk, size, flags);
    return Ink();
  }

  std::unique_ptr<Surface> owner = std::make_unique<Surface>();
  Surface& screen = *owner;
};

// The line box of a text is [x .. x + width) by [y .. y + height) for flags 0; the alignment flags
// move it to end on x, to end on y, or to be centred on x. The ink lies inside the box.
TEST_F(TextTest, AlignmentPlacesTheLineBoxAroundTheReferencePoint) {
  enum class Across { Left, Right, Centre };
  enum class Down { Top, Bottom };
  struct Case {
    uint8_t flags;
    Across across;
    Down down;
  };
  const Case cases[] = {
      {0, Across::Left, Down::Top},
      {TextRightAligned, Across::Right, Down::Top},
      {TextBottom, Across::Left, Down::Bottom},
      {TextRightAligned | TextBottom, Across::Right, Down::Bottom},
      {TextCentred, Across::Centre, Down::Top},
      {TextBold | TextCentred, Across::Centre, Down::Top},
      {TextBottom | TextCentred, Across::Centre, Down::Top},  // centring ignores the bottom flag
      {TextRightAligned | TextBottom | TextCentred, Across::Centre, Down::Top},
  };
  const std::string text = "Game Paused";
  const int16_t x = 400;
  const int16_t y = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << +c.flags);
    const int width = TextWidth(screen, text, 12, c.flags);
    const int height = TextHeight(screen, 12, c.flags);
    ASSERT_GT(width, 40);
    ASSERT_GT(height, 12);
    const Box ink = InkOf(text, x, y, 12, c.flags);
    ASSERT_FALSE(ink.Empty());
    int boxLeft = x;
    if (c.across == Across::Right) boxLeft = x - width;
    if (c.across == Across::Centre) boxLeft = x - width / 2;
    const int boxTop = c.down == Down::Top ? y : y - height;
    // The first and last glyphs' side bearings are a pixel or two at this size.
    EXPECT_GE(ink.left, boxLeft);
    EXPECT_LE(ink.left, boxLeft + 3);
    EXPECT_LT(ink.right, boxLeft + width);
    EXPECT_GE(ink.right, boxLeft + width - 4);
    EXPECT_GE(ink.top, boxTop);
    EXPECT_LT(ink.bottom, boxTop + height);
    if (c.across == Across::Centre) {
      EXPECT_NEAR(ink.CentreTwice(), 2 * x, 4);
    }
  }
}

TEST_F(TextTest, CentredIgnoresTheBottomFlagPixelForPixel) {
  DrawText(screen, "Exit Game", 400, 300, kInk, 10, TextCentred);
  const std::vector<uint32_t> centred = screen.Pixels;
  screen.Clear(kBackground);
  DrawText(screen, "Exit Game", 400, 300, kInk, 10, TextBottom | TextCentred);
  EXPECT_TRUE(SamePixels(screen.Pixels, centred));
}

TEST_F(TextTest, SizeIsInPointsAtNinetySixDotsPerInch) {
  // A capital H is about 0.73 em tall; 12 points are 16 pixels, 24 points 32 pixels.
  const Box small = InkOf("H", 100, 100, 12, 0);
  const Box large = InkOf("H", 100, 100, 24, 0);
  EXPECT_NEAR(small.bottom - small.top + 1, 12, 1);
  EXPECT_NEAR(large.bottom - large.top + 1, 23, 1);
  EXPECT_NEAR(TextHeight(screen, 24, 0), 2 * TextHeight(screen, 12, 0), 1);
  // The baseline sits at the same distance below the top reference for every letter.
  const Box x = InkOf("x", 100, 100, 12, 0);
  EXPECT_EQ(x.bottom, small.bottom);
}

TEST_F(TextTest, BoldAndItalicUseTheirOwnFaces) {
  const std::string text = "Construction Complete";
  const int plain = TextWidth(screen, text, 10, 0);
  EXPECT_GT(TextWidth(screen, text, 10, TextBold), plain);
  DrawText(screen, text, 50, 50, kInk, 10, 0);
  const std::vector<uint32_t> upright = screen.Pixels;
  screen.Clear(kBackground);
  DrawText(screen, text, 50, 50, kInk, 10, TextItalic);
  EXPECT_NE(screen.Pixels, upright);
  EXPECT_EQ(TextWidth(screen, text, 10, TextRightAligned | TextBottom | TextCentred), plain);  // alignment does not change the width
}

// How far the ink of a tall upright stroke ("l") leans: the shift of its middle to the right per
// row upwards, between the stroke's top quarter and its bottom quarter. 0 upright, about 0.2 for
// an oblique face. Also the stroke's width in full-ink pixels on its middle row.
struct Stroke {
  double lean = 0;
  int width = 0;
};
Stroke MeasureStroke(Surface& screen, uint8_t flags) {
  screen.Clear(kBackground);
  DrawText(screen, "l", 100, 100, kInk, 48, flags);
  int top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.Get(x, y) != kBackground) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  auto middleOfRow = [&](int y) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.Get(x, y) == kInk) {
        sum += x;
        ++count;
      }
    }
    return count > 0 ? sum / count : 0.0;
  };
  Stroke stroke;
  if (bottom < top) return stroke;
  const int height = bottom - top;
  const int upper = top + height / 8, lower = bottom - height / 8;
  stroke.lean = (middleOfRow(upper) - middleOfRow(lower)) / (lower - upper);
  for (int x = 0; x < kScreenWidth; ++x) stroke.width += screen.Get(x, (top + bottom) / 2) == kInk ? 1 : 0;
  return stroke;
}

// Italic leans and bold is thicker whatever faces the machine has: with the oblique and bold faces
// installed, and with the upright face alone, where the glyphs are slanted and emboldened instead
// (as fontconfig's rules ask, or of the text code's own accord when there are no rules).
TEST_F(TextTest, ItalicLeansAndBoldIsThickerWithOrWithoutTheirFaces) {
  const struct {
    const char* what;
    FontFaces faces;
  } machines[] = {
      {"installed faces", FontFaces::Installed},
      {"upright face and fontconfig's rules", FontFaces::UprightWithSystemRules},
      {"upright face, no rules", FontFaces::UprightWithoutRules},
  };
  for (const auto& machine : machines) {
    SCOPED_TRACE(machine.what);
    UseFontFaces(screen, machine.faces);
    const Stroke upright = MeasureStroke(screen, 0);
    const Stroke italic = MeasureStroke(screen, TextItalic);
    const Stroke bold = MeasureStroke(screen, TextBold);
    const Stroke boldItalic = MeasureStroke(screen, TextBold | TextItalic);
    ASSERT_GT(upright.width, 0);
    EXPECT_NEAR(upright.lean, 0.0, 0.03);
    EXPECT_NEAR(bold.lean, 0.0, 0.03);
    EXPECT_GT(italic.lean, 0.12);
    EXPECT_LT(italic.lean, 0.3);
    EXPECT_GT(boldItalic.lean, 0.12);
    EXPECT_GT(bold.width, upright.width);
    EXPECT_GT(boldItalic.width, italic.width);
    EXPECT_GT(TextWidth(screen, "Construction Complete", 10, TextBold), TextWidth(screen, "Construction Complete", 10, 0));
  }
}

// The upright-only machines really draw from the upright face: their bold is the thickened
// upright glyph, not the bold face every machine with the game's fonts has.
TEST_F(TextTest, UprightOnlyFacesDrawTheMadeUpBoldNotTheBoldFace) {
  DrawText(screen, "Tanks", 20, 20, kInk, 20, TextBold);
  const std::vector<uint32_t> boldFace = screen.Pixels;
  for (const FontFaces faces : {FontFaces::UprightWithSystemRules, FontFaces::UprightWithoutRules}) {
    UseFontFaces(screen, faces);
    screen.Clear(kBackground);
    DrawText(screen, "Tanks", 20, 20, kInk, 20, TextBold);
    EXPECT_NE(screen.Pixels, boldFace);
  }
}

TEST_F(TextTest, BackgroundShowsThroughAndInkIsTheTextColour) {
  // Stripes behind the text: every pixel the text does not cover keeps its stripe colour.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) screen.Set(x, y, (x / 3) % 2 == 0 ? 0x000000u : 0x0000A0u);
  }
  const std::vector<uint32_t> before = screen.Pixels;
  DrawText(screen, "Tanks", 20, 20, kInk, 14, TextBold);
  int full = 0;
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (screen.Pixels[i] == before[i]) continue;
    ++changed;
    full += screen.Pixels[i] == kInk ? 1 : 0;
  }
  EXPECT_GT(full, 30);        // the strokes' cores are the text colour itself
  EXPECT_LT(changed, 40 * 20);  // and only the letters' own pixels change
}

TEST_F(TextTest, LatinOneCharactersAreDrawn) {
  const Box plain = InkOf("e", 100, 100, 16, 0);
  const Box accented = InkOf("\xE9", 100, 100, 16, 0);  // e with acute accent
  ASSERT_FALSE(accented.Empty());
  EXPECT_LT(accented.top, plain.top);  // the accent rises above the letter
  EXPECT_EQ(accented.bottom, plain.bottom);
}

TEST_F(TextTest, ClippedAtEveryEdgeAndNothingForEmptyOrSizeZero) {
  DrawText(screen, "Edge of the world", -30, -5, kInk, 12, 0);
  DrawText(screen, "Edge of the world", 810, 598, kInk, 12, TextRightAligned | TextBottom);
  DrawText(screen, "Edge of the world", 400, 605, kInk, 12, TextCentred);
  DrawText(screen, "Edge of the world", -32768, 32767, kInk, 255, 0);
  const Box ink = Ink();
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.top, 0);
  EXPECT_GE(ink.right, kScreenWidth - 4);  // the right-aligned text runs over the right edge
  screen.Clear(kBackground);
  DrawText(screen, "", 100, 100, kInk, 12, 0);
  DrawText(screen, "Hidden", 100, 100, kInk, 0, 0);
  EXPECT_TRUE(Ink().Empty());
  EXPECT_EQ(TextWidth(screen, "", 12, 0), 0);
  EXPECT_EQ(TextWidth(screen, "Hidden", 0, 0), 0);
}

TEST_F(TextTest, CachedGlyphsDrawTheSameAndCopiesShareTheCache) {
  DrawText(screen, "Scavenger 123", 10, 10, kInk, 9, 0);
  const std::vector<uint32_t> first = screen.Pixels;
  screen.Clear(kBackground);
  DrawText(screen, "Scavenger 123", 10, 10, kInk, 9, 0);
  EXPECT_TRUE(SamePixels(screen.Pixels, first));
  // Other sizes in between do not disturb a size already cached.
  DrawText(screen, "x", 500, 500, kInk, 20, TextBold | TextItalic);
  Surface copy = screen;
  EXPECT_EQ(copy.Fonts, screen.Fonts);
  copy.Clear(kBackground);
  DrawText(copy, "Scavenger 123", 10, 10, kInk, 9, 0);
  EXPECT_TRUE(SamePixels(copy.Pixels, first));
}

// A text is left whole, before its glyphs are looked up, when its line lies above or below the
// surface or the pen has passed the right edge. Every glyph of every style, at the sizes the game
// uses and a few larger ones, still shows when its ink reaches the surface by a single row or
// column at the bottom, the top and the right edge; and the bottom-reference and centred
// placements reach the same rows as the top reference does.
TEST_F(TextTest, AGlyphThatReachesTheSurfaceByOnePixelStillShows) {
  constexpr int kHome = 300;   // where a glyph is measured, well inside the surface
  // The ink of what was drawn inside the window of `reach` pixels around (x, y), which is
  // cleared again.
  int reach = 0;
  const auto takeInk = [this, &reach](int x, int y) {
    Box box;
    for (int row = std::max(0, y - reach); row < std::min(kScreenHeight, y + reach); ++row) {
      for (int column = std::max(0, x - reach); column < std::min(kScreenWidth, x + reach); ++column) {
        if (screen.Get(column, row) == kBackground) continue;
        box.left = std::min(box.left, column - x);
        box.right = std::max(box.right, column - x);
        box.top = std::min(box.top, row - y);
        box.bottom = std::max(box.bottom, row - y);
        screen.Set(column, row, kBackground);
      }
    }
    return box;
  };
  struct Placement {
    uint8_t flags;
    const char* name;
  };
  const Placement placements[] = {{0, "top reference"}, {TextBottom, "bottom reference"}, {TextCentred, "centred"}};
  // The largest size, of the biggest message, with the top reference alone: its window is large.
  for (const uint8_t size : {6, 7, 8, 9, 10, 12, 16, 24, 50}) {
    reach = 2 * size + 8;  // more than any glyph of the size reaches from its pen position
    for (const int style : {0, 1, 2, 3}) {  // plain, bold, italic, both
      for (const Placement& placement : placements) {
        if (size == 50 && placement.flags != 0) continue;
        const auto flags = static_cast<uint8_t>(style | placement.flags);
        for (int code = 33; code < 256; ++code) {
          if (code >= 127 && code < 160) continue;  // control characters have no ink
          const std::string text(1, static_cast<char>(code));
          SCOPED_TRACE(::testing::Message() << "character " << code << ", size " << int{size} << ", style "
                                            << style << ", " << placement.name);
          DrawText(screen, text, kHome, kHome, kInk, size, flags);
          const Box home = takeInk(kHome, kHome);
          if (home.Empty()) continue;
          // The top ink row on the last row of the surface, the bottom one on the first row, the
          // leftmost column on the last column.
          const struct {
            int x, y, row, column;
          } edges[] = {{kHome, kScreenHeight - 1 - home.top, kScreenHeight - 1, -1},
                       {kHome, -home.bottom, 0, -1},
                       {kScreenWidth - 1 - home.left, kHome, -1, kScreenWidth - 1}};
          for (const auto& edge : edges) {
            DrawText(screen, text, static_cast<int16_t>(edge.x), static_cast<int16_t>(edge.y), kInk, size, flags);
            const Box ink = takeInk(edge.x, edge.y);
            ASSERT_FALSE(ink.Empty()) << "nothing drawn at (" << edge.x << ", " << edge.y << ")";
            if (edge.row >= 0) {
              EXPECT_EQ(edge.y + (edge.row == 0 ? ink.bottom : ink.top), edge.row);
            }
            if (edge.column >= 0) {
              EXPECT_EQ(edge.x + ink.left, edge.column);
            }
          }
        }
      }
    }
  }
}

}  // namespace
