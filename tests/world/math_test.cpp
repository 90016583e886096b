// The whole-degree trigonometry, angle helpers and the rounding rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "shell/game.h"
#include "world/math.h"

namespace {

class MathTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTrigTables(math); }
  MathState math;
};

TEST_F(MathTest, AngleHelpersAtTheirEdges) {
  struct Case {
    const char* what;
    int actual;
    int expected;
  };
  auto wrap = [](int16_t angle) {
    WrapAngle(angle);
    return angle;
  };
  const Case cases[] = {
      {"WrapAngle(-30)", wrap(-30), 330},
      {"WrapAngle(725)", wrap(725), 5},
      {"WrapAngle(360)", wrap(360), 0},
      {"AngleStep(350, 10, 5)", AngleStep(350, 10, 5), 5},
      {"AngleStep(10, 350, 45)", AngleStep(10, 350, 45), -20},
      {"AngleStep(0, 180, 200)", AngleStep(0, 180, 200), 180},
      {"AngleStep(0, 181, 200)", AngleStep(0, 181, 200), -179},
      {"AngleOf(0, 5)", AngleOf(math, 0, 5), 90},
      {"AngleOf(0.01, -5)", AngleOf(math, 0.01f, -5), 270},
      {"AngleOf(-1, 0)", AngleOf(math, -1, 0), 180},
      {"AngleOf(0, 0)", AngleOf(math, 0, 0), 270},
      {"AngleOf(-1, -1)", AngleOf(math, -1, -1), 225},
      {"AngleOf(-0.01, -5)", AngleOf(math, -0.01f, -5), 270},  // near vertical: dy decides alone
      {"AngleOf(-0.01, 5)", AngleOf(math, -0.01f, 5), 90},
      {"AngleOf(-0.05, 5)", AngleOf(math, -0.05f, 5), 91},  // just outside the band: the arctangent
      {"AtanDegrees(1, 1)", AtanDegrees(math, 1, 1), 45},
      {"AtanDegrees(0.04, 0)", AtanDegrees(math, 0.04f, 0), -90},
      {"RadiansToDegrees(-0.01)", RadiansToDegrees(math, -0.01f), -1},
      {"RadiansToDegrees(0.01)", RadiansToDegrees(math, 0.01f), 0},
      {"ArcSinDegrees(0.5)", ArcSinDegrees(math, 0.5f), 30},
      {"ArcSinDegrees(-0.5)", ArcSinDegrees(math, -0.5f), 330},  // negative angles come out as 270..359
      {"ArcSinDegrees(1)", ArcSinDegrees(math, 1.0f), 90},
      {"ArcSinDegrees(-1)", ArcSinDegrees(math, -1.0f), 270},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(MathTest, TablesHoldTheSineOfWholeDegrees) {
  EXPECT_FLOAT_EQ(math.Pi, 3.14159265f);
  EXPECT_FLOAT_EQ(math.SinTable[90], 1.0f);
  EXPECT_FLOAT_EQ(math.CosTable[0], 1.0f);
  EXPECT_NEAR(math.CosTable[90], 0.0f, 1e-7);
  EXPECT_FLOAT_EQ(math.SinTable[30], 0.5f);
}

TEST(RoundingTest, TiesGoToTheEvenNeighbourAndFloorGoesDown) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.6), 3);
  EXPECT_EQ(Floor(-0.5), -1);
  EXPECT_EQ(RoundToInt16(0.5), 0);
  EXPECT_EQ(RoundToInt16(1.5), 2);
}

// The rounding helpers are built without the library's nearbyint: every value must round as it
// does, ties, signed zeros, the ends of the 32-bit range and what is no number included.
TEST(RoundingTest, GivesWhatNearbyintGivesForEveryKindOfValue) {
  const double two52 = 4503599627370496.0;
  std::vector<double> values = {0.0, -0.0, 0.4, -0.4, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                                -0.49999999999999994, two52 - 0.5, -(two52 - 0.5), two52 - 1.5, two52, two52 + 1,
                                -two52, 1e300, -1e300, 2147483647.4, 2147483647.5, -2147483648.5, -2147483649.0,
                                32767.5, -32768.5, 40000.0, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const double whole = static_cast<double>(static_cast<int64_t>(random() % 200001) - 100000);
    values.push_back(whole + (i % 2 == 0 ? 0.5 : std::uniform_real_distribution<double>(-1, 1)(random)));
  }
  for (const double value : values) {
    const double expected = std::nearbyint(value);
    const double rounded = Round(value);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(rounded)) << value;
    } else {
      EXPECT_EQ(std::bit_cast<uint64_t>(rounded), std::bit_cast<uint64_t>(expected)) << value;
    }
    // The conversions of what nearbyint gives, as the game always converted them: a value out of
    // the 32-bit range, or no number, gives INT32_MIN.
    const int32_t expected32 = std::isfinite(expected) && expected >= -2147483648.0 && expected <= 2147483647.0
                                   ? static_cast<int32_t>(expected)
                                   : INT32_MIN;
    EXPECT_EQ(RoundToInt32(value), expected32) << value;
    EXPECT_EQ(RoundToInt16(value), static_cast<int16_t>(expected32)) << value;
  }
}

TEST_F(MathTest, AtanRoundsAHalfDegreeBearingToEven) {
  // Find a dy whose exact bearing lies just on either side of 0.5 degrees around 22.5.
  const double radians = 22.5 * math.Pi / 180.0;
  const auto dy = static_cast<float>(std::tan(radians));
  const int16_t angle = AtanDegrees(math, 1.0f, dy);
  EXPECT_TRUE(angle == 22 || angle == 23);
  EXPECT_EQ(AtanDegrees(math, 1.0f, std::tan(static_cast<float>(22.4 * math.Pi / 180.0))), 22);
}

// The whole degrees of a bearing come from a table of the slopes where they step up; they must
// be those of the arc tangent itself for every slope, and above all for those next to a step.
TEST_F(MathTest, AtanDegreesAreThoseOfTheArcTangentForEverySlope) {
  auto direct = [&](float dx, float dy) {
    if (std::fabs(dx) < 0.05f) return static_cast<int16_t>(dy > 0 ? 90 : -90);
    return RoundToInt16(std::atan(static_cast<double>(dy) / dx) * 180.0 / math.Pi);
  };
  std::mt19937 random(77);
  std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f);
  for (int i = 0; i < 200000; ++i) {
    const float dx = i % 4 == 0 ? coordinate(random) * 1e-4f : coordinate(random);
    const float dy = coordinate(random);
    ASSERT_EQ(AtanDegrees(math, dx, dy), direct(dx, dy)) << "dx " << dx << " dy " << dy;
  }
  // Around every half degree, where the rounding turns: the float slopes on either side of it.
  for (int tenth = -899; tenth <= 899; tenth += 5) {
    const auto slope = static_cast<float>(std::tan(tenth / 10.0 * math.Pi / 180.0));
    float dy = slope;
    for (int k = 0; k < 8; ++k) dy = std::nextafter(dy, -1e9f);
    for (int k = 0; k < 16; ++k, dy = std::nextafter(dy, 1e9f)) {
      ASSERT_EQ(AtanDegrees(math, 1.0f, dy), direct(1.0f, dy)) << "dy " << dy;
      ASSERT_EQ(AtanDegrees(math, -1.0f, -dy), direct(-1.0f, -dy)) << "dy " << -dy;
    }
  }
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& [dx, dy] : {std::pair{1.0f, inf}, {1.0f, -inf}, {1.0f, nan}, {nan, 1.0f}, {inf, 1.0f}, {0.05f, 0.0f},
                               {-0.05f, -0.0f}, {1e-30f, 5.0f}, {0.05f, 3e38f}}) {
    EXPECT_EQ(AtanDegrees(math, dx, dy), direct(dx, dy)) << "dx " << dx << " dy " << dy;
  }
}

TEST_F(MathTest, DistanceAndSphere) {
  const Vec3 origin{0, 0, 0};
  EXPECT_FLOAT_EQ(Distance(origin, {3, 4, 12}, false), 13.0f);
  EXPECT_FLOAT_EQ(Distance(origin, {3, 4, 12}, true), 5.0f);
  const Sphere sphere{{0, 0, 0}, 5};
  EXPECT_FALSE(InSphere({3, 4, 0}, sphere));  // exactly on the surface is outside
  EXPECT_TRUE(InSphere({3, 3.99f, 0}, sphere));
}

TEST(PointNearTest, FlatWithoutJitterLiesOnTheLineTowardsFrom) {
  auto game = std::make_unique<Game>();
  BuildTrigTables(*game);
  Vec3 out;
  PointNear(*game, {1000, 500, 80}, {500, 500, 30}, 100, out, true, 0);
  EXPECT_NEAR(out.x, 600.0f, 1e-3);
  EXPECT_NEAR(out.y, 500.0f, 1e-3);
  EXPECT_FLOAT_EQ(out.z, 30.0f);
  // With height: 45 degrees up from centre towards from.
  PointNear(*game, {600, 500, 130}, {500, 500, 30}, 100, out, false, 0);
  EXPECT_NEAR(out.x, 500 + 100 * game->CosTable[45], 1e-3);
  EXPECT_NEAR(out.z, 30 + 100 * game->SinTable[45], 1e-3);
}

TEST(CentroidTest, AveragesThePoints) {
  const Vec3 points[] = {{0, 0, 0}, {2, 4, 6}, {4, 8, 12}};
  EXPECT_EQ(Centroid(points), (Vec3{2, 4, 6}));
}

}  // namespace
