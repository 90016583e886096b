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
void DrawLine(Surface& surface, int16_t x1, int16_t x2, int16_t y1, int16_t y2, uint32_t colour, uint8_t width);
void DrawJaggedLine(Surface& surface, Rng& random, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
                    uint32_t colourFrom, uint32_t colourTo, uint8_t width, int16_t segments, int16_t jitter);
void DrawScopeTrace(Surface& surface, Rng& random, int16_t x1, int16_t x2, int16_t y, uint32_t colourFrom,
                    uint32_t colourTo, uint8_t width, int16_t segments, int16_t amplitude);
void DrawArrow(Surface& surface, const MathState& math, int16_t x, int16_t y, int16_t angle, int16_t length,
               uint32_t colour, uint8_t width, int16_t spread, uint8_t barbLength, int16_t start);
void DrawEllipse(Surface& surface, int16_t x, int16_t y, int16_t size, uint8_t width, uint32_t colour,
                 float aspect, int16_t filled, uint32_t fillColour);
void DrawCornerBrackets(Surface& surface, int16_t x, int16_t y, int16_t size, int16_t armLength, uint8_t width,
                        uint32_t colour, float aspect);
void DrawTriangle(Surface& surface, std::span<const Vec3, 3> points, uint8_t width, uint32_t colour,
                  int16_t filled, uint32_t fillColour);
void DrawQuad(Surface& surface, std::span<const Vec3, 4> points, uint8_t width, uint32_t colour,
              int16_t filled, uint32_t fillColour);
void DrawPolygon(Surface& surface, uint8_t count, const Vec3* points, uint8_t width, uint32_t colour,
                 int16_t filled, uint32_t fillColour);
// The shadow through the (x, z) points in shadowColour first, then the body through (x, y).
void DrawShadowedPolygon(Surface& surface, uint32_t shadowColour, uint8_t count, const Vec3* points,
                         uint8_t width, uint32_t colour, int16_t filled, uint32_t fillColour);

// Text flags: 1 bold, 2 italic, 4 right-aligned, 8 y is the bottom, 16 centred on x (overrides 4 and 8).
// (TextFlag in world/types.h names them.)
// The top of a text is its ascender line, its bottom the descender line; TextWidth and TextHeight
// (render/text.h) measure the line box. Sprites are drawn by DrawSprite (render/pictures.h).
void DrawText(Surface& surface, std::string_view text, int16_t x, int16_t y, uint32_t colour, uint8_t size,
              uint8_t flags);
