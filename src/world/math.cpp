// Whole-degree trigonometry and the small geometry helpers built on it.
#include "world/math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "shell/game.h"

namespace {

// Pi as the game keeps it: in single precision.
float GamePi() { return static_cast<float>(4.0 * std::atan(1.0)); }

}  // namespace

void BuildTrigTables(MathState& math) {
  math.Pi = GamePi();
  for (int i = 0; i < 360; ++i) {
    const double radians = static_cast<double>(static_cast<float>(i)) * math.Pi / 180.0;
    math.SinTable[i] = static_cast<float>(std::sin(radians));
    math.CosTable[i] = static_cast<float>(std::cos(radians));
  }
}

void WrapAngle(int16_t& angle) { angle = WrappedAngle(angle); }

int16_t WrappedAngle(int32_t angle) {
  // Same result as adding or subtracting 360 until the angle lies in 0..359.
  int32_t wrapped = angle % 360;
  if (wrapped < 0) wrapped += 360;
  return static_cast<int16_t>(wrapped);
}

int16_t AngleStep(int16_t from, int16_t to, int16_t maxStep) {
  int32_t d = static_cast<int32_t>(to) - from;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  if (std::abs(d) > maxStep) return static_cast<int16_t>(d < 0 ? -maxStep : maxStep);
  return static_cast<int16_t>(d);
}

namespace {

// The whole degrees of a slope as the game has always worked them out.
int16_t SlopeDegrees(double slope, float pi) { return RoundToInt16(std::atan(slope) * 180.0 / pi); }

// Doubles in their numeric order as integers in theirs (both zeros are 0), and back.
int64_t OrderKey(double value) {
  const auto bits = std::bit_cast<int64_t>(value);
  return bits >= 0 ? bits : -(bits & INT64_MAX);
}
double FromOrderKey(int64_t key) {
  return key >= 0 ? std::bit_cast<double>(key) : -std::bit_cast<double>(-key);
}

// SlopeDegrees is a step function of the slope: -90 up to the first step, 90 after the last.
// The thresholds of its steps, found once by bisection on that very function, give the same
// whole degrees with a few comparisons instead of an arc tangent, which bearings are worked out
// with thousands of times a frame. Should the library's arc tangent not rise with its argument
// around a step (a correctly rounded one does), the table is not used at all.
struct SlopeSteps {
  float Pi = 0;
  bool Usable = false;
  std::array<double, 182> Bounds{};  // [c]: the least slope of c - 90 degrees or more, c 1..180

  explicit SlopeSteps(float pi) : Pi(pi) {
    Usable = true;
    Bounds.front() = -std::numeric_limits<double>::infinity();
    Bounds.back() = std::numeric_limits<double>::infinity();
    for (int degrees = -89; degrees <= 90; ++degrees) {
      // SlopeDegrees(low) < degrees <= SlopeDegrees(high) throughout.
      int64_t low = OrderKey(-std::numeric_limits<double>::max());
      int64_t high = OrderKey(std::numeric_limits<double>::max());
      if (SlopeDegrees(FromOrderKey(low), pi) >= degrees || SlopeDegrees(FromOrderKey(high), pi) < degrees) {
        Usable = false;
        return;
      }
      while (static_cast<uint64_t>(high) - static_cast<uint64_t>(low) > 1) {
        const int64_t middle = low + static_cast<int64_t>((static_cast<uint64_t>(high) - static_cast<uint64_t>(low)) / 2);
        (SlopeDegrees(FromOrderKey(middle), pi) >= degrees ? high : low) = middle;
      }
      Bounds[static_cast<size_t>(degrees + 90)] = FromOrderKey(high);
      // The function must be a step there: checked over the neighbouring doubles.
      for (int64_t k = high - 64; k <= high + 64; ++k) {
        if ((SlopeDegrees(FromOrderKey(k), pi) >= degrees) != (k >= high)) {
          Usable = false;
          return;
        }
      }
    }
  }

  // How many thresholds lie at or below the slope (a finite one), less 90. A rough arc tangent
  // (within a tenth of a degree) gives the count to one either way; the two thresholds around
  // it settle it exactly.
  int16_t Degrees(double slope) const {
    const double size = std::fabs(slope);
    const bool steep = size > 1.0;
    const double x = steep ? 1.0 / size : size;
    double radians = x * (0.7853981633974483 + (1.0 - x) * (0.2447 + 0.0663 * x));
    if (steep) radians = 1.5707963267948966 - radians;
    const int guess = static_cast<int>(radians * 57.29577951308232 + 0.5);  // 0..90
    const int count = std::clamp((slope < 0 ? -guess : guess) + 90, 0, 180);
    // Bounds[c] is the least slope of c - 90 degrees or more; -inf and +inf stand at the ends.
    const int settled = count - (slope < Bounds[static_cast<size_t>(count)] ? 1 : 0) +
                        (slope >= Bounds[static_cast<size_t>(count) + 1] ? 1 : 0);
    return static_cast<int16_t>(settled - 90);
  }
};

}  // namespace

int16_t AtanDegrees(const MathState& math, float dx, float dy) {
  if (std::fabs(dx) < 0.05f) return static_cast<int16_t>(dy > 0 ? 90 : -90);
  const double slope = static_cast<double>(dy) / dx;
  static const SlopeSteps steps(GamePi());
  if (steps.Usable && math.Pi == steps.Pi && std::isfinite(slope)) return steps.Degrees(slope);
  return SlopeDegrees(slope, math.Pi);
}

int16_t AngleOf(const MathState& math, float dx, float dy) {
  int32_t a = AtanDegrees(math, dx, dy);
  // The near-vertical case already points up or down by the sign of dy; turning it by 180 for a
  // tiny negative dx would point the other way, and a unit steering by it would drive away from
  // a point straight ahead of it for ever.
  if (dx < 0 && std::fabs(dx) >= 0.05f) a += 180;
  return WrappedAngle(a);
}

float Distance(const Vec3& p, const Vec3& q, bool flat) {
  const double dx = static_cast<double>(p.x) - q.x;
  const double dy = static_cast<double>(p.y) - q.y;
  const double dz = flat ? 0.0 : static_cast<double>(p.z) - q.z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

bool InSphere(const Vec3& p, const Sphere& s) { return Distance(p, s.Centre, false) < s.Radius; }

void PointNear(Game& game, const Vec3& from, const Vec3& centre, int16_t distance, Vec3& out,
               bool flat, int16_t jitter) {
  const float dx = static_cast<float>(static_cast<double>(from.x) - centre.x);
  const float dy = static_cast<float>(static_cast<double>(from.y) - centre.y);
  const float dz = static_cast<float>(static_cast<double>(from.z) - centre.z);
  int32_t heading = AngleOf(game, -dx, -dy) - 180;
  heading = RoundToInt32((static_cast<double>(game.GameRandom.Uniform()) - 0.5) * jitter + heading);
  const int16_t h = WrappedAngle(heading);
  int16_t e = 0;
  if (!flat) {
    const float s = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    e = WrappedAngle(AngleOf(game, -s, -dz) - 180);
  }
  out.x = static_cast<float>(static_cast<double>(distance) * game.CosTable[h] * game.CosTable[e] + centre.x);
  out.y = static_cast<float>(static_cast<double>(distance) * game.SinTable[h] * game.CosTable[e] + centre.y);
  out.z = static_cast<float>(static_cast<double>(distance) * game.SinTable[e] + centre.z);
}

Vec3 Centroid(std::span<const Vec3> points) {
  double sx = 0, sy = 0, sz = 0;
  for (const Vec3& point : points) {
    sx += point.x;
    sy += point.y;
    sz += point.z;
  }
  const auto count = static_cast<float>(points.size());
  if (points.empty()) return {};
  return {static_cast<float>(sx / count), static_cast<float>(sy / count), static_cast<float>(sz / count)};
}

int16_t ArcSinDegrees(const MathState& math, float x) {
  // At |x| = 1 the quotient's denominator is zero; the natural limits are 90 and 270.
  const double rest = std::fabs(1.0 - static_cast<double>(x) * x);
  if (rest == 0.0) return static_cast<int16_t>(x > 0 ? 90 : 270);
  const auto radians = static_cast<float>(std::atan(x / std::sqrt(rest)));
  return WrappedAngle(RadiansToDegrees(math, radians));
}

int16_t RadiansToDegrees(const MathState& math, float radians) {
  return static_cast<int16_t>(std::floor(static_cast<double>(radians) * 180.0 / math.Pi));
}
