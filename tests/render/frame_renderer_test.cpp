// The frame renderer: the grid, quark deposits, projectiles, the drag circle, markers, the
// cloak rule of the unit pass, the overlay texts and the cursor kinds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "pixels.h"
#include "render/frame_renderer.h"
#include "render/primitives.h"
#include "shell/frame.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/tables.h"

namespace {

// The tests read a pixel of this colour as "nothing was drawn here", so no figure they look for
// may share it.
constexpr uint32_t kGround = 0x2A4011;
constexpr uint8_t kTestType = 40;    // an empty slot of the catalog, shaped by the fixture
constexpr uint8_t kDotWeapon = 20;   // weapon slots shaped by the tests
constexpr uint8_t kStreakWeapon = 21;

class FrameRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpPulses(game);
    game.GroundColour = kGround;
    // Blend gives the first colour the share in the third argument: a third of the ground over
    // black.
    game.ShadowColour = Blend(kGround, 0, 0.33f);
    // Rows on the screen are world y times this scale. WorldAt divides by the same 0.6, and the
    // two have to change together.
    game.ViewScale = 0.6f;
    game.MapMaxX = game.MapMaxY = 10000;
    game.CameraX = 1000;
    game.CameraY = 1000;
    game.HumanPlayer = 1;
    for (int p = 1; p <= 3; ++p) {
      // Gives each player and slot a grey of its own: player 1, slot 1 is 16 + 1 + 1 = 18, or
      // 0x121212, and player 2, slot 1 is 0x222222. With eight slots and steps of 16 no two
      // players share a shade, so one pixel tells whose unit was drawn.
      for (int k = 0; k < 8; ++k) game.Players[p].Palette[k] = 0x010101u * static_cast<uint32_t>(16 * p + k + 1);
    }
    // Far from everything the tests look at.
    game.CursorX = 700;
    game.CursorY = 560;
    UnitType& type = game.UnitTypes[kTestType];
    // A unit becomes a single dot in Palette[1] of its owner, which the tests can look up at the
    // very pixel where they placed it.
    type.DrawStyle = PixelBlockStyle;
    type.DrawWidth = 1;
    type.MainColourSlot = 1;
    type.MaxHitPoints = 100;  // status bars of length 8
  }

  // The world point whose ground point is drawn at screen (x, row).
  Vec3 WorldAt(float x, float row, float altitude) const {
    // Undoes the camera and the foreshortening. With the camera at (1000, 1000), column 300 and
    // row 300 give x = 1300 and y = 300 / 0.6 + 1000 = 1500. The altitude is passed on as it is
    // and lifts the picture by one row per unit.
    return {x + game.CameraX, row / 0.6f + game.CameraY, altitude};
  }

  // Fills the slot with a full-health unit on the ground and returns it, so that a test can go on
  // to cloak, select or free it. It does not reset the flags it leaves out.
  Unit& PlaceUnit(int16_t index, uint8_t owner, float x, float row) {
    Unit& unit = game.Units[index];
    unit.InUse = 255;
    unit.Owner = owner;
    unit.UnitType = kTestType;
    unit.HitPoints = 100;
    unit.Position = WorldAt(x, row, 0);
    return unit;
  }

  // It writes slot 3 each time, so a test has one projectile and a second call replaces the first.
  // The size, length and shadow come from the weapon slot, which the test shapes itself.
  Projectile& PlaceProjectile(uint8_t weapon, Vec3 velocity) {
    Projectile& projectile = game.Projectiles[3];
    projectile.Active = -1;
    projectile.Weapon = weapon;
    projectile.Position = WorldAt(300, 300, 40);  // body on row 260, shadow on row 300
    projectile.Velocity = velocity;
    return projectile;
  }

  uint32_t Pixel(int x, int y) const { return view.Screen.Get(x, y); }

  // Must stay above game: members are initialised in the order they are declared, and the
  // reference below is bound by dereferencing this pointer.
  std::unique_ptr<Game> owner = MakeWorld();
  Game& game = *owner;
  View view;
};

TEST_F(FrameRendererTest, GridDotsMarkEvery80By110WorldUnitsAndScroll) {
  struct Case {
    int16_t cameraX, cameraY;
    int offsetX, offsetY;  // CameraX mod 80, CameraY mod 110
  };
  // 1030 = 12 x 80 + 70 and 1050 = 9 x 110 + 60. The last case has the largest offsets before the
  // grid wraps round, which puts the first dots at column 1 and row 1.
  const Case cases[] = {{0, 0, 0, 0}, {1030, 1050, 70, 60}, {79, 109, 79, 109}};
  for (const Case& c : cases) {
    game.CameraX = c.cameraX;
    game.CameraY = c.cameraY;
    RenderFrame(game, view);
    int dots = 0, onSurface = 0;
    for (int i = 1; i <= 10; ++i) {
      for (int j = 1; j <= 10; ++j) {
        const int column = i * 80 - c.offsetX;
        const int row = static_cast<int>(std::nearbyint((j * 110 - c.offsetY) * 0.6));
        // With no offset, i = 10 gives column 800 and j = 10 gives row 660, both off the surface.
        // That leaves 9 x 9 = 81 dots, the fewest of the three cases; the others show 90 and 100.
        if (column + 1 >= 800 || row + 1 >= 600) continue;  // cut off by the surface
        ++onSurface;
        // A block of size 1 lights the pixel one right and one down.
        if (Pixel(column + 1, row + 1) == 0xC0C0C0u) ++dots;
        EXPECT_EQ(Pixel(column, row), kGround) << column << "," << row;
      }
    }
    EXPECT_EQ(dots, onSurface) << "camera " << c.cameraX << "," << c.cameraY;
    EXPECT_GE(onSurface, 81);
    int lit = 0;  // and nothing else of the grid colour
    // Counts over the whole surface, so a dot in a place the loops above do not visit makes the
    // numbers differ.
    for (uint32_t pixel : view.Screen.Pixels) lit += pixel == 0xC0C0C0u ? 1 : 0;
    EXPECT_EQ(lit, onSurface) << "camera " << c.cameraX << "," << c.cameraY;
  }
}

TEST_F(FrameRendererTest, QuarkDepositBrightnessFollowsItsAmountAndTheGlint) {
  struct Case {
    int16_t amount;
    int16_t frame;
    float brightness;
  };
  // Outside the glint the brightness is amount / 1000, held between 0.1 and 1. At frame 200 + k,
  // with k from 1 to 29, the glint gives 1 - k / 30 and the larger of glint and amount wins: at k
  // = 15 an amount of 20 shows 0.5, while 600 keeps its 0.6. At k = 29 the 0.1 floor does not
  // apply, so 1 / 30 shows.
  const Case cases[] = {
      {1000, 100, 1.0f},        {500, 100, 0.5f},         {20, 100, 0.1f},   // the floor outside the glint
      {20, 201, 1 - 1 / 30.0f}, {20, 215, 0.5f},          {600, 215, 0.6f},  // the glint fades in 29 frames
      {20, 229, 1 / 30.0f},     {20, 200, 0.1f},          // the glint's tail dips below the floor; not at 0
      {20, 230, 0.1f},          {1500, 100, 1.0f},                           // nor at 30; more than 1000 is full
  };
  QuarkBlob& blob = game.QuarkBlobs[7];
  blob.Active = -1;
  blob.Position = WorldAt(250, 300, 0);
  for (const Case& c : cases) {
    blob.Amount = c.amount;
    game.FrameCount = c.frame;
    RenderFrame(game, view);
    // The deposit's colour fades towards the ground, not towards black.
    const uint32_t expected = Blend(0xFFFFA0, kGround, c.brightness);
    EXPECT_EQ(Pixel(250, 300), expected) << c.amount << " at frame " << c.frame;
    // A deposit is a block of 2 x 2 pixels: columns 250 and 251 are lit and 252 is ground again.
    EXPECT_EQ(Pixel(251, 301), expected) << c.amount << " at frame " << c.frame;
    EXPECT_EQ(Pixel(252, 300), kGround);
  }
}

TEST_F(FrameRendererTest, ProjectileDotsAndBlocksWithTheirGroundShadow) {
  struct Case {
    const char* what;
    uint8_t size;
    int16_t shadow;
  };
  const Case cases[] = {{"pixel with shadow", 1, -1}, {"pixel without shadow", 1, 0}, {"block of 3 with shadow", 3, -1}};
  WeaponType& weapon = game.WeaponTypes[kDotWeapon];
  // Length 1 selects the dot or block and 0 draws nothing; the streak test below uses 5.
  weapon.DrawLength = 1;
  weapon.Colour = 0x00FFFF;
  // The projectile is moving, yet the pixel beside a dot of size 1 must stay ground: at this
  // length the velocity leaves no trace.
  PlaceProjectile(kDotWeapon, {5, 5, -1});
  for (const Case& c : cases) {
    weapon.DrawSize = c.size;
    weapon.GroundShadow = c.shadow;
    RenderFrame(game, view);
    // Body and shadow share a column and lie 40 rows apart, one row per unit of altitude.
    const uint32_t shadow = c.shadow != 0 ? game.ShadowColour : kGround;
    if (c.size == 1) {
      EXPECT_EQ(Pixel(300, 260), 0x00FFFFu) << c.what;
      EXPECT_EQ(Pixel(300, 300), shadow) << c.what;
      EXPECT_EQ(Pixel(301, 261), kGround) << c.what;
    } else {  // a block of 3 covers x..x+2 and y..y+2
      EXPECT_EQ(Pixel(300, 260), 0x00FFFFu) << c.what;
      EXPECT_EQ(Pixel(302, 262), 0x00FFFFu) << c.what;
      EXPECT_EQ(Pixel(302, 302), shadow) << c.what;
      EXPECT_EQ(Pixel(299, 260), kGround) << c.what;
    }
  }
  // The last case left the shadow switched on, so its absence below is due to the length alone.
  weapon.DrawLength = 0;  // not drawn at all
  RenderFrame(game, view);
  EXPECT_EQ(Pixel(300, 260), kGround);
  EXPECT_EQ(Pixel(300, 300), kGround);
}

TEST_F(FrameRendererTest, StreaksRunAlongTheFlightAndCollapseToAPointAtRest) {
  struct Case {
    const char* what;
    Vec3 velocity;
    std::vector<std::pair<int, int>> lit;
    std::pair<int, int> unlit;
  };
  // Each case gives the pixels at the ends of the streak and the first one past it. A length of 5
  // along x reaches column 304. Along y it shrinks by the view scale, at most 5 x 0.6 = 3 rows, so
  // 302 is the last. Height is not foreshortened, so a fall reaches row 264. At rest the direction
  // is zero and just the starting pixel remains.
  const std::vector<Case> cases = {
      {"at rest: 5 x 0 / 0.1 is a single point", {0, 0, 0}, {{300, 260}}, {301, 260}},
      {"along x", {3, 0, 0}, {{300, 260}, {304, 260}}, {305, 260}},
      {"falling: the end point is below", {0, 0, -2}, {{300, 260}, {300, 264}}, {300, 265}},
      {"along y is foreshortened", {0, 1, 0}, {{300, 260}, {300, 262}}, {300, 263}},
  };
  WeaponType& weapon = game.WeaponTypes[kStreakWeapon];
  weapon.DrawLength = 5;
  weapon.DrawSize = 1;
  weapon.GroundShadow = -1;  // streaks have no shadow anyway
  weapon.Colour = 0xFF00FF;
  Projectile& projectile = PlaceProjectile(kStreakWeapon, {});
  for (const Case& c : cases) {
    projectile.Velocity = c.velocity;
    RenderFrame(game, view);
    for (auto [x, y] : c.lit) EXPECT_EQ(Pixel(x, y), 0xFF00FFu) << c.what << " at " << x << "," << y;
    EXPECT_EQ(Pixel(c.unlit.first, c.unlit.second), kGround) << c.what;
    // Nothing is drawn behind the projectile's own position; the streak runs forwards along the
    // velocity.
    EXPECT_EQ(Pixel(299, 260), kGround) << c.what;
    // The ground point 40 rows below stays bare although the weapon has its shadow flag set.
    EXPECT_EQ(Pixel(300, 300), kGround) << c.what;
  }
}

TEST_F(FrameRendererTest, DragCircleIsRedForTheLeftButtonBlueForTheRightAndLiesUnderTheDeposits) {
  const Vec3 start = WorldAt(400, 300, 0);
  game.DragStartX = static_cast<int16_t>(start.x);
  game.DragStartY = static_cast<int16_t>(start.y);
  game.DragRadius = 30;
  QuarkBlob& blob = game.QuarkBlobs[0];
  blob.Active = -1;
  blob.Amount = 1000;
  // Inside the circle and at full brightness, so a circle painted after the deposits would tint
  // this pixel.
  blob.Position = WorldAt(410, 300, 0);
  struct Case {
    uint8_t held;
    uint32_t fill;
  };
  // In 0xBBGGRR order 0x0000FF is red and 0xFF0000 blue. The fill covers 14 parts in 100 of the
  // ground; with no button held there is no circle at all.
  const Case cases[] = {{1, Blend(0x0000FF, kGround, 0.14f)}, {2, Blend(0xFF0000, kGround, 0.14f)}, {0, kGround}};
  for (const Case& c : cases) {
    game.MouseButtonHeld = c.held;
    RenderFrame(game, view);
    EXPECT_EQ(Pixel(400, 300), c.fill) << int(c.held);
    // Still inside: 20 across and 5 rows, which are 5 / 0.6 = 8.3 world units, make a distance of
    // about 21.7 against the radius of 30.
    EXPECT_EQ(Pixel(420, 305), c.fill) << int(c.held);
    EXPECT_EQ(Pixel(440, 300), kGround) << int(c.held);  // outside the 60-pixel circle
    EXPECT_EQ(Pixel(410, 300), 0xFFFFA0u) << "deposits cover the circle";
  }
}

TEST_F(FrameRendererTest, OffScreenMarkerPointsFromTheScreenEdgeTowardsIt) {
  struct Case {
    const char* what;
    Vec3 position;
    std::pair<int, int> onShaft;
    std::pair<int, int> offShaft;
  };
  // One pixel close to the tip must be lit and one 30 pixels from it must not, so the shaft is
  // shorter than that and points inwards from the edge.
  const Case cases[] = {
      {"straight above the centre: tip at (400, 0), shaft down", WorldAt(400, -300, 0), {400, 5}, {400, 30}},
      {"to the right: tip at (800, 300), shaft to the left", WorldAt(1200, 300, 0), {790, 300}, {770, 300}},
  };
  Marker& marker = game.Markers[2];
  marker.Active = -1;
  marker.Text = "Impact";
  for (const Case& c : cases) {
    marker.Position = c.position;
    RenderFrame(game, view);
    const int pulse = game.Pulses[2].PulseValue;
    // The pulse goes into the green and blue bytes and red stays 0: a pulse of 200 gives 0xC8C800.
    const uint32_t cyan = static_cast<uint32_t>(256 * pulse + 65536 * pulse);
    EXPECT_EQ(Pixel(c.onShaft.first, c.onShaft.second), cyan) << c.what;
    EXPECT_EQ(Pixel(c.offShaft.first, c.offShaft.second), kGround) << c.what;
  }
}

TEST_F(FrameRendererTest, VisibleMarkerRingAndMeteorWithItsShadow) {
  Marker& marker = game.Markers[1];
  marker.Active = -1;
  marker.Text = "Impact";
  marker.Position = WorldAt(200, 300, 0);
  Meteor& meteor = game.Meteors[4];
  meteor.Active = -1;
  meteor.Position = WorldAt(600, 400, 100);  // glowing body 100 rows above its shadow
  RenderFrame(game, view);
  // Keeps the renderer's picture. The scene is then rendered without the two objects and their
  // figures are drawn on top by hand; the two pictures must agree in each pixel, so a stray mark
  // fails the test too.
  const std::vector<uint32_t> shown = view.Screen.Pixels;
  marker.Active = 0;
  meteor.Active = 0;
  RenderFrame(game, view);
  const uint32_t cyan = 0x010100u * static_cast<uint32_t>(game.Pulses[2].PulseValue);
  // An aspect of 0.6 makes the ring lie flat on the ground, in line with the view scale.
  DrawEllipse(view.Screen, {.X = 200, .Y = 300, .Size = 20, .Width = 3, .Colour = cyan, .Aspect = 0.6f});
  DrawText(view.Screen, "Impact", 210, 296, cyan, 8, 0);
  DrawEllipse(view.Screen, {.X = 600, .Y = 400, .Size = 10, .Width = 1, .Colour = game.ShadowColour,
      .Aspect = 0.6f, .Filled = true, .FillColour = game.ShadowColour});
  // The body keeps an aspect of 1, a full circle, while its shadow is flattened. It stands on row
  // 400 - 100 = 300.
  DrawEllipse(view.Screen, {.X = 600, .Y = 300, .Size = 10, .Width = 1, .Colour = 0x20A0FF, .Aspect = 1.0f,
      .Filled = true, .FillColour = 0x20A0FF});
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, shown));
  EXPECT_EQ(Pixel(600, 300), 0x20A0FFu);
}

TEST_F(FrameRendererTest, OwnCloakedUnitsFlickerInOppositePhasesAndCloakedEnemiesNeverShow) {
  PlaceUnit(3, 1, 300, 300).Cloaked = -1;
  PlaceUnit(4, 1, 320, 300).Cloaked = -1;
  PlaceUnit(5, 2, 340, 300).Cloaked = -1;
  // A visible enemy for comparison: without it, a renderer that drew no enemies at all would pass
  // the cloak checks.
  PlaceUnit(6, 2, 360, 300);
  // The cloaked enemy is selected as well, so a missing health bar comes from the cloak and not
  // from a missing selection.
  for (int16_t index : {3, 4, 5}) game.Units[index].Selected = -1;
  struct Case {
    int16_t frame;
    bool thirdShown, fourthShown;
  };
  // A cloaked unit of one's own shows when slot and frame are both odd or both even: slot 3 at
  // frame 111, slot 4 at 110 and 112. Neighbouring slots therefore take turns.
  const Case cases[] = {{110, false, true}, {111, true, false}, {112, false, true}};
  for (const Case& c : cases) {
    game.FrameCount = c.frame;  // 10..12 of 25: no blink, no selection flash
    RenderFrame(game, view);
    const uint32_t own = game.Players[1].Palette[1];
    EXPECT_EQ(Pixel(300, 300), c.thirdShown ? own : kGround) << c.frame;
    EXPECT_EQ(Pixel(320, 300), c.fourthShown ? own : kGround) << c.frame;
    // A selected unit's health bar ten rows above it, only while the unit itself is drawn.
    EXPECT_EQ(Pixel(300, 290), c.thirdShown ? 0x40C040u : kGround) << c.frame;
    EXPECT_EQ(Pixel(320, 290), c.fourthShown ? 0x40C040u : kGround) << c.frame;
    EXPECT_EQ(Pixel(340, 300), kGround) << "cloaked enemy, frame " << c.frame;
    EXPECT_EQ(Pixel(340, 290), kGround) << "cloaked enemy's bar, frame " << c.frame;
    EXPECT_EQ(Pixel(360, 300), game.Players[2].Palette[1]) << "visible enemy, frame " << c.frame;
  }
}

TEST_F(FrameRendererTest, UnitsOffScreenOrInFreeSlotsAreNotDrawn) {
  PlaceUnit(3, 2, 0, 300);        // column 0 is off screen
  // The slot keeps its type, owner and position; InUse alone tells the renderer to pass over it.
  PlaceUnit(4, 2, 500, 300).InUse = 0;
  RenderFrame(game, view);
  EXPECT_EQ(Pixel(0, 300), kGround);
  EXPECT_EQ(Pixel(500, 300), kGround);
}

TEST_F(FrameRendererTest, CursorKindPrecedenceLastApplicableRuleWins) {
  // Slot 3 belongs to the human player and slot 4 to another, which decides between the two unit
  // cursors.
  PlaceUnit(3, 1, 100, 100);
  PlaceUnit(4, 2, 120, 100);
  struct Case {
    const char* what;
    bool selection, middle, button;
    int16_t hovered;  // 0 none, else the unit under the cursor
    CursorKind expected;
  };
  // From weakest to strongest: plain, selection, drag scroll, button, then the unit under the
  // cursor. The rows pile up conditions to show it: with selection, middle button and a hovered
  // enemy all true, the enemy cursor is chosen.
  const Case cases[] = {
      {"nothing", false, false, false, 0, PlainCursor},
      {"units selected", true, false, false, 0, SelectionCursor},
      {"middle button over a selection", true, true, false, 0, DragScrollCursor},
      {"a button while dragging", true, true, true, 0, ButtonCursor},
      {"own unit under a button", false, false, true, 3, OwnUnitCursor},
      {"enemy unit under a button", false, false, true, 4, EnemyUnitCursor},
      {"enemy unit while dragging with a selection", true, true, false, 4, EnemyUnitCursor},
  };
  for (const Case& c : cases) {
    // Each case sets all the inputs, also those that are off, so nothing carries over from the
    // case before.
    game.Units[3].Selected = c.selection ? -1 : 0;
    game.MouseDown[2] = c.middle ? -1 : 0;
    game.ButtonHovered = c.button ? -1 : 0;
    game.UnitHovered = c.hovered != 0 ? -1 : 0;
    game.HoverUnit = c.hovered;
    EXPECT_EQ(ChooseCursorKind(game), c.expected) << c.what;
  }
}

TEST_F(FrameRendererTest, EachCursorKindDrawsItsFigureAtTheCursor) {
  PlaceUnit(3, 1, 100, 100);
  PlaceUnit(4, 2, 120, 100);
  game.CursorX = 400.4f;  // rounded to the pixel
  game.CursorY = 299.6f;
  // Holds the turning figures at angle zero, so the barbs and the shaft lie to the right of the
  // cursor, where the offsets below expect them.
  game.SpinMedium = 0;
  const int p0 = game.Pulses[0].PulseValue, p2 = game.Pulses[2].PulseValue;
  const uint32_t grey = 0x010101u * static_cast<uint32_t>(p0);
  // Green is full while red and blue follow the pulse: 200 gives (200 - 150) x 2 = 100, or
  // 0x64FF64. The sum is a valid colour just for pulses from 150 to 277; outside that range the
  // bytes would run into one another.
  const uint32_t green = static_cast<uint32_t>((p2 - 150) * 2 + 255 * 256 + 65536 * (p2 - 150) * 2);
  const uint32_t red = static_cast<uint32_t>(255 + 256 * p0 + 65536 * p0);
  struct Case {
    const char* what;
    int16_t selected, button, hovered;
    int dx, dy;  // a pixel of the figure relative to the cursor
    uint32_t colour;
  };
  const Case cases[] = {
      {"plain: the small flat ring", 0, 0, 0, -3, 0, grey},
      {"button: an upward arrowhead with a tail below", 0, -1, 0, 0, 5, grey},
      {"own unit: barbs meeting 3 pixels out", 0, 0, 3, 3, 0, green},
      {"selection: the wider ring", -1, 0, 0, -6, 0, grey},
      {"enemy unit: a shaft from 3 to 10 pixels out", 0, 0, 4, 6, 0, red},
  };
  for (const Case& c : cases) {
    // DrawCursor is called on its own here, without a frame, so the figure of the previous case
    // has to be wiped by hand.
    view.Screen.Clear(kGround);
    game.Units[3].Selected = c.selected;
    game.ButtonHovered = c.button;
    game.UnitHovered = c.hovered != 0 ? -1 : 0;
    game.HoverUnit = c.hovered;
    DrawCursor(game, view);
    EXPECT_EQ(Pixel(400 + c.dx, 300 + c.dy), c.colour) << c.what;
  }
}

TEST_F(FrameRendererTest, DragScrollCursorDrawsNothingWhereThePlainCursorDraws) {
  game.CursorX = 400;
  game.CursorY = 300;
  RenderFrame(game, view);
  int plain = 0;
  for (int y = 280; y <= 320; ++y) {
    for (int x = 380; x <= 420; ++x) plain += Pixel(x, y) != kGround ? 1 : 0;
  }
  // Proves that the window of 41 x 41 pixels does hold a cursor; without this, the check for an
  // empty window could pass for the wrong reason.
  EXPECT_GT(plain, 0);
  game.MouseDown[2] = -1;
  RenderFrame(game, view);
  for (int y = 280; y <= 320; ++y) {
    for (int x = 380; x <= 420; ++x) EXPECT_EQ(Pixel(x, y), kGround) << x << "," << y;
  }
}

// The overlay texts are compared with a frame on which the expected texts are drawn by hand.
class OverlayTextTest : public FrameRendererTest {
 protected:
  std::vector<uint32_t> RenderWith(void (*change)(Game&)) {
    change(game);
    RenderFrame(game, view);
    return view.Screen.Pixels;
  }
};

TEST_F(OverlayTextTest, HelpLinesTypeOutOneCharacterPerFrameWithABlinkingCursor) {
  struct Case {
    uint8_t fade;
    int16_t frame;
    std::string line0, line1, line2;
  };
  // HelpFade counts typed characters. At 5 the first line has five and the second its first, so
  // the second starts four behind, before the first is complete. The underscore shows at frames 13
  // and 20 but not at 0 and 12, and a line with no characters yet gets none.
  const Case cases[] = {
      {3, 13, "Abc_", "", ""},
      {3, 12, "Abc", "", ""},
      {5, 0, "Abcde", "S", ""},
      {100, 20, "Abcdef_", "Second_", "Third_"},
  };
  for (const Case& c : cases) {
    game.HelpText = {"Abcdef", "Second", "Third"};
    game.FrameCount = c.frame;
    game.HelpFade = c.fade;
    RenderFrame(game, view);
    const std::vector<uint32_t> shown = view.Screen.Pixels;
    // At 0 no help is drawn, which gives the bare frame for the expected texts.
    game.HelpFade = 0;
    RenderFrame(game, view);
    // The first line is white, the two below are cyan, and they stand ten rows apart.
    if (!c.line0.empty()) DrawText(view.Screen, c.line0, 20, 60, 0xFFFFFF, 7, 0);
    if (!c.line1.empty()) DrawText(view.Screen, c.line1, 20, 70, 0xFFFF20, 7, 0);
    if (!c.line2.empty()) DrawText(view.Screen, c.line2, 20, 80, 0xFFFF20, 7, 0);
    EXPECT_TRUE(SamePixels(view.Screen.Pixels, shown)) << "fade " << int(c.fade) << " frame " << c.frame;
  }
}

TEST_F(OverlayTextTest, StatisticsRowsKeepTheirPlacesByPlayerNumber) {
  // The empty first entry lets the player number serve as the index.
  const char* names[] = {"", "Vantor", "Computer 1", "Computer 2"};
  for (int p = 1; p <= 3; ++p) {
    game.Players[p].Name = names[p];
    game.Players[p].InGame = p == 2 ? 0 : -1;  // player 2 is out
    game.Players[p].IsComputer = p == 1 ? 0 : -1;
    // The last digit differs from player to player, so a name drawn in another player's colour
    // fails the comparison.
    game.Players[p].MainColour = 0x00C0C0u + static_cast<uint32_t>(p);
    game.Players[p].Kills = 10 * p;
    game.Players[p].Losses = p;
    game.Players[p].QuarksDelivered = 1000 * p;
  }
  game.KeyDown[15] = -1;  // Tab
  RenderFrame(game, view);
  const std::vector<uint32_t> shown = view.Screen.Pixels;
  game.KeyDown[15] = 0;
  RenderFrame(game, view);
  DrawText(view.Screen, "Player:", 100, 50, 0x808080, 10, TextBold | TextCentred);
  DrawText(view.Screen, "Kills:", 300, 50, 0x20DA20, 10, TextBold | TextCentred);
  DrawText(view.Screen, "Losses:", 450, 50, 0x2020DA, 10, TextBold | TextCentred);
  DrawText(view.Screen, "Quarks Harvested:", 600, 50, 0xFFFFA0, 10, TextBold | TextCentred);
  // The row is 80 + 30 x (player - 1): player 1 on 80 and player 3 on 140. Row 110 is left empty
  // for player 2, who is out; the rows below do not move up.
  DrawText(view.Screen, "Vantor", 100, 80, 0x00C0C1, 10, TextBold | TextCentred);
  DrawText(view.Screen, "10", 300, 80, 0x20DA20, 10, TextBold | TextCentred);
  DrawText(view.Screen, "1", 450, 80, 0x2020DA, 10, TextBold | TextCentred);
  DrawText(view.Screen, "1000", 600, 80, 0xFFFFA0, 10, TextBold | TextCentred);
  // Computer players get the suffix, people just their name.
  DrawText(view.Screen, "Computer 2 [AI]", 100, 140, 0x00C0C3, 10, TextBold | TextCentred);
  DrawText(view.Screen, "30", 300, 140, 0x20DA20, 10, TextBold | TextCentred);
  DrawText(view.Screen, "3", 450, 140, 0x2020DA, 10, TextBold | TextCentred);
  DrawText(view.Screen, "3000", 600, 140, 0xFFFFA0, 10, TextBold | TextCentred);
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, shown));
}

TEST_F(OverlayTextTest, HoverLinesBesideTheCursorAndTheSquadNameBox) {
  game.CursorX = 300.4f;
  game.CursorY = 200.6f;
  game.InfoName = "Plasma Tank";
  game.InfoHealth = "";  // an empty line draws nothing and keeps the others in place
  game.InfoStatus = "Idle";
  game.RenamingShown = -1;
  game.RenameText = "Alpha";
  game.FrameCount = 13;  // the typing cursor is shown
  RenderFrame(game, view);
  const std::vector<uint32_t> shown = view.Screen.Pixels;
  game.InfoName = game.InfoStatus = "";
  game.RenamingShown = 0;
  RenderFrame(game, view);
  // The cursor is rounded first: 300.4 becomes 300 and 200.6 becomes 201. The name then stands 8
  // to the right and 10 above, the status 4 below. The rows are 7 apart, so the empty health line
  // keeps row 198.
  DrawText(view.Screen, "Plasma Tank", 308, 191, 0x707070, 7, 0);
  DrawText(view.Screen, "Idle", 308, 205, 0x707070, 7, 0);
  // The corners go round the box in order, 100 wide and 16 high; the name starts 2 pixels in from
  // the top left.
  const std::array<Vec3, 4> box = {{{400, 500, 0}, {500, 500, 0}, {500, 516, 0}, {400, 516, 0}}};
  DrawQuad(view.Screen, box, 2, 0xFFFF00, false, 0);
  DrawText(view.Screen, "Alpha_", 402, 502, 0xFFFF40, 8, 0);
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, shown));
}

TEST_F(OverlayTextTest, PausedTextAndMessagesWithTheirShadowsFadeIntoTheGround) {
  Message& message = game.Messages[4];
  message.Active = -1;
  message.Text = "Construction Complete";
  message.TextSize = 7;
  message.Colour = 0x6060FF;
  // Text and shadow are both mixed half and half with the ground, so the message fades out as a
  // whole.
  message.Visibility = 0.5f;
  message.ScreenX = 200.5f;  // ties to even: drawn at 200
  message.ScreenY = 150.0f;
  game.Paused = -1;
  RenderFrame(game, view);
  const std::vector<uint32_t> shown = view.Screen.Pixels;
  game.Paused = 0;
  message.Active = 0;
  RenderFrame(game, view);
  const int pulse = game.Pulses[0].PulseValue;
  // Shadows are drawn before their texts, here and for the message, so the letters lie on top
  // where they overlap. This one is 5 to the left and 5 down; the message's is 4 to the right and
  // 2 down.
  DrawText(view.Screen, "Game Paused", 395, 305, 0x000000, 12, TextBold | TextCentred);
  DrawText(view.Screen, "Game Paused", 400, 300, 0x010101u * static_cast<uint32_t>(pulse), 12, TextBold | TextCentred);
  DrawText(view.Screen, "Construction Complete", 204, 152, Blend(game.ShadowColour, kGround, 0.5f), 7, 0);
  DrawText(view.Screen, "Construction Complete", 200, 150, Blend(0x6060FF, kGround, 0.5f), 7, 0);
  EXPECT_TRUE(SamePixels(view.Screen.Pixels, shown));
}

}  // namespace
