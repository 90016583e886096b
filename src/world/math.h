// Whole-degree trigonometry through lookup tables, angle helpers, distances, rounding.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/types.h"

struct Game;
struct ModelPoly;

struct MathState {
  float Pi = 0;
  std::array<float, 360> SinTable{};
  std::array<float, 360> CosTable{};
};

// Rounding used everywhere: nearest with ties to even (the default FP rounding mode), the
// results of std::nearbyint to the last bit. Without SSE4.1 the compiler makes a library call of
// each std::nearbyint, and the rules and the drawing round thousands of times a frame, so:
// below 2^52 adding and taking away 2^52 rounds the magnitude the same way (the sum's last bit
// is the ones place), and the sign is put back, so that -0.4 still gives -0.0; from 2^52 up a
// double is whole already. The conversion instruction rounds the same way by itself, and a value
// it cannot hold (out of range, or no number) comes out as INT32_MIN, as the truncating
// conversion after std::nearbyint gives it.
inline double Round(double value) {
  constexpr double kTwo52 = 4503599627370496.0;
  const double size = std::fabs(value);
  if (!(size < kTwo52)) return value;  // whole, infinite or no number
  return std::copysign((size + kTwo52) - kTwo52, value);
}
inline double Floor(double value) { return std::floor(value); }
inline int32_t RoundToInt32(double value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(value));
#else
  return static_cast<int32_t>(std::nearbyint(value));
#endif
}
inline int16_t RoundToInt16(double value) { return static_cast<int16_t>(RoundToInt32(value)); }
inline float ToFloat(double value) { return static_cast<float>(value); }

void BuildTrigTables(MathState& math);
void WrapAngle(int16_t& angle);
int16_t WrappedAngle(int32_t angle);  // the same as a value, for expressions wider than 16 bits
int16_t AngleStep(int16_t from, int16_t to, int16_t maxStep);
int16_t AtanDegrees(const MathState& math, float dx, float dy);
int16_t AngleOf(const MathState& math, float dx, float dy);
float Distance(const Vec3& p, const Vec3& q, bool flat);  // flat: on the ground plane, heights left out
bool InSphere(const Vec3& p, const Sphere& s);
void PointNear(Game& game, const Vec3& from, const Vec3& centre, int16_t distance, Vec3& out,
               bool flat, int16_t jitter);
Vec3 Centroid(std::span<const Vec3> points);
int16_t ArcSinDegrees(const MathState& math, float x);
int16_t RadiansToDegrees(const MathState& math, float radians);

// The table sines and cosines of three whole-degree angles, looked up once for all the points
// of a polygon.
struct Rotation {
  double CosRoll, SinRoll, CosPitch, SinPitch, CosYaw, SinYaw;
};

// The table index of a rounded angle: WrappedAngle's result, inline for every polygon drawn.
inline int WrappedDegrees(double angle) {
  const int32_t wrapped = RoundToInt32(angle) % 360;
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

inline Rotation RotationFor(const MathState& tables, const Vec3& angles) {
  const int roll = WrappedDegrees(angles.x);
  const int pitch = WrappedDegrees(angles.y);
  const int yaw = WrappedDegrees(angles.z);
  return {tables.CosTable[roll], tables.SinTable[roll], tables.CosTable[pitch],
          tables.SinTable[pitch], tables.CosTable[yaw], tables.SinTable[yaw]};
}

inline Vec3 Rotate(const Rotation& rotation, const Vec3& v) {
  // About y by the pitch, then about x by the roll, then about z by the yaw.
  const double x1 = v.x * rotation.CosPitch + v.z * rotation.SinPitch;
  const double z1 = v.z * rotation.CosPitch - v.x * rotation.SinPitch;
  const double y2 = v.y * rotation.CosRoll - z1 * rotation.SinRoll;
  const double z2 = v.y * rotation.SinRoll + z1 * rotation.CosRoll;
  return {ToFloat(x1 * rotation.CosYaw + y2 * rotation.SinYaw), ToFloat(y2 * rotation.CosYaw - x1 * rotation.SinYaw),
          ToFloat(z2)};
}

// v turned by three whole-degree angles: angles.x about the x axis (roll), angles.y about the
// y axis (pitch), angles.z about the z axis (yaw). With yaw = -Heading, model x (forward) turns
// to (cos Heading, sin Heading) on the ground.
inline Vec3 RotatePoint(const MathState& tables, const Vec3& v, const Vec3& angles) {
  return Rotate(RotationFor(tables, angles), v);
}
