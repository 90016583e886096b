// Whole-degree trigonometry through lookup tables, angle helpers, distances, rounding.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "world/types.h"

struct Game;
struct ModelPoly;

struct MathState {
  float Pi = 0;
  std::array<float, 360> SinTable{};
  std::array<float, 360> CosTable{};
};

// Rounding used everywhere: nearest with ties to even (the default FP rounding mode).
inline double Round(double value) { return std::nearbyint(value); }
inline double Floor(double value) { return std::floor(value); }
inline int16_t RoundToInt16(double value) { return static_cast<int16_t>(static_cast<int32_t>(std::nearbyint(value))); }
inline int32_t RoundToInt32(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
inline float ToFloat(double value) { return static_cast<float>(value); }

void BuildTrigTables(MathState& math);
void WrapAngle(int16_t& angle);
int16_t WrappedAngle(int32_t angle);  // the same as a value, for expressions wider than 16 bits
int16_t AngleStep(int16_t from, int16_t to, int16_t maxStep);
int16_t AtanDegrees(const MathState& math, float dx, float dy);
int16_t AngleOf(const MathState& math, float dx, float dy);
float Distance(const Vec3& p, const Vec3& q, int16_t flat);
bool InSphere(const Vec3& p, const Sphere& s);
void PointNear(Game& game, const Vec3& from, const Vec3& centre, int16_t distance, Vec3& out,
               int16_t flat, int16_t jitter);
Vec3 Centroid(std::span<const Vec3> points);
int16_t ArcSinDegrees(const MathState& math, float x);
int16_t RadiansToDegrees(const MathState& math, float radians);
