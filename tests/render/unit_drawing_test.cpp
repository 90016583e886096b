// Unit drawing: point rotation, model angles, colours, status bars, parachute and icons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fixtures.h"
#include "render/primitives.h"
#include "render/unit_drawing.h"
#include "shell/frame.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/tables.h"

namespace {

// Checks how units become pixels, from rotating a single point up to whole models, status bars,
// parachutes and icons. The fixture fixes the view scale and gives both players known palettes, so
// a pixel's colour tells which palette slot was used. A test shapes one catalog type, places a
// unit of it at a chosen screen point, draws it and probes single pixels. The unit's world
// position and the view's TempVec must describe the same point, which PlaceUnit takes care of.
// Expected values are worked out by hand in the case tables.
constexpr uint32_t kGround = 0x2A4011;
constexpr uint8_t kTestType = 40;  // an empty slot of the catalog, shaped by each test

class UnitDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpPulses(game);
    game.GroundColour = kGround;
    // The last argument of Blend is the weight of the first colour, so the shadow keeps 33% of the
    // ground colour and the rest is black.
    game.ShadowColour = Blend(kGround, 0, 0.33f);
    game.ViewScale = 0.6f;
    game.HumanPlayer = 1;
    for (int p = 1; p <= 2; ++p) {
      // Each slot gets its own grey, for example 0x111111 for player 1 slot 0 and 0x222222 for
      // player 2 slot 1, so a wrong owner or slot shows up as a wrong pixel. Slots 5 and 6 are
      // then overwritten with the white of the selection flash and with black.
      for (int k = 0; k < 8; ++k) game.Players[p].Palette[k] = 0x010101u * static_cast<uint32_t>(16 * p + k + 1);
      game.Players[p].Palette[5] = 0xFFFFFF;
      game.Players[p].Palette[6] = 0;
    }
    view.Screen.Clear(kGround);
  }

  UnitType& Type() { return game.UnitTypes[kTestType]; }

  // A live unit of the test type standing at the screen point (x, ground row).
  Unit& PlaceUnit(int16_t index, uint8_t owner, float x, float groundRow, float altitude) {
    // Only the fields assigned here are reset. A test that places the same index again keeps the
    // others from the previous case, so each case must set whatever it varies through the returned
    // reference.
    Unit& unit = game.Units[index];
    unit.InUse = 255;
    unit.Owner = owner;
    unit.UnitType = kTestType;
    // Undoes the view's foreshortening: ground row 300 at scale 0.6 becomes 500 world units from
    // the camera.
    unit.Position = {x + game.CameraX, groundRow / game.ViewScale + game.CameraY, altitude};
    // Holds the column, the body's row and the ground row. At altitude 20 over row 300 that is 280
    // for the body and 300 for the shadow. It is shared by the whole view, so it describes the
    // unit placed last.
    view.TempVec = {x, groundRow - altitude, groundRow};
    return unit;
  }

  uint32_t Pixel(int x, int y) const { return view.Screen.Get(x, y); }

  // Must stay declared before the reference below, since members are initialised in declaration
  // order and the reference is bound to the object this pointer owns.
  std::unique_ptr<Game> owner = MakeWorld();
  Game& game = *owner;
  View view;
};

TEST_F(UnitDrawingTest, RotatePointHandWorkedCases) {
  struct Case {
    const char* what;
    Vec3 v, angles, expected;
  };
  // The angles are roll, pitch and yaw in degrees, and the combined cases pin the order pitch,
  // roll, yaw. With all three at 90, pitch takes (1, 0, 0) to (0, 0, -1), roll takes that to (0,
  // 1, 0), and yaw brings it back to (1, 0, 0). Rolling first would leave the forward vector
  // unchanged and give another result.
  const Case cases[] = {
      {"yaw -90 turns forward to +y (heading 90)", {1, 0, 0}, {0, 0, -90}, {0, 1, 0}},
      {"yaw -180 turns forward to -x", {1, 0, 0}, {0, 0, -180}, {-1, 0, 0}},
      {"roll 90 lifts the side axis up", {0, 1, 0}, {90, 0, 0}, {0, 0, 1}},
      {"pitch 90 turns forward down", {1, 0, 0}, {0, 90, 0}, {0, 0, -1}},
      {"roll keeps forward", {2, 3, 4}, {90, 0, 0}, {2, -4, 3}},
      {"pitch then roll", {1, 0, 0}, {90, 90, 0}, {0, 1, 0}},
      {"all three in order", {1, 0, 0}, {90, 90, 90}, {1, 0, 0}},
      {"angles wrap: 450 is 90", {0, 1, 0}, {450, 0, 0}, {0, 0, 1}},
      {"angles round: -89.6 is -90, i.e. 270", {1, 0, 0}, {0, 0, -89.6f}, {0, 1, 0}},
      {"ties round to even: 0.5 is 0", {1, 0, 0}, {0, 0, 0.5f}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 r = RotatePoint(game, c.v, c.angles);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(r.z, c.expected.z, 1e-5f) << c.what;
  }
  // Ties to even the other way: 1.5 degrees is 2 degrees.
  const Vec3 r = RotatePoint(game, {1, 0, 0}, {0, 0, 1.5f});
  // Together with the 0.5 case this rules out plain half-up and half-down rounding: the first
  // would turn 0.5 into 1, the second 1.5 into 1. The result is an entry of the sine table,
  // indexed by whole degrees.
  EXPECT_FLOAT_EQ(r.y, -game.SinTable[2]);
}

TEST_F(UnitDrawingTest, ModelAnglesBankRollEvadeAndCrash) {
  struct Case {
    const char* what;
    uint8_t moveClass;
    int16_t evasion, bank, evadeTimer, crashing, frame;
    float expectedRoll;
  };
  // The roll is worked as -2 x 10 = -20 for the bank, and 15 / 30 of 360 adds 180 to give 160. A
  // crash replaces both: frame 7 x 18 = 126, and frame 27 gives the same because 27 mod 20 is 7.
  const Case cases[] = {
      {"aircraft banks by -Bank x BankScale", AirMove, 0, 2, 0, 0, 0, -20},
      {"evasive roll adds a half turn at 15 of 30 frames", AirMove, 1, 2, 15, 0, 0, 160},
      {"other evasion values do not roll", AirMove, 2, 2, 15, 0, 0, -20},
      {"ground units never bank", TrackedMove, 1, 2, 15, 0, 0, 0},
      {"crashing spins 18 degrees a frame regardless of bank", AirMove, 1, 2, 15, -1, 7, 126},
      {"the crash spin repeats every 20 frames", AirMove, 0, 2, 0, -1, 27, 126},
  };
  // A zeroed polygon neither aims nor spins, so its yaw is just the negated heading and the roll
  // can be judged alone.
  ModelPoly hull{};
  for (const Case& c : cases) {
    Type().MoveClass = c.moveClass;
    Type().BankScale = 10;
    Type().Evasion = c.evasion;
    Unit& unit = PlaceUnit(3, 1, 400, 300, 50);
    unit.Heading = 30;
    unit.Bank = c.bank;
    unit.EvadeTimer = c.evadeTimer;
    unit.Crashing = c.crashing;
    game.FrameCount = c.frame;
    const Vec3 angles = ModelPolygonAngles(game, 3, hull);
    EXPECT_FLOAT_EQ(angles.x, c.expectedRoll) << c.what;
    EXPECT_FLOAT_EQ(angles.y, 0.0f) << c.what;
    EXPECT_FLOAT_EQ(angles.z, -30.0f) << c.what;
  }
}

TEST_F(UnitDrawingTest, TurretsAimAndSpinnersRunOutOfPhaseByUnitIndex) {
  Type().MoveClass = TrackedMove;
  ModelPoly turret{};
  turret.Aims = -1;
  ModelPoly rotor{};
  rotor.SpinSpeed = 12;
  Unit& third = PlaceUnit(3, 1, 400, 300, 0);
  third.Heading = 30;
  third.AimError = 25;
  PlaceUnit(4, 1, 400, 300, 0).Heading = 200;
  // An aiming polygon adds the aim error to the heading before negating: -(30 + 25) = -55.
  EXPECT_FLOAT_EQ(ModelPolygonAngles(game, 3, turret).z, -55.0f);

  game.FrameCount = 40;  // 40 mod round(360 / 12) = 10 frames into the turn
  EXPECT_FLOAT_EQ(ModelPolygonAngles(game, 3, rotor).z, 10 * 12 + 30.0f);
  // The phase offset is ten degrees per unit index: 30 for unit 3 and 40 for unit 4. Unit 4's
  // heading of 200 would show up here if it were added.
  EXPECT_FLOAT_EQ(ModelPolygonAngles(game, 4, rotor).z, 10 * 12 + 40.0f);  // the heading plays no part
}

TEST_F(UnitDrawingTest, TwoPointPolygonCastsAShadowLineUnderItsBodyLine) {
  Type().DrawStyle = VectorModelStyle;
  Type().MoveClass = AirMove;
  Type().MainColourSlot = 1;
  Type().PolyCount = 1;
  ModelPoly& line = Type().Model[0];
  line.PointCount = 2;
  line.CastsShadow = -1;
  line.Points[0] = {-5, 0, 0};
  line.Points[1] = {5, 0, 0};
  // Owner 2 is not the human player, so no blink or flash can change the main colour this test
  // looks for.
  PlaceUnit(2, 2, 400, 300, 20);
  DrawUnit(game, view, 2);
  const uint32_t main = game.Players[2].Palette[1];
  for (int x = 395; x < 405; ++x) {
    // The shadow lies on the ground row while the body is lifted by the altitude of 20, so the two
    // lines share columns but never a pixel.
    EXPECT_EQ(Pixel(x, 300), game.ShadowColour) << x;
    EXPECT_EQ(Pixel(x, 280), main) << x;
  }
  EXPECT_EQ(Pixel(405, 280), kGround);  // the end point is left out

  view.Screen.Clear(kGround);
  line.CastsShadow = 0;
  DrawUnit(game, view, 2);
  EXPECT_EQ(Pixel(400, 300), kGround);
  EXPECT_EQ(Pixel(400, 280), main);
}

TEST_F(UnitDrawingTest, ModelTurnsToTheHeadingAndFollowsTheUnrounded) {
  Type().DrawStyle = VectorModelStyle;
  Type().MainColourSlot = 1;
  Type().PolyCount = 1;
  ModelPoly& line = Type().Model[0];
  line.PointCount = 2;
  line.Points[0] = {0, 0, 0};
  line.Points[1] = {10, 0, 0};
  Unit& unit = PlaceUnit(2, 2, 400, 300, 0);
  unit.Heading = 90;  // forward is +y: down the screen, foreshortened to 6 rows
  DrawUnit(game, view, 2);
  const uint32_t main = game.Players[2].Palette[1];
  EXPECT_EQ(Pixel(400, 300), main);
  EXPECT_EQ(Pixel(400, 305), main);
  // The 10 units forward shrink to 10 x 0.6 = 6 rows, so the line covers rows 300 to 305 and row
  // 306 is its excluded end point.
  EXPECT_EQ(Pixel(400, 306), kGround);
  EXPECT_EQ(Pixel(401, 300), kGround);
}

TEST_F(UnitDrawingTest, HumanUnitsBlinkAndSelectedOnesFlashWhite) {
  Type().DrawStyle = PixelBlockStyle;
  // A width of one reduces the body to a single pixel. At altitude 0 the shadow falls on that same
  // pixel, so the checks also need the body to be painted over the shadow.
  Type().DrawWidth = 1;
  Type().MainColourSlot = 1;
  Type().BlinkColourSlot = 7;
  struct Case {
    uint8_t owner;
    int16_t selected;
    int16_t frame;
    int expectedSlot;
  };
  // Both effects repeat every 25 frames: 38 mod 25 = 13 blinks again and 29 mod 25 = 4 flashes
  // again. Frames 12, 17 and 5 sit just outside the windows.
  const Case cases[] = {
      {1, 0, 12, 1}, {1, 0, 13, 7}, {1, 0, 16, 7}, {1, 0, 17, 1}, {1, 0, 38, 7},  // blink 13..16 of 25
      {1, -1, 4, 5}, {1, -1, 5, 1}, {1, -1, 29, 5},                               // white flash 0..4
      {2, 0, 13, 1}, {2, -1, 2, 1},                                               // others never blink
  };
  for (const Case& c : cases) {
    PlaceUnit(2, c.owner, 400, 300, 0).Selected = c.selected;
    game.FrameCount = c.frame;
    DrawUnit(game, view, 2);
    EXPECT_EQ(Pixel(400, 300), game.Players[c.owner].Palette[c.expectedSlot])
        << "owner " << int(c.owner) << " frame " << c.frame;
  }
}

TEST_F(UnitDrawingTest, StealthColourSlotIsBlackExceptWhileBlinking) {
  Type().DrawStyle = PixelBlockStyle;
  Type().DrawWidth = 1;
  Type().MainColourSlot = 6;
  Type().BlinkColourSlot = 2;
  // The altitude of 10 separates body and shadow, so the black body at row 290 can be told apart
  // from the shadow at row 300.
  PlaceUnit(2, 1, 400, 300, 10);
  game.FrameCount = 20;
  DrawUnit(game, view, 2);
  EXPECT_EQ(Pixel(400, 290), 0u);
  EXPECT_EQ(Pixel(400, 300), game.ShadowColour);
  game.FrameCount = 14;
  DrawUnit(game, view, 2);
  EXPECT_EQ(Pixel(400, 290), game.Players[1].Palette[2]);
}

TEST_F(UnitDrawingTest, DiscStyleDrawsAFlatShadowThenTheBody) {
  Type().DrawStyle = ShadowedDiscStyle;
  Type().Size = 16;
  Type().DrawWidth = 2;
  Type().MainColourSlot = 0;
  Type().SecondColourSlot = 3;
  // The altitude must exceed the two discs' reach toward each other, so that row 280, halfway
  // between the centres at 260 and 300, still shows bare ground.
  PlaceUnit(2, 2, 400, 300, 40);
  DrawUnit(game, view, 2);
  EXPECT_EQ(Pixel(400, 300), game.ShadowColour);           // inside the shadow on the ground
  EXPECT_EQ(Pixel(400, 260), game.Players[2].Palette[3]);  // inside the body, in the second colour
  EXPECT_EQ(Pixel(400, 280), kGround);                     // between them
}

TEST_F(UnitDrawingTest, StatusBarLengthFollowsTheMaximumHitPoints) {
  struct Case {
    int16_t maxHitPoints;
    int length;
  };
  // The pairs sit on both sides of each threshold: the length steps up only once the maximum
  // exceeds 10, 60, 120, 250 or 1000.
  const Case cases[] = {{1001, 20}, {1000, 15}, {251, 15}, {250, 10}, {121, 10},
                        {120, 8},   {61, 8},    {60, 4},   {11, 4},   {10, 0}};
  for (const Case& c : cases) {
    view.Screen.Clear(kGround);
    Type().MaxHitPoints = c.maxHitPoints;
    PlaceUnit(2, 1, 400, 300, 0).HitPoints = c.maxHitPoints;
    DrawStatusBars(game, view, 2);
    // Bankers' rounding of the half length: 400 - 7.5 gives 392, 400 - 2 gives 398.
    const int left = static_cast<int>(std::nearbyint(400 - c.length / 2.0));
    // Both ends are lit, so a bar of length L covers L + 1 pixels: length 15 fills columns 392 to
    // 407, and length 0 still shows one pixel at column 400. The bar lies ten rows above the body.
    for (int x = left; x <= left + c.length; ++x) EXPECT_EQ(Pixel(x, 290), 0x40C040u) << c.maxHitPoints << " at " << x;
    EXPECT_EQ(Pixel(left - 1, 290), kGround) << c.maxHitPoints;
    EXPECT_EQ(Pixel(left + c.length + 1, 290), kGround) << c.maxHitPoints;
  }
}

TEST_F(UnitDrawingTest, HealthBarShrinksAndReddensAndIsClampedAtBothEnds) {
  Type().MaxHitPoints = 500;  // length 15, left = 392 at column 400
  struct Case {
    int16_t hitPoints;
    int lastLit;
    float fraction;
  };
  // Half health is 7.5 columns and lights up to 392 + 7 = 399. Zero and negative hit points keep
  // one pixel in the pure low-health colour, while 900 of 500 is held at the full bar ending at
  // 407.
  const Case cases[] = {{1, 392, 0.002f}, {250, 399, 0.5f}, {0, 392, 0.0f}, {-40, 392, 0.0f}, {900, 407, 1.0f}};
  for (const Case& c : cases) {
    view.Screen.Clear(kGround);
    PlaceUnit(2, 1, 400, 300, 0).HitPoints = c.hitPoints;
    DrawStatusBars(game, view, 2);
    EXPECT_EQ(Pixel(c.lastLit, 290), Blend(0x40C040, 0x0000C0, c.fraction)) << c.hitPoints;
    EXPECT_EQ(Pixel(c.lastLit + 1, 290), kGround) << c.hitPoints;
    EXPECT_EQ(Pixel(391, 290), kGround) << c.hitPoints;
  }
}

TEST_F(UnitDrawingTest, ExperienceDotsAndShieldBar) {
  Type().MaxHitPoints = 120;  // length 8, left = 396
  Type().ShieldMax = 1800;
  Unit& unit = PlaceUnit(2, 1, 400, 300, 0);
  unit.HitPoints = 120;
  unit.ExperienceLevel = 2;
  unit.ShieldEnergy = 900;
  DrawStatusBars(game, view, 2);
  // The level also sets the colour, shared by all dots: level 2 gives a weight of 2/3 to the first
  // colour.
  const uint32_t dot = Blend(0xFFFFFF, 0xFF5050, 2.0f / 3.0f);
  // Dots are two pixels square and start three columns apart, at 396 and 399, which leaves column
  // 398 as a gap. A third one would start at 402.
  for (int x : {396, 397, 399, 400}) {
    EXPECT_EQ(Pixel(x, 292), dot) << x;
    EXPECT_EQ(Pixel(x, 293), dot) << x;
  }
  EXPECT_EQ(Pixel(398, 292), kGround);
  EXPECT_EQ(Pixel(402, 292), kGround);  // no third dot
  // Half charge: 11 pixels from the left end, six rows above the dots.
  const uint32_t shield = Blend(0xFFFF00, 0x702000, 0.5f);
  EXPECT_EQ(Pixel(396, 286), shield);
  EXPECT_EQ(Pixel(406, 286), shield);
  EXPECT_EQ(Pixel(407, 286), kGround);

  view.Screen.Clear(kGround);
  // With zero energy and level zero nothing is drawn, unlike the health bar, which keeps a pixel
  // at zero.
  unit.ShieldEnergy = 0;
  unit.ExperienceLevel = 0;
  DrawStatusBars(game, view, 2);
  EXPECT_EQ(Pixel(396, 286), kGround);
  EXPECT_EQ(Pixel(396, 292), kGround);
}

TEST_F(UnitDrawingTest, ParachuteAndLoadBarOnlyAboveTheGroundForTrackedUnits) {
  Type().DrawStyle = PixelBlockStyle;
  Type().DrawWidth = 1;
  Type().MainColourSlot = 1;
  struct Case {
    uint8_t moveClass;
    float altitude;
    int16_t airborne;
    bool shown;
  };
  // Each hidden case breaks one condition: altitude above zero, the airborne flag, or tracked
  // movement. Altitude 1 shows that any height off the ground is enough among these cases.
  const Case cases[] = {
      {TrackedMove, 1, -1, true}, {TrackedMove, 0, -1, false}, {TrackedMove, 30, 0, false}, {HoverMove, 30, -1, false}};
  for (const Case& c : cases) {
    view.Screen.Clear(kGround);
    Type().MoveClass = c.moveClass;
    PlaceUnit(2, 2, 400, 300, c.altitude).Airborne = c.airborne;
    const int body = static_cast<int>(300 - c.altitude);
    DrawParachute(game, view, 2);
    DrawUnit(game, view, 2);
    const uint32_t grey = c.shown ? 0x808080u : kGround;
    const uint32_t load = c.shown ? game.Players[2].Palette[1] : kGround;
    // Offsets count from the body's row, not the ground. At altitude 1 the body is at row 299, so
    // the canopy top is at 284 and the load bar at 294, covering columns 394 to 405.
    EXPECT_EQ(Pixel(400, body - 15), grey) << "canopy top, altitude " << c.altitude;
    EXPECT_EQ(Pixel(394, body - 12), grey) << "canopy corner, altitude " << c.altitude;
    EXPECT_EQ(Pixel(394, body - 5), load) << "load bar start, altitude " << c.altitude;
    EXPECT_EQ(Pixel(405, body - 5), load) << "load bar end, altitude " << c.altitude;
    EXPECT_EQ(Pixel(406, body - 5), kGround);
  }
}

TEST_F(UnitDrawingTest, IconModelIsScaledTurnedAndHasNoShadow) {
  Type().DrawStyle = VectorModelStyle;
  Type().MainColourSlot = 1;
  Type().PolyCount = 1;
  ModelPoly& line = Type().Model[0];
  line.PointCount = 2;
  line.CastsShadow = -1;
  line.Aims = -1;
  line.Points[0] = {0, 0, 0};
  line.Points[1] = {10, 0, 5};
  // The icon is drawn from the view's own unit record, so no entry in the game's unit list has to
  // be placed and its heading and owner are set directly here.
  Unit& icon = view.IconUnit;
  icon.InUse = 255;
  icon.Owner = 2;
  icon.UnitType = kTestType;
  icon.Heading = 90;
  DrawUnitIcon(game, view, {100, 100, 0}, 2.0f);
  // Forward 20 turns to +y: 12 rows down, lifted by 10: the line runs from row 100 to row 102.
  const uint32_t main = game.Players[2].Palette[1];
  EXPECT_EQ(Pixel(100, 100), main);
  EXPECT_EQ(Pixel(100, 101), main);
  EXPECT_EQ(Pixel(100, 102), kGround);
  // The scan covers the area where a shadow would fall: the line's ground track would run down
  // column 100 from row 100 toward row 112. Any stray pixel there fails, although the polygon asks
  // for a shadow.
  for (int y = 95; y < 120; ++y) {
    for (int x = 95; x < 106; ++x) {
      if (x == 100 && (y == 100 || y == 101)) continue;
      EXPECT_EQ(Pixel(x, y), kGround) << x << "," << y;
    }
  }
}

}  // namespace
