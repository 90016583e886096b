// The status panel's money text and progress bars, and the label beside the human's core.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "fixtures.h"
#include "pixels.h"
#include "render/primitives.h"
#include "render/status_panel.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

// Draws the status panel and the construction label into an in-memory screen and checks the
// pixels. The fixture builds a fresh world for each test, the test writes the human player's
// money, research or production fields, and one draw call renders them. Text is checked by drawing
// the expected string onto a second blank surface and comparing the two. Bars are probed pixel by
// pixel at their edges. Loops over several cases clear the screen first, because leftovers would
// break the comparison.
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0xFFFF00;  // 0x00BBGGRR: blue and green

class StatusPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = MakeWorld();
    FillResearchCosts(*game);
  }
  Player& Human() { return game->Players[1]; }
  ProductionQueue& Production() { return game->ProductionQueues[1]; }
  uint32_t At(int x, int y) const { return view.Screen.Get(x, y); }
  // True when the screen equals `expected` inside the rectangle [x1, x2) x [y1, y2).
  bool SameRegion(const Surface& expected, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (view.Screen.Get(x, y) != expected.Get(x, y)) return false;
      }
    }
    return true;
  }
  // Guards the text comparisons: if text drawing produced nothing, two blank surfaces would match
  // and the test would pass without checking anything.
  static bool HasInk(const Surface& surface) {
    return std::any_of(surface.Pixels.begin(), surface.Pixels.end(), [](uint32_t p) { return p != 0; });
  }
  std::unique_ptr<Game> game;
  View view;
};

TEST_F(StatusPanelTest, MoneyIsTheIntegerPartRightAlignedAtColumn795) {
  const struct {
    float money;
    const char* text;
  } cases[] = {
      {10000.1f, " 10000"}, {1234.99f, " 1234"}, {0.9f, " 0"}, {-3.5f, "-4"},
  };
  for (const auto& c : cases) {
    view.Screen.Clear(0);
    Human().Money = c.money;
    DrawStatusPanel(*game, view);
    Surface expected;
    DrawText(expected, c.text, 795, 25, 0xFF0000, 7, TextRightAligned);
    ASSERT_TRUE(HasInk(expected));
    EXPECT_TRUE(SamePixels(view.Screen.Pixels, expected.Pixels)) << c.text;  // no bars while idle
  }
}

TEST_F(StatusPanelTest, ResearchBarShowsThePaidShareAndTheNextLevel) {
  Human().Researching = -1;
  Human().ResearchLeft = 400;  // half of level 2's 800
  DrawStatusPanel(*game, view);
  // The grey frame covers columns 548 to 747 and rows 9 to 13. Probes just outside it prove its
  // size, and row 14 stays free between this bar and the build bar, which starts at row 15.
  EXPECT_EQ(At(548, 9), kGrey);
  EXPECT_EQ(At(747, 13), kGrey);
  EXPECT_NE(At(547, 9), kGrey);
  EXPECT_NE(At(748, 13), kGrey);
  EXPECT_NE(At(600, 14), kGrey);
  EXPECT_EQ(At(549, 11), kGrey);
  EXPECT_EQ(At(550, 11), kWhite);
  EXPECT_EQ(At(648, 11), kWhite);  // 550 + 97.5, rounded to even
  EXPECT_EQ(At(649, 11), kGrey);
  EXPECT_EQ(At(600, 10), kGrey);
  Surface expected;
  DrawText(expected, "(2)", 749, 5, kWhite, 7, 0);
  ASSERT_TRUE(HasInk(expected));
  // The region starts at column 749, just right of the frame, so the bar's own pixels stay out of
  // the text comparison.
  EXPECT_TRUE(SameRegion(expected, 749, 0, 800, 22));
}

TEST_F(StatusPanelTest, BuildBarFollowsProgress) {
  const struct {
    float progress;
    int end;  // last lit column of the line
  } cases[] = {{0.0f, 550}, {0.25f, 599}, {0.5f, 648}, {1.0f, 745}};
  Production().Building = -1;
  Production().CurrentType = PlasmaTankType;
  Production().QueueCount = 3;
  for (const auto& c : cases) {
    view.Screen.Clear(0);
    Production().Progress = c.progress;
    DrawStatusPanel(*game, view);
    EXPECT_EQ(At(548, 15), kGrey);
    EXPECT_EQ(At(747, 19), kGrey);
    EXPECT_EQ(At(549, 17), kGrey);
    EXPECT_EQ(At(550, 17), kYellow) << c.progress;
    EXPECT_EQ(At(c.end, 17), kYellow) << c.progress;
    EXPECT_EQ(At(c.end + 1, 17), kGrey) << c.progress;
    EXPECT_EQ(At(c.end, 16), kGrey);
  }
  Surface expected;
  DrawText(expected, " 3", 548, 12, kYellow, 7, TextRightAligned);
  DrawText(expected, "Plasma Tank", 550, 20, kWhite, 7, 0);
  ASSERT_TRUE(HasInk(expected));
  // Both regions avoid the bar: the queue count ends left of column 548, and the type name starts
  // at row 20, below the frame's last row 19.
  EXPECT_TRUE(SameRegion(expected, 480, 10, 548, 30));
  EXPECT_TRUE(SameRegion(expected, 550, 20, 700, 40));
}

TEST_F(StatusPanelTest, ConstructionLabelNamesTheBuildAndItsPercentage) {
  view.TempVec = Vec3{400.4f, 300.6f, 310.0f};
  const struct {
    uint8_t type;
    float progress;
    const char* first;
    const char* second;
  } cases[] = {
      {PlasmaTankType, 0.4537f, "Constructing Plasma Tank", " ( 45% complete )"},
      {PlasmaTankType, 0.999f, "Constructing Plasma Tank", " ( 99% complete )"},  // the integer part
      {PlasmaTankType, 0.0f, "Constructing Plasma Tank", " ( 0% complete )"},
      {CoreType, 0.0f, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    view.Screen.Clear(0);
    Production().CurrentType = c.type;
    Production().Progress = c.progress;
    DrawConstructionLabel(*game, view);
    Surface expected;
    if (c.first != nullptr) {
      DrawText(expected, c.first, 408, 290, Human().MainColour, 7, 0);
      DrawText(expected, c.second, 408, 298, Human().MainColour, 7, 0);
    } else {
      DrawText(expected, "Ready", 410, 293, Human().MainColour, 7, 0);
    }
    ASSERT_TRUE(HasInk(expected));
    EXPECT_TRUE(SamePixels(view.Screen.Pixels, expected.Pixels)) << (c.first ? c.second : "Ready");
  }
}

}  // namespace
