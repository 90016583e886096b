// The mouse: clicks within and beyond five frames, drags, presses that start on a command
// button, right releases, the view shake, the hover test and the texts about the hovered unit.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "../automation/session_helpers.h"
#include "../fixtures.h"
#include "control/input.h"
#include "control/mouse.h"
#include "platform/headless_platform.h"
#include "world/camera.h"
#include "world/messages.h"

namespace {

constexpr uint8_t kCommandButton = 85;
constexpr Vec3 kClickPoint{1000, 1000, 0};  // the ground under the cursor at (400, 300)

// A small world with the cursor at (400, 300) over the ground point (1000, 1000) and a headless
// platform feeding the mouse; every frame runs the input step's mouse part.
class MouseTest : public WorldTest {
 protected:
  // Some tests call this again to get a fresh world for each row. The platform is a member of the
  // fixture and lives on through that, so a button left down would carry over; those rows end with
  // the buttons released.
  void SetUp() override {
    WorldTest::SetUp();
    game->platform = &platform;
    // Columns count one world unit each, so 600 + 400 puts the cursor over x 1000; the camera's
    // 500 and the 500 units of the rows do the same for y.
    game->CameraX = 600;
    game->CameraY = 500;  // 300 rows are 500 world units at the view scale of 0.6
    game->CursorX = 400;
    game->CursorY = 300;
  }
  // The platform belongs to this class and is destroyed before the base class's game, so the game
  // must not keep a pointer to it.
  void TearDown() override { game->platform = nullptr; }

  // One frame: the buttons as given, the cursor moved by (dx, dy), exactly the keys held. The
  // keys are read after the mouse step, as in a game, so a key acts on the mouse from the next
  // frame on: hold it from the first frame of a press.
  void Frame(bool left, bool right, int dx = 0, int dy = 0, const std::vector<int>& keys = {}) {
    platform.SetButton(0, left);
    platform.SetButton(1, right);
    platform.AddMouseMotion(dx, dy, 0);
    for (int code = 0; code < 256; ++code) platform.SetKey(code, false);
    for (int code : keys) platform.SetKey(code, true);
    PollMouse(*game);
    MouseStep(*game);
    PollKeyboard(*game);
  }
  // Holds the left button for `frames` frames at the cursor, then lets it go.
  void Click(int frames, const std::vector<int>& keys = {}, bool right = false) {
    // The first frame with the buttons up is needed for the keys: they are read after the mouse
    // step, so a key first seen together with the press would reach the mouse one frame late. The
    // release frame is not part of the count, so the argument is exactly how many frames the
    // button is down.
    Frame(false, false, 0, 0, keys);
    for (int i = 0; i < frames; ++i) Frame(!right, right, 0, 0, keys);
    Frame(false, false, 0, 0, keys);
  }
  // These tests draw nothing, so the hovered unit is set by hand where the renderer's hover test
  // would set it. It stays hovered until a test changes it, whatever the cursor does; that lets a
  // unit 300 units away from the click count as hovered.
  void Hover(int16_t unit) {
    game->UnitHovered = -1;
    game->HoverUnit = unit;
  }
  int16_t Tank(Vec3 at, uint8_t owner = 1) { return Spawn(PlasmaTankType, owner, at); }

  HeadlessPlatform platform{0.0};
};

TEST_F(MouseTest, AClickOfAtMostFiveFramesSelectsTheHoveredUnitAloneAndOpensThePanel) {
  struct Case {
    int frames;
    std::vector<int> keys;
    bool inCircle, hovered, far;  // selected afterwards
    bool panel;
  };
  // Five frames is the longest click and six the shortest drag. A click on the hovered tank
  // replaces the selection by that tank and opens the panel on it. Beyond that the circle of
  // radius 20 decides: it takes the tank at distance 15 and leaves out the hovered one at 30.
  // Shift keeps what was selected in both cases.
  const Case cases[] = {
      {1, {}, false, true, false, true},
      {5, {}, false, true, false, true},
      {6, {}, true, false, false, false},  // a drag: only the circle selection applies
      {30, {}, true, false, false, false},
      {3, {Scan::LeftShift}, true, true, true, true},  // Shift adds to the selection
      {6, {Scan::LeftShift}, true, false, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.frames);
    SetUp();
    const int16_t inCircle = Tank({1000, 1015, 0});  // inside the click circle of radius 20
    const int16_t hovered = Tank({1000, 1030, 0});   // under the cursor's picking box, outside the circle
    const int16_t far = Tank({3000, 3000, 0});
    U(far).Selected = -1;
    Hover(hovered);
    Click(test.frames, test.keys);
    EXPECT_EQ(U(inCircle).Selected != 0, test.inCircle);
    EXPECT_EQ(U(hovered).Selected != 0, test.hovered);
    EXPECT_EQ(U(far).Selected != 0, test.far);
    EXPECT_EQ(game->DataFeedOpen != 0, test.panel);
    if (test.panel) {
      EXPECT_EQ(game->DataFeedUnit, hovered);
    }
    EXPECT_EQ(game->HoldFrames, 0);
    EXPECT_EQ(game->DragRadius, 0);
  }
}

// A selection is kept per owner. Marking the enemy clears the other marked unit of player 2, while
// the human's tank loses its mark to a different step, the circle around the click, which is empty
// here.
TEST_F(MouseTest, ALeftClickOnAnEnemyMarksItAloneAmongItsOwnersUnits) {
  const int16_t enemy = Tank({1000, 1300, 0}, 2);
  const int16_t otherEnemy = Tank({2000, 2000, 0}, 2);
  const int16_t own = Tank({3000, 3000, 0});
  U(otherEnemy).Selected = -1;
  U(own).Selected = -1;
  Hover(enemy);
  Click(2);
  EXPECT_EQ(U(enemy).Selected, -1);
  EXPECT_EQ(U(otherEnemy).Selected, 0);
  EXPECT_EQ(U(own).Selected, 0) << "the click's circle selection deselected the human's units";
  EXPECT_EQ(game->DataFeedUnit, enemy);
}

TEST_F(MouseTest, AHoveredUnitThatDiedBeforeTheReleaseIsNotSelected) {
  const int16_t tank = Tank({1000, 1300, 0});
  Hover(tank);
  Frame(true, false);
  // HoverUnit still holds the index of the dead tank at the release, so the release has to look at
  // the unit itself before it selects it or opens the panel.
  DestroyUnit(*game, tank);
  Frame(false, false);
  EXPECT_EQ(game->DataFeedOpen, 0);
  EXPECT_EQ(U(tank).Selected, 0);
}

TEST_F(MouseTest, ALeftDragSelectsTheHumansUnitsWithinTheDraggedCircle) {
  // From (1000, 1000) to (1030, 1040): radius 50. 24 rows are 40 world units.
  struct Placed {
    const char* name;
    uint8_t type;
    uint8_t owner;
    Vec3 position;
    bool selectedBefore;
    bool selected, selectedWithShift;
  };
  // The limit is strict: a tank at distance 49 is taken and one at exactly 50 is not. Height
  // counts against the same radius, so a fighter right above the centre is out at 60 and in at 40.
  // Core, scavenger, repair drone and missile turret are not picked up by a drag though they lie
  // inside; a selected core loses its mark, and Shift lets it keep it.
  const Placed units[] = {
      {"tank inside", PlasmaTankType, 1, {1000, 1049, 0}, false, true, true},
      {"tank on the rim", PlasmaTankType, 1, {1000, 1050, 0}, false, false, false},
      {"tank outside, selected", PlasmaTankType, 1, {1200, 1000, 0}, true, false, true},
      {"core", CoreType, 1, {1010, 1000, 0}, true, false, true},
      {"scavenger", ScavengerType, 1, {1000, 1010, 0}, false, false, false},
      {"repair drone", RepairDroneType, 1, {1005, 1005, 0}, false, false, false},
      {"missile turret", HellbringerType, 1, {995, 1000, 0}, true, false, true},
      {"fighter higher than the radius", DragonflyType, 1, {1000, 1000, 60}, false, false, false},
      {"fighter low enough", DragonflyType, 1, {1000, 1000, 40}, false, true, true},
      {"enemy tank inside", PlasmaTankType, 2, {1000, 1000, 0}, false, false, false},
  };
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "with Shift" : "without Shift");
    SetUp();
    std::vector<int16_t> index;
    for (const Placed& placed : units) {
      index.push_back(Spawn(placed.type, placed.owner, placed.position));
      U(index.back()).Position = placed.position;  // exactly there, aircraft included
      U(index.back()).Selected = placed.selectedBefore ? -1 : 0;
    }
    const std::vector<int> keys = shift ? std::vector<int>{Scan::LeftShift} : std::vector<int>{};
    Frame(false, false, 0, 0, keys);
    Frame(true, false, 0, 0, keys);
    EXPECT_EQ(game->DragStartX, 1000);
    EXPECT_EQ(game->DragStartY, 1000);
    Frame(true, false, 15, 12, keys);
    Frame(true, false, 15, 12, keys);
    EXPECT_EQ(game->DragEndX, 1030);
    EXPECT_EQ(game->DragEndY, 1040);
    EXPECT_EQ(game->DragRadius, 50);
    Frame(false, false, 0, 0, keys);
    EXPECT_EQ(game->DragRadius, 0);
    for (size_t i = 0; i < index.size(); ++i) {
      EXPECT_EQ(U(index[i]).Selected != 0, shift ? units[i].selectedWithShift : units[i].selected) << units[i].name;
    }
  }
}

// The press stores its button in PressedButton, and the release goes by that and not by what is
// under the cursor then. So the unit hovered at the release is not selected, the old selection
// stays and the area mission is still pending. PressedBy is 1 for the left mouse button and 2 for
// the right; 0 in either field means no press.
TEST_F(MouseTest, APressThatStartsOnAButtonNeverSelectsWhereverItIsReleased) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right" : "left");
    SetUp();
    const int16_t underRelease = Tank({1100, 1000, 0});
    const int16_t selected = Tank({3000, 3000, 0});
    U(selected).Selected = -1;
    game->AreaMode = 1;
    Frame(false, false);
    game->ButtonHovered = -1;
    game->HoverButton = kCommandButton;
    Frame(!right, right);
    EXPECT_EQ(game->PressedButton, kCommandButton);
    EXPECT_EQ(game->ButtonTable[kCommandButton].PressedBy, right ? 2 : 1);
    game->ButtonHovered = 0;  // the cursor leaves the button
    Hover(underRelease);
    Frame(!right, right, 100, 0);
    EXPECT_EQ(game->ButtonTable[kCommandButton].PressedBy, right ? 2 : 1);
    Frame(false, false);
    EXPECT_EQ(game->PressedButton, 0);
    EXPECT_EQ(game->ButtonTable[kCommandButton].PressedBy, 0);
    EXPECT_EQ(U(underRelease).Selected, 0);
    EXPECT_EQ(U(selected).Selected, -1);
    EXPECT_EQ(game->DataFeedOpen, 0);
    EXPECT_EQ(game->AreaMode, 1) << "the pending area mission waits for a release away from the buttons";
    EXPECT_EQ(game->DragRadius, 100) << "a release on a button leaves the drag as it was";
  }
}

TEST_F(MouseTest, AnyReleaseAwayFromTheButtonsEndsAPendingAreaMission) {
  struct Case {
    bool right;
    std::vector<int> keys;
  };
  const Case cases[] = {{false, {}}, {true, {}}, {true, {Scan::M}}, {false, {Scan::V}}};
  for (const Case& test : cases) {
    game->AreaMode = 4;
    Click(3, test.keys, test.right);
    EXPECT_EQ(game->AreaMode, 0);
  }
}

TEST_F(MouseTest, ARightReleaseOrdersTheSelectionByItsKeysAndThePendingAreaMission) {
  struct Case {
    const char* name;
    bool right;
    std::vector<int> keys;
    int16_t areaMode;
    int32_t tankOrder, minelayerOrder;
  };
  // The held keys and the area mode are taken together. When they name one mission it is ordered,
  // when they name none the units move, and when they name two, as M held with mode 1 does,
  // nothing is ordered. A unit that the mission does not suit keeps its order, as the tank does
  // when mines are laid.
  const Case cases[] = {
      {"a move into the circle", true, {}, 0, Moving, Moving},
      {"V: Wild Weasel, with no anti-air unit there the units stand", true, {Scan::V}, 0, Standing, Standing},
      {"the Wild Weasel button", true, {}, 1, Standing, Standing},
      {"M: the minelayers lay mines", true, {Scan::M}, 0, Hunting, LayingMines},
      {"the Lay Mines button", true, {}, 2, Hunting, LayingMines},
      {"Ctrl: TeleDrop", true, {Scan::LeftCtrl}, 0, Teledropping, Teledropping},
      {"the Wild Weasel button with M held: nothing", true, {Scan::M}, 1, Hunting, Hunting},
      {"V and M: nothing", true, {Scan::V, Scan::M}, 0, Hunting, Hunting},
      {"a left release gives no order", false, {}, 1, Hunting, Hunting},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    const int16_t tank = Tank({3000, 3000, 0});
    const int16_t minelayer = Spawn(DeliveranceType, 1, {3100, 3000, 0});
    for (int16_t unit : {tank, minelayer}) {
      U(unit).Selected = -1;
      // Hunting is neither the order of a new unit nor the result of an order in the table, so a
      // unit still hunting afterwards was given no order.
      U(unit).Order = Hunting;
    }
    game->AreaMode = test.areaMode;
    Click(3, test.keys, test.right);
    EXPECT_EQ(U(tank).Order, test.tankOrder);
    EXPECT_EQ(U(minelayer).Order, test.minelayerOrder);
    EXPECT_EQ(game->AreaMode, 0);
    if (test.minelayerOrder == Moving || test.minelayerOrder == LayingMines) {
      EXPECT_EQ(U(minelayer).Destination, kClickPoint);
      EXPECT_EQ(U(minelayer).DestinationRadius, 20);
    }
  }
}

TEST_F(MouseTest, ARightClickMovesIntoTheClickCircleWidenedForALargeGroup) {
  // Three tanks fit the click circle of 20. The circle grows more slowly than the group: 20 tanks
  // get a radius of 24 and 100 tanks, five times as many, get 55.
  for (const auto& [count, radius] : {std::pair{3, 20}, std::pair{20, 24}, std::pair{100, 55}}) {
    SetUp();
    std::vector<int16_t> tanks;
    for (int i = 0; i < count; ++i) {
      tanks.push_back(Tank({static_cast<float>(3000 + 20 * i), 3000, 0}));
      U(tanks.back()).Selected = -1;
    }
    Click(2, {}, true);
    for (int16_t tank : tanks) {
      ASSERT_EQ(U(tank).Order, Moving);
      ASSERT_EQ(U(tank).Destination, kClickPoint);
      ASSERT_EQ(U(tank).DestinationRadius, radius) << count << " units";
      ASSERT_LE(Distance(U(tank).MovePoint, kClickPoint, true), radius);
    }
  }
}

TEST_F(MouseTest, ARightClickOnAnEnemyAttacksIt) {
  struct Case {
    int frames;
    uint8_t hoveredOwner;
    int32_t order;
  };
  // Five held frames still attack and six do not, the same limit as for the left click. In the
  // rows that attack, the target is 300 units from the click point, outside the circle, so just
  // the hover can have named it.
  const Case cases[] = {
      {2, 2, Attacking},
      {5, 3, Attacking},
      {6, 2, Moving},  // held too long: only the move into the circle
      {2, 1, Moving},  // an own unit is not attacked
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.frames);
    SetUp();
    const int16_t tank = Tank({3000, 3000, 0});
    U(tank).Selected = -1;
    const int16_t hovered = Tank({1000, 1300, 0}, test.hoveredOwner);
    Hover(hovered);
    Click(test.frames, {}, true);
    EXPECT_EQ(U(tank).Order, test.order);
    if (test.order == Attacking) {
      EXPECT_EQ(U(tank).OrderTarget, hovered);
      EXPECT_EQ(U(tank).OrderPhase, TargetPhase);
    }
    EXPECT_EQ(U(hovered).Selected, 0) << "a right click selects nothing";
  }
}

TEST_F(MouseTest, AreaMissionsAreChosenAsBits) {
  struct Case {
    int k;
    int16_t mode;
  };
  // Mission k is bit k of the mode: 0, 1 and 2 give 1, 2 and 4. Choosing one replaces the mode and
  // does not add to it, as the other two must read as not chosen.
  for (const Case test : {Case{0, 1}, Case{1, 2}, Case{2, 4}}) {
    ChooseAreaMission(*game, test.k);
    EXPECT_EQ(game->AreaMode, test.mode);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(AreaMissionChosen(*game, k), k == test.k);
  }
  game->AreaMode = 3;
  EXPECT_TRUE(AreaMissionChosen(*game, 0));
  EXPECT_TRUE(AreaMissionChosen(*game, 1));
  EXPECT_FALSE(AreaMissionChosen(*game, 2));
}

TEST_F(MouseTest, HoldFramesCountsEitherButtonWithoutABreak) {
  struct Step {
    bool left, right;
    uint8_t held;
    int16_t frames;
  };
  // The count goes on through a change of button: left, left, both and right alone are frames 1 to
  // 4. Only a frame with no button down sets it back to 0. With both down the button reported is
  // 2, the right one.
  const Step steps[] = {
      {true, false, 1, 1}, {true, false, 1, 2}, {true, true, 2, 3}, {false, true, 2, 4},
      {false, false, 0, 0}, {false, true, 2, 1}, {false, false, 0, 0},
  };
  int i = 0;
  for (const Step& step : steps) {
    Frame(step.left, step.right);
    EXPECT_EQ(game->MouseButtonHeld, step.held) << "step " << i;
    EXPECT_EQ(game->HoldFrames, step.frames) << "step " << i;
    ++i;
  }
}

TEST_F(MouseTest, TheMiddleButtonTakesNoPartAndHoldsTheCursor) {
  platform.SetButton(2, true);
  platform.AddMouseMotion(50, 50, 0);
  PollMouse(*game);
  MouseStep(*game);
  EXPECT_EQ(game->CursorX, 400.0f);
  EXPECT_EQ(game->CursorY, 300.0f);
  EXPECT_EQ(game->MouseButtonHeld, 0);
  EXPECT_EQ(game->HoldFrames, 0);
}

TEST_F(MouseTest, TheViewShakesByTwoDrawsWithTheLoweredAmount) {
  for (uint8_t amount : {0, 1, 2, 10, 255}) {
    SCOPED_TRACE(static_cast<int>(amount));
    game->ShakeAmount = amount;
    game->ScrollX = 7;
    game->ScrollY = -3;
    Rng copy = game->GameRandom;
    // The amount is lowered before it is used: 10 becomes 9 and moves the view by up to 4.5 either
    // way, and 1 becomes 0 and does not move it. An amount of 0 stays 0 and must not wrap round to
    // 255.
    const double lowered = amount > 0 ? amount - 1 : 0;
    const double x = (static_cast<double>(copy.Uniform()) - 0.5) * lowered + 7;
    const double y = (static_cast<double>(copy.Uniform()) - 0.5) * lowered - 3;
    Frame(false, false);
    EXPECT_EQ(game->ShakeAmount, lowered);
    EXPECT_EQ(game->ScrollX, std::nearbyint(x));
    EXPECT_EQ(game->ScrollY, std::nearbyint(y));
    EXPECT_EQ(game->GameRandom.State(), copy.State());
  }
}

TEST_F(MouseTest, AShakeOfTenMovesTheViewAtMostFourAndAHalfThenLess) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    game->GameRandom.Seed(seed);
    game->ShakeAmount = 10;
    // Half of the lowered amount, 9 / 2. The amount drops by one in each frame and the bound by a
    // half, so it reaches 0 at frame 9, and the last three frames, 9 to 11, check that the view
    // has come to rest.
    double bound = 4.5;
    for (int frame = 0; frame < 12; ++frame) {
      game->ScrollX = 0;
      game->ScrollY = 0;
      Frame(false, false);
      ASSERT_LE(std::abs(game->ScrollX), bound) << "seed " << seed << " frame " << frame;
      ASSERT_LE(std::abs(game->ScrollY), bound) << "seed " << seed << " frame " << frame;
      bound = std::max(0.0, bound - 0.5);
    }
  }
}

TEST_F(MouseTest, TheHoverTestReachesTheTypesSizePlusThreePixels) {
  const int16_t tank = Tank(kClickPoint);
  const int16_t fighter = Spawn(DragonflyType, 1, kClickPoint);
  const double reach = game->UnitTypes[PlasmaTankType].Size + 3;
  struct Case {
    double dx, dy;
    bool hovered;
  };
  // The limit is strict, so an offset of exactly the reach misses and half a pixel less hits. The
  // last row shows that the area is a square: an offset that large on both axes would lie outside
  // a circle of the same reach.
  const Case cases[] = {
      {0, 0, true},          {reach - 0.5, 0, true}, {reach, 0, false},      {-(reach - 0.5), 0, true},
      {-reach, 0, false},    {0, reach - 0.5, true}, {0, -reach, false},     {reach - 0.5, reach - 0.5, true},
  };
  for (const Case& test : cases) {
    // A miss leaves an earlier hit standing, so the hover state must be cleared before each row,
    // or the rows that expect a miss would see the hit of the row before.
    game->UnitHovered = 0;
    game->HoverUnit = 0;
    const Vec3 screen{static_cast<float>(400 + test.dx), static_cast<float>(300 + test.dy), 300};
    UnitHoverTest(*game, tank, screen);
    EXPECT_EQ(game->UnitHovered != 0, test.hovered) << test.dx << ", " << test.dy;
    EXPECT_EQ(game->HoverUnit, test.hovered ? tank : 0);
  }
  // In drawing order the last unit under the cursor wins; a miss later keeps the earlier hit.
  const Vec3 onCursor{400, 300, 300};
  UnitHoverTest(*game, tank, onCursor);
  UnitHoverTest(*game, fighter, onCursor);
  EXPECT_EQ(game->HoverUnit, fighter);
  UnitHoverTest(*game, tank, Vec3{100, 100, 100});
  EXPECT_EQ(game->HoverUnit, fighter);
}

TEST_F(MouseTest, TheInfoLinesNameTheHoveredUnitItsHealthAndItsOrder) {
  const int16_t tank = Tank(kClickPoint);
  const int16_t enemy = Tank({2000, 2000, 0}, 2);
  const int16_t turret = Spawn(HellbringerType, 1, {1100, 1100, 0});
  Hover(tank);
  Frame(false, false);
  EXPECT_EQ(game->InfoName, "Plasma Tank (0)");
  EXPECT_EQ(game->InfoHealth, " 300 / 300");
  EXPECT_EQ(game->InfoStatus, "Standing");

  U(tank).ExperienceLevel = 2;
  U(tank).HitPoints = 7;
  Frame(false, false);
  EXPECT_EQ(game->InfoName, "Plasma Tank (2)");
  EXPECT_EQ(game->InfoHealth, " 7 / 300");

  struct Case {
    int16_t unit;
    int32_t order;
    OrderPhaseCode phase;
    int16_t target;
    const char* status;
  };
  // The phase decides how much a status says. Outside the target phase hunting reads "Hunting"; in
  // it the target is named, with the owner in front if it is another player's, and with (H) or
  // (WW) for the order that led to the attack. A turret tracks where a tank attacks. A target of 0
  // stands for none. The orders 25 and -1 give an empty line.
  const Case cases[] = {
      {tank, Moving, MovePhase, 0, "Moving"},
      {tank, Hunting, NoPhase, 0, "Hunting"},
      {tank, Hunting, TargetPhase, enemy, "Attacking Computer 1's Plasma Tank (H)"},
      {turret, Hunting, TargetPhase, enemy, "Tracking Computer 1's Plasma Tank"},
      {tank, Attacking, TargetPhase, enemy, "Attacking Computer 1's Plasma Tank"},
      {tank, WildWeasel, MovePhase, enemy, "Wild Weasel"},
      {tank, WildWeasel, TargetPhase, enemy, "Attacking Computer 1's Plasma Tank (WW)"},
      {tank, Repairing, TargetPhase, turret, "Repairing Hellbringer Missile Turret"},
      {tank, Repairing, MovePhase, 0, "Waiting For Repair Task"},
      {tank, Harassing, NoPhase, 0, "Harrassing"},
      {tank, LayingMines, MovePhase, 0, ""},
      {tank, ReturningHarvest, TargetPhase, 0, "ReturningHarvest"},
      {tank, LandingCommanded, MovePhase, 0, "Landing"},
      {tank, WaitingTakeOff, NoPhase, 0, "Waiting Take-Off Command"},
      {tank, Teledropping, MovePhase, 0, ""},
      {tank, RescuingTroop, MovePhase, 0, "Rescuing Troop"},
      {tank, 25, NoPhase, 0, ""},
      {tank, -1, NoPhase, 0, ""},
  };
  for (const Case& test : cases) {
    U(test.unit).Order = test.order;
    U(test.unit).OrderPhase = test.phase;
    U(test.unit).OrderTarget = test.target;
    Hover(test.unit);
    Frame(false, false);
    EXPECT_EQ(game->InfoStatus, test.status) << "order " << test.order << " phase " << int{test.phase};
  }
}

TEST_F(MouseTest, TheInfoLinesAreEmptyWithoutALiveHoveredUnit) {
  const int16_t tank = Tank(kClickPoint);
  Hover(tank);
  Frame(false, false);
  ASSERT_FALSE(game->InfoName.empty());
  // The flag alone goes off while HoverUnit still names the live tank, so the lines must depend on
  // the flag. The second half does the opposite: the flag is on and the tank is dead.
  game->UnitHovered = 0;
  Frame(false, false);
  EXPECT_EQ(game->InfoName, "");
  EXPECT_EQ(game->InfoHealth, "");
  EXPECT_EQ(game->InfoStatus, "");
  Hover(tank);
  DestroyUnit(*game, tank);
  Frame(false, false);
  EXPECT_EQ(game->InfoName, "");
}

TEST_F(MouseTest, HelpLinesFollowTheHoveredButtonAndFadeInUpToAHundred) {
  game->ButtonTable[kCommandButton].Help = {"Hunt", "Units Will Actively Seek Out Targets", ""};
  game->ButtonHovered = -1;
  game->HoverButton = kCommandButton;
  // The fade gains one per frame and stops at 100: frame 60 gives 60, frame 150 still 100. Leaving
  // the button drops it to 0 at once and empties the lines, without fading out.
  for (int frame = 1; frame <= 150; ++frame) {
    Frame(false, false);
    ASSERT_EQ(game->HelpFade, std::min(frame, 100));
  }
  EXPECT_EQ(game->HelpText[0], "Hunt");
  EXPECT_EQ(game->HelpText[1], "Units Will Actively Seek Out Targets");
  game->ButtonHovered = 0;
  Frame(false, false);
  EXPECT_EQ(game->HelpFade, 0);
  EXPECT_EQ(game->HelpText[0], "");
  EXPECT_EQ(game->HelpText[1], "");
}

TEST_F(MouseTest, TheDivergenceDistanceShowsForOneFrameWhileTheScatterCircleGrows) {
  game->ScatterRadius = 0;
  Frame(false, false);
  EXPECT_EQ(Shown("Divergence Distance: 0"), 0);
  game->ScatterRadius = 200;
  Frame(false, false);
  ASSERT_EQ(Shown("Divergence Distance: 200"), 1);
  for (const Message& message : game->Messages) {
    if (message.Active == 0 || message.Text != "Divergence Distance: 200") continue;
    EXPECT_EQ(message.Life, 1);
    EXPECT_EQ(message.ScreenX, 350.0f);
    EXPECT_EQ(message.ScreenY, 300.0f);
    EXPECT_EQ(message.TextSize, 7);
    EXPECT_EQ(message.Colour, 16777215u);
    EXPECT_EQ(message.TextFlags, 0);
  }
}

// The whole program: the renderer's hover test finds the tank under the cursor, so a short click
// selects it and opens the panel on it; a long press only selects in its circle.
TEST(MouseScriptTest, ClickWithinAndBeyondFiveFrames) {
  for (int held : {3, 5, 6, 12}) {
    SCOPED_TRACE(held);
    // The press is at frame 4 and the release at 4 + held, so the button is down for exactly that
    // number of frames: 3 and 5 are clicks, 6 and 12 are not.
    const std::string script = "seed 5\n2 mouse 200 100\n4 button left down\n" + std::to_string(4 + held) +
                               " button left up\n";
    int16_t tank = 0, other = 0;
    bool selected = false, otherSelected = true;
    int16_t panel = 0, panelUnit = 0;
    RunScriptedSession(script, 20, false, [&](Game& game, int64_t frame) {
      // The tank must be placed after the cursor has moved and before the press at frame 4, so
      // that it is drawn under the cursor and found by then. The second tank is 300 units off and
      // selected, to show that the selection is replaced.
      if (frame == 2) {
        Vec3 ground{game.CursorX, game.CursorY, 0};
        ScreenToGround(game, ground);
        tank = SpawnUnit(game, PlasmaTankType, ground, 1);
        other = SpawnUnit(game, PlasmaTankType, Vec3{ground.x + 300, ground.y, 0}, 1);
        game.Units[other].Selected = -1;
      }
      if (frame == 20) {
        selected = game.Units[tank].Selected != 0;
        otherSelected = game.Units[other].Selected != 0;
        panel = game.DataFeedOpen;
        panelUnit = game.DataFeedUnit;
      }
    });
    EXPECT_TRUE(selected);
    EXPECT_FALSE(otherSelected);
    EXPECT_EQ(panel != 0, held <= 5);
    if (held <= 5) {
      EXPECT_EQ(panelUnit, tank);
    }
  }
}

// The whole program: a press on the Scavenger's production button, dragged off and released over
// the battlefield, orders the unit and gives the selection no order.
TEST(MouseScriptTest, APressOnAButtonReleasedOverTheGroundOnlyTriggersTheButton) {
  const std::string script =
      "seed 5\n"
      "2 mouse -385 -285\n"  // to (15, 15), on the first production button
      "4 button left down\n"
      "5 mouse 300 300\n"
      "9 button left up\n";
  int16_t tank = 0;
  bool selected = false;
  int32_t order = -1;
  uint8_t building = 0;
  RunScriptedSession(script, 12, false, [&](Game& game, int64_t frame) {
    if (frame == 2) {
      tank = SpawnUnit(game, PlasmaTankType, Vec3{2000, 2000, 0}, 1);
      game.Units[tank].Selected = -1;
    }
    if (frame == 12) {
      // Released over open ground, an ordinary left press would clear the selection with its empty
      // circle. That the tank is still selected shows that the release went to the button.
      selected = game.Units[tank].Selected != 0;
      order = game.Units[tank].Order;
      const ProductionQueue& production = game.ProductionQueues[1];
      building = production.Building != 0 ? production.CurrentType : 0;
    }
  });
  EXPECT_EQ(building, ScavengerType);
  EXPECT_TRUE(selected);
  EXPECT_EQ(order, Standing);
}

// The whole program: what lies under the cursor decides what a short left click does. A shown
// button comes first, even with a unit drawn beneath it; then a unit; then the ground. The texts
// of both show while the cursor rests on a button over a unit.
TEST(MouseScriptTest, AClickGoesToAButtonBeforeAUnitAndToAUnitBeforeTheGround) {
  struct Case {
    const char* what;
    int x, y;        // the cursor on the screen
    bool tankThere;  // a tank of the human's under the cursor
    bool ordersScavenger, selectsTank, keepsSelection;
  };
  const Case cases[] = {
      {"the Scavenger's button over a tank", 15, 15, true, true, false, true},
      {"a tank on open ground", 600, 400, true, false, true, false},
      {"open ground", 600, 400, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script gives movements, not positions, and the cursor starts at (400, 300), so the
    // case's point is turned into an offset from there.
    const std::string script = "seed 5\n2 mouse " + std::to_string(c.x - 400) + " " + std::to_string(c.y - 300) +
                               "\n8 button left down\n9 button left up\n";
    int16_t tank = 0, other = 0;
    bool buttonHovered = false, unitHovered = false;
    std::string help, info;
    bool tankSelected = false, otherSelected = false, building = false;
    int16_t panel = 0;
    RunScriptedSession(script, 14, false, [&](Game& game, int64_t frame) {
      if (frame == 2) {
        Vec3 ground{game.CursorX, game.CursorY, 0};
        ScreenToGround(game, ground);
        if (c.tankThere) tank = SpawnUnit(game, PlasmaTankType, ground, 1);
        other = SpawnUnit(game, PlasmaTankType, Vec3{ground.x + 200, ground.y + 300, 0}, 1);
        game.Units[other].Selected = -1;
      }
      // The hover results are read at frame 6, after the tank has been drawn and before the press
      // at frame 8, so they show what the resting cursor alone brings up.
      if (frame == 6) {
        buttonHovered = game.ButtonHovered != 0;
        unitHovered = game.UnitHovered != 0 && game.HoverUnit == tank;
        help = game.HelpText[0];
        info = game.InfoName;
      }
      if (frame == 14) {
        tankSelected = tank != 0 && game.Units[tank].Selected != 0;
        otherSelected = game.Units[other].Selected != 0;
        building = game.ProductionQueues[1].Building != 0 && game.ProductionQueues[1].CurrentType == ScavengerType;
        panel = game.DataFeedOpen;
      }
    });
    EXPECT_EQ(buttonHovered, c.ordersScavenger);
    EXPECT_EQ(help, c.ordersScavenger ? "Scavenger" : "");
    EXPECT_EQ(unitHovered, c.tankThere);
    EXPECT_EQ(info, c.tankThere ? "Plasma Tank (0)" : "");
    EXPECT_EQ(building, c.ordersScavenger);
    EXPECT_EQ(tankSelected, c.selectsTank);
    EXPECT_EQ(panel != 0, c.selectsTank);
    EXPECT_EQ(otherSelected, c.keepsSelection);
  }
}

// The whole program: a drag from a script selects the units inside the dragged circle.
TEST(MouseScriptTest, ADragSelectsInsideTheCircle) {
  const std::string script =
      "seed 5\n"
      "2 mouse 200 100\n"
      "4 button left down\n"
      "5 mouse 30 0\n"
      "6 mouse 30 0\n"
      "12 button left up\n";  // held for 8 frames: a drag, not a click
  std::vector<int16_t> tanks;
  std::vector<bool> selected;
  RunScriptedSession(script, 15, false, [&](Game& game, int64_t frame) {
    if (frame == 2) {
      Vec3 ground{game.CursorX, game.CursorY, 0};
      ScreenToGround(game, ground);
      // The two moves make a radius of 60 around the point of the press. Offsets of 59 lie just
      // inside, with the extra 1 in y giving about 59.01, and 61 lies outside on the side the drag
      // went to. The circle is centred on the press and not between the two ends, or the tank at
      // -59 would be missed.
      for (float dx : {-59.0f, 0.0f, 59.0f, 61.0f}) {
        tanks.push_back(SpawnUnit(game, PlasmaTankType, Vec3{ground.x + dx, ground.y + 1, 0}, 1));
      }
    }
    if (frame == 15) {
      for (int16_t tank : tanks) selected.push_back(game.Units[tank].Selected != 0);
    }
  });
  EXPECT_EQ(selected, (std::vector<bool>{true, true, true, false}));
}

}  // namespace
