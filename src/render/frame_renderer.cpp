// Draws the whole picture of a frame, back to front: later items cover earlier ones.
#include "render/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "control/buttons_state.h"
#include "control/input_state.h"
#include "control/mouse_state.h"
#include "control/players_state.h"
#include "render/button_drawing.h"
#include "world/camera.h"
#include "render/effect_drawing.h"
#include "sim/effects.h"
#include "render/info_panel.h"
#include "render/primitives.h"
#include "render/statistics.h"
#include "render/status_panel.h"
#include "render/unit_drawing.h"
#include "render/view.h"
#include "shell/game.h"

namespace {

constexpr uint32_t kGridColour = 0xC0C0C0;
constexpr uint32_t kQuarkColour = 0xFFFFA0;
constexpr uint32_t kMeteorColour = 0x20A0FF;
constexpr uint32_t kHoverTextColour = 0x707070;
constexpr uint32_t kHelpTitleColour = 0xFFFFFF;
constexpr uint32_t kHelpLineColour = 0xFFFF20;
constexpr uint32_t kRenameBoxColour = 0xFFFF00;
constexpr uint32_t kRenameTextColour = 0xFFFF40;

int16_t RoundCoordinate(double value) { return RoundToInt16(value); }

uint32_t Rgb(int red, int green, int blue) {
  return static_cast<uint32_t>(std::clamp(red, 0, 255)) + 256u * static_cast<uint32_t>(std::clamp(green, 0, 255)) +
         65536u * static_cast<uint32_t>(std::clamp(blue, 0, 255));
}

int PulseValue(const Game& game, int pulse) { return game.Pulses[pulse].PulseValue; }

// The typing cursor shown after a text in the second half of every 25 frames.
bool TypingCursorShown(const Game& game) { return game.FrameCount % 25 > 12; }

void DrawGroundGrid(const Game& game, View& view) {
  // A dot every 80 world units in x and every 110 in y, scrolling with the camera.
  const int offsetX = game.CameraX % 80;
  const int offsetY = game.CameraY % 110;
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) {
      const float row = ToFloat(static_cast<double>(j * 110 - offsetY) * game.ViewScale);
      DrawBlock(view.Screen, static_cast<int16_t>(i * 80 - offsetX), RoundCoordinate(row), 1, kGridColour);
    }
  }
}

void UpdateGlintLevel(const Game& game, View& view) {
  // Every 200 frames a bright glint sweeps over all quark deposits and fades within 29 frames.
  const int phase = game.FrameCount % 200;
  view.GlintLevel = phase > 0 && phase < 30 ? ToFloat(1.0 - phase / 30.0) : 0.1f;
}

void DrawDragCircle(const Game& game, View& view) {
  if (game.MouseButtonHeld != 1 && game.MouseButtonHeld != 2) return;
  if (!ProjectToScreen(game, game.DragStartX, game.DragStartY, 0, view.TempVec)) return;
  const int pulse = PulseValue(game, 1);
  const bool left = game.MouseButtonHeld == 1;
  const uint32_t outline = left ? Rgb(pulse, 0, 0) : Rgb(0, 0, pulse);
  const uint32_t fill = Blend(left ? 0x0000FF : 0xFF0000, game.GroundColour, 0.14f);
  const int16_t size = static_cast<int16_t>(std::clamp(2 * static_cast<int32_t>(game.DragRadius), -32768, 32767));
  DrawEllipse(view.Screen, {.X = RoundCoordinate(view.TempVec.x), .Y = RoundCoordinate(view.TempVec.y),
      .Size = size, .Width = 3, .Colour = outline, .Aspect = game.ViewScale, .Filled = true,
      .FillColour = fill});
}

// The passes over the big tables rule most objects out with the cheap test before projecting any.
void DrawProjectiles(const Game& game, View& view) {
  const int last = std::min<int>(game.BulletUpperBound, static_cast<int>(game.Projectiles.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const Projectile& projectile = game.Projectiles[i];
    if (projectile.Active == 0) continue;
    if (!MayBeOnScreen(game, projectile.Position)) continue;
    if (!ProjectPosition(game, projectile.Position, view.TempVec)) continue;
    DrawProjectile(game, view, static_cast<int16_t>(i));
  }
}

void DrawDebrisPieces(const Game& game, View& view) {
  for (int i = 0; i <= kDebrisLastSlot; ++i) {
    if (game.Debris[i].InUse != 0 && ProjectPosition(game, game.Debris[i].Position, view.TempVec)) {
      DrawDebris(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawQuarkDeposits(const Game& game, View& view) {
  for (int i = 0; i <= kLastQuarkBlob; ++i) {
    if (game.QuarkBlobs[i].Active != 0 && ProjectPosition(game, game.QuarkBlobs[i].Position, view.TempVec)) {
      DrawQuarkBlob(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawSparks(const Game& game, View& view) {
  const int last = std::min<int>(game.ChunkUpperBound, static_cast<int>(game.Chunks.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const Spark& spark = game.Chunks[i];
    if (spark.InUse == 0) continue;
    if (!MayBeOnScreen(game, spark.Position)) continue;
    if (ProjectPosition(game, spark.Position, view.TempVec)) DrawSpark(game, view, static_cast<int16_t>(i));
  }
}

void DrawRings(const Game& game, View& view) {
  for (int i = 0; i <= kRingLastSlot; ++i) {
    if (game.Rings[i].InUse != 0 && ProjectPosition(game, game.Rings[i].Centre, view.TempVec)) {
      DrawRing(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawBeams(const Game& game, View& view) {
  // A beam is drawn when its start point is on screen.
  for (int i = 0; i <= kBeamLastSlot; ++i) {
    if (game.Beams[i].InUse != 0 && ProjectPosition(game, game.Beams[i].Start, view.TempVec)) {
      DrawBeam(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawArcSets(const Game& game, View& view) {
  for (int i = 0; i <= kArcSetLastSlot; ++i) {
    if (game.Arcs[i].InUse != 0 && ProjectPosition(game, game.Arcs[i].Centre, view.TempVec)) {
      DrawArcs(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawMarkers(const Game& game, View& view) {
  // Markers do their own projection: one off screen gets a pointer at the screen's edge.
  for (int i = 1; i <= kLastMarker; ++i) {
    if (game.Markers[i].Active != 0) DrawMarker(game, view, static_cast<int16_t>(i));
  }
}

// Returns whether the human has a unit selected, which the cursor shows; the pass over the
// units finds it on the way.
bool DrawUnits(const Game& game, View& view) {
  // The hover step ran the same test over the same units before the picture; the last unit
  // under the cursor so far shows its bars as it is drawn, as the hover step found them in turn.
  int16_t hoveredSoFar = 0;
  bool humanSelection = false;
  const int last = std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const Unit& unit = game.Units[i];
    if (unit.InUse == 0) continue;
    humanSelection = humanSelection || (unit.Owner == game.HumanPlayer && unit.Selected != 0);
    const auto index = static_cast<int16_t>(i);
    if (!UnitShown(game, index, view.TempVec)) continue;
    if (unit.Airborne != 0) DrawParachute(game, view, index);
    DrawUnit(game, view, index);
    if (CursorOverUnit(game, index, view.TempVec)) hoveredSoFar = index;
    const bool ownSelected = unit.Owner == game.HumanPlayer && unit.Selected != 0;
    if (ownSelected || hoveredSoFar == i) DrawStatusBars(game, view, index);
  }
  return humanSelection;
}

void DrawMeteors(const Game& game, View& view) {
  for (int i = 1; i <= kLastMeteor; ++i) {
    if (game.Meteors[i].Active != 0 && ProjectPosition(game, game.Meteors[i].Position, view.TempVec)) {
      DrawMeteor(game, view, static_cast<int16_t>(i));
    }
  }
}

void DrawCoreLabel(const Game& game, View& view) {
  const int16_t core = game.Players[game.HumanPlayer].CoreUnit;
  if (core <= 0 || static_cast<size_t>(core) >= game.Units.size()) return;
  const Unit& unit = game.Units[core];
  // A destroyed core keeps its slot's fields; only a live one is labelled.
  if (unit.InUse == 0 || unit.Selected == 0) return;
  if (ProjectPosition(game, unit.Position, view.TempVec)) DrawConstructionLabel(game, view);
}

void DrawPausedText(const Game& game, View& view) {
  if (game.Paused == 0) return;
  const int pulse = PulseValue(game, 0);
  DrawText(view.Screen, "Game Paused", 395, 305, 0x000000, 12, TextBold | TextCentred);
  DrawText(view.Screen, "Game Paused", 400, 300, Rgb(pulse, pulse, pulse), 12, TextBold | TextCentred);
}

void DrawMessages(const Game& game, View& view) {
  for (const Message& message : game.Messages) {
    if (message.Active == 0) continue;
    // Messages fade into the ground colour as their visibility falls.
    const float visibility = std::clamp(message.Visibility, 0.0f, 1.0f);
    const double x = message.ScreenX, y = message.ScreenY;
    DrawText(view.Screen, message.Text, RoundCoordinate(x + 3), RoundCoordinate(y + 2),
             Blend(game.ShadowColour, game.GroundColour, visibility), message.TextSize, message.TextFlags);
    DrawText(view.Screen, message.Text, RoundCoordinate(x), RoundCoordinate(y),
             Blend(message.Colour, game.GroundColour, visibility), message.TextSize, message.TextFlags);
  }
}

void DrawButtons(const Game& game, View& view) {
  for (int i = 0; i <= kLastButton; ++i) {
    if (game.ButtonTable[i].Visible == 0) continue;
    DrawButton(game, view, static_cast<uint8_t>(i));
  }
}

void DrawHoverTexts(const Game& game, View& view) {
  const std::array<const std::string*, 3> lines = {&game.InfoName, &game.InfoHealth, &game.InfoStatus};
  for (int d = 0; d < 3; ++d) {
    if (lines[d]->empty()) continue;
    DrawText(view.Screen, *lines[d], RoundCoordinate(static_cast<double>(game.CursorX) + 8),
             RoundCoordinate(static_cast<double>(game.CursorY) - 10 + 7 * d), kHoverTextColour, 7, 0);
  }
}

void DrawHelpLines(const Game& game, View& view) {
  // A typewriter: each line starts 4 frames after the one above and grows a character a frame.
  std::string shown;
  for (int d = 0; d < 3; ++d) {
    const int count = std::max(0, game.HelpFade - 4 * d);
    if (count <= 0) continue;
    shown.assign(game.HelpText[d], 0, std::min<size_t>(static_cast<size_t>(count), game.HelpText[d].size()));
    if (!shown.empty() && TypingCursorShown(game)) shown += '_';
    DrawText(view.Screen, shown, 20, static_cast<int16_t>(60 + 10 * d), d == 0 ? kHelpTitleColour : kHelpLineColour, 7, 0);
  }
}

void DrawRenameBox(const Game& game, View& view) {
  if (game.RenamingShown == 0) return;
  const std::array<Vec3, 4> box = {{{400, 500, 0}, {500, 500, 0}, {500, 516, 0}, {400, 516, 0}}};
  DrawQuad(view.Screen, box, 2, kRenameBoxColour, false, 0);
  std::string text = game.RenameText;
  if (TypingCursorShown(game)) text += '_';
  DrawText(view.Screen, text, 402, 502, kRenameTextColour, 8, 0);
}

// The cursor of the frame, defined with the cursor below.
CursorKind CursorKindFor(const Game& game, bool humanSelection);
void DrawCursorOfKind(const Game& game, View& view, CursorKind kind);

}  // namespace

void RenderFrame(const Game& game, View& view) {
  // The strokes are drawn from a copy of the cosmetic generator; TakePictureStrokes then takes
  // the same draws from the game's own, so the game goes on alike whether this runs or not.
  view.StrokeRandom = game.CosmeticRandom;
  view.Screen.Clear(game.GroundColour);
  DrawGroundGrid(game, view);
  UpdateGlintLevel(game, view);
  DrawDragCircle(game, view);
  DrawProjectiles(game, view);
  DrawDebrisPieces(game, view);
  DrawQuarkDeposits(game, view);
  DrawSparks(game, view);
  DrawRings(game, view);
  DrawBeams(game, view);
  DrawArcSets(game, view);
  DrawMarkers(game, view);
  const bool humanSelection = DrawUnits(game, view);
  if (game.DataFeedOpen != 0) DrawDataFeed(game, view, game.DataFeedUnit);
  DrawMeteors(game, view);
  DrawStatusPanel(game, view);
  DrawCoreLabel(game, view);
  DrawPausedText(game, view);
  DrawMessages(game, view);
  DrawButtons(game, view);
  DrawHoverTexts(game, view);
  DrawHelpLines(game, view);
  DrawRenameBox(game, view);
  if (game.KeyDown[Scan::Tab] != 0) DrawStatistics(game, view);
  DrawCursorOfKind(game, view, CursorKindFor(game, humanSelection));
}

void DrawProjectile(const Game& game, View& view, int16_t index) {
  const Projectile& projectile = game.Projectiles[index];
  if (projectile.Weapon >= game.WeaponTypes.size()) return;
  const WeaponType& weapon = game.WeaponTypes[projectile.Weapon];
  Surface& surface = view.Screen;
  const double x = view.TempVec.x, y = view.TempVec.y;
  const int16_t column = RoundCoordinate(x), body = RoundCoordinate(y), shadow = RoundCoordinate(view.TempVec.z);
  const int length = weapon.DrawLength;
  if (length == 1) {
    if (weapon.DrawSize == 1) {
      if (weapon.GroundShadow != 0) DrawPixel(surface, column, shadow, game.ShadowColour);
      DrawPixel(surface, column, body, weapon.Colour);
    } else {
      if (weapon.GroundShadow != 0) DrawBlock(surface, column, shadow, weapon.DrawSize, game.ShadowColour);
      DrawBlock(surface, column, body, weapon.DrawSize, weapon.Colour);
    }
    return;
  }
  if (length < 2) return;  // 0: not drawn
  // A streak along the direction of flight; streaks have no shadow.
  const Vec3& v = projectile.Velocity;
  const float speed = std::max(
      ToFloat(std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z)),
      0.1f);
  const int16_t endX = RoundCoordinate(x + length * static_cast<double>(v.x) / speed);
  const int16_t endY = RoundCoordinate(y + static_cast<double>(game.ViewScale) * length * v.y / speed -
                                       length * static_cast<double>(v.z) / speed);
  if (endX == column && endY == body) {
    // A projectile at rest collapses its streak to the one point it stands on; a line to its
    // own start point would light nothing.
    DrawPixel(surface, column, body, weapon.Colour);
    return;
  }
  DrawLine(surface, {.X1 = column, .Y1 = body, .X2 = endX, .Y2 = endY, .Colour = weapon.Colour,
      .Width = weapon.DrawSize});
}

void DrawQuarkBlob(const Game& game, View& view, int16_t index) {
  const QuarkBlob& blob = game.QuarkBlobs[index];
  // Deposits dim as they are mined and light up together during the glint; a heap of more than
  // 1000 quarks is as bright as a full one.
  const float brightness = std::clamp(std::max(ToFloat(blob.Amount / 1000.0), view.GlintLevel), 0.0f, 1.0f);
  DrawBlock(view.Screen, RoundCoordinate(view.TempVec.x), RoundCoordinate(view.TempVec.y), 2,
            Blend(kQuarkColour, game.GroundColour, brightness));
}

void DrawMeteor(const Game& game, View& view, int16_t index) {
  (void)index;
  const int16_t x = RoundCoordinate(view.TempVec.x);
  DrawEllipse(view.Screen, {.X = x, .Y = RoundCoordinate(view.TempVec.z), .Size = 10, .Width = 1,
      .Colour = game.ShadowColour, .Aspect = game.ViewScale, .Filled = true,
      .FillColour = game.ShadowColour});
  DrawEllipse(view.Screen, {.X = x, .Y = RoundCoordinate(view.TempVec.y), .Size = 10, .Width = 1,
      .Colour = kMeteorColour, .Aspect = 1.0f, .Filled = true, .FillColour = kMeteorColour});
}

void DrawMarker(const Game& game, View& view, int16_t index) {
  const Marker& marker = game.Markers[index];
  const int pulse = PulseValue(game, 2);
  const uint32_t colour = Rgb(0, pulse, pulse);
  Vec3 q;
  if (ProjectPosition(game, marker.Position, q)) {
    DrawEllipse(view.Screen, {.X = RoundCoordinate(q.x), .Y = RoundCoordinate(q.y), .Size = 20, .Width = 3,
        .Colour = colour, .Aspect = game.ViewScale});
    DrawText(view.Screen, marker.Text, RoundCoordinate(static_cast<double>(q.x) + 10),
             RoundCoordinate(static_cast<double>(q.y) - 4), colour, 8, 0);
    return;
  }
  // Off screen: a pointer on the ellipse inscribed in the screen, pointing out towards the marker.
  const int16_t bearing = AngleOf(game, ToFloat(static_cast<double>(q.x) - 400), ToFloat(static_cast<double>(q.y) - 300));
  const double edgeX = 400 + 400 * static_cast<double>(game.CosTable[bearing]);
  const double edgeY = 300 + 300 * static_cast<double>(game.SinTable[bearing]);
  DrawText(view.Screen, marker.Text, RoundCoordinate(edgeX - 30), RoundCoordinate(edgeY + 12), colour, 8, 0);
  DrawArrow(view.Screen, game, {.X = RoundCoordinate(edgeX), .Y = RoundCoordinate(edgeY),
      .Angle = WrappedAngle(bearing + 180), .Length = 25, .Colour = colour, .Width = 2, .Spread = 60,
      .BarbLength = 8});
}

namespace {

CursorKind CursorKindFor(const Game& game, bool humanSelection) {
  // Each rule that applies overwrites the earlier ones: the last one wins.
  CursorKind kind = PlainCursor;
  if (humanSelection) kind = SelectionCursor;
  if (game.MouseDown[2] != 0) kind = DragScrollCursor;
  if (game.ButtonHovered != 0) kind = ButtonCursor;
  if (game.UnitHovered != 0) {
    const bool own = game.HoverUnit > 0 && static_cast<size_t>(game.HoverUnit) < game.Units.size() &&
                     game.Units[game.HoverUnit].Owner == game.HumanPlayer;
    kind = own ? OwnUnitCursor : EnemyUnitCursor;
  }
  return kind;
}

void DrawCursorOfKind(const Game& game, View& view, CursorKind kind) {
  Surface& surface = view.Screen;
  const int p0 = PulseValue(game, 0), p1 = PulseValue(game, 1), p2 = PulseValue(game, 2);
  const uint32_t grey = Rgb(p0, p0, p0);
  const int16_t x = RoundCoordinate(game.CursorX), y = RoundCoordinate(game.CursorY);
  const std::array<int16_t, 3> spin = {WrappedAngle(game.SpinMedium), WrappedAngle(game.SpinMedium + 120),
                                       WrappedAngle(game.SpinMedium - 120)};
  switch (kind) {
    case PlainCursor: {
      // A small ring and a breathing ring, lying flat on the ground.
      const auto breathing = static_cast<int16_t>(2 * RoundToInt32(p1 / 30.0));
      DrawEllipse(surface, {.X = x, .Y = y, .Size = 6, .Width = 1, .Colour = grey, .Aspect = game.ViewScale});
      DrawEllipse(surface, {.X = x, .Y = y, .Size = breathing, .Width = 1, .Colour = grey,
          .Aspect = game.ViewScale});
      break;
    }
    case DragScrollCursor:
      break;
    case ButtonCursor:
      DrawArrow(surface, game, {.X = x, .Y = y, .Angle = 90, .Length = 10, .Colour = grey, .Width = 1,
          .Spread = 30, .BarbLength = 5});
      break;
    case OwnUnitCursor: {
      const uint32_t green = Rgb((p2 - 150) * 2, 255, (p2 - 150) * 2);
      for (int16_t angle : spin) DrawArrow(surface, game, {.X = x, .Y = y, .Angle = angle, .Length = 3,
          .Colour = green, .Width = 1, .Spread = 45, .BarbLength = 5, .Start = 3});
      break;
    }
    case SelectionCursor:
      DrawEllipse(surface, {.X = x, .Y = y, .Size = 6, .Width = 1, .Colour = grey, .Aspect = game.ViewScale});
      DrawEllipse(surface, {.X = x, .Y = y, .Size = 12, .Width = 1, .Colour = grey, .Aspect = game.ViewScale});
      // Two stacked chevrons bobbing with pulse 0 above the rings.
      DrawArrow(surface, game, {.X = x, .Y = RoundCoordinate(y - p0 / 30.0 + 2), .Angle = 270, .Length = 0,
          .Colour = grey, .Width = 1, .Spread = 64, .BarbLength = 8});
      DrawArrow(surface, game, {.X = x, .Y = RoundCoordinate(y - p0 / 30.0 - 2), .Angle = 270, .Length = 0,
          .Colour = grey, .Width = 1, .Spread = 64, .BarbLength = 8});
      break;
    case EnemyUnitCursor: {
      const uint32_t red = Rgb(255, p0, p0);
      for (int16_t angle : spin) DrawArrow(surface, game, {.X = x, .Y = y, .Angle = angle, .Length = 10,
          .Colour = red, .Width = 1, .Spread = 30, .BarbLength = 5, .Start = 3});
      break;
    }
  }
}

}  // namespace

CursorKind ChooseCursorKind(const Game& game) {
  return CursorKindFor(game, CountSelectedUnits(game, game.HumanPlayer) != 0);
}

void DrawCursor(const Game& game, View& view) { DrawCursorOfKind(game, view, ChooseCursorKind(game)); }
