// The drawing of the visual effects: sparks, rings, beams, electric arcs and debris, each at the
// screen point the renderer projected it to. Reads the game; the random strokes come from the
// view's copy of the cosmetic generator.
#include "render/effect_drawing.h"

#include <algorithm>
#include <cmath>

#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/camera.h"
#include "world/colour.h"
#include "world/math.h"

namespace {

int16_t ToScreen(float value) { return RoundToInt16(static_cast<double>(value)); }

float Sin(const Game& game, int32_t degrees) { return game.SinTable[static_cast<size_t>(WrappedAngle(degrees))]; }
float Cos(const Game& game, int32_t degrees) { return game.CosTable[static_cast<size_t>(WrappedAngle(degrees))]; }

// Brightness runs from 1 down towards 0; kept inside the blend's range.
uint32_t Faded(const Game& game, uint32_t colour, float brightness) {
  return Blend(colour, game.GroundColour, std::clamp(brightness, 0.0f, 1.0f));
}

}  // namespace

void DrawSpark(const Game& game, View& view, int16_t index) {
  const Spark& spark = game.Chunks[static_cast<size_t>(index)];
  // Only the three colour channels: the top byte is not part of a colour.
  DrawPixel(view.Screen, ToScreen(view.TempVec.x), ToScreen(view.TempVec.y), spark.Colour & 0xFFFFFFu);
}

void DrawRing(const Game& game, View& view, int16_t index) {
  const Ring& ring = game.Rings[static_cast<size_t>(index)];
  const uint32_t colour = Faded(game, ring.Colour, ring.Brightness);
  DrawEllipse(view.Screen, {.X = ToScreen(view.TempVec.x), .Y = ToScreen(view.TempVec.y),
      .Size = RoundToInt16(2.0 * static_cast<double>(ring.Radius)), .Width = 1, .Colour = colour,
      .Aspect = game.ViewScale});
}

void DrawBeam(const Game& game, View& view, int16_t index) {
  const Beam& beam = game.Beams[static_cast<size_t>(index)];
  Vec3 end;
  if (!ProjectPosition(game, beam.End, end)) return;
  const int16_t x1 = ToScreen(view.TempVec.x);
  const int16_t y1 = ToScreen(view.TempVec.y);
  const int16_t x2 = ToScreen(end.x);
  const int16_t y2 = ToScreen(end.y);
  const uint32_t colour = Faded(game, beam.Colour, beam.Brightness);
  if ((beam.BeamStyle & 1) != 0) DrawLine(view.Screen, {.X1 = x1, .Y1 = y1, .X2 = x2, .Y2 = y2,
      .Colour = colour, .Width = 1});
  if ((beam.BeamStyle & 2) != 0) {
    DrawJaggedLine(view.Screen, view.StrokeRandom, {.X1 = x1, .Y1 = y1, .X2 = x2, .Y2 = y2,
        .ColourFrom = colour, .ColourTo = Faded(game, beam.EndColour, beam.Brightness), .Width = 1,
        .Segments = beam.Segments, .Jitter = beam.Jitter});
  }
}

void DrawArcs(const Game& game, View& view, int16_t index) {
  const ArcSet& set = game.Arcs[static_cast<size_t>(index)];
  const uint32_t root = Faded(game, set.Colour, set.Brightness);
  const uint32_t tipColour = Faded(game, set.TipColour, set.Brightness);
  const int16_t x = ToScreen(view.TempVec.x);
  const int16_t y = ToScreen(view.TempVec.y);
  for (int i = 0; i < std::min<int>(set.ArcCount, kArcsPerSet); ++i) {
    const double sinPitch = Sin(game, set.ArcPitch[i]);
    const double length = set.ArcLength[i];
    Vec3 tip;
    tip.x = static_cast<float>(Round(set.Centre.x + sinPitch * Cos(game, set.ArcYaw[i]) * length));
    tip.y = static_cast<float>(Round(set.Centre.y + sinPitch * Sin(game, set.ArcYaw[i]) * length));
    tip.z = static_cast<float>(Round(set.Centre.z + Cos(game, set.ArcPitch[i]) * length));
    Vec3 screen;
    ProjectPosition(game, tip, screen);  // drawn whether or not the tip is in view
    // Each arc is missing in about one frame in ten: the flicker.
    if (static_cast<double>(view.StrokeRandom.Uniform()) < 0.9) {
      DrawJaggedLine(view.Screen, view.StrokeRandom, {.X1 = x, .Y1 = y, .X2 = ToScreen(screen.x),
          .Y2 = ToScreen(screen.y), .ColourFrom = tipColour, .ColourTo = root, .Width = set.ArcWidth,
          .Segments = RoundToInt16(length / 5.0), .Jitter = 7});
    }
  }
}

void DrawDebris(const Game& game, View& view, int16_t index) {
  const ::Debris& piece = game.Debris[static_cast<size_t>(index)];
  const auto& s = piece.ScreenPoints;
  if (piece.PointCount == 2) {
    DrawLine(view.Screen, {.X1 = ToScreen(s[0].x), .Y1 = ToScreen(s[0].z), .X2 = ToScreen(s[1].x),
        .Y2 = ToScreen(s[1].z), .Colour = 0x303030, .Width = 1});
    DrawLine(view.Screen, {.X1 = ToScreen(s[0].x), .Y1 = ToScreen(s[0].y), .X2 = ToScreen(s[1].x),
        .Y2 = ToScreen(s[1].y), .Colour = piece.Colour, .Width = 1});
  } else {
    DrawShadowedPolygon(view.Screen, game.ShadowColour, piece.PointCount, s.data(), 1, piece.Colour, false, 0);
  }
}
