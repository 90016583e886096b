// The 2-D drawing primitives on the framebuffer: pixels, blocks, lines, jagged lines, scope traces,
// arrows, ellipses, corner brackets and polygons. Every primitive clips against the surface once
// (by rows and spans), keeps no state between calls and allocates nothing.
#include "render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>


namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;

// A pen of width 0 draws as width 1, as a cosmetic pen does.
int PenWidth(uint8_t width) { return width == 0 ? 1 : width; }

// A rounded screen coordinate inside the 16-bit range that coordinates have; NaN goes far off-screen.
int32_t ToCoord(double value) {
  // Anything below -32768 rounds to -32768 or less, anything from 32767 up to 32767 or more.
  if (!(value >= -32768.0)) return -32768;
  if (value >= 32767.0) return 32767;
  return RoundToInt32(value);
}

// `count` pixels from `first` on. Most spans of a small figure are a few pixels long, where the
// set-up of a vectorised fill costs more than the stores: up to seven go one by one.
inline void FillSpan(uint32_t* first, int count, uint32_t colour) {
  if (count >= 8) {
    std::fill(first, first + count, colour);
    return;
  }
  if ((count & 4) != 0) {
    first[0] = colour;
    first[1] = colour;
    first[2] = colour;
    first[3] = colour;
    first += 4;
  }
  if ((count & 2) != 0) {
    first[0] = colour;
    first[1] = colour;
    first += 2;
  }
  if ((count & 1) != 0) first[0] = colour;
}

// Pixels left..right (inclusive) of one row, clipped; `marked`: the caller has marked them for
// the next clear already.
void FillRow(Surface& surface, int y, int left, int right, uint32_t colour, bool marked = false) {
  if (y < 0 || y >= kHeight) return;
  left = std::max(left, 0);
  right = std::min(right, kWidth - 1);
  if (left > right) return;
  FillSpan(surface.Pixels.data() + static_cast<size_t>(y) * kWidth + left, right - left + 1, colour);
  if (!marked) surface.MarkSpan(y, left, right);
}

// Pixels top..bottom (inclusive) of one column, clipped.
void FillColumn(Surface& surface, int x, int top, int bottom, uint32_t colour) {
  if (x < 0 || x >= kWidth) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, kHeight - 1);
  if (top > bottom) return;
  for (int y = top; y <= bottom; ++y) surface.Pixels[static_cast<size_t>(y) * kWidth + x] = colour;
  surface.MarkRect(x, top, x, bottom);
}

// Round-half-up of step * delta / steps in integers: the minor-axis offset of a line's pixel.
int32_t MinorOffset(int64_t step, int64_t delta, int64_t steps) {
  const int64_t numerator = 2 * step * delta + steps;
  const int64_t denominator = 2 * steps;
  int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
  return static_cast<int32_t>(quotient);
}

// The pixels of a line's steps first..last: `major` runs along the major axis, `minor` is the
// minor coordinate of the thin line, carried as a quotient and a remainder in 0..2n-1 that moves
// by 2d each step and so wraps at most once. A thick pen stamps before + 1 + after pixels across.
// The major coordinate of every step is on the surface (the caller clipped it); the minor one is
// checked per pixel.
template <bool AlongX, bool Thick>
void WalkSegment(Surface& surface, int32_t major, int32_t majorDirection, int32_t minor, int32_t remainder,
                 int32_t increment, int32_t denominator, int32_t count, int before, int after, uint32_t colour) {
  uint32_t* const pixels = surface.Pixels.data();
  for (int32_t step = 0; step < count; ++step) {
    if constexpr (AlongX) {
      if constexpr (Thick) {
        FillColumn(surface, major, minor - before, minor + after, colour);
      } else if (static_cast<unsigned>(minor) < static_cast<unsigned>(kHeight)) {
        pixels[static_cast<size_t>(minor) * kWidth + static_cast<size_t>(major)] = colour;
      }
    } else {
      if constexpr (Thick) {
        FillRow(surface, major, minor - before, minor + after, colour);
      } else if (static_cast<unsigned>(minor) < static_cast<unsigned>(kWidth)) {
        pixels[static_cast<size_t>(major) * kWidth + static_cast<size_t>(minor)] = colour;
      }
    }
    major += majorDirection;
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++minor;
    } else if (remainder < 0) {
      remainder += denominator;
      --minor;
    }
  }
}

// Marks, for the next clear, the box of steps first..last of a line whose minor coordinate runs
// from minorFrom towards minorTo (it moves one way only), widened by the pen; clipped here.
void MarkLineBox(Surface& surface, bool alongX, int32_t majorFrom, int32_t majorTo, int32_t minorFrom, int32_t minorTo,
                 int before, int after) {
  const int32_t majorLow = std::max(std::min(majorFrom, majorTo), 0);
  const int32_t majorHigh = std::min(std::max(majorFrom, majorTo), (alongX ? kWidth : kHeight) - 1);
  const int32_t minorLow = std::max(std::min(minorFrom, minorTo) - before, 0);
  const int32_t minorHigh = std::min(std::max(minorFrom, minorTo) + after, (alongX ? kHeight : kWidth) - 1);
  if (majorLow > majorHigh || minorLow > minorHigh) return;
  if (alongX) {
    surface.MarkRect(majorLow, minorLow, majorHigh, minorHigh);
  } else {
    surface.MarkRect(minorLow, majorLow, minorHigh, majorHigh);
  }
}

// A line from (x1, y1) towards (x2, y2) that leaves out the end point, so polylines light every joint
// once. A thick pen stamps a span across the major axis at every pixel, long enough that the
// line is `width` pixels wide measured square to its direction, centred on the thin line.
// Coordinates stay within a few times the 16-bit range, so a remainder and its step fit in 32 bits.
// `marked`: the caller has marked a box holding the whole line for the next clear already.
void Segment(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int width,
             bool marked = false) {
  const int32_t dx = x2 - x1;
  const int32_t dy = y2 - y1;
  if (dx == 0 && dy == 0) return;
  // Level and upright lines (the frames of buttons and boxes) are rectangles: the pen's span
  // across them is its width exactly, and the steps run up to but not onto the end point.
  if (dy == 0) {
    const int before = (std::max(width, 1) - 1) / 2, after = std::max(width, 1) / 2;
    surface.FillRect(dx > 0 ? x1 : x2 + 1, y1 - before, dx > 0 ? x2 - 1 : x1, y1 + after, colour);
    return;
  }
  if (dx == 0) {
    const int before = (std::max(width, 1) - 1) / 2, after = std::max(width, 1) / 2;
    surface.FillRect(x1 - before, dy > 0 ? y1 : y2 + 1, x1 + after, dy > 0 ? y2 - 1 : y1, colour);
    return;
  }
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int32_t steps = alongX ? std::abs(dx) : std::abs(dy);
  const int32_t minorDelta = alongX ? dy : dx;
  const auto onSurface = [](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(kWidth) && static_cast<uint32_t>(y) < static_cast<uint32_t>(kHeight);
  };
  if (width <= 1 && onSurface(x1, y1) && onSurface(x2, y2) && (marked || steps <= 64)) {
    // The short thin edges of the figures, wholly on the surface: nothing to clip or check, and
    // one pointer walks the pixels. The remainder of a line that falls is kept mirrored
    // (2n - 1 - r), so that it too only ever rises and steps the minor coordinate at 2n.
    if (!marked) surface.MarkRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    const int32_t majorStride = alongX ? (dx > 0 ? 1 : -1) : (dy > 0 ? kWidth : -kWidth);
    const int32_t minorUnit = alongX ? kWidth : 1;
    const int32_t minorStride = minorDelta >= 0 ? minorUnit : -minorUnit;
    const int32_t denominator = 2 * steps;
    const int32_t increment = 2 * std::abs(minorDelta);
    int32_t remainder = minorDelta >= 0 ? steps : steps - 1;
    uint32_t* pixel = surface.Pixels.data() + static_cast<size_t>(y1) * kWidth + static_cast<size_t>(x1);
    for (int32_t step = 0; step < steps; ++step) {
      *pixel = colour;
      pixel += majorStride;
      remainder += increment;
      if (remainder >= denominator) {
        remainder -= denominator;
        pixel += minorStride;
      }
    }
    return;
  }
  int span = 1;
  if (width > 1) {
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    span = std::max(1, RoundToInt32(width * length / steps));
  }
  const int before = (span - 1) / 2;
  const int after = span / 2;
  // Reject a line whose band lies wholly off the surface, then walk only the steps whose major
  // coordinate is on the surface: a long off-screen line costs nothing.
  if (std::max(x1, x2) + (alongX ? 0 : after) < 0 || std::min(x1, x2) - (alongX ? 0 : before) >= kWidth ||
      std::max(y1, y2) + (alongX ? after : 0) < 0 || std::min(y1, y2) - (alongX ? before : 0) >= kHeight) {
    return;
  }
  const int32_t majorStart = alongX ? x1 : y1;
  const int32_t majorDirection = (alongX ? dx : dy) > 0 ? 1 : -1;
  const int32_t majorLimit = (alongX ? kWidth : kHeight) - 1;
  int32_t first = 0;
  int32_t last = steps - 1;
  if (majorDirection > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - majorStart);
  } else {
    first = std::max(first, majorStart - majorLimit);
    last = std::min(last, majorStart);
  }
  if (first > last) return;
  // The minor offset of step i is floor((2 i d + n) / 2n). A line that starts on the surface
  // begins at step 0, offset 0 and remainder n: no division at all.
  const int32_t denominator = 2 * steps;
  const int32_t increment = 2 * minorDelta;
  int32_t minor = alongX ? y1 : x1;
  int32_t remainder = steps;
  if (first > 0) {
    minor += MinorOffset(first, minorDelta, steps);
    int64_t wide = (2 * static_cast<int64_t>(first) * minorDelta + steps) % denominator;
    if (wide < 0) wide += denominator;
    remainder = static_cast<int32_t>(wide);
  }
  const int32_t major = majorStart + majorDirection * first;
  const int32_t count = last - first + 1;
  if (!marked) {
    // The box of the steps walked. A long slanted line is marked a stretch at a time, so that
    // its box does not take in the screen around it; a stretch of k steps moves the minor
    // coordinate by at most k, one way.
    constexpr int32_t kStretch = 64;
    const int32_t minorEnd = alongX ? y2 : x2;
    if (count <= kStretch || minorDelta == 0) {
      MarkLineBox(surface, alongX, major, major + majorDirection * (count - 1), minor, minorEnd, before, after);
    } else {
      // Step first + done lies within two of this estimate of its minor coordinate (each of the
      // two offsets it stands for is rounded once); a stretch of n steps moves it n at most.
      const int32_t minorDirection = minorDelta > 0 ? 1 : -1;
      for (int32_t done = 0; done < count; done += kStretch) {
        const int32_t n = std::min(kStretch, count - done);
        const auto estimate = static_cast<int32_t>(static_cast<int64_t>(done) * std::abs(minorDelta) / steps);
        const int32_t from = minor + minorDirection * estimate;
        MarkLineBox(surface, alongX, major + majorDirection * done, major + majorDirection * (done + n - 1),
                    from - 2 * minorDirection, from + minorDirection * (n + 2), before, after);
      }
    }
  }
  if (alongX) {
    if (span == 1) {
      WalkSegment<true, false>(surface, major, majorDirection, minor, remainder, increment, denominator, count,
                               before, after, colour);
    } else {
      WalkSegment<true, true>(surface, major, majorDirection, minor, remainder, increment, denominator, count,
                              before, after, colour);
    }
  } else if (span == 1) {
    WalkSegment<false, false>(surface, major, majorDirection, minor, remainder, increment, denominator, count,
                              before, after, colour);
  } else {
    WalkSegment<false, true>(surface, major, majorDirection, minor, remainder, increment, denominator, count,
                             before, after, colour);
  }
}

// The largest |dx| of an ellipse row dy (-1 outside the rows). The semi-axes are h + 1/2 and v + 1/2
// so that, sampled at pixel centres, the shape reaches exactly the box (x - h, y - v)..(x + h, y + v).
int EllipseHalfSpan(int32_t dy, int32_t halfWidth, int32_t halfHeight) {
  if (dy < -halfHeight || dy > halfHeight) return -1;
  const double a = halfWidth + 0.5;
  const double ratio = dy / (halfHeight + 0.5);
  // Never negative, so truncating is flooring.
  return static_cast<int>(a * std::sqrt(std::max(0.0, 1.0 - ratio * ratio)));
}

struct ScreenPoint {  // left uninitialised: a polygon's buffer is filled before it is read
  int32_t x;
  int32_t y;
};

// Polygons carry at most 255 points (the count is a byte): one fixed buffer on the stack.
using PointBuffer = std::array<ScreenPoint, 256>;

// Ceiling of numerator / denominator for a positive denominator, in integers.
int32_t CeilDiv(int64_t numerator, int64_t denominator) {
  const int64_t quotient = numerator / denominator;
  return static_cast<int32_t>(quotient + ((numerator % denominator > 0) ? 1 : 0));
}

// Fills the polygon with the even-odd rule. Pixel (x, y) is sampled at the point (x, y), where the
// outline's pixels lie too, so the inside never shows beyond the pen nor leaves a gap under it.
// An edge owns the rows from its upper end up to but not including its lower end, and a span
// runs from its left crossing up to but not including its right one: a vertex on a scanline is
// counted once by the edge leaving it downwards, and two polygons sharing an edge do not overlap.
// The caller has marked the shape's box for the next clear.
void FillPolygon(Surface& surface, const ScreenPoint* points, int count, uint32_t colour) {
  if (count < 3) return;
  if (count == 4) {
    // A level rectangle (a button, a box): its two upright edges own the rows from the top up to
    // but not including the bottom, and each row runs from the left edge up to but not
    // including the right one.
    const ScreenPoint* p = points;
    const bool levelFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool uprightFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (levelFirst || uprightFirst) {
      const int32_t left = std::min(p[0].x, p[2].x), right = std::max(p[0].x, p[2].x);
      const int32_t top = std::min(p[0].y, p[2].y), bottom = std::max(p[0].y, p[2].y);
      surface.FillRect(left, top, right - 1, bottom - 1, colour);
      return;
    }
  }
  // The edges that are not horizontal, each with its rows and its crossing of the current row.
  // The crossing of row r is upperX + ceil((r - upperY) * dx / dy); it is carried from row to row
  // as a column and an excess in 0..dy-1 (how far column * dy lies past the exact crossing), so
  // a row costs no division. The quotient and remainder of dx / dy are the step per row.
  struct Edge {
    int32_t top;     // first row the edge owns (on the surface)
    int32_t bottom;  // one past the last such row
    int32_t column;  // the crossing of the current row, rounded up to a whole column
    int32_t excess;  // 0..dy-1
    int32_t stepColumns;  // floor(dx / dy)
    int32_t stepExcess;   // dx - stepColumns * dy, 0..dy-1
    int32_t dy;      // > 0
  };
  std::array<Edge, 256> edges;
  int edgeCount = 0;
  int32_t top = kHeight;
  int32_t bottom = 0;
  for (int i = 0; i < count; ++i) {
    const ScreenPoint& from = points[i];
    const ScreenPoint& to = points[(i + 1) % count];
    if (from.y == to.y) continue;
    const ScreenPoint& upper = from.y < to.y ? from : to;
    const ScreenPoint& lower = from.y < to.y ? to : from;
    const int32_t first = std::max(upper.y, 0);
    const int32_t last = std::min(lower.y, kHeight);
    if (first >= last) continue;
    const int32_t dx = lower.x - upper.x;
    const int32_t dy = lower.y - upper.y;
    Edge& edge = edges[edgeCount++];
    edge.top = first;
    edge.bottom = last;
    edge.dy = dy;
    edge.stepColumns = dx / dy;
    edge.stepExcess = dx % dy;
    if (edge.stepExcess < 0) {
      edge.stepExcess += dy;
      --edge.stepColumns;
    }
    // An edge that starts on the surface crosses its first row at its upper end exactly.
    edge.column = upper.x;
    edge.excess = 0;
    if (first > upper.y) {
      const int64_t numerator = static_cast<int64_t>(first - upper.y) * dx;
      const int32_t offset = CeilDiv(numerator, dy);
      edge.column += offset;
      edge.excess = static_cast<int32_t>(static_cast<int64_t>(offset) * dy - numerator);
    }
    top = std::min(top, first);
    bottom = std::max(bottom, last);
  }
  // Each crossing is kept as the first column at or right of it: exact, so a crossing that
  // falls on a whole column is never pushed off it by a rounding error.
  std::array<int32_t, 256> crossings;
  for (int32_t row = top; row < bottom; ++row) {
    int found = 0;
    for (int i = 0; i < edgeCount; ++i) {
      Edge& edge = edges[i];
      if (row < edge.top || row >= edge.bottom) continue;
      const int32_t column = edge.column;
      // On to the next row: column * dy - crossing falls by the remainder of the step.
      edge.column += edge.stepColumns;
      edge.excess -= edge.stepExcess;
      if (edge.excess < 0) {
        edge.excess += edge.dy;
        ++edge.column;
      }
      // Insertion keeps the few crossings of a row sorted.
      int slot = found++;
      while (slot > 0 && crossings[slot - 1] > column) {
        crossings[slot] = crossings[slot - 1];
        --slot;
      }
      crossings[slot] = column;
    }
    // Even-odd: the columns from the first crossing to just before the second, the third to just
    // before the fourth, and so on.
    for (int i = 0; i + 1 < found; i += 2) {
      const int32_t left = crossings[i];
      const int32_t right = crossings[i + 1] - 1;
      if (right < 0 || left >= kWidth || left > right) continue;
      FillRow(surface, row, left, right, colour, true);  // the shape is marked whole
    }
  }
}

// The closed outline: each edge leaves out its end point, which is the next edge's start.
void OutlinePolygon(Surface& surface, const ScreenPoint* points, int count, uint32_t colour, int width) {
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    const ScreenPoint& from = points[i];
    const ScreenPoint& to = points[(i + 1) % count];
    Segment(surface, from.x, from.y, to.x, to.y, colour, width, true);
  }
}

// The inside first, the pen over it, as a filled shape with an outline is drawn.
void DrawClosedShape(Surface& surface, const ScreenPoint* points, int count, uint8_t width, uint32_t colour,
                     bool filled, uint32_t fillColour) {
  if (count < 2) return;
  // One mark for the whole shape: the box of its points, widened by the reach of the pen
  // (a span across a thick line is at most twice the pen's width).
  int32_t left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  const int reach = PenWidth(width);
  left = std::max(left - reach, 0);
  top = std::max(top - reach, 0);
  right = std::min(right + reach, kWidth - 1);
  bottom = std::min(bottom + reach, kHeight - 1);
  if (left > right || top > bottom) return;  // wholly beside the surface: nothing to draw
  surface.MarkRect(left, top, right, bottom);
  if (filled) FillPolygon(surface, points, count, fillColour);
  OutlinePolygon(surface, points, count, colour, PenWidth(width));
}

// Rows of the screen point: y for a body, z for its shadow on the ground.
// Coordinates are 16-bit: a point outside that range (or no number at all) makes no shape. Pressed
// onto the range's edge it would turn the polygon into another one, whose inside may cover the
// screen.
// -32768.5 rounds (to even) up to -32768 and 32767.5 up to 32768, so the values that round into
// the range are those from -32768.5 up to but not including 32767.5.
bool IsCoordinate(float value) { return value >= -32768.5f && value < 32767.5f; }

int ToScreenPoints(const Vec3* points, uint8_t count, bool groundRow, PointBuffer& out) {
  for (int i = 0; i < count; ++i) {
    const float row = groundRow ? points[i].z : points[i].y;
    if (!IsCoordinate(points[i].x) || !IsCoordinate(row)) return 0;
    out[i].x = RoundToInt32(points[i].x);
    out[i].y = RoundToInt32(row);
  }
  return count;
}

}  // namespace

void DrawPixel(Surface& surface, int16_t x, int16_t y, uint32_t colour) { surface.Set(x, y, colour); }

void DrawBlock(Surface& surface, int16_t x, int16_t y, uint8_t size, uint32_t colour) {
  const int32_t first = -(size / 2) + 1;  // so size 1 lights (x + 1, y + 1) and size 2 covers x..x+1
  if (size <= 2) {  // the ground grid's dots and the quark deposits: pixel by pixel
    for (int32_t row = 0; row < size; ++row) {
      for (int32_t column = 0; column < size; ++column) surface.Set(x + first + column, y + first + row, colour);
    }
    return;
  }
  for (int32_t row = 0; row < size; ++row) {
    FillRow(surface, y + first + row, x + first, x + first + size - 1, colour);
  }
}

void DrawLine(Surface& surface, const LineParams& line) {
  Segment(surface, line.X1, line.Y1, line.X2, line.Y2, line.Colour, PenWidth(line.Width));
}

void DrawJaggedLine(Surface& surface, Rng& random, const JaggedLineParams& line) {
  const int32_t x1 = line.X1, y1 = line.Y1, x2 = line.X2, y2 = line.Y2;
  const int32_t segments = line.Segments, jitter = line.Jitter;
  const uint32_t colourFrom = line.ColourFrom, colourTo = line.ColourTo;
  const uint8_t width = line.Width;
  int32_t currentX = x1;
  int32_t currentY = y1;
  for (int32_t i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double r1 = random.Uniform();
    const double r2 = random.Uniform();
    const int32_t nextX = ToCoord(t * (x2 - x1) + x1 + (r1 - 0.5) * jitter);
    const int32_t nextY = ToCoord(t * (y2 - y1) + y1 + (r2 - 0.5) * jitter);
    // The first piece is nearly colourTo, the last one colourFrom.
    Segment(surface, currentX, currentY, nextX, nextY, Blend(colourFrom, colourTo, static_cast<float>(t)),
            PenWidth(width));
    currentX = nextX;
    currentY = nextY;
  }
}

void DrawScopeTrace(Surface& surface, Rng& random, const ScopeTraceParams& trace) {
  const int32_t x1 = trace.X1, x2 = trace.X2, y = trace.Y, segments = trace.Segments, amplitude = trace.Amplitude;
  const uint32_t colourFrom = trace.ColourFrom, colourTo = trace.ColourTo;
  const int pen = PenWidth(trace.Width);
  int32_t currentX = x1;
  int32_t currentY = y;
  for (int32_t i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double r = random.Uniform();
    const int32_t nextX = ToCoord(t * (x2 - x1) + x1);
    const int32_t nextY = ToCoord((r - 0.5) * amplitude * 2.0 + y);
    Segment(surface, currentX, currentY, nextX, nextY, Blend(colourFrom, colourTo, static_cast<float>(t)), pen);
    currentX = nextX;
    currentY = nextY;
  }
  Segment(surface, x1, y - amplitude, x1, y + amplitude, colourFrom, pen);
  Segment(surface, x2, y - amplitude, x2, y + amplitude, colourTo, pen);
}

void DrawArrow(Surface& surface, const MathState& math, const ArrowParams& arrow) {
  const int32_t x = arrow.X, y = arrow.Y, angle = arrow.Angle, length = arrow.Length, spread = arrow.Spread;
  const int32_t barbLength = arrow.BarbLength, start = arrow.Start;
  const uint32_t colour = arrow.Colour;
  const int pen = PenWidth(arrow.Width);
  // A stray angle would index past the tables; wrapping leaves every angle in 0..359 as it is.
  const int16_t shaft = WrappedAngle(angle);
  const double cosine = math.CosTable[shaft];
  const double sine = math.SinTable[shaft];
  const int32_t startX = ToCoord(start * cosine + x);
  const int32_t startY = ToCoord(start * sine + y);
  const int32_t endX = ToCoord(length * cosine + x);
  const int32_t endY = ToCoord(length * sine + y);
  Segment(surface, startX, startY, endX, endY, colour, pen);
  // Both barbs leave the start point on the shaft's side: with start 0 the tip is (x, y).
  for (const int32_t barb : {angle + spread, angle - spread}) {
    const int16_t barbAngle = WrappedAngle(barb);
    const int32_t barbX = ToCoord(barbLength * static_cast<double>(math.CosTable[barbAngle]) + startX);
    const int32_t barbY = ToCoord(barbLength * static_cast<double>(math.SinTable[barbAngle]) + startY);
    Segment(surface, startX, startY, barbX, barbY, colour, pen);
  }
}

void DrawEllipse(Surface& surface, const EllipseParams& ellipse) {
  const int32_t x = ellipse.X, y = ellipse.Y, size = ellipse.Size;
  const uint32_t colour = ellipse.Colour, fillColour = ellipse.FillColour;
  const float aspect = ellipse.Aspect;
  const bool filled = ellipse.Filled;
  const uint8_t width = ellipse.Width;
  // Size 0 (a ring just born) shows nothing, like a block of size 0.
  if (size <= 0) return;
  const int32_t halfWidth = size / 2;
  const double scaled = Floor(size * static_cast<double>(aspect));
  const int32_t halfHeight = ToCoord(scaled / 2.0);
  if (halfHeight < 0) return;  // a negative or undefined aspect
  // The outline grows inwards from the box edge, so a thick pen keeps the stated box. A pixel is
  // inside when every pixel within `pen` steps (up, down, left, right) lies in the shape too.
  const int pen = PenWidth(width);
  // Every pixel lies inside the box x - halfWidth .. x + halfWidth: one wholly beside the
  // surface is left before any row's span is worked out.
  if (x + halfWidth < 0 || x - halfWidth >= kWidth) return;
  const int32_t firstRow = std::max(-halfHeight, -static_cast<int32_t>(y));
  const int32_t lastRow = std::min(halfHeight, kHeight - 1 - static_cast<int32_t>(y));
  if (firstRow > lastRow) return;
  // The half spans of the rows on the surface and of the pen's reach above and below them,
  // each worked out once: spans[r] is the half span of row firstRow - pen + r.
  std::array<int16_t, kHeight + 2 * 255> spans;
  const int32_t spanCount = lastRow - firstRow + 1 + 2 * pen;
  for (int32_t r = 0; r < spanCount; ++r) {
    spans[static_cast<size_t>(r)] = static_cast<int16_t>(EllipseHalfSpan(firstRow - pen + r, halfWidth, halfHeight));
  }
  for (int32_t dy = firstRow; dy <= lastRow; ++dy) {
    const int16_t* around = spans.data() + (dy - firstRow + pen);  // around[k]: the row k below dy
    const int outer = around[0];
    int inner = outer - pen;
    for (int k = 1; k <= pen && inner >= 0; ++k) {
      inner = std::min({inner, around[-k] - (pen - k), around[k] - (pen - k)});
    }
    const int row = y + dy;
    if (inner < 0) {
      FillRow(surface, row, x - outer, x + outer, colour);
      continue;
    }
    FillRow(surface, row, x - outer, x - inner - 1, colour);
    FillRow(surface, row, x + inner + 1, x + outer, colour);
    if (filled) FillRow(surface, row, x - inner, x + inner, fillColour);
  }
}

void DrawCornerBrackets(Surface& surface, int16_t x, int16_t y, int16_t size, int16_t armLength, uint8_t width,
                        uint32_t colour, float aspect) {
  const int pen = PenWidth(width);
  const int32_t halfWidth = size / 2 - ((size % 2 != 0 && size < 0) ? 1 : 0);  // floor for negative sizes too
  const int32_t halfHeight = ToCoord(Floor(size * static_cast<double>(aspect)) / 2.0);
  const int32_t left = x - halfWidth;
  const int32_t right = x + halfWidth;
  const int32_t top = y - halfHeight;
  const int32_t bottom = y + halfHeight;
  Segment(surface, left, top, left + armLength, top, colour, pen);
  Segment(surface, right, top, right - armLength, top, colour, pen);
  Segment(surface, left, top, left, top + armLength, colour, pen);
  Segment(surface, right, top, right, top + armLength, colour, pen);
  Segment(surface, left, bottom, left + armLength, bottom, colour, pen);
  Segment(surface, right, bottom, right - armLength, bottom, colour, pen);
  Segment(surface, left, bottom, left, bottom - armLength, colour, pen);
  Segment(surface, right, bottom, right, bottom - armLength, colour, pen);
}

void DrawTriangle(Surface& surface, std::span<const Vec3, 3> points, uint8_t width, uint32_t colour,
                  bool filled, uint32_t fillColour) {
  DrawPolygon(surface, 3, points.data(), width, colour, filled, fillColour);
}

void DrawQuad(Surface& surface, std::span<const Vec3, 4> points, uint8_t width, uint32_t colour,
              bool filled, uint32_t fillColour) {
  DrawPolygon(surface, 4, points.data(), width, colour, filled, fillColour);
}

// The point buffers are filled up to `used` before they are read; GCC at -O3 cannot see that
// through the modulo of the closing edge and warns.
// (clang has no such warning and would warn about the unknown name instead.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void DrawPolygon(Surface& surface, uint8_t count, const Vec3* points, uint8_t width, uint32_t colour,
                 bool filled, uint32_t fillColour) {
  PointBuffer screen;
  const int used = ToScreenPoints(points, count, false, screen);
  DrawClosedShape(surface, screen.data(), used, width, colour, filled, fillColour);
}

void DrawShadowedPolygon(Surface& surface, uint32_t shadowColour, uint8_t count, const Vec3* points,
                         uint8_t width, uint32_t colour, bool filled, uint32_t fillColour) {
  // The shadow goes down first so that a body overlapping its own shadow hides it.
  PointBuffer screen;
  int used = ToScreenPoints(points, count, true, screen);
  DrawClosedShape(surface, screen.data(), used, width, shadowColour, filled, shadowColour);
  used = ToScreenPoints(points, count, false, screen);
  DrawClosedShape(surface, screen.data(), used, width, colour, filled, fillColour);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
