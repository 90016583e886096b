// The 2-D drawing primitives. Every line leaves out its end point; blocks and ellipse boxes are
// placed exactly as documented at each operation; colours are 0x00BBGGRR.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "render/surface.h"
#include "world/colour.h"
#include "world/math.h"
#include "world/random.h"
#include "world/types.h"

void DrawPixel(Surface& surface, int16_t x, int16_t y, uint32_t colour);
// size x size pixels, columns x - floor(size/2) + 1 .. x - floor(size/2) + size; rows likewise.
void DrawBlock(Surface& surface, int16_t x, int16_t y, uint8_t size, uint32_t colour);

// The calls with many numbers of one kind take a record with named fields, so that two swapped
// coordinates cannot compile: DrawLine(surface, {.X1 = a, .Y1 = b, .X2 = c, .Y2 = d, .Colour = pen}).

// From (X1, Y1) to (X2, Y2), the end point left out.
struct LineParams {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  uint32_t Colour = 0;
  uint8_t Width = 1;  // pen width, pixels
};
void DrawLine(Surface& surface, const LineParams& line);

// Segments pieces from (X1, Y1) to (X2, Y2), each joint moved by up to half of Jitter on each axis
// by two draws from the generator; the colour runs from nearly ColourTo to ColourFrom.
struct JaggedLineParams {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  uint32_t ColourFrom = 0;
  uint32_t ColourTo = 0;
  uint8_t Width = 1;
  int16_t Segments = 0;
  int16_t Jitter = 0;  // pixels
};
void DrawJaggedLine(Surface& surface, Rng& random, const JaggedLineParams& line);

// An oscilloscope trace from column X1 to X2 around row Y, Segments pieces each Amplitude up or
// down at random, between two upright bars of height 2 x Amplitude.
struct ScopeTraceParams {
  int16_t X1 = 0;
  int16_t X2 = 0;
  int16_t Y = 0;
  uint32_t ColourFrom = 0;
  uint32_t ColourTo = 0;
  uint8_t Width = 1;
  int16_t Segments = 0;
  int16_t Amplitude = 0;  // pixels
};
void DrawScopeTrace(Surface& surface, Rng& random, const ScopeTraceParams& trace);

// A shaft from Start to Length pixels out of (X, Y) along Angle, and two barbs of BarbLength from
// the start point at Angle +- Spread.
struct ArrowParams {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Angle = 0;   // degrees
  int16_t Length = 0;  // pixels
  uint32_t Colour = 0;
  uint8_t Width = 1;
  int16_t Spread = 0;  // degrees
  uint8_t BarbLength = 0;
  int16_t Start = 0;   // pixels from (X, Y) where the shaft and the barbs start
};
void DrawArrow(Surface& surface, const MathState& math, const ArrowParams& arrow);

// Centred on (X, Y), Size wide and floor(Size x Aspect) high; the pen grows inwards from the box.
struct EllipseParams {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Size = 0;  // pixels across
  uint8_t Width = 1;
  uint32_t Colour = 0;
  float Aspect = 1.0f;  // height over width
  bool Filled = false;
  uint32_t FillColour = 0;
};
void DrawEllipse(Surface& surface, const EllipseParams& ellipse);

void DrawCornerBrackets(Surface& surface, int16_t x, int16_t y, int16_t size, int16_t armLength, uint8_t width,
                        uint32_t colour, float aspect);
void DrawTriangle(Surface& surface, std::span<const Vec3, 3> points, uint8_t width, uint32_t colour,
                  bool filled, uint32_t fillColour);
void DrawQuad(Surface& surface, std::span<const Vec3, 4> points, uint8_t width, uint32_t colour,
              bool filled, uint32_t fillColour);
void DrawPolygon(Surface& surface, uint8_t count, const Vec3* points, uint8_t width, uint32_t colour,
                 bool filled, uint32_t fillColour);
// The shadow through the (x, z) points in shadowColour first, then the body through (x, y).
void DrawShadowedPolygon(Surface& surface, uint32_t shadowColour, uint8_t count, const Vec3* points,
                         uint8_t width, uint32_t colour, bool filled, uint32_t fillColour);

// Text flags: 1 bold, 2 italic, 4 right-aligned, 8 y is the bottom, 16 centred on x (overrides 4 and 8).
// (TextFlag in world/types.h names them.)
// The top of a text is its ascender line, its bottom the descender line; TextWidth and TextHeight
// (render/text.h) measure the line box. Sprites are drawn by DrawSprite (render/pictures.h).
void DrawText(Surface& surface, std::string_view text, int16_t x, int16_t y, uint32_t colour, uint8_t size,
              uint8_t flags);
