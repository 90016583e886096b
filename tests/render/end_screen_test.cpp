// The end screen, the minimap with its status line and alert, and the outline under texts.
#include "render/end_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "control/game_statistics.h"
#include "fixtures.h"
#include "pixels.h"
#include "render/frame_renderer.h"
#include "render/overview.h"
#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"

namespace {

constexpr uint8_t kPlasmaTank = 3;

// Both corners are inside the count: 300..500 by 20..64 is 201 x 45 pixels. A match is exact, so a
// pixel blended even one step away from the colour is left out.
int CountColour(const Surface& surface, uint32_t colour, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) count += surface.Get(x, y) == colour;
  }
  return count;
}

class EndScreenTest : public WorldTest {
 protected:
  // A decided game of 90 seconds: player 1 grows, player 2 shrinks and goes out, player 3 stays.
  void PlayOut(GameResult result) {
    GameStatistics& statistics = game->Statistics;
    statistics.Started = true;
    for (int player = 1; player <= 3; ++player) statistics.Tallies[static_cast<size_t>(player)].TookPart = true;
    // Second 0 and second 90 both get a sample, 91 in all, so the last one falls on the end frame
    // set below.
    for (int second = 0; second <= 90; ++second) {
      StatisticsSample sample;
      sample.Frame = second * kSampleFrames;
      // The curves have known ends: army strength goes from 0 to 900 here and from 900 to 0 for
      // player 2, meeting at 450 in second 45, while player 3 stays flat at 300. The corner checks
      // on the first plot rest on these ends.
      sample.Players[1] = {.ArmyStrength = second * 10, .Money = 10000.0f - second * 50, .UnitCount = second};
      sample.Players[2] = {.ArmyStrength = 900 - second * 10, .Money = 5000, .UnitCount = 90 - second};
      sample.Players[3] = {.ArmyStrength = 300, .Money = 2000, .UnitCount = 30};
      statistics.Samples.push_back(sample);
    }
    statistics.GameFrames = statistics.EndFrame = 90 * kSampleFrames;
    statistics.Result = result;
    statistics.Tallies[2].OutAtFrame = statistics.EndFrame;
    statistics.EndFramesRun = 0;
    // With the end at frame 0, this is exactly the delay, the first moment the end screen is due.
    // One frame less and it is not shown, as a test below checks.
    game->FramesRun = kEndScreenDelayFrames;
  }
  View view;
};

TEST_F(EndScreenTest, ShowsTheResultTheTableAndAPlotLineOfEverySideInItsColour) {
  PlayOut(GameResult::Victory);
  // Stops the test here if the end screen is not due; the counts below would otherwise be taken
  // from an ordinary game picture.
  ASSERT_TRUE(EndScreenShown(*game));
  RenderFrame(*game, view);
  const Surface& screen = view.Screen;
  // Colours are 0xBBGGRR: 0x40D0FF is red FF, green D0, blue 40, hence golden, and 0x4050FF, with
  // less green, is red.
  EXPECT_GT(CountColour(screen, 0x40D0FF, 300, 20, 500, 64), 200) << "no golden \"Victory\" in the title";
  EXPECT_EQ(CountColour(screen, 0x4050FF, 300, 20, 500, 64), 0);
  for (int player = 1; player <= 3; ++player) {
    const uint32_t colour = SideColour(*game, static_cast<uint8_t>(player));
    // The name in the table, and its line in each of the three plots.
    EXPECT_GT(CountColour(screen, colour, 50, 105, 250, 170), 10) << "player " << player << "'s row";
    // The left edges of the plots, 248 pixels apart; each is searched over 190 columns and rows
    // 232 to 402.
    for (const int left : {78, 326, 574}) {
      EXPECT_GT(CountColour(screen, colour, left, 232, left + 190, 402), 20) << "player " << player << " at " << left;
    }
  }
  // Player 1's army rises to the top right of its plot; player 2's falls to the bottom right.
  const uint32_t first = SideColour(*game, 1), second = SideColour(*game, 2);
  EXPECT_GT(CountColour(screen, first, 230, 232, 268, 262), 0);
  EXPECT_GT(CountColour(screen, second, 230, 372, 268, 402), 0);
  // Ties the colour to the right height: a line of player 2 that ended high would show up here.
  EXPECT_EQ(CountColour(screen, second, 230, 232, 268, 262), 0);

  PlayOut(GameResult::Defeat);
  RenderFrame(*game, view);
  EXPECT_GT(CountColour(view.Screen, 0x4050FF, 300, 20, 500, 64), 200) << "no red \"Defeat\" in the title";
}

// A network game goes on for the others: its end screen offers no new game or replay, only
// leaving, so the left of the keys' line (where "N  new game" stands) is bare.
TEST_F(EndScreenTest, ANetworkGameOffersOnlyToLeave) {
  PlayOut(GameResult::Defeat);
  // Counts the pixels that differ from one sampled below the text rows, at (130, 530). The sample
  // is taken anew at each call, so the count fits whatever frame was rendered last; that spot must
  // stay free of text.
  const auto inkLeftOfTheKeys = [this] {
    const uint32_t ground = view.Screen.Get(130, 530);
    int ink = 0;
    for (int y = 506; y <= 526; ++y) {
      for (int x = 120; x <= 260; ++x) ink += view.Screen.Get(x, y) != ground;
    }
    return ink;
  };
  RenderFrame(*game, view);
  EXPECT_GT(inkLeftOfTheKeys(), 30) << "a game of one offers a new game";
  // Two bits set means two human seats, which turns the same decided game into a network game.
  game->HumanSeats = 0b0110;
  RenderFrame(*game, view);
  EXPECT_EQ(inkLeftOfTheKeys(), 0);
}

TEST_F(EndScreenTest, IsNotShownBeforeTheDecisionHasHadItsTime) {
  PlayOut(GameResult::Victory);
  game->FramesRun = kEndScreenDelayFrames - 1;
  RenderFrame(*game, view);
  // A copy, because the next frame is drawn over the same surface.
  const std::vector<uint32_t> before = view.Screen.Pixels;
  // Blank statistics hold no decided game, so the second frame is the ordinary picture. If both
  // frames agree, nothing of the end screen was drawn one frame early.
  game->Statistics = GameStatistics{};
  RenderFrame(*game, view);
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, before)) << "the end screen showed before its time";
}

TEST(AxisTopTest, IsTheNextRoundNumber) {
  // The tops are 1, 2 or 5 times a power of ten. A value already round keeps its place (5 and
  // 100), one just above goes to the next step (101 to 200, 12001 to 20000), and 0 gives 1, so the
  // axis never has a height of zero.
  const std::pair<double, int64_t> cases[] = {{0, 1}, {1, 1}, {1.5, 2}, {3, 5}, {5, 5}, {7, 10}, {100, 100}, {101, 200},
                                             {4999, 5000}, {12001, 20000}};
  for (const auto& [value, top] : cases) EXPECT_EQ(RoundAxisTop(value), top) << value;
}

class OverviewTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // MapX and MapY divide by this same 10000; change one without the other and the tests sample
    // the wrong pixels.
    game->MapMaxX = game->MapMaxY = 10000;
    view.Interface = true;
  }
  // The screen pixel of a world point on the minimap.
  static int MapX(double x) { return kMinimap.Left + static_cast<int>(x * kMinimap.Size / 10000); }
  // The cast cuts the fraction off, so world 0 falls on the first pixel and 9999 on the last, Size
  // - 1, still inside the map.
  static int MapY(double y) { return kMinimap.Top + static_cast<int>(y * kMinimap.Size / 10000); }
  View view;
};

TEST_F(OverviewTest, TheMinimapShowsEverySidesUnitsButNoCloakedEnemy) {
  const Vec3 east{8000, 2000, 0}, south{2000, 8000, 0}, hidden{5000, 9000, 0};
  Spawn(kPlasmaTank, 2, east);
  Spawn(kPlasmaTank, 3, south);
  const int16_t cloaked = Spawn(kPlasmaTank, 2, hidden);
  U(cloaked).Cloaked = -1;
  RenderFrame(*game, view);
  EXPECT_EQ(view.Screen.Get(MapX(east.x), MapY(east.y)), SideColour(*game, 2));
  EXPECT_EQ(view.Screen.Get(MapX(south.x), MapY(south.y)), SideColour(*game, 3));
  // The colour of the bare minimap is not pinned down here, just that the enemy's colour is
  // absent.
  EXPECT_NE(view.Screen.Get(MapX(hidden.x), MapY(hidden.y)), SideColour(*game, 2));
  // The view's frame at the top left corner of the map, where the camera stands.
  EXPECT_EQ(view.Screen.Get(kMinimap.Left + 3, kMinimap.Top), 0xFFFFFFu);

  // Hidden (F2), the map is gone and only the status line stays.
  view.MinimapShown = false;
  RenderFrame(*game, view);
  EXPECT_EQ(view.Screen.Get(MapX(east.x), MapY(east.y)), game->GroundColour);
}

TEST_F(OverviewTest, WithoutTheInterfaceThePictureIsTheGamesOwn) {
  Spawn(kPlasmaTank, 2, Vec3{8000, 2000, 0});
  // A view left at its defaults. That it matches the view with Interface off, and differs from the
  // one with it on, also fixes the default as off.
  View plain;
  RenderFrame(*game, plain);
  view.Interface = false;
  RenderFrame(*game, view);
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, plain.Screen.Pixels));
  view.Interface = true;
  RenderFrame(*game, view);
  EXPECT_FALSE(SamePixels(view.Screen.Pixels, plain.Screen.Pixels));
  EXPECT_TRUE(AllDrawnPixelsMarked(view.Screen, game->GroundColour));
}

TEST_F(OverviewTest, MinimapPointsAndWorldPointsAgree) {
  const std::pair<double, double> points[] = {{0, 0}, {5000, 5000}, {9999, 1}, {1234, 8765}};
  for (const auto& [x, y] : points) {
    const Vec3 world = MinimapToWorld(*game, MapX(x), MapY(y));
    // The tolerance is the width of one minimap pixel in world units, since MapX has dropped up to
    // that much on the way.
    EXPECT_NEAR(world.x, x, 10000.0 / kMinimap.Size) << x;
    EXPECT_NEAR(world.y, y, 10000.0 / kMinimap.Size) << y;
    EXPECT_TRUE(OnMinimap(MapX(x), MapY(y)));
  }
  EXPECT_FALSE(OnMinimap(kMinimap.Left - 1, kMinimap.Top));
  // The area is half open: the row at Top belongs to the map, the one at Top + Size no longer
  // does.
  EXPECT_FALSE(OnMinimap(kMinimap.Left, kMinimap.Top + kMinimap.Size));
}

TEST_F(OverviewTest, TheCoreUnderAttackShowsForThreeSecondsWithAPing) {
  const int16_t core = Spawn(CoreType, 1, Vec3{3000, 3000, 0});
  StatisticsStep(*game);
  // Two steps run before the hit and one after it, so the loss of 50 hit points between steps is
  // what raises the alert.
  StatisticsStep(*game);
  U(core).HitPoints = static_cast<int16_t>(U(core).HitPoints - 50);
  game->Paused = 0;
  StatisticsStep(*game);
  ASSERT_GE(game->Statistics.CoreAlertFrame, 0);
  constexpr uint32_t kAlert = 0x3040FF;
  RenderFrame(*game, view);
  EXPECT_GT(CountColour(view.Screen, kAlert, 250, 110, 550, 140), 30) << "no \"Core under attack\"";
  EXPECT_GT(CountColour(view.Screen, kAlert, kMinimap.Left, kMinimap.Top, kMinimap.Left + kMinimap.Size,
                        kMinimap.Top + kMinimap.Size),
            0)
      << "no ping on the minimap";
  // The age of the alert is counted in game frames. At exactly kAlertShownFrames it is already
  // over, and its colour must be gone from the whole 800 x 600 screen, text and ping alike.
  game->Statistics.GameFrames += kAlertShownFrames;
  RenderFrame(*game, view);
  EXPECT_EQ(CountColour(view.Screen, kAlert, 0, 0, 799, 599), 0);
}

TEST(TextOutlineTest, DarkensTheRingAroundTheTextOnlyWhenAsked) {
  constexpr uint32_t kGround = 0x2A4011;
  // Blue 80, green 80, red 0 in the 0xBBGGRR order.
  constexpr uint32_t kTeal = 0x808000;
  Surface plain, outlined;
  outlined.TextOutline = true;
  for (Surface* surface : {&plain, &outlined}) {
    surface->Clear(kGround);
    DrawText(*surface, "Teal text", 100, 100, kTeal, 12, 0);
  }
  int black = 0, teal = 0;
  for (int y = 90; y < 130; ++y) {
    for (int x = 90; x < 200; ++x) {
      // Neither the ground nor the text is black, so black pixels on the other surface can come
      // from the outline alone.
      EXPECT_NE(plain.Get(x, y), 0u);
      black += outlined.Get(x, y) == 0;
      teal += outlined.Get(x, y) == kTeal;
    }
  }
  EXPECT_GT(black, 100);
  // An outline drawn after the text would blacken parts of the letters and lower this count.
  EXPECT_GT(teal, 20) << "the text itself is drawn over its outline";
}

}  // namespace
