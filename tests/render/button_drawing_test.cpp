// Button drawing: the face in the colours of its state, the unit figure standing or turning, the
// double-size preview of the hovered type, and the caption at the lower right corner.
#include "render/button_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/buttons.h"
#include "render/frame_renderer.h"
#include "render/primitives.h"
#include "render/unit_drawing.h"
#include "render/view.h"
#include "shell/startup.h"
#include "fixtures.h"

namespace {

constexpr uint32_t kGround = 0x2A4011;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTankButton = PlasmaTankType - 1;  // at (53, 5)
constexpr int kHuntButton = kFirstCommandButton + HuntCommand - 1;  // at (775, 175)

struct Box {
  int left, top, right, bottom;  // inclusive
};
constexpr Box kTankFace{53, 5, 73, 25};
constexpr Box kPreviewArea{0, 45, 65, 115};

class ButtonDrawingTest : public WorldTest {
 protected:
  View view;
  void SetUp() override {
    WorldTest::SetUp();
    game->GroundColour = kGround;
    BuildButtonTable(*game);
    game->CursorX = 400;
    game->CursorY = 400;
  }

  Button& B(int index) { return game->ButtonTable[static_cast<size_t>(index)]; }
  uint32_t Pixel(int x, int y) const { return view.Screen.Get(x, y); }

  // The renderer's steps for one button on a clear screen: hover flag reset, test, drawing.
  void DrawAlone(int index, int16_t frame = 0) {
    game->FrameCount = frame;
    view.Screen.Clear(kGround);
    game->ButtonHovered = 0;
    ButtonHoverTest(*game, static_cast<uint8_t>(index));
    DrawButton(*game, view, static_cast<uint8_t>(index));
  }
  void PointAt(int index) {
    game->CursorX = static_cast<float>(B(index).X + 10);
    game->CursorY = static_cast<float>(B(index).Y + 10);
  }

  // The pixels of a box that are neither ground nor one of the button's face colours.
  std::vector<std::pair<int, int>> FigurePixels(const Box& box, int index) {
    std::set<uint32_t> face(B(index).Colours.begin(), B(index).Colours.end());
    face.insert(kGround);
    std::vector<std::pair<int, int>> pixels;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        if (face.count(Pixel(x, y)) == 0) pixels.emplace_back(x, y);
      }
    }
    return pixels;
  }
  std::vector<uint32_t> Region(const Box& box) const {
    std::vector<uint32_t> pixels;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }
  bool AllGround(const Box& box) const {
    for (const uint32_t pixel : Region(box)) {
      if (pixel != kGround) return false;
    }
    return true;
  }
  // The human's figure of the type drawn on its own, as a reference.
  std::vector<uint32_t> ReferenceIcon(uint8_t type, Vec3 centre, int16_t heading, float scale, const Box& box) {
    view.Screen.Clear(kGround);
    Unit& icon = view.IconUnit;
    icon.Owner = game->HumanPlayer;
    icon.UnitType = type;
    icon.Position = centre;
    icon.InUse = 255;
    icon.Heading = heading;
    DrawUnitIcon(*game, view, centre, scale);
    return Region(box);
  }
};

TEST_F(ButtonDrawingTest, FaceTakesTheColoursOfItsState) {
  struct Case {
    int16_t lit;
    bool cursorOn;
    bool leftDown;
    ButtonDrawState state;
  };
  const Case cases[] = {
      {-1, false, false, ButtonLit},
      {-1, false, true, ButtonLit},
      {-1, true, false, ButtonHoveredState},
      {-1, true, true, ButtonPressed},
      // An unlit button stays in its normal colours whatever the cursor does.
      {0, false, false, ButtonNormal},
      {0, true, false, ButtonNormal},
      {0, true, true, ButtonNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lit " << c.lit << " on " << c.cursorOn << " down " << c.leftDown);
    B(kHuntButton).Lit = c.lit;
    if (c.cursorOn) {
      PointAt(kHuntButton);
    } else {
      game->CursorX = 400;
    }
    game->MouseDown[0] = c.leftDown ? -1 : 0;
    DrawAlone(kHuntButton);
    EXPECT_EQ(ButtonStateOf(*game, kHuntButton), c.state);
    const auto& colours = B(kHuntButton).Colours;
    EXPECT_EQ(Pixel(785, 175), colours[2 * c.state]) << "top edge";
    EXPECT_EQ(Pixel(775, 185), colours[2 * c.state]) << "left edge";
    EXPECT_EQ(Pixel(785, 185), colours[2 * c.state + 1]) << "inside";
    EXPECT_EQ(Pixel(785, 174), kGround);
    EXPECT_EQ(Pixel(774, 185), kGround);
    EXPECT_EQ(Pixel(785, 197), kGround);
  }
}

// Two lit buttons overlapping under the cursor both show hovered, as each did when its hover
// test ran right before it was drawn; the click goes to the later one.
TEST_F(ButtonDrawingTest, OverlappingButtonsUnderTheCursorBothShowHovered) {
  constexpr int kOther = kHuntButton + 1;
  for (const int index : {kHuntButton, kOther}) {
    B(index).Visible = -1;
    B(index).Lit = -1;
  }
  B(kOther).X = static_cast<int16_t>(B(kHuntButton).X + 5);
  B(kOther).Y = B(kHuntButton).Y;
  PointAt(kHuntButton);
  ButtonHoverStep(*game);
  EXPECT_EQ(game->HoverButton, kOther);
  EXPECT_EQ(ButtonStateOf(*game, kHuntButton), ButtonHoveredState);
  EXPECT_EQ(ButtonStateOf(*game, kOther), ButtonHoveredState);
  game->CursorX = static_cast<float>(B(kHuntButton).X + 3);  // over the first alone
  EXPECT_EQ(ButtonStateOf(*game, kOther), ButtonLit);
}

TEST_F(ButtonDrawingTest, FigureStandsStillUntilHoveredThenTurns) {
  DrawAlone(kTankButton, 0);
  const auto still = FigurePixels(kTankFace, kTankButton);
  ASSERT_FALSE(still.empty());
  // The still figure is the type at 45 degrees in the human's colours, centred on the button.
  const auto reference = ReferenceIcon(PlasmaTankType, {63, 15, 0}, 45, 1.0f, kTankFace);
  DrawAlone(kTankButton, 0);
  for (const auto& [x, y] : still) {
    EXPECT_EQ(Pixel(x, y), reference[static_cast<size_t>((y - kTankFace.top) * 21 + (x - kTankFace.left))]);
  }
  DrawAlone(kTankButton, 517);
  EXPECT_EQ(FigurePixels(kTankFace, kTankButton), still) << "no turning while not hovered";

  PointAt(kTankButton);
  struct Case {
    int16_t frame;
    bool likeStill;  // heading (frame mod 40) x 9 is 45
  };
  for (const Case c : {Case{5, true}, Case{45, true}, Case{965, true}, Case{6, false}, Case{20, false}}) {
    DrawAlone(kTankButton, c.frame);
    const auto turned = FigurePixels(kTankFace, kTankButton);
    EXPECT_EQ(turned == still, c.likeStill) << "frame " << c.frame;
  }
  // Holding the left button keeps it turning.
  game->MouseDown[0] = -1;
  DrawAlone(kTankButton, 5);
  EXPECT_EQ(FigurePixels(kTankFace, kTankButton), still);
  DrawAlone(kTankButton, 6);
  EXPECT_NE(FigurePixels(kTankFace, kTankButton), still);
}

TEST_F(ButtonDrawingTest, SmallFigureTurnsOnAcrossTheFrameCountWrap) {
  PointAt(kTankButton);
  // 999 and 0 are one step of 9 degrees apart, as 998 and 999 are.
  const auto headingAt = [&](int16_t frame) {
    DrawAlone(kTankButton, frame);
    return FigurePixels(kTankFace, kTankButton);
  };
  const auto at999 = headingAt(999);  // 351 degrees
  const auto at0 = headingAt(0);      // 0 degrees
  const Vec3 centre{63, 15, 0};
  const auto expect = [&](int16_t heading, const std::vector<std::pair<int, int>>& figure) {
    const auto reference = ReferenceIcon(PlasmaTankType, centre, heading, 1.0f, kTankFace);
    std::vector<std::pair<int, int>> pixels;
    for (int y = kTankFace.top; y <= kTankFace.bottom; ++y) {
      for (int x = kTankFace.left; x <= kTankFace.right; ++x) {
        if (reference[static_cast<size_t>((y - kTankFace.top) * 21 + (x - kTankFace.left))] != kGround) {
          pixels.emplace_back(x, y);
        }
      }
    }
    EXPECT_EQ(figure, pixels) << "heading " << heading;
  };
  expect(351, at999);
  expect(0, at0);
}

TEST_F(ButtonDrawingTest, PreviewOfTheHoveredTypeTurnsAtDoubleSize) {
  DrawAlone(kTankButton, 100);
  EXPECT_TRUE(AllGround(kPreviewArea)) << "no preview while not hovered";
  B(kTankButton).Lit = 0;
  PointAt(kTankButton);
  game->MouseDown[0] = -1;
  DrawAlone(kTankButton, 100);
  EXPECT_TRUE(AllGround(kPreviewArea)) << "no preview for an unlit button";
  B(kTankButton).Lit = -1;
  game->MouseDown[0] = 0;

  struct Case {
    int16_t frame;
    int16_t heading;  // frame mod 360: it jumps from 279 to 0 as the count wraps
  };
  for (const Case c : {Case{45, 45}, Case{405, 45}, Case{999, 279}, Case{0, 0}, Case{200, 200}}) {
    const auto reference = ReferenceIcon(PlasmaTankType, {30, 80, 0}, c.heading, 2.0f, kPreviewArea);
    DrawAlone(kTankButton, c.frame);
    EXPECT_EQ(Region(kPreviewArea), reference) << "frame " << c.frame;
  }
  game->MouseDown[0] = -1;
  const auto pressedReference = ReferenceIcon(PlasmaTankType, {30, 80, 0}, 200, 2.0f, kPreviewArea);
  DrawAlone(kTankButton, 200);
  EXPECT_EQ(Region(kPreviewArea), pressedReference) << "pressed";
}

TEST_F(ButtonDrawingTest, ButtonsWithoutAFigureDrawNeitherFigureNorPreview) {
  PointAt(kHuntButton);
  DrawAlone(kHuntButton, 100);
  EXPECT_TRUE(AllGround(kPreviewArea));
  EXPECT_TRUE(FigurePixels({775, 175, 795, 195}, kHuntButton).empty());
}

TEST_F(ButtonDrawingTest, CaptionSitsAtTheLowerRightCornerOfProductionAndSquadButtonsOnly) {
  struct Case {
    int index;
    bool captioned;
  };
  const int squad = kFirstSquadButton + 2;  // at (70, 550)
  B(squad).Lit = -1;
  B(squad).Visible = -1;
  for (const Case c : {Case{kTankButton, true}, Case{squad, true}, Case{kHuntButton, false},
                       Case{kResearchButton, false}}) {
    Button& button = B(c.index);
    button.Caption = "12";
    DrawAlone(c.index);
    int white = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (Pixel(x, y) != kWhite) continue;
        ++white;
        // Right-aligned on the right edge, its bottom on the bottom edge.
        EXPECT_LE(x, button.X + button.Width) << c.index;
        EXPECT_GT(x, button.X + button.Width - 16) << c.index;
        EXPECT_LE(y, button.Y + button.Height) << c.index;
        EXPECT_GT(y, button.Y + button.Height - 12) << c.index;
      }
    }
    EXPECT_EQ(white > 0, c.captioned) << c.index;
  }
}

TEST_F(ButtonDrawingTest, FrameShowsTheButtonsOfTheTechLevelAndPreviewsTheHoveredOne) {
  // Tech level 1 shows only the Scavenger's; nothing selected shows no command button.
  RefreshProductionButtons(*game);
  RefreshCommandButtons(*game);
  game->CursorX = 400;
  game->CursorY = 400;
  RenderFrame(*game, view);
  const uint32_t litFill = B(0).Colours[3];
  EXPECT_EQ(Pixel(7, 7), litFill) << "Scavenger button";
  EXPECT_NE(Pixel(31, 7), litFill) << "Repair Drone button, hidden at level 1";
  EXPECT_EQ(Pixel(31, 7), kGround);
  EXPECT_EQ(Pixel(760, 15), litFill) << "research button";
  EXPECT_EQ(Pixel(785, 15), litFill) << "exit button";
  EXPECT_TRUE(AllGround({775, 175, 795, 195})) << "no command buttons without a selection";

  game->CursorX = 15;
  game->CursorY = 15;
  ButtonHoverStep(*game);  // the frame's step right before the picture
  RenderFrame(*game, view);
  EXPECT_EQ(Pixel(7, 7), B(0).Colours[5]) << "hovered";
  EXPECT_FALSE(FigurePixels(kPreviewArea, 0).empty()) << "the preview beside the help lines";
}

}  // namespace
