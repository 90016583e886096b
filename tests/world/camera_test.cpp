// The projection with its visibility rule, the inverse to the ground, centring and the camera step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "world/camera.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/messages.h"
#include "world/tables.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.ViewScale = 0.6f;
    game.MapMaxX = 10000;
    game.MapMaxY = 10000;
    game.CameraX = 1000;
    game.CameraY = 1000;
  }

  // A message at (x, y) that lives long enough for the test.
  int AddTestMessage(float x, float y, uint8_t flags) {
    const int slot = FindFreeMessageSlot(game);
    AddMessage(game, "text", {.Life = 100, .Size = 7, .Colour = 0xFFFFFF, .Flags = flags});
    game.Messages[slot].ScreenX = x;
    game.Messages[slot].ScreenY = y;
    return slot;
  }

  std::unique_ptr<Game> owner = MakeWorld();
  Game& game = *owner;
  View view;
};

TEST_F(CameraTest, ProjectionMapsColumnsOneToOneAndForeshortensRows) {
  Vec3 out;
  ASSERT_TRUE(ProjectToScreen(game, 1400, 1500, 20, out));
  EXPECT_FLOAT_EQ(out.x, 400.0f);
  EXPECT_FLOAT_EQ(out.z, 300.0f);  // 500 world units of y are 300 rows
  EXPECT_FLOAT_EQ(out.y, 280.0f);  // the body is lifted by its altitude, unscaled
}

TEST_F(CameraTest, VisibilityIsStrictOnEveryEdgeAndEitherRowMayBeOnScreen) {
  struct Case {
    const char* what;
    int16_t x, y, z;
    bool visible;
  };
  const Case cases[] = {
      {"column 0", 1000, 1500, 0, false},
      {"column 800", 1800, 1500, 0, false},
      {"column 1", 1001, 1500, 0, true},
      {"column 799", 1799, 1500, 0, true},
      {"row 0 on the ground", 1400, 1000, 0, false},
      {"ground on row 600, no altitude", 1400, 2000, 0, false},
      {"ground on row 600, body above it", 1400, 2000, 10, true},
      {"aircraft whose body left the top, ground on screen", 1400, 1167, 200, true},
      {"body above the top and ground below the bottom", 1400, 2100, 700, false},
      {"ground above the top, body even higher", 1400, 990, 5, false},
  };
  for (const Case& c : cases) {
    Vec3 out;
    EXPECT_EQ(ProjectToScreen(game, c.x, c.y, c.z, out), c.visible) << c.what;
  }
  Vec3 aircraft;
  ProjectToScreen(game, 1400, 1167, 200, aircraft);
  EXPECT_NEAR(aircraft.y, -99.8f, 1e-3f);  // drawn although its body is above the screen
}

// The cheap test the renderer asks before projecting an object may only rule out what the full
// test rules out. Points just inside and just outside every edge (by fractions of a unit, where
// rounding decides), far away, beyond the 16-bit range where rounded coordinates wrap round and
// land on screen again, and no number at all, at several cameras and view scales.
TEST_F(CameraTest, TheCheapVisibilityTestNeverRulesOutAPointThatProjectsOnScreen) {
  const float offsets[] = {-3.0f, -1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 3.0f};
  const int16_t cameras[] = {0, 1000, 9999};
  const float scales[] = {0.6f, 1.0f, 0.25f, 2.5f, 0.7f, 1.3f};  // 600 rows are a whole number of units or not
  const float altitudes[] = {0.0f, 0.5f, 40.0f, 299.5f, 1000.0f, -20.0f};
  int ruledOut = 0;
  int onScreen = 0;
  for (const float scale : scales) {
    game.ViewScale = scale;
    for (const int16_t camera : cameras) {
      game.CameraX = camera;
      game.CameraY = camera;
      std::vector<float> xs, ys;
      for (const float edge : {0.0f, 800.0f, 400.0f}) {
        for (const float offset : offsets) xs.push_back(static_cast<float>(camera) + edge + offset);
      }
      for (const float row : {0.0f, 600.0f, 300.0f, 650.0f, -100.0f}) {
        for (const float offset : offsets) ys.push_back(static_cast<float>(camera) + row / scale + offset);
      }
      for (const float far : {-40000.0f, 40000.0f, 65536.0f + static_cast<float>(camera) + 400.0f,
                              static_cast<float>(camera) - 65536.0f + 300.0f, std::nanf("")}) {
        xs.push_back(far);
        ys.push_back(far);
      }
      for (const float x : xs) {
        for (const float y : ys) {
          for (const float z : altitudes) {
            const Vec3 position{x, y, z};
            Vec3 out;
            const bool shown = ProjectPosition(game, position, out);
            const bool may = MayBeOnScreen(game, position);
            onScreen += shown ? 1 : 0;
            ruledOut += may ? 0 : 1;
            if (shown) {
              EXPECT_TRUE(may) << "(" << x << ", " << y << ", " << z << ") camera " << camera << " scale " << scale;
            }
          }
        }
      }
    }
  }
  // Both outcomes occur, so the table reaches both sides of every edge.
  EXPECT_GT(onScreen, 1000);
  EXPECT_GT(ruledOut, 1000);
}

TEST_F(CameraTest, ProjectPositionRoundsTiesToEven) {
  Vec3 out;
  ProjectPosition(game, {1400.5f, 1500.5f, 0.5f}, out);
  EXPECT_FLOAT_EQ(out.x, 400.0f);
  EXPECT_FLOAT_EQ(out.z, 300.0f);
  EXPECT_FLOAT_EQ(out.y, 300.0f);
  ProjectPosition(game, {1401.5f, 1501.5f, 1.5f}, out);
  EXPECT_FLOAT_EQ(out.x, 402.0f);
  EXPECT_FLOAT_EQ(out.y, ToFloat(502.0 * 0.6f) - 2.0f);
}

TEST_F(CameraTest, ScreenToGroundUndoesTheProjectionOfAGroundPoint) {
  Vec3 p{400.0f, 300.0f, 55.0f};
  ScreenToGround(game, p);
  EXPECT_FLOAT_EQ(p.x, 1400.0f);
  EXPECT_NEAR(p.y, 1500.0f, 1e-3f);
  EXPECT_EQ(p.z, 0.0f);
}

TEST_F(CameraTest, ScreenToGroundRoundsOnlyTheFinalResult) {
  // The quotient by ViewScale is not stored on its own: rounding it to single precision first
  // would put these points one step of the float below the ground point.
  struct Case {
    float row;
    int16_t cameraY;
    float expected;
  };
  const Case cases[] = {{1.75f, 6, 8.91666698f}, {4.25f, 9, 16.083334f}};
  for (const Case& c : cases) {
    game.CameraY = c.cameraY;
    Vec3 p{10.0f, c.row, 0.0f};
    ScreenToGround(game, p);
    EXPECT_EQ(p.y, c.expected) << c.row << " below camera row " << c.cameraY;
  }
}

TEST_F(CameraTest, SetUpPlacesTheHumanCoreOnColumn400Row288) {
  game.ViewScale = 0;
  game.Players[game.HumanPlayer].CoreUnit = 1;
  game.Units[1].InUse = 255;
  game.Units[1].Position = {2500, 2500, 20};
  SetUpCamera(game);
  EXPECT_FLOAT_EQ(game.ViewScale, 0.6f);
  EXPECT_EQ(game.CameraX, 2100);
  EXPECT_EQ(game.CameraY, 2020);
  Vec3 out;
  ASSERT_TRUE(ProjectPosition(game, game.Units[1].Position, out));
  EXPECT_FLOAT_EQ(out.x, 400.0f);
  EXPECT_NEAR(out.z, 288.0f, 1e-3f);
}

TEST_F(CameraTest, CentringSubtractsTheAltitudeUnscaled) {
  CentreCamera(game, {3000, 4000, 0});
  Vec3 out;
  ProjectToScreen(game, 3000, 4000, 0, out);
  EXPECT_FLOAT_EQ(out.x, 400.0f);
  EXPECT_NEAR(out.z, 300.0f, 1e-3f);

  CentreCamera(game, {3000, 4000, 100});
  ProjectToScreen(game, 3000, 4000, 100, out);
  EXPECT_NEAR(out.y, 260.0f, 1e-3f);
  EXPECT_NEAR(out.z, 360.0f, 1e-3f);
}

TEST_F(CameraTest, EdgePushScrollsByTheExcessAndPutsTheCursorBack) {
  struct Case {
    const char* what;
    int16_t cameraX, cameraY;
    float cursorX, cursorY;
    int16_t expectX, expectY;
    float expectCursorX, expectCursorY;
  };
  const Case cases[] = {
      {"left", 1000, 1000, -30, 300, 970, 1000, 0, 300},
      {"right", 1000, 1000, 805, 300, 1005, 1000, 800, 300},
      {"top", 1000, 1000, 400, -12, 1000, 988, 400, 0},
      {"bottom", 1000, 1000, 400, 625, 1000, 1025, 400, 600},
      {"corner", 1000, 1000, -4, 603, 996, 1003, 0, 600},
      {"half pixel rounds to even", 1000, 1000, -2.5f, 300, 998, 1000, 0, 300},
      {"clamped at 0", 0, 5, -30, -30, 0, 0, 0, 0},
      {"clamped at the map's end", 9990, 9999, 830, 700, 10000, 10000, 800, 600},
      {"on the edge is not past it", 1000, 1000, 800, 0, 1000, 1000, 800, 0},
  };
  for (const Case& c : cases) {
    game.CameraX = c.cameraX;
    game.CameraY = c.cameraY;
    game.CursorX = c.cursorX;
    game.CursorY = c.cursorY;
    CameraStep(game);
    EXPECT_EQ(game.CameraX, c.expectX) << c.what;
    EXPECT_EQ(game.CameraY, c.expectY) << c.what;
    EXPECT_EQ(game.CursorX, c.expectCursorX) << c.what;
    EXPECT_EQ(game.CursorY, c.expectCursorY) << c.what;
    EXPECT_EQ(game.ScrollX, 0) << c.what;
    EXPECT_EQ(game.ScrollY, 0) << c.what;
  }
}

TEST_F(CameraTest, RequestedScrollIsAddedOnceAndClearedAfterwards) {
  game.ScrollX = 10;  // an arrow key
  game.ScrollY = -10;
  game.CursorX = 810;  // plus an edge push in the same frame
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 1020);
  EXPECT_EQ(game.CameraY, 990);
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 1020);
  EXPECT_EQ(game.CameraY, 990);
}

TEST_F(CameraTest, MiddleButtonDragReplacesOtherScrollRequests) {
  struct Case {
    float moveX, moveY;
    int16_t expectX, expectY;
  };
  // 2.5 times the mouse motion, ties to even: 2.5 -> 2, 7.5 -> 8.
  const Case cases[] = {{4, -2, 1010, 995}, {1, 3, 1002, 1008}, {-1, -3, 998, 992}};
  for (const Case& c : cases) {
    game.CameraX = 1000;
    game.CameraY = 1000;
    game.ScrollX = 50;  // shake or arrow keys of this frame
    game.ScrollY = 50;
    game.MouseDown[2] = -1;
    game.MouseMove = {c.moveX, c.moveY, 0};
    CameraStep(game);
    EXPECT_EQ(game.CameraX, c.expectX) << c.moveX;
    EXPECT_EQ(game.CameraY, c.expectY) << c.moveY;
  }
}

TEST_F(CameraTest, WorldAnchoredMessagesMoveByTheRequestedScrollEvenWhenClamped) {
  game.CameraX = 0;
  const int anchored = AddTestMessage(100, 200, 0);
  const int fixed = AddTestMessage(300, 300, TextBold | TextRightAligned);  // fixed to the screen
  game.CursorX = -30;
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 0);
  EXPECT_EQ(game.CursorX, 0);
  EXPECT_FLOAT_EQ(game.Messages[anchored].ScreenX, 130.0f);
  EXPECT_FLOAT_EQ(game.Messages[fixed].ScreenX, 300.0f);

  game.CursorY = 625;
  CameraStep(game);
  EXPECT_EQ(game.CameraY, 1025);
  EXPECT_NEAR(game.Messages[anchored].ScreenY, 185.0f, 1e-4f);  // 25 world units are 15 rows
  EXPECT_FLOAT_EQ(game.Messages[fixed].ScreenY, 300.0f);
}

TEST_F(CameraTest, MessageShiftIsRoundedOnceIntoTheMessage) {
  // 199 world units are 119.4000047 rows at the stored scale; rounding that product to single
  // precision before the subtraction would leave the message one float step off.
  const int anchored = AddTestMessage(100, 9, 0);
  game.ScrollY = -199;
  CameraStep(game);
  EXPECT_EQ(game.Messages[anchored].ScreenY, 128.400009f);
}

TEST_F(CameraTest, FreeMessageSlotsAreNotMoved) {
  game.Messages[3].Active = 0;
  game.Messages[3].ScreenX = 50;
  game.CursorX = -10;
  CameraStep(game);
  EXPECT_FLOAT_EQ(game.Messages[3].ScreenX, 50.0f);
}

class CameraFollowTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    game.Units[5].InUse = 255;
    game.Units[5].Position = {3000, 4000, 0};
    game.DataFeedOpen = -1;
    game.DataFeedUnit = 5;
    game.CursorX = 400;
    game.CursorY = 300;
  }
};

TEST_F(CameraFollowTest, TheCameraKeepsTheShownUnitInTheMiddle) {
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 2600);
  EXPECT_EQ(game.CameraY, 3500);
  game.Units[5].Position = {3100, 4050, 0};
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 2700);
  EXPECT_EQ(game.CameraY, 3550);
  EXPECT_NE(game.DataFeedOpen, 0);
}

TEST_F(CameraFollowTest, AScrollByHandStopsTheFollowingInTheSameFrame) {
  struct Case {
    const char* what;
    float cursorX;
    int16_t middleButton;
    int16_t expectX;
  };
  const Case cases[] = {{"edge push", -20, 0, 2580}, {"middle-button drag", 400, -1, 2610}};
  for (const Case& c : cases) {
    game.DataFeedOpen = -1;
    game.CursorX = c.cursorX;
    game.MouseDown[2] = c.middleButton;
    game.MouseMove = {4, 0, 0};
    CameraStep(game);
    EXPECT_EQ(game.DataFeedOpen, 0) << c.what;
    EXPECT_EQ(game.CameraX, c.expectX) << c.what;  // centred first, then scrolled
    game.Units[5].Position.x += 500;
    game.MouseDown[2] = 0;
    CameraStep(game);
    EXPECT_EQ(game.CameraX, c.expectX) << c.what << ": no longer following";
    game.Units[5].Position.x -= 500;
  }
}

TEST_F(CameraFollowTest, NoUnitMeansNoFollowing) {
  game.DataFeedUnit = 0;
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 1000);
  EXPECT_EQ(game.CameraY, 1000);
}

}  // namespace
