// The window's size, the letterbox and the nearest-neighbour scaler.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl_window.h"

namespace {

TEST(SdlWindowScaleTest, LargestFactorThatFitsTheDesktop) {
  struct Case {
    int requested, width, height, expected;
  };
  const Case cases[] = {
      {0, 1366, 740, 1},   // a small laptop: never below 1, even if 600 does not fit
      {0, 1920, 1050, 1},  // full HD less a panel
      {0, 1600, 1200, 1},  // 1200 rows leave no room for the title bar at 2
      {0, 1700, 1300, 2},
      {0, 2560, 1400, 2},
      {0, 3840, 2120, 3},
      {0, 1500, 2000, 1},  // a tall screen: the width decides
      {0, 0, 0, 1},
      {3, 1920, 1050, 3},  // asked for: honoured
      {-2, 2560, 1400, 2}, // nonsense asks for the automatic choice
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(c.requested, c.width, c.height), c.expected)
        << c.requested << " on " << c.width << " x " << c.height;
  }
}

TEST(SdlLetterboxTest, KeepsTheAspectAndCentres) {
  struct Case {
    int width, height;
    PictureRect expected;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},
      {1600, 1200, {0, 0, 1600, 1200}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1000, 600, {100, 0, 800, 600}},
      {800, 1000, {0, 200, 800, 600}},
      {401, 300, {0, 0, 400, 300}},  // an odd pixel left over goes to the right-hand bar
      {0, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureRect rect = LetterboxRect(c.width, c.height, 800, 600);
    EXPECT_EQ(rect.X, c.expected.X) << c.width << " x " << c.height;
    EXPECT_EQ(rect.Y, c.expected.Y) << c.width << " x " << c.height;
    EXPECT_EQ(rect.Width, c.expected.Width) << c.width << " x " << c.height;
    EXPECT_EQ(rect.Height, c.expected.Height) << c.width << " x " << c.height;
  }
}

// An absolute pointer's window point names the picture pixel under it, at any scale and with bars.
TEST(SdlPicturePixelTest, WindowPointsMapToThePixelUnderThem) {
  struct Case {
    int x, y, width, height;
    PicturePoint expected;
  };
  const Case cases[] = {
      {0, 0, 800, 600, {0, 0}},
      {799, 599, 800, 600, {799, 599}},
      {401, 301, 1600, 1200, {200, 150}},       // scale 2: two window pixels a picture pixel
      {1599, 1199, 1600, 1200, {799, 599}},
      {240, 540, 1920, 1080, {0, 300}},         // the left edge of a letterboxed picture
      {100, 540, 1920, 1080, {0, 300}},         // on the bar: the nearest edge pixel
      {1919, 0, 1920, 1080, {799, 0}},
      {-50, 2000, 800, 600, {0, 599}},          // outside the window: the edge
      {10, 10, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const PicturePoint point = PicturePixel(c.x, c.y, c.width, c.height, 800, 600);
    EXPECT_EQ(point.X, c.expected.X) << c.x << ", " << c.y << " in " << c.width << " x " << c.height;
    EXPECT_EQ(point.Y, c.expected.Y) << c.x << ", " << c.y << " in " << c.width << " x " << c.height;
  }
}

// A picture in which every pixel differs, scaled into a target that starts full of garbage.
class NearestScalerTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;
  NearestScalerTest() : picture(kWidth * kHeight) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) picture[static_cast<size_t>(y) * kWidth + x] = static_cast<uint32_t>(y << 12 | x);
    }
  }
  // The target has `padding` spare pixels per row, so a pitch mistake shows.
  void ScaleInto(int width, int height, bool swap, int padding = 3) {
    targetWidth = width;
    pitchPixels = width + padding;
    target.assign(static_cast<size_t>(pitchPixels) * height, 0xDEADBEEF);
    scaler.Scale(picture.data(), kWidth, kHeight, target.data(), pitchPixels * 4, width, height, swap);
  }
  // Scales into the same target again; what is there stays unless the scaler writes it.
  void ScaleAgain(bool swap = false) {
    scaler.Scale(picture.data(), kWidth, kHeight, target.data(), pitchPixels * 4, targetWidth,
                 static_cast<int>(target.size() / pitchPixels), swap);
  }
  void Scribble() { std::fill(target.begin(), target.end(), 0xDEADBEEF); }
  std::vector<std::pair<int, int>> Written() const {
    std::vector<std::pair<int, int>> bands;
    for (const RowBand& band : scaler.Changed()) bands.emplace_back(band.First, band.Last);
    return bands;
  }
  uint32_t At(int x, int y) const { return target[static_cast<size_t>(y) * pitchPixels + x]; }
  uint32_t Source(int x, int y) const { return picture[static_cast<size_t>(y) * kWidth + x]; }

  std::vector<uint32_t> picture;
  std::vector<uint32_t> target;
  int targetWidth = 0, pitchPixels = 0;
  NearestScaler scaler;
};

TEST_F(NearestScalerTest, IntegerScaleMakesSharpBlocks) {
  ScaleInto(1600, 1200, false);
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1600; ++x) ASSERT_EQ(At(x, y), Source(x / 2, y / 2)) << x << ", " << y;
  }
  EXPECT_EQ(target[1600], 0xDEADBEEFu) << "the padding beyond the row is not written";
}

TEST_F(NearestScalerTest, BarsAreBlackAroundThePicture) {
  ScaleInto(1800, 1200, false);  // picture 1600 x 1200 at (100, 0)
  for (int y : {0, 600, 1199}) {
    for (int x : {0, 99, 1700, 1799}) EXPECT_EQ(At(x, y), 0u) << x << ", " << y;
  }
  EXPECT_EQ(At(100, 0), Source(0, 0));
  EXPECT_EQ(At(1699, 1199), Source(799, 599));

  ScaleInto(1600, 1400, false);  // picture 1600 x 1200 at (0, 100)
  for (int y : {0, 99, 1300, 1399}) {
    for (int x : {0, 800, 1599}) EXPECT_EQ(At(x, y), 0u) << x << ", " << y;
  }
  EXPECT_EQ(At(0, 100), Source(0, 0));
  EXPECT_EQ(At(1599, 1299), Source(799, 599));
}

TEST_F(NearestScalerTest, ShrinkingAndStretchingPickSourcePixels) {
  ScaleInto(400, 300, false);
  EXPECT_EQ(At(0, 0), Source(0, 0));
  EXPECT_EQ(At(399, 299), Source(798, 598));
  ScaleInto(1000, 750, false);  // 1.25: every fifth column and row doubled
  EXPECT_EQ(At(4, 4), Source(3, 3));
  EXPECT_EQ(At(5, 5), Source(4, 4));
  EXPECT_EQ(At(999, 749), Source(799, 599));
}

TEST_F(NearestScalerTest, SwapsRedAndBlueForScreensThatWantIt) {
  picture.assign(picture.size(), 0x00112233u);
  ScaleInto(800, 600, true, 0);
  EXPECT_EQ(At(0, 0), 0x00332211u);
  EXPECT_EQ(At(799, 599), 0x00332211u);
}

TEST_F(NearestScalerTest, AnotherWindowSizeRemapsTheColumns) {
  ScaleInto(1600, 1200, false);
  ScaleInto(800, 600, false);
  EXPECT_EQ(At(799, 0), Source(799, 0));
}

using Bands = std::vector<std::pair<int, int>>;

TEST_F(NearestScalerTest, OnlyRowsThatChangedAreWrittenAgain) {
  ScaleInto(1800, 1200, false);  // bars of 100 at each side
  EXPECT_EQ(Written(), (Bands{{0, 1200}})) << "the first picture is written whole";

  Scribble();
  ScaleAgain();
  EXPECT_EQ(Written(), Bands{}) << "an unchanged picture writes nothing";
  EXPECT_EQ(At(900, 600), 0xDEADBEEFu);

  picture[300 * kWidth + 10] = 0x00FFFFFF;  // one pixel of source row 300
  picture[301 * kWidth + 10] = 0x00FFFFFF;  // and of the row below it
  picture[599 * kWidth + 799] = 0;          // and the bottom right corner
  ScaleAgain();
  EXPECT_EQ(Written(), (Bands{{600, 604}, {1198, 1200}}));
  EXPECT_EQ(At(120, 601), 0x00FFFFFFu);
  EXPECT_EQ(At(120, 603), 0x00FFFFFFu);
  EXPECT_EQ(At(100, 600), Source(0, 300)) << "the whole picture width of a changed row is written";
  EXPECT_EQ(At(1699, 1199), 0u);
  EXPECT_EQ(At(0, 600), 0xDEADBEEFu) << "the bars are left as they are";
  EXPECT_EQ(At(900, 599), 0xDEADBEEFu);
  EXPECT_EQ(At(900, 604), 0xDEADBEEFu);
}

TEST_F(NearestScalerTest, EverythingIsWrittenAgainWhenTheTargetMayHaveLostIt) {
  ScaleInto(800, 600, false);
  Scribble();
  scaler.Invalidate();
  ScaleAgain();
  EXPECT_EQ(Written(), (Bands{{0, 600}}));
  EXPECT_EQ(At(400, 300), Source(400, 300));

  Scribble();
  ScaleAgain(true);  // another pixel order for the same picture
  EXPECT_EQ(Written(), (Bands{{0, 600}}));
  EXPECT_NE(At(400, 300), 0xDEADBEEFu);
}

}  // namespace
