// Whole-degree trigonometry and the small geometry helpers built on it.
#include "world/math.h"

#include <cmath>

#include "shell/game.h"

void BuildTrigTables(MathState& math) {
  math.Pi = static_cast<float>(4.0 * std::atan(1.0));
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

int16_t AtanDegrees(const MathState& math, float dx, float dy) {
  if (std::fabs(dx) < 0.05f) return static_cast<int16_t>(dy > 0 ? 90 : -90);
  return RoundToInt16(std::atan(static_cast<double>(dy) / dx) * 180.0 / math.Pi);
}

int16_t AngleOf(const MathState& math, float dx, float dy) {
  int32_t a = AtanDegrees(math, dx, dy);
  // The near-vertical case already points up or down by the sign of dy; turning it by 180 for a
  // tiny negative dx would point the other way, and a unit steering by it would drive away from
  // a point straight ahead of it for ever.
  if (dx < 0 && std::fabs(dx) >= 0.05f) a += 180;
  return WrappedAngle(a);
}

float Distance(const Vec3& p, const Vec3& q, int16_t flat) {
  const double dx = static_cast<double>(p.x) - q.x;
  const double dy = static_cast<double>(p.y) - q.y;
  const double dz = flat != 0 ? 0.0 : static_cast<double>(p.z) - q.z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

bool InSphere(const Vec3& p, const Sphere& s) { return Distance(p, s.Centre, 0) < s.Radius; }

void PointNear(Game& game, const Vec3& from, const Vec3& centre, int16_t distance, Vec3& out,
               int16_t flat, int16_t jitter) {
  const float dx = static_cast<float>(static_cast<double>(from.x) - centre.x);
  const float dy = static_cast<float>(static_cast<double>(from.y) - centre.y);
  const float dz = static_cast<float>(static_cast<double>(from.z) - centre.z);
  int32_t heading = AngleOf(game, -dx, -dy) - 180;
  heading = RoundToInt32((static_cast<double>(game.GameRandom.Uniform()) - 0.5) * jitter + heading);
  const int16_t h = WrappedAngle(heading);
  int16_t e = 0;
  if (flat == 0) {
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
