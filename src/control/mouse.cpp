// Mouse selection, hover and mouse orders.
#include "control/mouse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "control/buttons.h"
#include "control/commands.h"
#include "control/input.h"
#include "control/targeting.h"
#include "world/camera.h"
#include "control/data_feed.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/messages.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int16_t kClickRadius = 20;      // a release never selects or orders in a smaller circle
constexpr int16_t kClickFrames = 5;       // held at most this long, a press is a click
constexpr uint32_t kWhite = 16777215;

// Wild Weasel, Lay Mines and TeleDrop as bits of a right release's k (keys and AreaMode).
constexpr int kWildWeaselBit = 1;
constexpr int kLayMinesBit = 2;
constexpr int kTeleDropBit = 4;

// The status line of each order code when it names no target; empty where the order has none.
constexpr std::array<const char*, 25> kOrderTexts = {
    "Standing",               // Standing
    "Moving",                 // Moving
    "Hunting",                // Hunting
    "Harrassing",             // Harassing
    "Patrolling",             // Patrolling
    "Attacking ",             // Attacking: followed by the target
    "Retreating",             // Retreating
    "Escorting",              // Escorting
    "Wild Weasel",            // WildWeasel
    "",                       // LayingMines
    "Harvesting",             // Harvesting
    "ReturningHarvest",       // ReturningHarvest
    "Waiting For Repair Task",  // Repairing, while it has no patient
    "Combat Air Patrol",      // CombatAirPatrol
    "Landing",                // Landing
    "Performing Airstrike",   // PerformingAirstrike
    "DroppingBombs",          // DroppingBombs
    "Moving To Distance",     // MovingToDistance
    "Air Escort",             // AirEscort
    "Landing",                // LandingCommanded
    "Waiting Take-Off Command",  // WaitingTakeOff
    "",                       // Teledropping
    "Performing Paradrop",    // PerformingParadrop
    "Dropping Troops",        // DroppingTroops
    "Rescuing Troop",         // RescuingTroop
};

int16_t SaturatedInt16(double value) {
  return static_cast<int16_t>(std::clamp(Round(value), -32768.0, 32767.0));
}

int LastUnitIndex(const Game& game) {
  return std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
}

// The ground point under the cursor, rounded to whole world units.
void GroundUnderCursor(const Game& game, int16_t& x, int16_t& y) {
  Vec3 point{game.CursorX, game.CursorY, 0};
  ScreenToGround(game, point);
  x = SaturatedInt16(point.x);
  y = SaturatedInt16(point.y);
}

void MouseButtonStep(Game& game, int b) {
  if (game.MouseDown[b] != 0) {
    game.MouseButtonHeld = static_cast<uint8_t>(b + 1);
    if (game.MouseWasDown[b] != 0) {
      GroundUnderCursor(game, game.DragEndX, game.DragEndY);
      // In double: the squares of two 16-bit differences do not fit in 16 bits.
      const double dx = static_cast<double>(game.DragStartX) - game.DragEndX;
      const double dy = static_cast<double>(game.DragStartY) - game.DragEndY;
      game.DragRadius = SaturatedInt16(std::sqrt(dx * dx + dy * dy));
    } else {
      GroundUnderCursor(game, game.DragStartX, game.DragStartY);
      if (game.ButtonHovered != 0) {
        game.ButtonTable[game.HoverButton].PressedBy = static_cast<uint8_t>(b + 1);
        game.PressedButton = game.HoverButton;
      }
    }
    return;
  }
  if (game.MouseWasDown[b] == 0) return;
  // Released in this frame. The button acts on release even when the cursor has left it.
  ButtonClick(game, game.PressedButton);
  Button& pressed = game.ButtonTable[game.PressedButton];
  // A press that started on a button never selects or orders, wherever it is released.
  if (pressed.PressedBy == 0) {
    Sphere area;
    area.Centre = Vec3{static_cast<float>(game.DragStartX), static_cast<float>(game.DragStartY), 0};
    area.Radius = std::max(game.DragRadius, kClickRadius);
    AreaRelease(game, b, area);
    game.DragRadius = 0;
    // On the release frame HoldFrames still counts the frames held.
    if (game.HoldFrames <= kClickFrames && game.UnitHovered != 0 && IsLiveUnit(game, game.HoverUnit)) {
      if (b == kLeft) {
        // Shift adds the clicked unit to the selection, as it does for the circle before it.
        SelectOnly(game, game.HoverUnit, !KeyIsDown(game, Scan::LeftShift));
        OpenDataFeed(game, game.HoverUnit);
      } else if (game.Units[game.HoverUnit].Owner != game.HumanPlayer) {
        AttackUnit(game, game.HumanPlayer, game.HoverUnit);
      }
    }
  }
  pressed.PressedBy = 0;
  game.PressedButton = 0;
}

void ShakeView(Game& game) {
  if (game.ShakeAmount > 0) --game.ShakeAmount;
  // Drawn in every frame, shaking or not, x first, with the lowered amount.
  const double x = (static_cast<double>(Rnd(game)) - 0.5) * game.ShakeAmount + game.ScrollX;
  game.ScrollX = SaturatedInt16(x);
  const double y = (static_cast<double>(Rnd(game)) - 0.5) * game.ShakeAmount + game.ScrollY;
  game.ScrollY = SaturatedInt16(y);
}

// "<owner>'s <type>" of the unit's target; empty when the target is gone.
std::string TargetPart(const Game& game, int16_t target) {
  if (!IsLiveUnit(game, target)) return {};
  const Unit& unit = game.Units[target];
  std::string text = unit.Owner <= kLastPlayer ? game.Players[unit.Owner].Name : std::string();
  return text + "'s " + game.UnitTypes[unit.UnitType].Name;
}

}  // namespace

void MouseStep(Game& game) {
  game.MouseButtonHeld = 0;
  MouseButtonStep(game, kLeft);
  MouseButtonStep(game, kRight);
  if (game.MouseButtonHeld != 0) {
    // Saturates: a button held for a quarter of an hour must not wrap into a click.
    if (game.HoldFrames < INT16_MAX) ++game.HoldFrames;
  } else {
    game.HoldFrames = 0;
  }
  ShakeView(game);
  game.InfoName.clear();
  game.InfoHealth.clear();
  game.InfoStatus.clear();
  UnitInfoText(game);
  if (game.ScatterRadius > 0) {
    AddMessage(game, "Divergence Distance:" + Str(std::llround(game.ScatterRadius)),
               {.Life = 1, .X = 350, .Y = 300, .Size = 7, .Colour = kWhite, .Fade = 0, .Flags = 0});
  }
}

void AreaRelease(Game& game, int b, const Sphere& area) {
  if (b == kLeft) {
    AreaSelect(game, area, !KeyIsDown(game, Scan::LeftShift));
    game.AreaMode = 0;
    return;
  }
  int k = 0;
  if (KeyIsDown(game, Scan::V)) k += kWildWeaselBit;
  if (KeyIsDown(game, Scan::M)) k += kLayMinesBit;
  if (KeyIsDown(game, Scan::LeftCtrl)) k += kTeleDropBit;
  k |= game.AreaMode;
  const int16_t human = game.HumanPlayer;
  switch (k) {
    case 0: MoveGroup(game, area, human, 0); break;  // attacks enemies found in the circle
    case kWildWeaselBit: AreaMission(game, human, WildWeaselMission, area); break;
    case kLayMinesBit: AreaMission(game, human, LayMinesMission, area); break;
    case kTeleDropBit: AreaMission(game, human, TeleDropMission, area); break;
    default: break;  // a combination of keys and modes gives no order
  }
  game.AreaMode = 0;
}

void AreaSelect(Game& game, const Sphere& area, bool replace) {
  const Vec3 centre{area.Centre.x, area.Centre.y, 0};
  const int last = LastUnitIndex(game);
  for (int index = 1; index <= last; ++index) {
    Unit& unit = game.Units[index];
    if (unit.InUse == 0 || unit.Owner != game.HumanPlayer) continue;
    if (replace) unit.Selected = 0;
    if (game.UnitTypes[unit.UnitType].SkipAreaSelect != 0) continue;
    // In three dimensions: an aircraft higher than the radius is not caught by a small circle.
    if (Distance(centre, unit.Position, false) < area.Radius) unit.Selected = -1;
  }
}

void SelectOnly(Game& game, int16_t unit, bool replace) {
  if (replace) DeselectAll(game, game.Units[unit].Owner);
  game.Units[unit].Selected = -1;
}

void DeselectAll(Game& game, int16_t player) {
  const int last = LastUnitIndex(game);
  for (int index = 1; index <= last; ++index) {
    Unit& unit = game.Units[index];
    if (unit.InUse != 0 && unit.Owner == player) unit.Selected = 0;
  }
}

void ChooseAreaMission(Game& game, int16_t k) { game.AreaMode = static_cast<int16_t>(1 << k); }

bool AreaMissionChosen(const Game& game, int k) { return (game.AreaMode & (1 << k)) != 0; }

bool UnitShown(const Game& game, int16_t index, Vec3& screen) {
  const Unit& unit = game.Units[static_cast<size_t>(index)];
  if (unit.InUse == 0) return false;
  // The human's own cloaked units flicker, neighbouring indices in opposite phase; cloaked
  // units of the other players are never drawn, not even their bars.
  const bool ownFlickerFrame = (game.FrameCount + index) % 2 == 0 && unit.Owner == game.HumanPlayer;
  if (!ownFlickerFrame && unit.Cloaked != 0) return false;
  return MayBeOnScreen(game, unit.Position) && ProjectPosition(game, unit.Position, screen);
}

bool CursorOverUnit(const Game& game, int16_t unit, const Vec3& screen) {
  const double reach = game.UnitTypes[game.Units[unit].UnitType].Size + 3.0;  // pixels
  return std::abs(static_cast<double>(screen.x) - game.CursorX) < reach &&
         std::abs(static_cast<double>(screen.y) - game.CursorY) < reach;
}

void UnitHoverTest(Game& game, int16_t unit, const Vec3& screen) {
  if (CursorOverUnit(game, unit, screen)) {
    game.UnitHovered = -1;
    game.HoverUnit = unit;
  }
}

void UnitHoverStep(Game& game) {
  game.UnitHovered = 0;
  const int last = std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
  Vec3 screen;
  for (int index = 1; index <= last; ++index) {
    if (UnitShown(game, static_cast<int16_t>(index), screen)) UnitHoverTest(game, static_cast<int16_t>(index), screen);
  }
}

std::string OrderStatusText(const Game& game, int16_t index) {
  const Unit& unit = game.Units[index];
  const UnitType& type = game.UnitTypes[unit.UnitType];
  switch (unit.Order) {
    case Hunting:
      if (unit.OrderPhase != TargetPhase) break;
      if (type.ShowsTracking != 0) return "Tracking " + TargetPart(game, unit.OrderTarget);
      return "Attacking " + TargetPart(game, unit.OrderTarget) + " (H)";
    case Attacking:
      return "Attacking " + TargetPart(game, unit.OrderTarget);
    case WildWeasel:
      if (unit.OrderPhase == TargetPhase) return "Attacking " + TargetPart(game, unit.OrderTarget) + " (WW)";
      break;
    case Repairing:
      if (unit.OrderPhase == TargetPhase && IsLiveUnit(game, unit.OrderTarget)) {
        return "Repairing " + game.UnitTypes[game.Units[unit.OrderTarget].UnitType].Name;
      }
      if (unit.OrderPhase == TargetPhase) return "Repairing ";
      break;
    default:
      break;
  }
  if (unit.Order < 0 || unit.Order >= static_cast<int32_t>(kOrderTexts.size())) return {};
  return kOrderTexts[static_cast<size_t>(unit.Order)];
}

void UnitInfoText(Game& game) {
  if (game.UnitHovered != 0 && IsLiveUnit(game, game.HoverUnit)) {
    const Unit& unit = game.Units[game.HoverUnit];
    const UnitType& type = game.UnitTypes[unit.UnitType];
    game.InfoName = type.Name + " (" + std::to_string(unit.ExperienceLevel) + ")";
    game.InfoHealth = Str(unit.HitPoints) + " /" + Str(type.MaxHitPoints);
    game.InfoStatus = OrderStatusText(game, game.HoverUnit);
  }
  UpdateHelpLines(game);
}
