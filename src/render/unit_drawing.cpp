// Drawing one unit: its figure, shadow, parachute and status bars; icons on buttons and panels.
#include "render/unit_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"

namespace {

// Draws units on the map and as icons. On the map, the caller first puts the unit's screen
// position in view.TempVec: x is the column, y the body's row and z the row of the ground below
// it. Icons take their unit from view.IconUnit and their place from a point. Both routes pick
// colours, then switch on the type's draw style; vector models are rotated and projected point by
// point and end in DrawModelPolygon, where the points carry the same column, body row and ground
// row.
constexpr uint8_t kSelectionFlashSlot = 5;
constexpr uint32_t kParachuteGrey = 0x808080;
// Size of the point buffers below. Each loop that fills or draws them cuts a polygon's own count
// to this, so raising one without the other would read past the end.
constexpr int kMaxModelPoints = 4;

int16_t RoundCoordinate(double value) { return RoundToInt16(value); }

// Main draws lines, outlines and blocks; Second fills discs and polygons.
struct FigureColours {
  uint32_t Main = 0;
  uint32_t Second = 0;
};

// The human's units flash their blink colour for 4 of every 25 frames; selected ones also flash
// white for 5 frames, which icons never do.
FigureColours ColoursOf(const Game& game, const Unit& unit, bool selectionFlash) {
  const UnitType& type = game.UnitTypes[unit.UnitType];
  FigureColours colours{UnitColourOf(game, unit, type.MainColourSlot), UnitColourOf(game, unit, type.SecondColourSlot)};
  if (unit.Owner == game.HumanPlayer) {
    // The two flash ranges, 13 to 16 and 0 to 4, do not overlap, so at most one of them replaces
    // Main in a frame. Frame 40 has phase 15 and shows the blink colour; frame 52 has phase 2 and
    // shows the selection flash.
    const int phase = game.FrameCount % 25;
    if (phase >= 13 && phase <= 16) colours.Main = UnitColourOf(game, unit, type.BlinkColourSlot);
    if (selectionFlash && unit.Selected != 0 && phase < 5) colours.Main = UnitColourOf(game, unit, kSelectionFlashSlot);
  }
  return colours;
}

// Angles of a model before the per-polygon turret and spinner turns: x roll, y pitch, z yaw.
Vec3 BaseModelAngles(const Game& game, const Unit& unit) {
  const UnitType& type = game.UnitTypes[unit.UnitType];
  double roll = 0;
  if (type.MoveClass == AirMove) {
    roll = -(static_cast<double>(unit.Bank) * type.BankScale);
    // One full roll over the 30 frames of an evasive manoeuvre.
    if (type.Evasion == 1) roll += static_cast<double>(unit.EvadeTimer) / 30.0 * 360.0;
  }
  // Replaces the bank and evasion roll instead of adding to them. At 18 degrees a frame the circle
  // closes after 20 frames, so the step from 342 back to 0 is as even as the others.
  if (unit.Crashing != 0) roll = (game.FrameCount % 20) * 18.0;  // a steady spin while it falls
  return {ToFloat(roll), 0.0f, ToFloat(-static_cast<double>(unit.Heading))};
}

// Changes the yaw alone; roll and pitch stay those of the hull. Spin is applied last and
// overwrites the yaw, so a polygon that both aims and spins follows neither the heading nor the
// aim.
Vec3 PolygonAngles(const Game& game, int16_t index, const Vec3& base, const ModelPoly& poly) {
  Vec3 angles = base;
  if (poly.Aims != 0) angles.z = ToFloat(static_cast<double>(angles.z) - game.Units[index].AimError);  // a turret
  if (poly.SpinSpeed > 0) {
    // Spinners of different units are out of phase by 10 degrees per unit index.
    const int period = std::max(1, RoundToInt32(360.0 / poly.SpinSpeed));
    angles.z = ToFloat(static_cast<double>(game.FrameCount % period) * poly.SpinSpeed + 10.0 * index);
  }
  return angles;
}

void DrawModelPolygon(const Game& game, View& view, const ModelPoly& poly, const std::array<Vec3, kMaxModelPoints>& points,
                      uint32_t colour, uint32_t fillColour, bool withShadow) {
  Surface& surface = view.Screen;
  const bool castsShadow = withShadow && poly.CastsShadow != 0;
  if (poly.PointCount == 2) {
    // The shadow line runs through the ground rows in z, the body line through the rows in y. It
    // is drawn first so that the body covers it where they meet.
    if (castsShadow) {
      DrawLine(surface, {.X1 = RoundCoordinate(points[0].x), .Y1 = RoundCoordinate(points[0].z),
          .X2 = RoundCoordinate(points[1].x), .Y2 = RoundCoordinate(points[1].z),
          .Colour = game.ShadowColour, .Width = 1});
    }
    DrawLine(surface, {.X1 = RoundCoordinate(points[0].x), .Y1 = RoundCoordinate(points[0].y),
        .X2 = RoundCoordinate(points[1].x), .Y2 = RoundCoordinate(points[1].y), .Colour = colour,
        .Width = 1});
    return;
  }
  if (poly.PointCount < 2) return;  // an unused polygon slot has nothing to draw
  const uint8_t count = std::min<uint8_t>(poly.PointCount, kMaxModelPoints);
  if (castsShadow) {
    DrawShadowedPolygon(surface, game.ShadowColour, count, points.data(), 1, colour, poly.Filled, fillColour);
  } else {
    DrawPolygon(surface, count, points.data(), 1, colour, poly.Filled, fillColour);
  }
}

}  // namespace

void DrawUnit(const Game& game, View& view, int16_t index) {
  const Unit& unit = game.Units[index];
  const UnitType& type = game.UnitTypes[unit.UnitType];
  const FigureColours colours = ColoursOf(game, unit, true);
  Surface& surface = view.Screen;
  // Rounded here for the simple styles only. DrawUnitModel projects again from the unit's own
  // position, so its points do not gather a second rounding.
  const double x = view.TempVec.x, y = view.TempVec.y, ground = view.TempVec.z;
  const int16_t column = RoundCoordinate(x), body = RoundCoordinate(y), shadow = RoundCoordinate(ground);
  switch (type.DrawStyle) {
    case PixelBlockStyle:
      // Shadow before body: for a unit on the ground both can fall on the same row, and the body
      // has to stay visible.
      if (type.DrawWidth == 1) {
        DrawPixel(surface, column, shadow, game.ShadowColour);
        DrawPixel(surface, column, body, colours.Main);
      } else {
        DrawBlock(surface, column, shadow, type.DrawWidth, game.ShadowColour);
        DrawBlock(surface, column, body, type.DrawWidth, colours.Main);
      }
      break;
    case HollowCircleStyle:
      DrawEllipse(surface, {.X = column, .Y = body, .Size = type.Size, .Width = type.DrawWidth,
          .Colour = colours.Main, .Aspect = 1.0f});
      break;
    case ShadowedDiscStyle:
      // The shadow is squeezed by ViewScale, the factor that also shortens ground distances in
      // DrawUnitModel, so it lies flat on the ground while the body stays round.
      DrawEllipse(surface, {.X = column, .Y = shadow, .Size = type.Size, .Width = type.DrawWidth,
          .Colour = game.ShadowColour, .Aspect = game.ViewScale, .Filled = true,
          .FillColour = game.ShadowColour});
      DrawEllipse(surface, {.X = column, .Y = body, .Size = type.Size, .Width = type.DrawWidth,
          .Colour = colours.Main, .Aspect = 1.0f, .Filled = true, .FillColour = colours.Second});
      break;
    case VectorModelStyle:
      DrawUnitModel(game, view, index, colours.Main, colours.Second);
      break;
    default:
      break;  // the catalog has no other style
  }
  // The load hanging under the parachute of a dropping ground unit.
  if (unit.Position.z > 0 && type.MoveClass == TrackedMove && unit.Airborne != 0) {
    // As wide as the canopy in DrawParachute, which tests the same three conditions; the two tests
    // must stay alike or one part would show without the other.
    const int16_t row = RoundCoordinate(y - 5);
    DrawLine(surface, {.X1 = RoundCoordinate(x - 6), .Y1 = row, .X2 = RoundCoordinate(x + 6), .Y2 = row,
        .Colour = colours.Main, .Width = 1});
  }
}

// Polygons are drawn in the order of their slots, so a later one covers an earlier one. The points
// buffer is reused: entries past the current polygon's count are left over from earlier ones and
// must not be read.
void DrawUnitModel(const Game& game, View& view, int16_t index, uint32_t colour, uint32_t fillColour) {
  const Unit& unit = game.Units[index];
  const UnitType& type = game.UnitTypes[unit.UnitType];
  const Vec3 base = BaseModelAngles(game, unit);
  // A count outside the model's slots is cut to them, so the loop cannot run past the array.
  const int polyCount = std::clamp<int>(type.PolyCount, 0, static_cast<int>(type.Model.size()));
  std::array<Vec3, kMaxModelPoints> points{};
  // Most polygons of a model turn with the hull: their rotation is looked up once.
  Vec3 rotated = base;
  Rotation rotation = RotationFor(game, base);
  for (int p = 0; p < polyCount; ++p) {
    const ModelPoly& poly = type.Model[p];
    const Vec3 angles = PolygonAngles(game, index, base, poly);
    // Exact comparison works because PolygonAngles hands back the base unchanged for a plain hull
    // polygon. A turret between two hull polygons costs two lookups, one for itself and one to
    // return to the hull.
    if (angles.x != rotated.x || angles.y != rotated.y || angles.z != rotated.z) {
      rotation = RotationFor(game, angles);
      rotated = angles;
    }
    const int count = std::min<int>(poly.PointCount, kMaxModelPoints);
    for (int i = 0; i < count; ++i) {
      const Vec3 r = Rotate(rotation, poly.Points[i]);
      // The projection of each model point, in floating point from the unrounded position.
      const double ground = (static_cast<double>(r.y) + unit.Position.y - game.CameraY) * game.ViewScale;
      // Height lifts a point by whole pixels, unscaled, while ground distance is scaled. With
      // ViewScale 0.5, a point 100 south of the camera and 20 high has ground row 50 and body row
      // 30.
      points[i] = {ToFloat(static_cast<double>(unit.Position.x) + r.x - game.CameraX),
                   ToFloat(ground - (static_cast<double>(r.z) + unit.Position.z)), ToFloat(ground)};
    }
    DrawModelPolygon(game, view, poly, points, colour, fillColour, true);
  }
}

// Takes the same steps as DrawUnitModel, so the result matches the polygon as drawn in the current
// frame.
Vec3 ModelPolygonAngles(const Game& game, int16_t index, const ModelPoly& poly) {
  return PolygonAngles(game, index, BaseModelAngles(game, game.Units[index]), poly);
}

void DrawParachute(const Game& game, View& view, int16_t index) {
  const Unit& unit = game.Units[index];
  if (!(unit.Position.z > 0) || game.UnitTypes[unit.UnitType].MoveClass != TrackedMove || unit.Airborne == 0) {
    return;
  }
  const double x = view.TempVec.x, y = view.TempVec.y;
  // Listed from left to right because neighbours are joined below. With the unit at (100, 200) the
  // canopy runs (94, 188), (97, 185), (103, 185), (106, 188).
  const std::array<Vec3, 4> canopy = {{{ToFloat(x - 6), ToFloat(y - 12), 0},
                                       {ToFloat(x - 3), ToFloat(y - 15), 0},
                                       {ToFloat(x + 3), ToFloat(y - 15), 0},
                                       {ToFloat(x + 6), ToFloat(y - 12), 0}}};
  Surface& surface = view.Screen;
  const int16_t loadX = RoundCoordinate(x), loadY = RoundCoordinate(y);
  // Three segments for four points: the canopy's lower side stays open.
  for (int k = 0; k + 1 < 4; ++k) {
    DrawLine(surface, {.X1 = RoundCoordinate(canopy[k].x), .Y1 = RoundCoordinate(canopy[k].y),
        .X2 = RoundCoordinate(canopy[k + 1].x), .Y2 = RoundCoordinate(canopy[k + 1].y),
        .Colour = kParachuteGrey, .Width = 1});
  }
  for (const Vec3& point : canopy) {
    DrawLine(surface, {.X1 = RoundCoordinate(point.x), .Y1 = RoundCoordinate(point.y), .X2 = loadX,
        .Y2 = loadY, .Colour = kParachuteGrey, .Width = 1});
  }
}

void DrawStatusBars(const Game& game, View& view, int16_t index) {
  const Unit& unit = game.Units[index];
  const UnitType& type = game.UnitTypes[unit.UnitType];
  const int maxHitPoints = type.MaxHitPoints;
  int length = 0;
  // Tested from the largest limit down, so the first match wins: 300 hit points give 15. A type
  // with 10 or fewer keeps length 0.
  if (maxHitPoints > 1000) length = 20;
  else if (maxHitPoints > 250) length = 15;
  else if (maxHitPoints > 120) length = 10;
  else if (maxHitPoints > 60) length = 8;
  else if (maxHitPoints > 10) length = 4;
  const double x = view.TempVec.x, y = view.TempVec.y;
  const int16_t left = RoundCoordinate(x - length / 2.0);
  const int16_t barRow = RoundCoordinate(y - 10);
  Surface& surface = view.Screen;

  // More hit points than the maximum show a full bar, fewer than none an empty one.
  const double health = maxHitPoints > 0 ? std::clamp(static_cast<double>(unit.HitPoints) / maxHitPoints, 0.0, 1.0) : 0.0;
  // At x = 100 a type with 200 hit points has length 10 and left 95; with half its health the line
  // ends at 95 + 5 + 1 = 101.
  DrawLine(surface, {.X1 = left, .Y1 = barRow, .X2 = RoundCoordinate(length * health + left + 1),
      .Y2 = barRow, .Colour = Blend(0x40C040, 0x0000C0, ToFloat(health)), .Width = 1});

  const int level = std::clamp<int32_t>(unit.ExperienceLevel, 0, 3);
  const uint32_t dotColour = Blend(0xFFFFFF, 0xFF5050, ToFloat(level / 3.0));
  const int16_t dotRow = RoundCoordinate(y - 8);
  // Level 0 draws no dots; level 2 with left 95 puts them at columns 95 and 98.
  for (int k = 1; k <= level; ++k) {
    DrawBlock(surface, static_cast<int16_t>(left + 3 * (k - 1)), dotRow, 2, dotColour);
  }

  if (unit.ShieldEnergy > 0) {
    // A type without a shield ceiling (a projector that was packed up) shows a full bar rather
    // than dividing by zero; more energy than the ceiling is drawn full as well.
    const double charge =
        type.ShieldMax > 0 ? std::min(static_cast<double>(unit.ShieldEnergy) / type.ShieldMax, 1.0) : 1.0;
    // Four rows above the health bar: for y = 200 the shield is on row 186, health on 190 and the
    // dots on 192. Its full length is 20 for every type, so it can outreach the health bar.
    const int16_t shieldRow = static_cast<int16_t>(dotRow - 6);
    DrawLine(surface, {.X1 = left, .Y1 = shieldRow, .X2 = RoundCoordinate(20 * charge + left + 1),
        .Y2 = shieldRow, .Colour = Blend(0xFFFF00, 0x702000, ToFloat(charge)), .Width = 1});
  }
}

// view.IconUnit must be filled in before the call. Scale reaches vector models only; the other
// styles keep the size their type gives.
void DrawUnitIcon(const Game& game, View& view, const Vec3& point, float scale) {
  const Unit& icon = view.IconUnit;
  const UnitType& type = game.UnitTypes[icon.UnitType];
  const FigureColours colours = ColoursOf(game, icon, false);
  Surface& surface = view.Screen;
  const int16_t x = RoundCoordinate(point.x), y = RoundCoordinate(point.y);
  switch (type.DrawStyle) {
    case PixelBlockStyle:
      if (type.DrawWidth == 1) {
        DrawPixel(surface, x, y, colours.Main);
      } else {
        DrawBlock(surface, x, y, type.DrawWidth, colours.Main);
      }
      break;
    case HollowCircleStyle:
      DrawEllipse(surface, {.X = x, .Y = y, .Size = type.Size, .Width = type.DrawWidth,
          .Colour = colours.Main, .Aspect = 1.0f});
      break;
    case ShadowedDiscStyle:  // icons have no shadows
      DrawEllipse(surface, {.X = x, .Y = y, .Size = type.Size, .Width = type.DrawWidth,
          .Colour = colours.Main, .Aspect = 1.0f, .Filled = true, .FillColour = colours.Second});
      break;
    case VectorModelStyle:
      DrawIconModel(game, view, point, colours.Main, colours.Second, scale);
      break;
    default:
      break;
  }
}

void DrawIconModel(const Game& game, View& view, const Vec3& point, uint32_t colour, uint32_t fillColour, float scale) {
  const Unit& icon = view.IconUnit;
  const UnitType& type = game.UnitTypes[icon.UnitType];
  // Turrets and spinners keep the hull's yaw on an icon.
  const Rotation rotation = RotationFor(game, {0.0f, 0.0f, ToFloat(-static_cast<double>(icon.Heading))});
  const int polyCount = std::clamp<int>(type.PolyCount, 0, static_cast<int>(type.Model.size()));
  std::array<Vec3, kMaxModelPoints> points{};
  for (int p = 0; p < polyCount; ++p) {
    const ModelPoly& poly = type.Model[p];
    const int count = std::min<int>(poly.PointCount, kMaxModelPoints);
    for (int i = 0; i < count; ++i) {
      Vec3 modelPoint = poly.Points[i];
      if (scale != 1.0f) {
        modelPoint = {ToFloat(static_cast<double>(modelPoint.x) * scale), ToFloat(static_cast<double>(modelPoint.y) * scale),
                      ToFloat(static_cast<double>(modelPoint.z) * scale)};
      }
      const Vec3 r = Rotate(rotation, modelPoint);
      // The projection of DrawUnitModel without camera or map position. A rotated point (6, 8, 4)
      // with ViewScale 0.5 around (50, 50) lands on column 56, row 0.5 * 8 - 4 + 50 = 50. The
      // ground row stays 0, as no shadow is asked for below.
      points[i] = {ToFloat(static_cast<double>(r.x) + point.x),
                   ToFloat(static_cast<double>(game.ViewScale) * r.y - r.z + point.y), 0.0f};
    }
    DrawModelPolygon(game, view, poly, points, colour, fillColour, false);
  }
}
