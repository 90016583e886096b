// The fast drawing primitives against plain ones written straight from each shape's rule, pixel
// for pixel, over seeded random shapes on, across and far off the surface: lines of every pen,
// filled polygons with their outline, and ellipses. The fast ones clip first and carry their
// sums from pixel to pixel and row to row; the plain ones work every pixel out afresh. The fast
// ones also mark what they drew for the next clear, which must take in every pixel they lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "pixels.h"
#include "render/primitives.h"
#include "world/math.h"

namespace {

constexpr uint32_t kBackground = 0x112233;
constexpr uint32_t kPen = 0x00FF00;
constexpr uint32_t kFill = 0x0000FF;

int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
  return quotient;
}

int64_t CeilDiv(int64_t numerator, int64_t denominator) { return -FloorDiv(-numerator, denominator); }

// Step i of n along the major axis lies round-half-up(i d / n) off it on the minor axis, and a
// pen of width w stamps round(w * length / n) pixels across the major axis, centred; the end
// point is left out.
void PlainLine(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour, int width) {
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int steps = alongX ? std::abs(dx) : std::abs(dy);
  const int delta = alongX ? dy : dx;
  const int direction = (alongX ? dx : dy) > 0 ? 1 : -1;
  int span = 1;
  if (width > 1) span = std::max(1, static_cast<int>(std::nearbyint(width * std::hypot(dx, dy) / steps)));
  for (int i = 0; i < steps; ++i) {
    const int major = (alongX ? x1 : y1) + direction * i;
    const int minor = (alongX ? y1 : x1) + static_cast<int>(FloorDiv(2LL * i * delta + steps, 2LL * steps));
    for (int across = -(span - 1) / 2; across <= span / 2; ++across) {
      if (alongX) {
        surface.Set(major, minor + across, colour);
      } else {
        surface.Set(minor + across, major, colour);
      }
    }
  }
}

struct Point {
  int x, y;
};

// Even-odd, sampled at the pixel: pixel x of row y is inside when an odd number of the edges
// that own the row cross it at or left of x. An edge owns the rows from its upper end up to but
// not including its lower end, and crosses at the first column at or right of the exact point.
void PlainPolygon(Surface& surface, const std::vector<Point>& points, uint32_t colour, uint32_t fillColour) {
  const size_t count = points.size();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::vector<int64_t> crossings;
    for (size_t i = 0; i < count; ++i) {
      Point upper = points[i], lower = points[(i + 1) % count];
      if (upper.y == lower.y) continue;
      if (upper.y > lower.y) std::swap(upper, lower);
      if (y < upper.y || y >= lower.y) continue;
      crossings.push_back(upper.x + CeilDiv(static_cast<int64_t>(y - upper.y) * (lower.x - upper.x), lower.y - upper.y));
    }
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto left = std::count_if(crossings.begin(), crossings.end(), [x](int64_t c) { return c <= x; });
      if (left % 2 == 1) surface.Set(x, y, fillColour);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const Point from = points[i], to = points[(i + 1) % count];
    PlainLine(surface, from.x, from.y, to.x, to.y, colour, 1);
  }
}

// The widest |dx| of ellipse row dy: semi-axes h + 1/2 and v + 1/2, sampled at pixel centres.
int HalfSpan(int dy, int halfWidth, int halfHeight) {
  if (dy < -halfHeight || dy > halfHeight) return -1;
  const double ratio = dy / (halfHeight + 0.5);
  return static_cast<int>(std::floor((halfWidth + 0.5) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio))));
}

// A pixel of the shape belongs to the outline unless every pixel within `pen` steps up, down,
// left and right of it lies in the shape too; those inner pixels are filled, or left alone.
void PlainEllipse(Surface& surface, int x, int y, int size, int pen, bool filled, float aspect) {
  const int halfWidth = size / 2;
  const int halfHeight = static_cast<int>(std::nearbyint(std::floor(size * static_cast<double>(aspect)) / 2.0));
  auto inside = [&](int dx, int dy) { return std::abs(dx) <= HalfSpan(dy, halfWidth, halfHeight); };
  for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
    if (y + dy < 0 || y + dy >= kScreenHeight) continue;
    for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
      if (x + dx < 0 || x + dx >= kScreenWidth || !inside(dx, dy)) continue;
      bool inner = true;
      for (int k = -pen; k <= pen && inner; ++k) {
        for (int j = -(pen - std::abs(k)); j <= pen - std::abs(k) && inner; ++j) inner = inside(dx + j, dy + k);
      }
      if (!inner) {
        surface.Set(x + dx, y + dy, kPen);
      } else if (filled) {
        surface.Set(x + dx, y + dy, kFill);
      }
    }
  }
}

class PrimitivesReferenceTest : public ::testing::Test {
 protected:
  // The first pixel where the two pictures differ, or -1.
  int FirstDifference() const {
    const auto at = std::mismatch(fast->Pixels.begin(), fast->Pixels.end(), plain->Pixels.begin());
    return at.first == fast->Pixels.end() ? -1 : static_cast<int>(at.first - fast->Pixels.begin());
  }
  void Clear() {
    fast->Clear(kBackground);
    plain->Clear(kBackground);
  }

  std::mt19937 random{20261222};
  // A coordinate mostly on or near the surface, now and then far off it.
  int Coordinate(int extent) {
    if (random() % 8 == 0) return std::uniform_int_distribution<int>(-30000, 30000)(random);
    return std::uniform_int_distribution<int>(-200, extent + 200)(random);
  }

  std::unique_ptr<Surface> fast = std::make_unique<Surface>();
  std::unique_ptr<Surface> plain = std::make_unique<Surface>();
};

TEST_F(PrimitivesReferenceTest, LinesOfEveryPenMatchThePlainRule) {
  for (int shape = 0; shape < 600; ++shape) {
    const int x1 = Coordinate(kScreenWidth), y1 = Coordinate(kScreenHeight);
    // Half of the lines short, as the figures' edges are.
    const bool isShort = shape % 2 == 0;
    int x2 = isShort ? x1 + static_cast<int>(random() % 41) - 20 : Coordinate(kScreenWidth);
    int y2 = isShort ? y1 + static_cast<int>(random() % 41) - 20 : Coordinate(kScreenHeight);
    // A sixth of them level and a sixth upright, as the frames of buttons and boxes are.
    if (shape % 6 == 1) y2 = y1;
    if (shape % 6 == 3) x2 = x1;
    const int width = static_cast<int>(random() % 5);  // 0 draws as 1
    Clear();
    DrawLine(*fast, {.X1 = static_cast<int16_t>(x1), .Y1 = static_cast<int16_t>(y1),
        .X2 = static_cast<int16_t>(x2), .Y2 = static_cast<int16_t>(y2), .Colour = kPen,
        .Width = static_cast<uint8_t>(width)});
    PlainLine(*plain, x1, y1, x2, y2, kPen, std::max(width, 1));
    ASSERT_EQ(FirstDifference(), -1) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ") width " << width;
    ASSERT_TRUE(AllDrawnPixelsMarked(*fast, kBackground))
        << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ") width " << width;
  }
}

TEST_F(PrimitivesReferenceTest, FilledPolygonsMatchThePlainRule) {
  for (int shape = 0; shape < 150; ++shape) {
    const int count = 3 + static_cast<int>(random() % 6);
    // Small figures round a centre, or large ones with corners anywhere, self-crossing ones too.
    const bool small = shape % 2 == 0;
    const int centreX = Coordinate(kScreenWidth), centreY = Coordinate(kScreenHeight);
    std::vector<Point> points;
    std::vector<Vec3> corners;
    for (int i = 0; i < count; ++i) {
      const Point p = small ? Point{centreX + static_cast<int>(random() % 31) - 15, centreY + static_cast<int>(random() % 31) - 15}
                            : Point{Coordinate(kScreenWidth), Coordinate(kScreenHeight)};
      points.push_back(p);
      corners.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0.0f});
    }
    Clear();
    DrawPolygon(*fast, static_cast<uint8_t>(count), corners.data(), 1, kPen, true, kFill);
    PlainPolygon(*plain, points, kPen, kFill);
    const int at = FirstDifference();
    ASSERT_EQ(at, -1) << "shape " << shape << " of " << count << " corners, first at (" << at % kScreenWidth << ","
                      << at / kScreenWidth << ")";
    ASSERT_TRUE(AllDrawnPixelsMarked(*fast, kBackground)) << "shape " << shape;
  }
}

TEST_F(PrimitivesReferenceTest, LevelRectanglesMatchThePlainRule) {
  // Corners in either winding and starting on either kind of edge, on, across and off the
  // surface, with no width or height too.
  for (int shape = 0; shape < 200; ++shape) {
    const int left = Coordinate(kScreenWidth), top = Coordinate(kScreenHeight);
    const int right = shape % 10 == 0 ? left : left + static_cast<int>(random() % 300);
    const int bottom = shape % 10 == 5 ? top : top + static_cast<int>(random() % 300);
    std::vector<Point> points = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    if (shape % 2 == 1) std::reverse(points.begin(), points.end());
    std::rotate(points.begin(), points.begin() + shape % 4, points.end());
    std::vector<Vec3> corners;
    for (const Point& p : points) corners.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0.0f});
    Clear();
    DrawPolygon(*fast, 4, corners.data(), 1, kPen, true, kFill);
    PlainPolygon(*plain, points, kPen, kFill);
    const int at = FirstDifference();
    ASSERT_EQ(at, -1) << "shape " << shape << " (" << left << "," << top << ")-(" << right << "," << bottom
                      << "), first at (" << at % kScreenWidth << "," << at / kScreenWidth << ")";
    ASSERT_TRUE(AllDrawnPixelsMarked(*fast, kBackground)) << "shape " << shape;
  }
}

TEST_F(PrimitivesReferenceTest, EllipsesMatchThePlainRule) {
  struct Case {
    int x, y, size, pen;
    bool filled;
    float aspect;
  };
  std::vector<Case> cases = {
      {400, 300, 1500, 3, true, 0.6f},   // larger than the surface all round
      {-100, 580, 700, 2, true, 1.0f},   // over a corner
      {790, -20, 300, 4, false, 0.5f},   // over the opposite corner
  };
  for (int shape = 0; shape < 150; ++shape) {
    cases.push_back({Coordinate(kScreenWidth) % 1200, Coordinate(kScreenHeight) % 1000, 1 + static_cast<int>(random() % 140),
                     1 + static_cast<int>(random() % 3), random() % 2 == 0, shape % 3 == 0 ? 1.0f : 0.6f});
  }
  for (const Case& c : cases) {
    Clear();
    DrawEllipse(*fast, {.X = static_cast<int16_t>(c.x), .Y = static_cast<int16_t>(c.y),
        .Size = static_cast<int16_t>(c.size), .Width = static_cast<uint8_t>(c.pen), .Colour = kPen,
        .Aspect = c.aspect, .Filled = c.filled, .FillColour = kFill});
    PlainEllipse(*plain, c.x, c.y, c.size, c.pen, c.filled, c.aspect);
    ASSERT_EQ(FirstDifference(), -1) << "at (" << c.x << "," << c.y << ") size " << c.size << " pen " << c.pen
                                     << (c.filled ? " filled" : "") << " aspect " << c.aspect;
    ASSERT_TRUE(AllDrawnPixelsMarked(*fast, kBackground)) << "at (" << c.x << "," << c.y << ") size " << c.size;
  }
}

}  // namespace
