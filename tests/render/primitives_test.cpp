// Pixel tests of the drawing primitives: block and ellipse placement, line end points and clipping,
// polygon fill and outline, shadows, colour blending and the random strokes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "pixels.h"
#include "render/pictures.h"
#include "render/primitives.h"
#include "world/math.h"

namespace {

constexpr uint32_t kBackground = 0x112233;
constexpr uint32_t kPen = 0x00FF00;
constexpr uint32_t kFill = 0x0000FF;

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -(1 << 30);
  int bottom = -(1 << 30);
  bool Empty() const { return left > right; }
  friend bool operator==(const Box&, const Box&) = default;
};

class PrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override { surface->Clear(kBackground); }

  // The box around every pixel that is not the background.
  Box Ink() const {
    Box box;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (surface->Get(x, y) == kBackground) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box;
  }

  int CountNot(uint32_t colour) const {
    int count = 0;
    for (uint32_t pixel : surface->Pixels) count += pixel != colour ? 1 : 0;
    return count;
  }

  std::unique_ptr<Surface> surface = std::make_unique<Surface>();
  Surface& screen = *surface;
};

// ---- clearing -----------------------------------------------------------------------------------

// A clear fills only the tiles drawn on since the one before; whatever drew, and wherever, the
// picture after it must be one colour, as after a fill of every pixel.
TEST_F(PrimitivesTest, ClearLeavesOneColourWhateverWasDrawn) {
  Rng random;
  random.Seed(5);
  const std::array<Vec3, 4> quad = {{{-50, 590, 0}, {830, 560, 0}, {700, 620, 0}, {10, 640, 0}}};
  struct Case {
    const char* name;
    void (*draw)(Surface&, Rng&, const std::array<Vec3, 4>&);
  };
  const Case cases[] = {
      {"corner pixels", [](Surface& s, Rng&, const std::array<Vec3, 4>&) {
         for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) DrawPixel(s, x, y, kPen);
       }},
      {"more single pixels than are remembered one by one", [](Surface& s, Rng&, const std::array<Vec3, 4>&) {
         for (int i = 0; i < 6000; ++i) DrawBlock(s, static_cast<int16_t>(i * 37 % 811 - 5), static_cast<int16_t>(i * 53 % 607 - 3), 1 + i % 3, kPen);
       }},
      {"long slanted lines", [](Surface& s, Rng&, const std::array<Vec3, 4>&) {
         DrawLine(s, {.X1 = -3000, .Y1 = -1000, .X2 = 3900, .Y2 = 2500, .Colour = kPen, .Width = 1});
         DrawLine(s, {.X1 = 799, .Y1 = 0, .X2 = 0, .Y2 = 599, .Colour = kPen, .Width = 3});
         DrawLine(s, {.X1 = 5, .Y1 = 590, .X2 = 6, .Y2 = 10, .Colour = kPen, .Width = 1});  // steep, along y
       }},
      {"a polygon over the bottom edge", [](Surface& s, Rng&, const std::array<Vec3, 4>& q) {
         DrawPolygon(s, 4, q.data(), 4, kPen, true, kFill);
       }},
      {"jagged lines and scope traces", [](Surface& s, Rng& r, const std::array<Vec3, 4>&) {
         DrawJaggedLine(s, r, {.X1 = 10, .Y1 = 20, .X2 = 790, .Y2 = 580, .ColourFrom = kPen,
             .ColourTo = kFill, .Width = 2, .Segments = 30, .Jitter = 200});
         DrawScopeTrace(s, r, {.X1 = 0, .X2 = 799, .Y = 300, .ColourFrom = kPen, .ColourTo = kFill,
             .Width = 1, .Segments = 40, .Amplitude = 320});
       }},
      {"ellipses and blocks", [](Surface& s, Rng&, const std::array<Vec3, 4>&) {
         DrawEllipse(s, {.X = 400, .Y = 300, .Size = 1200, .Width = 5, .Colour = kPen, .Aspect = 0.6f,
             .Filled = true, .FillColour = kFill});
         DrawBlock(s, 798, 598, 9, kPen);
       }},
  };
  for (const Case& c : cases) {
    c.draw(screen, random, quad);
    screen.Clear(kBackground);
    EXPECT_EQ(CountNot(kBackground), 0) << c.name;
  }
  // Pixels written past the marks are cleared once the surface is told; so is everything when
  // the clear colour changes.
  screen.Pixels[12345] = kPen;
  screen.MarkAll();
  screen.Clear(kBackground);
  EXPECT_EQ(CountNot(kBackground), 0) << "after MarkAll";
  DrawPixel(screen, 1, 1, kPen);
  screen.Clear(kFill);
  EXPECT_EQ(CountNot(kFill), 0) << "a clear to another colour";
}

// ---- blocks -------------------------------------------------------------------------------------

TEST_F(PrimitivesTest, BlockCoversItsSizeWithTheStatedOffset) {
  struct Case {
    uint8_t size;
    int first;  // offset of the first column and row from (x, y)
  };
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{3, 0}, Case{4, -1}, Case{5, -1}}) {
    SCOPED_TRACE(c.size);
    screen.Clear(kBackground);
    DrawBlock(screen, 100, 200, c.size, kPen);
    EXPECT_EQ(Ink(), (Box{100 + c.first, 200 + c.first, 100 + c.first + c.size - 1, 200 + c.first + c.size - 1}));
    EXPECT_EQ(CountNot(kBackground), c.size * c.size);
  }
  screen.Clear(kBackground);
  DrawBlock(screen, 100, 200, 0, kPen);
  EXPECT_TRUE(Ink().Empty());
}

TEST_F(PrimitivesTest, BlockAtTheEdgeIsClipped) {
  DrawBlock(screen, 799, 599, 4, kPen);  // covers 798..801 x 598..601
  EXPECT_EQ(Ink(), (Box{798, 598, 799, 599}));
  DrawBlock(screen, -1, -1, 3, kPen);  // covers -1..1
  EXPECT_EQ(screen.Get(0, 0), kPen);
  EXPECT_EQ(screen.Get(1, 1), kPen);
  EXPECT_EQ(screen.Get(2, 2), kBackground);
}

// ---- lines --------------------------------------------------------------------------------------

TEST_F(PrimitivesTest, LineLightsItsStartButNotItsEnd) {
  struct Case {
    int16_t x1, y1, x2, y2;
  };
  const Case cases[] = {
      {100, 100, 110, 100},  // right
      {110, 100, 100, 100},  // left
      {100, 100, 100, 110},  // down
      {100, 110, 100, 100},  // up
      {100, 100, 110, 110},  // diagonal
      {110, 110, 100, 100},  // diagonal back
      {100, 100, 117, 105},  // shallow
      {100, 100, 96, 120},   // steep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    screen.Clear(kBackground);
    DrawLine(screen, {.X1 = c.x1, .Y1 = c.y1, .X2 = c.x2, .Y2 = c.y2, .Colour = kPen, .Width = 1});
    EXPECT_EQ(screen.Get(c.x1, c.y1), kPen);
    EXPECT_EQ(screen.Get(c.x2, c.y2), kBackground);
    // One pixel per step along the longer axis, all inside the box of the two end points.
    EXPECT_EQ(CountNot(kBackground), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    const Box ink = Ink();
    EXPECT_GE(ink.left, std::min(c.x1, c.x2));
    EXPECT_LE(ink.right, std::max(c.x1, c.x2));
    EXPECT_GE(ink.top, std::min(c.y1, c.y2));
    EXPECT_LE(ink.bottom, std::max(c.y1, c.y2));
  }
}

TEST_F(PrimitivesTest, LineOfNoLengthDrawsNothing) {
  DrawLine(screen, {.X1 = 50, .Y1 = 60, .X2 = 50, .Y2 = 60, .Colour = kPen, .Width = 1});
  DrawLine(screen, {.X1 = 50, .Y1 = 60, .X2 = 50, .Y2 = 60, .Colour = kPen, .Width = 5});
  EXPECT_TRUE(Ink().Empty());
}

TEST_F(PrimitivesTest, ThickLineIsCentredAndStillLeavesOutItsEnd) {
  DrawLine(screen, {.X1 = 100, .Y1 = 50, .X2 = 120, .Y2 = 50, .Colour = kPen, .Width = 3});
  EXPECT_EQ(Ink(), (Box{100, 49, 119, 51}));
  DrawLine(screen, {.X1 = 300, .Y1 = 50, .X2 = 300, .Y2 = 70, .Colour = kPen, .Width = 4});  // vertical: columns 299..302
  for (int x = 299; x <= 302; ++x) EXPECT_EQ(screen.Get(x, 60), kPen) << x;
  EXPECT_EQ(screen.Get(298, 60), kBackground);
  EXPECT_EQ(screen.Get(303, 60), kBackground);
  EXPECT_EQ(screen.Get(300, 70), kBackground);
  // A diagonal pen is as wide square to the line as a straight one: more pixels per column.
  screen.Clear(kBackground);
  DrawLine(screen, {.X1 = 100, .Y1 = 100, .X2 = 140, .Y2 = 140, .Colour = kPen, .Width = 3});
  int column = 0;
  for (int y = 90; y < 160; ++y) column += screen.Get(120, y) == kPen ? 1 : 0;
  EXPECT_EQ(column, 4);  // round(3 * sqrt 2)
}

// A line that runs off the surface lights exactly the pixels it would light on a larger one:
// clipping must not shift where its steps fall.
TEST_F(PrimitivesTest, ClippedLineKeepsItsPixels) {
  struct Case {
    int16_t x1, y1, x2, y2;
    int16_t shiftX, shiftY;  // moves the line wholly onto the surface
  };
  const Case cases[] = {
      {-13, 5, 20, 17, 30, 0},      // starts left of the surface
      {790, 300, 813, 291, -100, 0},  // runs off the right
      {300, 590, 296, 619, 0, -100},  // runs off the bottom, steep
      {30, -9, 5, 25, 0, 20},        // starts above, steep, leftwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    Surface clipped;
    Surface whole;
    DrawLine(clipped, {.X1 = c.x1, .Y1 = c.y1, .X2 = c.x2, .Y2 = c.y2, .Colour = kPen, .Width = 1});
    const auto shifted = [](int coordinate, int shift) { return static_cast<int16_t>(coordinate + shift); };
    DrawLine(whole, {.X1 = shifted(c.x1, c.shiftX), .Y1 = shifted(c.y1, c.shiftY), .X2 = shifted(c.x2, c.shiftX),
        .Y2 = shifted(c.y2, c.shiftY), .Colour = kPen, .Width = 1});
    int lit = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int wx = x + c.shiftX;
        const int wy = y + c.shiftY;
        if (wx < 0 || wy < 0 || wx >= kScreenWidth || wy >= kScreenHeight) continue;
        ASSERT_EQ(clipped.Get(x, y), whole.Get(wx, wy)) << x << "," << y;
        lit += clipped.Get(x, y) == kPen ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 0);
  }
}

TEST_F(PrimitivesTest, LongLinesFromFarOffTheSurface) {
  DrawLine(screen, {.X1 = -30000, .Y1 = 300, .X2 = 30000, .Y2 = 300, .Colour = kPen, .Width = 1});
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(screen.Get(x, 300), kPen) << x;
  EXPECT_EQ(CountNot(kBackground), kScreenWidth);
  screen.Clear(kBackground);
  DrawLine(screen, {.X1 = -32768, .Y1 = -32768, .X2 = 32767, .Y2 = -32000, .Colour = kPen, .Width = 9});  // wholly above the surface
  DrawLine(screen, {.X1 = 32767, .Y1 = 32767, .X2 = -32768, .Y2 = 32767, .Colour = kPen, .Width = 1});     // off to the right, vertical
  EXPECT_TRUE(Ink().Empty());
}

TEST_F(PrimitivesTest, PolylineLightsEveryJointOnce) {
  // Two lines through a shared point: the joint is lit by the second line, the last end by none.
  DrawLine(screen, {.X1 = 10, .Y1 = 10, .X2 = 20, .Y2 = 10, .Colour = kPen, .Width = 1});
  DrawLine(screen, {.X1 = 20, .Y1 = 10, .X2 = 20, .Y2 = 20, .Colour = kFill, .Width = 1});
  EXPECT_EQ(screen.Get(20, 10), kFill);
  EXPECT_EQ(screen.Get(20, 20), kBackground);
  EXPECT_EQ(CountNot(kBackground), 20);
}

// ---- random strokes -----------------------------------------------------------------------------

TEST_F(PrimitivesTest, JaggedLineWithoutSegmentsDrawsAndDrawsNothing) {
  Rng random;
  random.Seed(7);
  const uint64_t before = random.State();
  DrawJaggedLine(screen, random, {.X1 = 10, .Y1 = 10, .X2 = 200, .Y2 = 100, .ColourFrom = kPen,
      .ColourTo = kFill, .Width = 1, .Segments = 0, .Jitter = 20});
  EXPECT_TRUE(Ink().Empty());
  EXPECT_EQ(random.State(), before);
}

TEST_F(PrimitivesTest, JaggedLineDisplacesEachJointByTwoDrawsInOrder) {
  const int16_t x1 = 100, y1 = 100, x2 = 400, y2 = 250, jitter = 30, segments = 5;
  Rng random;
  random.Seed(12345);
  Rng expected = random;
  DrawJaggedLine(screen, random, {.X1 = x1, .Y1 = y1, .X2 = x2, .Y2 = y2, .ColourFrom = 0xFFFFFF,
      .ColourTo = 0x000000, .Width = 1, .Segments = segments, .Jitter = jitter});
  // Each joint but the last is the start of a piece, so it is lit in that piece's colour.
  int jointX = x1;
  int jointY = y1;
  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double r1 = expected.Uniform();
    const double r2 = expected.Uniform();
    const uint32_t pieceColour = Blend(0xFFFFFF, 0x000000, static_cast<float>(t));
    EXPECT_EQ(screen.Get(jointX, jointY), pieceColour) << "piece " << i;
    jointX = static_cast<int>(Round(t * (x2 - x1) + x1 + (r1 - 0.5) * jitter));
    jointY = static_cast<int>(Round(t * (y2 - y1) + y1 + (r2 - 0.5) * jitter));
  }
  EXPECT_NE(jointX * 1000 + jointY, x2 * 1000 + y2);  // the end is displaced too (this seed)
  EXPECT_EQ(random.State(), expected.State());           // exactly two draws per piece
  EXPECT_EQ(screen.Get(x1, y1), Blend(0xFFFFFF, 0x000000, 0.2f));  // the first piece is nearly colourTo
}

TEST_F(PrimitivesTest, ScopeTraceDrawsOnePerPieceAndTwoEndTicks) {
  const int16_t x1 = 100, x2 = 300, y = 200, amplitude = 10, segments = 4;
  Rng random;
  random.Seed(99);
  Rng expected = random;
  DrawScopeTrace(screen, random, {.X1 = x1, .X2 = x2, .Y = y, .ColourFrom = kPen, .ColourTo = kFill,
      .Width = 1, .Segments = segments, .Amplitude = amplitude});
  for (int i = 0; i < segments; ++i) expected.Uniform();
  EXPECT_EQ(random.State(), expected.State());
  // The end ticks run from y - amplitude down to just above y + amplitude, drawn last.
  for (int row = y - amplitude; row < y + amplitude; ++row) {
    EXPECT_EQ(screen.Get(x1, row), kPen) << row;
    EXPECT_EQ(screen.Get(x2, row), kFill) << row;
  }
  const Box ink = Ink();
  EXPECT_EQ(ink.left, x1);
  EXPECT_EQ(ink.right, x2);
  EXPECT_GE(ink.top, y - amplitude);
  EXPECT_LE(ink.bottom, y + amplitude);
}

// ---- arrows and brackets ------------------------------------------------------------------------

class ArrowTest : public PrimitivesTest {
 protected:
  void SetUp() override {
    PrimitivesTest::SetUp();
    BuildTrigTables(math);
  }
  MathState math;
};

TEST_F(ArrowTest, ArrowheadTipsAtThePointWithBarbsOnTheShaftSide) {
  // Angle 90 points down the screen: shaft and barbs lie below the tip.
  DrawArrow(screen, math, {.X = 200, .Y = 200, .Angle = 90, .Length = 20, .Colour = kPen, .Width = 1,
      .Spread = 30, .BarbLength = 8});
  const Box down = Ink();
  EXPECT_EQ(screen.Get(200, 200), kPen);
  EXPECT_EQ(down.top, 200);
  EXPECT_EQ(down.bottom, 219);  // the shaft's end (200, 220) is left out
  EXPECT_LT(down.left, 200);
  EXPECT_GT(down.right, 200);
  // A start distance moves the barbs' root along the shaft.
  screen.Clear(kBackground);
  DrawArrow(screen, math, {.X = 200, .Y = 200, .Angle = 0, .Length = 30, .Colour = kPen, .Width = 1,
      .Spread = 45, .BarbLength = 5, .Start = 10});
  const Box right = Ink();
  EXPECT_EQ(right.left, 210);
  EXPECT_EQ(right.right, 229);
  EXPECT_EQ(screen.Get(209, 200), kBackground);
}

TEST_F(ArrowTest, AngleOutsideTheTableIsWrapped) {
  DrawArrow(screen, math, {.X = 300, .Y = 300, .Angle = 40, .Length = 25, .Colour = kPen, .Width = 1,
      .Spread = 20, .BarbLength = 6, .Start = 3});
  const std::vector<uint32_t> expected = screen.Pixels;
  screen.Clear(kBackground);
  DrawArrow(screen, math, {.X = 300, .Y = 300, .Angle = 400, .Length = 25, .Colour = kPen, .Width = 1,
      .Spread = 20, .BarbLength = 6, .Start = 3});
  EXPECT_TRUE(SamePixels(screen.Pixels, expected));
}

TEST_F(PrimitivesTest, CornerBracketsMarkTheFourCornersOnly) {
  // Size 21 aspect 0.5: half-width 10, half-height round(10 / 2) = 5.
  DrawCornerBrackets(screen, 100, 100, 21, 4, 1, kPen, 0.5f);
  EXPECT_EQ(Ink(), (Box{90, 95, 110, 105}));
  for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{90, 95}, {110, 95}, {90, 105}, {110, 105}}}) {
    EXPECT_EQ(screen.Get(x, y), kPen) << x << "," << y;
  }
  EXPECT_EQ(screen.Get(93, 95), kPen);
  EXPECT_EQ(screen.Get(94, 95), kBackground);  // the arm's end is left out
  EXPECT_EQ(screen.Get(100, 95), kBackground);
  EXPECT_EQ(screen.Get(90, 100), kBackground);
  EXPECT_EQ(CountNot(kBackground), 8 * 4 - 4);  // each corner pixel is shared by two arms
}

// ---- ellipses -----------------------------------------------------------------------------------

TEST_F(PrimitivesTest, EllipseOutlineFillsItsBoxExactly) {
  struct Case {
    int16_t size;
    float aspect;
    uint8_t width;
    int halfWidth, halfHeight;
  };
  const Case cases[] = {
      {7, 0.5f, 1, 3, 2},    // round(floor(3.5) / 2) = round(1.5) = 2
      {5, 1.0f, 1, 2, 2},    // round(2.5) = 2, ties to even
      {14, 0.5f, 1, 7, 4},   // round(3.5) = 4
      {40, 0.3f, 2, 20, 6},
      {101, 1.0f, 3, 50, 50},
      {2, 1.0f, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " aspect " << c.aspect << " width " << +c.width);
    screen.Clear(kBackground);
    DrawEllipse(screen, {.X = 300, .Y = 300, .Size = c.size, .Width = c.width, .Colour = kPen,
        .Aspect = c.aspect});
    EXPECT_EQ(Ink(), (Box{300 - c.halfWidth, 300 - c.halfHeight, 300 + c.halfWidth, 300 + c.halfHeight}));
  }
  screen.Clear(kBackground);
  DrawEllipse(screen, {.X = 300, .Y = 300, .Size = 0, .Width = 1, .Colour = kPen, .Aspect = 1.0f,
      .Filled = true, .FillColour = kFill});
  EXPECT_TRUE(Ink().Empty());
}

// The outline must close: the background inside cannot leak out through a gap between rows.
TEST_F(PrimitivesTest, HollowEllipseKeepsTheInsideAndIsClosed) {
  struct Case {
    int16_t size;
    float aspect;
    uint8_t width;
  };
  for (const Case c : {Case{9, 1.0f, 1}, Case{60, 0.25f, 1}, Case{200, 0.6f, 1}, Case{31, 2.0f, 1}, Case{80, 0.5f, 4}}) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " aspect " << c.aspect);
    screen.Clear(kBackground);
    DrawEllipse(screen, {.X = 400, .Y = 300, .Size = c.size, .Width = c.width, .Colour = kPen,
        .Aspect = c.aspect, .FillColour = kFill});
    ASSERT_EQ(screen.Get(400, 300), kBackground);
    // Flood the inside from the centre (4-connected); it must stay inside the box.
    std::vector<std::pair<int, int>> stack{{400, 300}};
    const Box box = Ink();
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      if (screen.Get(x, y) != kBackground) continue;
      ASSERT_TRUE(x > box.left && x < box.right && y > box.top && y < box.bottom) << "leak at " << x << "," << y;
      screen.Set(x, y, kFill);
      stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
  }
}

TEST_F(PrimitivesTest, FilledEllipseFillsInsideThePen) {
  screen.Clear(kBackground);
  DrawEllipse(screen, {.X = 100, .Y = 100, .Size = 21, .Width = 1, .Colour = kPen, .Aspect = 1.0f,
      .Filled = true, .FillColour = kFill});
  EXPECT_EQ(screen.Get(100, 100), kFill);
  EXPECT_EQ(screen.Get(90, 100), kPen);
  EXPECT_EQ(screen.Get(110, 100), kPen);
  EXPECT_EQ(screen.Get(100, 90), kPen);
  EXPECT_EQ(screen.Get(91, 100), kFill);
  EXPECT_EQ(screen.Get(89, 100), kBackground);
  EXPECT_EQ(screen.Get(91, 91), kBackground);  // the box corner is outside the ellipse
}

TEST_F(PrimitivesTest, HugeEllipseIsClippedToTheSurface) {
  DrawEllipse(screen, {.X = 400, .Y = 300, .Size = 30000, .Width = 1, .Colour = kPen, .Aspect = 1.0f,
      .Filled = true, .FillColour = kFill});
  EXPECT_EQ(CountNot(kFill), 0);  // the surface lies wholly inside
  screen.Clear(kBackground);
  DrawEllipse(screen, {.X = 400, .Y = 300, .Size = 1200, .Width = 1, .Colour = kPen, .Aspect = 1.0f,
      .FillColour = kFill});
  EXPECT_EQ(screen.Get(0, 0), kBackground);
  EXPECT_EQ(screen.Get(400, 0), kBackground);  // the circle's top row is at -300
  EXPECT_EQ(screen.Get(400, 599), kBackground);
}

// ---- polygons -----------------------------------------------------------------------------------

TEST_F(PrimitivesTest, FilledPolygonHasItsFillInsideAndThePenOnTheEdge) {
  const std::array<Vec3, 4> square{{{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}}};
  DrawQuad(screen, square, 1, kPen, true, kFill);
  EXPECT_EQ(Ink(), (Box{10, 10, 20, 20}));
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(screen.Get(x, 10), kPen) << x;
    EXPECT_EQ(screen.Get(x, 20), kPen) << x;
  }
  for (int y = 11; y < 20; ++y) {
    for (int x = 11; x < 20; ++x) ASSERT_EQ(screen.Get(x, y), kFill) << x << "," << y;
  }
  EXPECT_EQ(CountNot(kBackground), 11 * 11);
}

// The inside and the outline are sampled at the same pixel positions: no fill pixel shows beyond
// the pen, and no background is left enclosed between the pen and the fill.
TEST_F(PrimitivesTest, FillLiesExactlyWithinItsOutline) {
  struct Case {
    const char* what;
    uint8_t count;
    std::array<Vec3, 4> points;
  };
  const Case cases[] = {
      {"triangle", 3, {{{100, 100, 0}, {160, 110, 0}, {110, 170, 0}, {}}}},
      {"steep sliver", 3, {{{300, 100, 0}, {309, 100, 0}, {290, 190, 0}, {}}}},
      {"shallow sliver", 3, {{{100, 300, 0}, {190, 313, 0}, {100, 309, 0}, {}}}},
      {"slanted quad", 4, {{{400, 400, 0}, {437, 389, 0}, {451, 430, 0}, {409, 447, 0}}}},
      {"arrow head", 4, {{{600, 100, 0}, {660, 130, 0}, {600, 160, 0}, {620, 130, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.Clear(kBackground);
    DrawPolygon(screen, c.count, c.points.data(), 1, kPen, true, kFill);
    // Flood the outside (4-connected) from a corner of the frame one pixel around the ink; the
    // pen stops it.
    const Box ink = Ink();
    const int left = ink.left - 1, top = ink.top - 1, width = ink.right - ink.left + 3, height = ink.bottom - ink.top + 3;
    std::vector<bool> outside(static_cast<size_t>(width) * height, false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    int fillSeenFromOutside = 0;
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const size_t at = static_cast<size_t>(y) * width + x;
      const uint32_t pixel = screen.Get(left + x, top + y);
      if (outside[at] || pixel == kPen) continue;
      outside[at] = true;
      if (pixel == kFill) {
        ++fillSeenFromOutside;
        continue;
      }
      stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    EXPECT_EQ(fillSeenFromOutside, 0);
    int enclosedBackground = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool enclosed = !outside[static_cast<size_t>(y) * width + x];
        enclosedBackground += enclosed && screen.Get(left + x, top + y) == kBackground ? 1 : 0;
      }
    }
    EXPECT_EQ(enclosedBackground, 0);
  }
}

TEST_F(PrimitivesTest, HollowPolygonLeavesTheInside) {
  const std::array<Vec3, 3> triangle{{{100, 100, 0}, {160, 110, 0}, {110, 170, 0}}};
  screen.Clear(kFill);
  DrawTriangle(screen, triangle, 1, kPen, false, kBackground);
  EXPECT_EQ(screen.Get(120, 120), kFill);
  EXPECT_EQ(screen.Get(100, 100), kPen);
  EXPECT_EQ(screen.Get(160, 110), kPen);
  EXPECT_EQ(screen.Get(110, 170), kPen);
}

TEST_F(PrimitivesTest, SelfCrossingPolygonFillsByTheEvenOddRule) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice, so it stays empty.
  const std::array<Vec3, 5> star{{{200, 100, 0}, {259, 281, 0}, {105, 169, 0}, {295, 169, 0}, {141, 281, 0}}};
  DrawPolygon(screen, 5, star.data(), 1, kPen, true, kFill);
  EXPECT_EQ(screen.Get(200, 200), kBackground);
  EXPECT_EQ(screen.Get(200, 130), kFill);  // in the top point
  EXPECT_EQ(screen.Get(130, 175), kFill);  // in the left point
}

TEST_F(PrimitivesTest, PolygonPointsAreRoundedTiesToEven) {
  // 10.5 rounds to 10 and 20.5 to 20: the same square as with whole coordinates.
  const std::array<Vec3, 4> square{{{10.5f, 10.5f, 0}, {20.5f, 10.5f, 0}, {20.5f, 20.5f, 0}, {10.5f, 20.5f, 0}}};
  DrawQuad(screen, square, 1, kPen, true, kFill);
  EXPECT_EQ(Ink(), (Box{10, 10, 20, 20}));
}

TEST_F(PrimitivesTest, PolygonReachingFarOffTheSurface) {
  const std::array<Vec3, 3> huge{{{-20000, -20000, 0}, {30000, -100, 0}, {-100, 30000, 0}}};
  DrawTriangle(screen, huge, 1, kPen, true, kFill);
  EXPECT_EQ(CountNot(kFill), 0);
  // Coordinates beyond the 16-bit range, or not numbers at all, make no shape and do not crash.
  screen.Clear(kBackground);
  const std::array<Vec3, 3> wild{{{1e9f, 5, 0}, {std::nanf(""), 100, 0}, {50, -1e12f, 0}}};
  DrawTriangle(screen, wild, 2, kPen, true, kFill);
  DrawPolygon(screen, 0, wild.data(), 1, kPen, true, kFill);
  DrawPolygon(screen, 1, wild.data(), 1, kPen, true, kFill);
  EXPECT_EQ(CountNot(kBackground), 0);
}

TEST_F(PrimitivesTest, ShadowIsDrawnBeforeTheBody) {
  // Body rows y 100..120; the shadow rows z 110..130 overlap it in 110..120.
  const std::array<Vec3, 4> points{{{50, 100, 110}, {80, 100, 110}, {80, 120, 130}, {50, 120, 130}}};
  const uint32_t shadow = 0x0E1506;
  DrawShadowedPolygon(screen, shadow, 4, points.data(), 1, kPen, true, kFill);
  EXPECT_EQ(screen.Get(65, 105), kFill);    // body only
  EXPECT_EQ(screen.Get(65, 115), kFill);    // body over shadow
  EXPECT_EQ(screen.Get(65, 125), shadow);   // shadow only, filled in the shadow colour
  EXPECT_EQ(screen.Get(50, 130), shadow);   // the shadow's outline too
  EXPECT_EQ(screen.Get(50, 120), kPen);     // the body's outline lies over the shadow's fill
  // Hollow: the shadow is an outline only.
  screen.Clear(kBackground);
  DrawShadowedPolygon(screen, shadow, 4, points.data(), 1, kPen, false, kFill);
  EXPECT_EQ(screen.Get(65, 125), kBackground);
  EXPECT_EQ(screen.Get(50, 125), shadow);
}

// ---- colours ------------------------------------------------------------------------------------

TEST(ColourTest, BlendRoundsEachChannelTiesToEven) {
  struct Case {
    uint32_t a, b;
    float t;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFFFF, 0x000000, 0.5f, 0x808080},  // 127.5 -> 128
      {0x030301, 0x000000, 0.5f, 0x020200},  // 1.5 -> 2, 0.5 -> 0
      {0x123456, 0xABCDEF, 1.0f, 0x123456},
      {0x123456, 0xABCDEF, 0.0f, 0xABCDEF},
      {0x2A4011, 0x000000, 0.33f, 0x0E1506},  // the ground shadow: 13.86, 21.12, 5.61
      {0x0000FF, 0xFF0000, 0.25f, 0xBF0040},
      {0xFF8000, 0x00FF00, 1.5f, 0xFF4000},   // an overshooting fade stays in the channel range
      {0xFF8000, 0x00FF00, -0.5f, 0x00FF00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Blend(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
  }
}

TEST(ColourTest, SplitAndSwapChannels) {
  const ColourChannels channels = SplitColour(0x123456);
  EXPECT_EQ(channels.Blue, 0x12);
  EXPECT_EQ(channels.Green, 0x34);
  EXPECT_EQ(channels.Red, 0x56);
  EXPECT_EQ(SwapRedBlue(0x0000FF), 0xFF0000u);
  EXPECT_EQ(SwapRedBlue(0x123456), 0x563412u);
  EXPECT_EQ(SwapRedBlue(SwapRedBlue(0xA1B2C3)), 0xA1B2C3u);
}

// ---- sprites ------------------------------------------------------------------------------------

TEST_F(PrimitivesTest, SpriteTableOfTheGameIsEmpty) {
  const PictureState pictures;
  for (const uint8_t set : {0, 1, 2, 255}) DrawSprite(screen, pictures, set, 0, 400, 300);
  EXPECT_TRUE(Ink().Empty());
}

TEST_F(PrimitivesTest, SpriteIsCentredAndOredIntoTheSurface) {
  PictureState pictures;
  PictureSet& set = pictures.PictureSets[1];
  set.FrameCount = 2;
  set.Width = 3;
  set.Height = 2;
  set.Frames = {std::vector<uint32_t>(6, 0x000000), {0x0000F0, 0, 0x00000F, 0x00F000, 0x00F000, 0x00F000}};
  DrawSprite(screen, pictures, 1, 1, 10, 10);
  // Left column round(10 - 1.5) = 8 (ties to even), top row round(10 - 1) = 9.
  EXPECT_EQ(screen.Get(8, 9), kBackground | 0x0000F0);
  EXPECT_EQ(screen.Get(9, 9), kBackground);  // black is transparent
  EXPECT_EQ(screen.Get(10, 9), kBackground | 0x00000F);
  EXPECT_EQ(screen.Get(9, 10), kBackground | 0x00F000);
  EXPECT_EQ(screen.Get(11, 10), kBackground);
  EXPECT_EQ(screen.Get(8, 11), kBackground);
  // A frame past the set's count draws nothing; a sprite over the edge is clipped.
  screen.Clear(kBackground);
  DrawSprite(screen, pictures, 1, 2, 10, 10);
  EXPECT_TRUE(Ink().Empty());
  DrawSprite(screen, pictures, 1, 1, 0, 0);
  EXPECT_EQ(screen.Get(0, 0), kBackground | 0x00F000);
}

}  // namespace
