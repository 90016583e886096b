// The information panel: its texts and where they stand, the code lines, the markers in the
// world, opening the panel and the camera following its unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/data_feed.h"
#include "fixtures.h"
#include "platform/headless_platform.h"
#include "world/camera.h"
#include "render/info_panel.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/names.h"
#include "world/tables.h"
#include "world/unit_types.h"

namespace {

// Draws the information panel headless over a small fixed world and checks what comes out. A test
// changes units, their type or the frame counter, calls DrawDataFeed, then looks up texts by their
// exact coordinates in the view or reads single pixels from its screen. The fixture holds the
// game, the view and the shown unit, and googletest builds it anew for each test, so nothing
// carries over between tests. The tracking tests add a second unit as the target of the first. The
// last tests draw nothing: they check the camera, the closing of the panel and the random
// generator on the game state alone.
constexpr int16_t kShown = 7;

class InfoPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillNameLists(game);
    UnitType& tank = game.UnitTypes[PlasmaTankType];
    tank.Name = "Plasma Tank";
    tank.Description = "Medium assault vehicle with plasma cannon";
    tank.MaxHitPoints = 150;
    tank.DrawStyle = VectorModelStyle;
    UnitType& fighter = game.UnitTypes[DragonflyType];
    fighter.Name = "F1 Dragonfly";
    fighter.MoveClass = AirMove;
    fighter.MaxAltitude = 300;
    fighter.MaxHitPoints = 80;
    fighter.CrewCount = 1;
    fighter.DrawStyle = VectorModelStyle;
    // With this scale and the camera at (1000, 1000), a point stands at column X - 1000 and row (Y
    // - 1000) x 0.6 - Z. The shown unit at (1400, 1500, 0) is therefore at column 400, row 300.
    // The pixel and text positions of the world markers in the tests rest on these three values.
    game.ViewScale = 0.6f;
    game.CameraX = 1000;
    game.CameraY = 1000;
    game.MapMaxX = 10000;
    game.MapMaxY = 10000;
    BuildDataFeedLines(game, 1234);
    shown = &Place(kShown, PlasmaTankType, Vec3{1400, 1500, 0});
    shown->MovePoint = Vec3{-5000, -5000, 0};  // off screen: no steering marker unless a test wants one
  }

  // Sets up one slot of the unit table and leaves its other fields, such as MovePoint and Order,
  // as they were. The type must be filled in before the call, because the hit points are taken
  // from its maximum. Placing into a used slot overwrites that unit.
  Unit& Place(int16_t index, uint8_t type, Vec3 position) {
    while (game.UnitUpperBound < index) RaiseUnitTable(game);
    // The table has to reach the index first, which is why the loop above raises it until the
    // bound is no longer below the index.
    Unit& unit = game.Units[static_cast<size_t>(index)];
    unit.InUse = 255;
    unit.UnitType = type;
    unit.Owner = 1;
    unit.Position = position;
    unit.HitPoints = game.UnitTypes[type].MaxHitPoints;
    return unit;
  }

  // The text drawn at (x, y), or nullptr.
  const DataFeedText* TextAt(int x, int y) const {
    // Only the first DataFeedTextCount entries belong to the picture. The first match wins, so
    // tests that draw several times into one view rely on each draw starting the list afresh.
    for (int i = 0; i < view.DataFeedTextCount; ++i) {
      const DataFeedText& text = view.DataFeedTexts[static_cast<size_t>(i)];
      if (text.X == x && text.Y == y) return &text;
    }
    return nullptr;
  }

  std::string TextAtOrNone(int x, int y) const {
    const DataFeedText* text = TextAt(x, y);
    return text != nullptr ? text->Text : "<none>";
  }

  bool AnyTextStartingWith(const std::string& prefix) const {
    for (int i = 0; i < view.DataFeedTextCount; ++i) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // that doesn't scan the whole text.
      if (view.DataFeedTexts[static_cast<size_t>(i)].Text.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  // Must stay declared before the reference below: members are initialised in declaration order,
  // and game binds to what this pointer owns.
  std::unique_ptr<Game> owner = MakeWorld();
  Game& game = *owner;
  View view;
  Unit* shown = nullptr;
};

TEST_F(InfoPanelTest, ListShowsTheUnitRowByRow) {
  // The fractions here and in the position show that the panel cuts off instead of rounding: 5.6
  // is written as 5 and 1400.7 as 1400.
  shown->Speed = 5.6f;
  shown->Heading = 270;
  shown->Position = Vec3{1400.7f, 1500.2f, 0.0f};
  DrawDataFeed(game, view, kShown);
  const UnitType& type = game.UnitTypes[PlasmaTankType];
  EXPECT_EQ(TextAtOrNone(200, 200), "Plasma Tank");
  EXPECT_EQ(TextAtOrNone(200, 210), "Crew: 0");
  // The expected text comes from the same game state as the drawing, so the frame counter must not
  // change between the two.
  EXPECT_EQ(TextAtOrNone(200, 220), Marquee(game, type.Description, 20));
  EXPECT_EQ(TextAtOrNone(200, 230), CommanderName(game, kShown));
  EXPECT_EQ(TextAtOrNone(200, 250), "Vector:5x270deg");
  EXPECT_EQ(TextAtOrNone(200, 260), "[1400-1500-0]");
  EXPECT_EQ(TextAtOrNone(200, 380), "TargetSpecs:0");
  const DataFeedText* caption = TextAt(440, 380);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Flags, TextRightAligned);
  EXPECT_EQ(caption->Text, Marquee(game, "Oscillographic DataFeed", 10));
  for (int i = 0; i < view.DataFeedTextCount; ++i) {
    EXPECT_EQ(view.DataFeedTexts[static_cast<size_t>(i)].Colour, 0x606000u);
  }
}

// The frames sit on both sides of the changes at 50/51 and 100/101. From 101 to 150 the row is
// still present, but its text is empty. The unit has full hit points, hence "Perfect".
TEST_F(InfoPanelTest, RowTwoFortyChangesWithThePhase) {
  shown->Experience = 12;
  shown->Kills = 3;
  struct Case {
    int16_t frame;
    std::string text;
  };
  const Case cases[] = {
      {0, "Efficiency Classification: 12"}, {50, "Efficiency Classification: 12"},
      {51, "Confirmed Kills: 3"},           {100, "Confirmed Kills: 3"},
      {101, ""},                            {120, ""},
      {150, ""},                            {175, "Condition: Perfect"},
      {375, "Condition: Perfect"},          {999, "Condition: Perfect"},
  };
  for (const Case& c : cases) {
    game.FrameCount = c.frame;
    DrawDataFeed(game, view, kShown);
    EXPECT_EQ(TextAtOrNone(200, 240), c.text) << "frame " << c.frame;
  }
}

TEST_F(InfoPanelTest, ConditionWordsFollowTheHealthPercentage) {
  struct Case {
    int16_t hitPoints;
    int16_t maxHitPoints;
    std::string text;
  };
  // The percentage isn't rounded before it is matched, so a value between two ranges gets no word:
  // 50 of 150 is 33.33, above Critical's 33 and below Yellow's 34, while 51 of 150 is exactly 34.
  // Anything under 1 percent has no word either.
  const Case cases[] = {
      {50, 150, "Condition: "},  // 33.33 lies between two ranges
      {51, 150, "Condition: Yellow"},
      {1, 200, "Condition: "},  // 0.5
      {2, 200, "Condition: Critical"},
      {33, 100, "Condition: Critical"},
      {66, 100, "Condition: Yellow"},
      {67, 100, "Condition: Green"},
      {98, 100, "Condition: Green"},
      {99, 100, "Condition: Perfect"},
      {150, 150, "Condition: Perfect"},
      {0, 150, "Condition: "},
  };
  // Frame 175 lies in the phase in which row 240 shows the condition.
  game.FrameCount = 175;
  for (const Case& c : cases) {
    game.UnitTypes[PlasmaTankType].MaxHitPoints = c.maxHitPoints;
    shown->HitPoints = c.hitPoints;
    DrawDataFeed(game, view, kShown);
    EXPECT_EQ(TextAtOrNone(200, 240), c.text) << c.hitPoints << " of " << c.maxHitPoints;
  }
}

TEST_F(InfoPanelTest, CodeFrequencyUsesTheLineOfTheUnitIndex) {
  ASSERT_TRUE(game.DataFeedLines[0].empty());
  Place(80, PlasmaTankType, Vec3{1400, 1500, 0}).MovePoint = Vec3{-5000, -5000, 0};
  Place(41, PlasmaTankType, Vec3{1400, 1500, 0}).MovePoint = Vec3{-5000, -5000, 0};
  DrawDataFeed(game, view, 80);
  EXPECT_EQ(TextAtOrNone(200, 270), "Code Frequency:-80");
  DrawDataFeed(game, view, 41);
  EXPECT_EQ(TextAtOrNone(200, 270), "Code Frequency:" + game.DataFeedLines[1] + "-41");
}

TEST_F(InfoPanelTest, CodeColumnScrollsOneLinePerFrame) {
  game.FrameCount = 0;
  DrawDataFeed(game, view, kShown);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(TextAtOrNone(600, 200 + 8 * i), game.DataFeedLines[static_cast<size_t>(i)]);
  game.FrameCount = 39;
  DrawDataFeed(game, view, kShown);
  EXPECT_EQ(TextAtOrNone(600, 520), game.DataFeedLines[1]);
  EXPECT_EQ(TextAtOrNone(600, 208), game.DataFeedLines[2]);
  EXPECT_EQ(TextAtOrNone(600, 512), game.DataFeedLines[40]);
}

TEST_F(InfoPanelTest, CodeLinesAreRepeatableFromTheirSeed) {
  const auto lines = game.DataFeedLines;
  for (int i = 1; i <= 40; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    EXPECT_GE(line.size(), 2u);
    EXPECT_LE(line.size(), 5u);
    for (const char c : line) {
      EXPECT_GE(c, '?');
      EXPECT_LE(c, '{');
    }
  }
  BuildDataFeedLines(game, 1234);
  EXPECT_EQ(game.DataFeedLines, lines);
  BuildDataFeedLines(game, 1235);
  EXPECT_NE(game.DataFeedLines, lines);
}

TEST_F(InfoPanelTest, AltitudeTextOnlyAboveThirty) {
  DrawDataFeed(game, view, kShown);
  EXPECT_FALSE(AnyTextStartingWith("Altitude:"));

  // Reuses the slot of the tank, so the panel now reads the aircraft's type: crew 1 and a height
  // of 100.7, written as 100.
  Unit& aircraft = Place(kShown, DragonflyType, Vec3{1400, 1500, 100.7f});
  aircraft.MovePoint = Vec3{-5000, -5000, 0};
  DrawDataFeed(game, view, kShown);
  // Body row 199.3 rounds to 199, ground row 300: the text stands half way, 14 columns left.
  EXPECT_EQ(TextAtOrNone(386, 250), "Altitude:100");
  EXPECT_EQ(TextAtOrNone(200, 210), "Crew: 1");
}

TEST_F(InfoPanelTest, RangingTicksMoveApartUntilTheyReachBodyAndGround) {
  Unit& aircraft = Place(kShown, DragonflyType, Vec3{1400, 1500, 100.7f});
  aircraft.MovePoint = Vec3{-5000, -5000, 0};
  const int16_t ceiling = game.UnitTypes[DragonflyType].MaxAltitude;
  ASSERT_GT(ceiling, 120);
  // Middle of the gap: (199 + 300) / 2 = 249.5. Ticks at middle +- h, rounded to a row.
  struct Case {
    int16_t frame;  // k = 6 x frame; h = k / 2, at least 5
    bool drawn;
    int offset;
  };
  // Frame 5 gives k = 30 and h = 15. Frame 0 would give 0 and is lifted to 5. At frame 17, k = 102
  // exceeds the gap of about 100 rows, so no ticks are drawn.
  const Case cases[] = {{0, true, 5}, {5, true, 15}, {16, true, 48}, {17, false, 51}};
  for (const Case& c : cases) {
    // Without clearing, ticks left from an earlier frame could be taken for those of this one.
    view.Screen.Clear(0);
    game.FrameCount = c.frame;
    DrawDataFeed(game, view, kShown);
    // Halves round to the even row in the default rounding mode: 254.5 becomes 254, but 297.5
    // becomes 298. Rounding halves up would look one row off in some cases.
    const int below = static_cast<int>(std::nearbyint(249.5 + c.offset));
    const int above = static_cast<int>(std::nearbyint(249.5 - c.offset));
    EXPECT_EQ(view.Screen.Get(400, below) == 0x606000u, c.drawn) << "frame " << c.frame;
    EXPECT_EQ(view.Screen.Get(400, above) == 0x606000u, c.drawn) << "frame " << c.frame;
  }
}

TEST_F(InfoPanelTest, SteeringMarkerTakesTheOrderColour) {
  struct Case {
    int32_t order;
    uint32_t colour;
  };
  const Case cases[] = {{LayingMines, 0x905020}, {Harvesting, 0x703030}, {Attacking, 0x006060},
                        {Hunting, 0x606060},     {PerformingAirstrike, 0x707050}, {Moving, 0x606000}};
  // The marker's text stands 5 columns right of and 5 rows below this point, hence the lookup at
  // (505, 365).
  shown->MovePoint = Vec3{1500.4f, 1600.0f, 0.0f};  // column 500, row 360
  for (const Case& c : cases) {
    shown->Order = c.order;
    DrawDataFeed(game, view, kShown);
    const DataFeedText* text = TextAt(505, 365);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "[1500-1600-0]");
    EXPECT_EQ(text->Colour, c.colour) << "order " << c.order;
  }
}

class TrackingTest : public InfoPanelTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the shown unit and fills the type from which Place takes the
    // target's hit points.
    InfoPanelTest::SetUp();
    // Both are needed for tracking: the index names the target, and the phase says that the unit
    // is engaging it.
    shown->OrderTarget = 9;
    shown->OrderPhase = TargetPhase;
    target = &Place(9, PlasmaTankType, Vec3{1500, 1600, 0});  // column 500, row 360
    target->Owner = 2;
    target->Speed = 2.5f;
    target->Heading = 45;
  }
  Unit* target = nullptr;
};

TEST_F(TrackingTest, TargetInViewIsTrackedWithItsDistance) {
  DrawDataFeed(game, view, kShown);
  EXPECT_EQ(TextAtOrNone(200, 380), "TargetSpecs:9");
  EXPECT_EQ(TextAtOrNone(200, 390), "Target: " + std::string(game.UnitTypes[PlasmaTankType].Name));
  EXPECT_EQ(TextAtOrNone(200, 400), "TVector:2x45deg");
  EXPECT_EQ(TextAtOrNone(510, 350), "Tracking target:");
  EXPECT_EQ(TextAtOrNone(510, 360), PositionText(shown->MovePoint));
  // Measured in world units, not pixels: 100 along each axis gives the root of 20000, though the
  // rows on screen are only 60 apart.
  EXPECT_EQ(TextAtOrNone(510, 370), "Dist: 141.4214");
  EXPECT_EQ(TextAtOrNone(200, 410), "Dist: 141.4214");
}

TEST_F(TrackingTest, DistanceIsWrittenInPlainDigitsWithoutTrailingZeros) {
  struct Case {
    Vec3 targetPosition;
    std::string text;
  };
  const Case cases[] = {
      {{1500, 1500, 0}, "Dist: 100"},  // whole numbers keep their zeros before the point
      {{1700, 1900, 0}, "Dist: 500"},
      {{1410, 1500, 0}, "Dist: 10"},
      {{1400, 1600, 75}, "Dist: 125"},  // measured in three dimensions
      {{1412.5f, 1500, 0}, "Dist: 12.5"},
      {{1400, 1500.5f, 0}, "Dist: 0.5"},
      {{1400, 1500, 0}, "Dist: 0"},
      {{1500, 1600, 0}, "Dist: 141.4214"},  // seven significant digits at most
  };
  for (const Case& c : cases) {
    // The shown unit stays at (1400, 1500, 0), so a target at (1700, 1900, 0) is 300 and 400 away,
    // which makes 500.
    target->Position = c.targetPosition;
    DrawDataFeed(game, view, kShown);
    EXPECT_EQ(TextAtOrNone(200, 410), c.text);
  }
}

// Pixels of one colour inside the square of half-width reach around (x, y).
int CountColour(const View& view, int x, int y, int reach, uint32_t colour) {
  int count = 0;
  // Both ends are included, so a reach of 12 covers 25 x 25 pixels.
  for (int row = y - reach; row <= y + reach; ++row) {
    for (int column = x - reach; column <= x + reach; ++column) count += view.Screen.Get(column, row) == colour ? 1 : 0;
  }
  return count;
}

TEST_F(TrackingTest, TargetBracketsAndLinesFollowTheTargetsLookAndOwner) {
  // 200 is 0xC8. Colours are stored with blue in the high byte and red in the low one, so equal
  // green and blue give 0xC8C800.
  game.Pulses[0].PulseValue = 200;
  const uint32_t bracket = 0xC8C800;  // cyan RGB(0, P, P)
  struct Case {
    uint8_t drawStyle;
    uint8_t owner;
    bool panelBrackets;
    uint32_t lineColour;
  };
  const Case cases[] = {
      {VectorModelStyle, 2, true, 0x404080},
      {VectorModelStyle, 1, true, 0x408040},  // a target of the human player
      {PixelBlockStyle, 2, false, 0x404080},  // a target drawn as a block: no icon and no brackets in the panel
  };
  for (const Case& c : cases) {
    // Both units are of this type, so the style changes for the shown unit as well as for its
    // target.
    game.UnitTypes[PlasmaTankType].DrawStyle = c.drawStyle;
    target->Owner = c.owner;
    // Brackets of the case before would otherwise still be counted, and the block case expects
    // none in the panel.
    view.Screen.Clear(0);
    DrawDataFeed(game, view, kShown);
    EXPECT_EQ(TextAtOrNone(200, 390), "Target: " + std::string(game.UnitTypes[PlasmaTankType].Name));
    EXPECT_EQ(TextAtOrNone(200, 400), "TVector:2x45deg");
    EXPECT_EQ(CountColour(view, 185, 380, 12, bracket) > 0, c.panelBrackets) << "style " << int{c.drawStyle};
    EXPECT_GT(CountColour(view, 500, 360, 12, bracket), 0);  // around the target in the world, always
    // From (400, 300) to (500, 360): the ground line on the ground rows, the other one row above.
    EXPECT_EQ(view.Screen.Get(450, 330), 0x303030u);
    // (450, 330) is the midpoint between the two units, and this pixel is the one just above it.
    // The line is reddish for a target of another owner and greenish for one of owner 1.
    EXPECT_EQ(view.Screen.Get(450, 329), c.lineColour) << "owner " << int{c.owner};
  }
}

TEST_F(TrackingTest, TargetOutOfViewGetsNoDistance) {
  // This is column 4000, row 2400, far outside the picture. The panel keeps the target's name and
  // vector, but the distance goes from both the panel and the world.
  target->Position = Vec3{5000, 5000, 0};
  DrawDataFeed(game, view, kShown);
  EXPECT_EQ(TextAtOrNone(200, 390), "Target: " + std::string(game.UnitTypes[PlasmaTankType].Name));
  EXPECT_EQ(TextAtOrNone(200, 400), "TVector:2x45deg");
  EXPECT_FALSE(AnyTextStartingWith("Dist: "));
  EXPECT_FALSE(AnyTextStartingWith("Tracking target:"));
}

TEST_F(TrackingTest, OnlyAnEngagedTargetIsShown) {
  // OrderTarget still holds 9, so the index is shown, but the rows below it are left out.
  shown->OrderPhase = MovePhase;
  DrawDataFeed(game, view, kShown);
  EXPECT_EQ(TextAtOrNone(200, 380), "TargetSpecs:9");
  EXPECT_EQ(TextAt(200, 390), nullptr);
  EXPECT_FALSE(AnyTextStartingWith("Dist: "));
}

TEST_F(InfoPanelTest, OpeningThePanelMakesTheCameraFollowUntilAScroll) {
  game.CameraX = 3000;
  game.CameraY = 3000;
  OpenDataFeed(game, kShown);
  EXPECT_NE(game.DataFeedOpen, 0);
  EXPECT_EQ(game.DataFeedUnit, kShown);
  CameraStep(game);
  // Following puts the unit at column 400, row 300. The 500 in Y is those 300 rows divided by the
  // scale of 0.6.
  EXPECT_EQ(game.CameraX, 1000);  // 1400 - 400
  EXPECT_EQ(game.CameraY, 1000);  // 1500 - 500
  shown->Position = Vec3{2000, 2500, 0};
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 1600);
  EXPECT_EQ(game.CameraY, 2000);

  game.CursorX = -10;  // pushing the edge stops the following in this frame
  CameraStep(game);
  EXPECT_EQ(game.DataFeedOpen, 0);
  // A camera still following would go to X = 4600. The 1590 expected below is ten left of the 1600
  // reached before the push.
  shown->Position = Vec3{5000, 5000, 0};
  CameraStep(game);
  EXPECT_EQ(game.CameraX, 1590);
}

TEST_F(InfoPanelTest, OpeningOnNoUnitWithNothingSelectedChangesNothing) {
  // Opens on a real unit first, so that the second call has something it could wrongly replace or
  // close.
  OpenDataFeed(game, kShown);
  game.Players[game.HumanPlayer].SelectionCaps = 0;
  OpenDataFeed(game, 0);
  EXPECT_NE(game.DataFeedOpen, 0);
  EXPECT_EQ(game.DataFeedUnit, kShown);
}

TEST_F(InfoPanelTest, RemovingTheShownUnitClosesThePanel) {
  Place(8, PlasmaTankType, Vec3{1500, 1500, 0});
  OpenDataFeed(game, kShown);
  // Removing another unit comes first, to show that closing depends on which unit goes and not on
  // any removal.
  ReleaseUnitReferences(game, 8);
  EXPECT_NE(game.DataFeedOpen, 0);
  ReleaseUnitReferences(game, kShown);
  EXPECT_EQ(game.DataFeedOpen, 0);
}

TEST_F(InfoPanelTest, WhileThePanelShowsAUnitTheGameGeneratorIsReseededFromTheClock) {
  HeadlessPlatform platform(4321.5);
  game.platform = &platform;
  game.DataFeedOpen = -1;
  game.DataFeedUnit = kShown;
  // Copied after the platform and panel are set, so both games read the same clock with the panel
  // open. They differ only in the generator, and equal states after the step show that the old
  // state has no influence on the new one.
  auto other = std::make_unique<Game>(game);
  other->GameRandom.Seed(99);
  DataFeedReseedStep(game);
  DataFeedReseedStep(*other);
  EXPECT_EQ(game.GameRandom.State(), other->GameRandom.State());
  platform.SetTicks(25);  // the next frame reads a later time of day
  const uint64_t before = game.GameRandom.State();
  DataFeedReseedStep(game);
  EXPECT_NE(game.GameRandom.State(), before);
  // A closed panel, or one whose unit lies outside the table, leaves the generator alone.
  struct Case {
    int16_t open, unit;
  };
  // The last case uses the table's size, the first index past its end. The cast is needed because
  // braces don't allow narrowing from size_t.
  for (const Case c : {Case{0, kShown}, Case{-1, 0}, Case{-1, static_cast<int16_t>(game.Units.size())}}) {
    game.DataFeedOpen = c.open;
    game.DataFeedUnit = c.unit;
    const uint64_t kept = game.GameRandom.State();
    DataFeedReseedStep(game);
    EXPECT_EQ(game.GameRandom.State(), kept) << c.open << ", " << c.unit;
  }
}

}  // namespace
