// Draws the whole picture of a frame, back to front: later items cover earlier ones.
#include "render/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "control/buttons.h"
#include "control/input.h"
#include "control/mouse.h"
#include "control/players.h"
#include "render/button_drawing.h"
#include "render/camera.h"
#include "render/effects.h"
#include "render/info_panel.h"
#include "render/primitives.h"
#include "render/statistics.h"
#include "render/status_panel.h"
#include "render/text.h"
#include "render/unit_drawing.h"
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

void DrawGroundGrid(Game& game) {
  // A dot every 80 world units in x and every 110 in y, scrolling with the camera.
  const int offsetX = game.CameraX % 80;
  const int offsetY = game.CameraY % 110;
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) {
      const float row = ToFloat(static_cast<double>(j * 110 - offsetY) * game.ViewScale);
      DrawBlock(game.Screen, static_cast<int16_t>(i * 80 - offsetX), RoundCoordinate(row), 1, kGridColour);
    }
  }
}

void UpdateGlintLevel(Game& game) {
  // Every 200 frames a bright glint sweeps over all quark deposits and fades within 29 frames.
  const int phase = game.FrameCount % 200;
  game.GlintLevel = phase > 0 && phase < 30 ? ToFloat(1.0 - phase / 30.0) : 0.1f;
}

void DrawDragCircle(Game& game) {
  if (game.MouseButtonHeld != 1 && game.MouseButtonHeld != 2) return;
  if (!ProjectToScreen(game, game.DragStartX, game.DragStartY, 0, game.TempVec)) return;
  const int pulse = PulseValue(game, 1);
  const bool left = game.MouseButtonHeld == 1;
  const uint32_t outline = left ? Rgb(pulse, 0, 0) : Rgb(0, 0, pulse);
  const uint32_t fill = Blend(left ? 0x0000FF : 0xFF0000, game.GroundColour, 0.14f);
  const int16_t size = static_cast<int16_t>(std::clamp(2 * static_cast<int32_t>(game.DragRadius), -32768, 32767));
  DrawEllipse(game.Screen, RoundCoordinate(game.TempVec.x), RoundCoordinate(game.TempVec.y), size, 3, outline,
              game.ViewScale, -1, fill);
}

// The passes over the big tables rule most objects out with the cheap test before projecting
// any. Each full test also leaves its projection in TempVec, which a save file keeps: where the
// cheap test ruled out the last object a pass looked at, that object is projected at the end,
// so TempVec ends the pass as the full test of every object would leave it.
struct ScratchKeeper {
  const Vec3* lastRuledOut = nullptr;
  void RuledOut(const Vec3& position) { lastRuledOut = &position; }
  void Projected() { lastRuledOut = nullptr; }
  void Finish(Game& game) const {
    if (lastRuledOut != nullptr) ProjectPosition(game, *lastRuledOut, game.TempVec);
  }
};

void DrawProjectiles(Game& game) {
  const int last = std::min<int>(game.BulletUpperBound, static_cast<int>(game.Projectiles.size()) - 1);
  ScratchKeeper scratch;
  for (int i = 0; i <= last; ++i) {
    const Projectile& projectile = game.Projectiles[i];
    if (projectile.Active == 0) continue;
    if (!MayBeOnScreen(game, projectile.Position)) {
      scratch.RuledOut(projectile.Position);
      continue;
    }
    scratch.Projected();
    if (!ProjectPosition(game, projectile.Position, game.TempVec)) continue;
    DrawProjectile(game, static_cast<int16_t>(i));
  }
  scratch.Finish(game);
}

void DrawDebrisPieces(Game& game) {
  for (int i = 0; i <= kDebrisLastSlot; ++i) {
    if (game.Debris[i].InUse != 0 && ProjectPosition(game, game.Debris[i].Position, game.TempVec)) {
      DrawDebris(game, static_cast<int16_t>(i));
    }
  }
}

void DrawQuarkDeposits(Game& game) {
  for (int i = 0; i <= kLastQuarkBlob; ++i) {
    if (game.QuarkBlobs[i].Active != 0 && ProjectPosition(game, game.QuarkBlobs[i].Position, game.TempVec)) {
      DrawQuarkBlob(game, static_cast<int16_t>(i));
    }
  }
}

void DrawSparks(Game& game) {
  const int last = std::min<int>(game.ChunkUpperBound, static_cast<int>(game.Chunks.size()) - 1);
  ScratchKeeper scratch;
  for (int i = 0; i <= last; ++i) {
    const Spark& spark = game.Chunks[i];
    if (spark.InUse == 0) continue;
    if (!MayBeOnScreen(game, spark.Position)) {
      scratch.RuledOut(spark.Position);
      continue;
    }
    scratch.Projected();
    if (ProjectPosition(game, spark.Position, game.TempVec)) DrawSpark(game, static_cast<int16_t>(i));
  }
  scratch.Finish(game);
}

void DrawRings(Game& game) {
  for (int i = 0; i <= kRingLastSlot; ++i) {
    if (game.Rings[i].InUse != 0 && ProjectPosition(game, game.Rings[i].Centre, game.TempVec)) {
      DrawRing(game, static_cast<int16_t>(i));
    }
  }
}

void DrawBeams(Game& game) {
  // A beam is drawn when its start point is on screen.
  for (int i = 0; i <= kBeamLastSlot; ++i) {
    if (game.Beams[i].InUse != 0 && ProjectPosition(game, game.Beams[i].Start, game.TempVec)) {
      DrawBeam(game, static_cast<int16_t>(i));
    }
  }
}

void DrawArcSets(Game& game) {
  for (int i = 0; i <= kArcSetLastSlot; ++i) {
    if (game.Arcs[i].InUse != 0 && ProjectPosition(game, game.Arcs[i].Centre, game.TempVec)) {
      DrawArcs(game, static_cast<int16_t>(i));
    }
  }
}

void DrawMarkers(Game& game) {
  // Markers do their own projection: one off screen gets a pointer at the screen's edge.
  for (int i = 1; i <= kLastMarker; ++i) {
    if (game.Markers[i].Active != 0) DrawMarker(game, static_cast<int16_t>(i));
  }
}

// Returns whether the human has a unit selected, which the cursor shows; the pass over the
// units finds it on the way.
bool DrawUnits(Game& game) {
  game.UnitHovered = 0;
  bool humanSelection = false;
  const int last = std::min<int>(game.UnitUpperBound, static_cast<int>(game.Units.size()) - 1);
  ScratchKeeper scratch;
  for (int i = 1; i <= last; ++i) {
    const Unit& unit = game.Units[i];
    if (unit.InUse == 0) continue;
    humanSelection = humanSelection || (unit.Owner == game.HumanPlayer && unit.Selected != 0);
    // The human's own cloaked units flicker, neighbouring indices in opposite phase; cloaked
    // units of the other players are never drawn, not even their bars.
    const bool ownFlickerFrame = (game.FrameCount + i) % 2 == 0 && unit.Owner == game.HumanPlayer;
    if (!ownFlickerFrame && unit.Cloaked != 0) continue;
    if (!MayBeOnScreen(game, unit.Position)) {
      scratch.RuledOut(unit.Position);
      continue;
    }
    scratch.Projected();
    if (!ProjectPosition(game, unit.Position, game.TempVec)) continue;
    const auto index = static_cast<int16_t>(i);
    if (unit.Airborne != 0) DrawParachute(game, index);
    DrawUnit(game, index);
    // In drawing order, so the last unit drawn under the cursor wins.
    UnitHoverTest(game, index);
    const bool ownSelected = unit.Owner == game.HumanPlayer && unit.Selected != 0;
    if (ownSelected || (game.UnitHovered != 0 && game.HoverUnit == i)) DrawStatusBars(game, index);
  }
  scratch.Finish(game);
  return humanSelection;
}

void DrawMeteors(Game& game) {
  for (int i = 1; i <= kLastMeteor; ++i) {
    if (game.Meteors[i].Active != 0 && ProjectPosition(game, game.Meteors[i].Position, game.TempVec)) {
      DrawMeteor(game, static_cast<int16_t>(i));
    }
  }
}

void DrawCoreLabel(Game& game) {
  const int16_t core = game.Players[game.HumanPlayer].CoreUnit;
  if (core <= 0 || static_cast<size_t>(core) >= game.Units.size()) return;
  const Unit& unit = game.Units[core];
  // A destroyed core keeps its slot's fields; only a live one is labelled.
  if (unit.InUse == 0 || unit.Selected == 0) return;
  if (ProjectPosition(game, unit.Position, game.TempVec)) DrawConstructionLabel(game);
}

void DrawPausedText(Game& game) {
  if (game.Paused == 0) return;
  const int pulse = PulseValue(game, 0);
  DrawText(game.Screen, "Game Paused", 395, 305, 0x000000, 12, TextBold | TextCentred);
  DrawText(game.Screen, "Game Paused", 400, 300, Rgb(pulse, pulse, pulse), 12, TextBold | TextCentred);
}

void DrawMessages(Game& game) {
  for (const Message& message : game.Messages) {
    if (message.Active == 0) continue;
    // Messages fade into the ground colour as their visibility falls.
    const float visibility = std::clamp(message.Visibility, 0.0f, 1.0f);
    const double x = message.ScreenX, y = message.ScreenY;
    DrawText(game.Screen, message.Text, RoundCoordinate(x + 3), RoundCoordinate(y + 2),
             Blend(game.ShadowColour, game.GroundColour, visibility), message.TextSize, message.TextFlags);
    DrawText(game.Screen, message.Text, RoundCoordinate(x), RoundCoordinate(y),
             Blend(message.Colour, game.GroundColour, visibility), message.TextSize, message.TextFlags);
  }
}

void DrawButtons(Game& game) {
  game.ButtonHovered = 0;
  for (int i = 0; i <= kLastButton; ++i) {
    if (game.ButtonTable[i].Visible == 0) continue;
    ButtonHoverTest(game, static_cast<uint8_t>(i));
    DrawButton(game, static_cast<uint8_t>(i));
  }
}

void DrawHoverTexts(Game& game) {
  const std::array<const std::string*, 3> lines = {&game.InfoName, &game.InfoHealth, &game.InfoStatus};
  for (int d = 0; d < 3; ++d) {
    if (lines[d]->empty()) continue;
    DrawText(game.Screen, *lines[d], RoundCoordinate(static_cast<double>(game.CursorX) + 8),
             RoundCoordinate(static_cast<double>(game.CursorY) - 10 + 7 * d), kHoverTextColour, 7, 0);
  }
}

void DrawHelpLines(Game& game) {
  // A typewriter: each line starts 4 frames after the one above and grows a character a frame.
  std::string shown;
  for (int d = 0; d < 3; ++d) {
    const int count = std::max(0, game.HelpFade - 4 * d);
    if (count <= 0) continue;
    shown.assign(game.HelpText[d], 0, std::min<size_t>(static_cast<size_t>(count), game.HelpText[d].size()));
    if (!shown.empty() && TypingCursorShown(game)) shown += '_';
    DrawText(game.Screen, shown, 20, static_cast<int16_t>(60 + 10 * d), d == 0 ? kHelpTitleColour : kHelpLineColour, 7, 0);
  }
}

void DrawRenameBox(Game& game) {
  if (game.RenamingShown == 0) return;
  // The box is 100 pixels wide, and wider for a name that needs it: generated names such as
  // " 39th Armored Brigade" are longer than that. It is measured with the typing cursor, so it
  // does not twitch as the cursor blinks, and ends at the screen's edge.
  constexpr int kTextX = 402;
  constexpr int kRightMargin = 6;
  const int needed = kTextX + TextWidth(game.Screen, game.RenameText + "_", 8, 0) + kRightMargin;
  const auto right = static_cast<float>(std::clamp(needed, 500, kScreenWidth - 1));
  const std::array<Vec3, 4> box = {{{400, 500, 0}, {right, 500, 0}, {right, 516, 0}, {400, 516, 0}}};
  DrawQuad(game.Screen, box, 2, kRenameBoxColour, 0, 0);
  std::string text = game.RenameText;
  if (TypingCursorShown(game)) text += '_';
  DrawText(game.Screen, text, kTextX, 502, kRenameTextColour, 8, 0);
}

// The cursor of the frame, defined with the cursor below.
CursorKind CursorKindFor(const Game& game, bool humanSelection);
void DrawCursorOfKind(Game& game, CursorKind kind);

}  // namespace

void RenderFrame(Game& game) {
  game.Screen.Clear(game.GroundColour);
  DrawGroundGrid(game);
  UpdateGlintLevel(game);
  DrawDragCircle(game);
  DrawProjectiles(game);
  DrawDebrisPieces(game);
  DrawQuarkDeposits(game);
  DrawSparks(game);
  DrawRings(game);
  DrawBeams(game);
  DrawArcSets(game);
  DrawMarkers(game);
  const bool humanSelection = DrawUnits(game);
  if (game.DataFeedOpen != 0) DrawDataFeed(game, game.DataFeedUnit);
  DrawMeteors(game);
  DrawStatusPanel(game);
  DrawCoreLabel(game);
  DrawPausedText(game);
  DrawMessages(game);
  DrawButtons(game);
  DrawHoverTexts(game);
  DrawHelpLines(game);
  DrawRenameBox(game);
  if (game.KeyDown[Scan::Tab] != 0) DrawStatistics(game);
  DrawCursorOfKind(game, CursorKindFor(game, humanSelection));
}

void DrawProjectile(Game& game, int16_t index) {
  const Projectile& projectile = game.Projectiles[index];
  if (projectile.Weapon >= game.WeaponTypes.size()) return;
  const WeaponType& weapon = game.WeaponTypes[projectile.Weapon];
  Surface& surface = game.Screen;
  const double x = game.TempVec.x, y = game.TempVec.y;
  const int16_t column = RoundCoordinate(x), body = RoundCoordinate(y), shadow = RoundCoordinate(game.TempVec.z);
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
  DrawLine(surface, column, endX, body, endY, weapon.Colour, weapon.DrawSize);
}

void DrawQuarkBlob(Game& game, int16_t index) {
  const QuarkBlob& blob = game.QuarkBlobs[index];
  // Deposits dim as they are mined and light up together during the glint; a heap of more than
  // 1000 quarks is as bright as a full one.
  const float brightness = std::clamp(std::max(ToFloat(blob.Amount / 1000.0), game.GlintLevel), 0.0f, 1.0f);
  DrawBlock(game.Screen, RoundCoordinate(game.TempVec.x), RoundCoordinate(game.TempVec.y), 2,
            Blend(kQuarkColour, game.GroundColour, brightness));
}

void DrawMeteor(Game& game, int16_t index) {
  (void)index;
  const int16_t x = RoundCoordinate(game.TempVec.x);
  DrawEllipse(game.Screen, x, RoundCoordinate(game.TempVec.z), 10, 1, game.ShadowColour, game.ViewScale, -1,
              game.ShadowColour);
  DrawEllipse(game.Screen, x, RoundCoordinate(game.TempVec.y), 10, 1, kMeteorColour, 1.0f, -1, kMeteorColour);
}

void DrawMarker(Game& game, int16_t index) {
  const Marker& marker = game.Markers[index];
  const int pulse = PulseValue(game, 2);
  const uint32_t colour = Rgb(0, pulse, pulse);
  Vec3 q;
  if (ProjectPosition(game, marker.Position, q)) {
    DrawEllipse(game.Screen, RoundCoordinate(q.x), RoundCoordinate(q.y), 20, 3, colour, game.ViewScale, 0, 0);
    DrawText(game.Screen, marker.Text, RoundCoordinate(static_cast<double>(q.x) + 10),
             RoundCoordinate(static_cast<double>(q.y) - 4), colour, 8, 0);
    return;
  }
  // Off screen: a pointer on the ellipse inscribed in the screen, pointing out towards the marker.
  const int16_t bearing = AngleOf(game, ToFloat(static_cast<double>(q.x) - 400), ToFloat(static_cast<double>(q.y) - 300));
  const double edgeX = 400 + 400 * static_cast<double>(game.CosTable[bearing]);
  const double edgeY = 300 + 300 * static_cast<double>(game.SinTable[bearing]);
  DrawText(game.Screen, marker.Text, RoundCoordinate(edgeX - 30), RoundCoordinate(edgeY + 12), colour, 8, 0);
  DrawArrow(game.Screen, game, RoundCoordinate(edgeX), RoundCoordinate(edgeY), WrappedAngle(bearing + 180), 25, colour,
            2, 60, 8, 0);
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

void DrawCursorOfKind(Game& game, CursorKind kind) {
  Surface& surface = game.Screen;
  const int p0 = PulseValue(game, 0), p1 = PulseValue(game, 1), p2 = PulseValue(game, 2);
  const uint32_t grey = Rgb(p0, p0, p0);
  const int16_t x = RoundCoordinate(game.CursorX), y = RoundCoordinate(game.CursorY);
  const std::array<int16_t, 3> spin = {WrappedAngle(game.SpinMedium), WrappedAngle(game.SpinMedium + 120),
                                       WrappedAngle(game.SpinMedium - 120)};
  switch (kind) {
    case PlainCursor: {
      // A small ring and a breathing ring, lying flat on the ground.
      const auto breathing = static_cast<int16_t>(2 * RoundToInt32(p1 / 30.0));
      DrawEllipse(surface, x, y, 6, 1, grey, game.ViewScale, 0, 0);
      DrawEllipse(surface, x, y, breathing, 1, grey, game.ViewScale, 0, 0);
      break;
    }
    case DragScrollCursor:
      break;
    case ButtonCursor:
      DrawArrow(surface, game, x, y, 90, 10, grey, 1, 30, 5, 0);
      break;
    case OwnUnitCursor: {
      const uint32_t green = Rgb((p2 - 150) * 2, 255, (p2 - 150) * 2);
      for (int16_t angle : spin) DrawArrow(surface, game, x, y, angle, 3, green, 1, 45, 5, 3);
      break;
    }
    case SelectionCursor:
      DrawEllipse(surface, x, y, 6, 1, grey, game.ViewScale, 0, 0);
      DrawEllipse(surface, x, y, 12, 1, grey, game.ViewScale, 0, 0);
      // Two stacked chevrons bobbing with pulse 0 above the rings.
      DrawArrow(surface, game, x, RoundCoordinate(y - p0 / 30.0 + 2), 270, 0, grey, 1, 64, 8, 0);
      DrawArrow(surface, game, x, RoundCoordinate(y - p0 / 30.0 - 2), 270, 0, grey, 1, 64, 8, 0);
      break;
    case EnemyUnitCursor: {
      const uint32_t red = Rgb(255, p0, p0);
      for (int16_t angle : spin) DrawArrow(surface, game, x, y, angle, 10, red, 1, 30, 5, 3);
      break;
    }
  }
}

}  // namespace

CursorKind ChooseCursorKind(const Game& game) {
  return CursorKindFor(game, CountSelectedUnits(game, game.HumanPlayer) != 0);
}

void DrawCursor(Game& game) { DrawCursorOfKind(game, ChooseCursorKind(game)); }
