// The 2-D drawing primitives on the framebuffer.
#include "render/primitives.h"

void DrawPixel(Surface& surface, int16_t x, int16_t y, uint32_t colour) { surface.Set(x, y, colour); }
void DrawBlock(Surface& surface, int16_t x, int16_t y, uint8_t size, uint32_t colour) {
  (void)surface; (void)x; (void)y; (void)size; (void)colour;
}
void DrawLine(Surface& surface, int16_t x1, int16_t x2, int16_t y1, int16_t y2, uint32_t colour, uint8_t width) {
  (void)surface; (void)x1; (void)x2; (void)y1; (void)y2; (void)colour; (void)width;
}
void DrawJaggedLine(Surface& surface, Rng& random, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
                    uint32_t colourFrom, uint32_t colourTo, uint8_t width, int16_t segments, int16_t jitter) {
  (void)surface; (void)random; (void)x1; (void)x2; (void)y1; (void)y2; (void)colourFrom; (void)colourTo;
  (void)width; (void)segments; (void)jitter;
}
void DrawScopeTrace(Surface& surface, Rng& random, int16_t x1, int16_t x2, int16_t y, uint32_t colourFrom,
                    uint32_t colourTo, uint8_t width, int16_t segments, int16_t amplitude) {
  (void)surface; (void)random; (void)x1; (void)x2; (void)y; (void)colourFrom; (void)colourTo; (void)width;
  (void)segments; (void)amplitude;
}
void DrawArrow(Surface& surface, const MathState& math, int16_t x, int16_t y, int16_t angle, int16_t length,
               uint32_t colour, uint8_t width, int16_t spread, uint8_t barbLength, int16_t start) {
  (void)surface; (void)math; (void)x; (void)y; (void)angle; (void)length; (void)colour; (void)width; (void)spread;
  (void)barbLength; (void)start;
}
void DrawEllipse(Surface& surface, int16_t x, int16_t y, int16_t size, uint8_t width, uint32_t colour,
                 float aspect, int16_t filled, uint32_t fillColour) {
  (void)surface; (void)x; (void)y; (void)size; (void)width; (void)colour; (void)aspect; (void)filled;
  (void)fillColour;
}
void DrawCornerBrackets(Surface& surface, int16_t x, int16_t y, int16_t size, int16_t armLength, uint8_t width,
                        uint32_t colour, float aspect) {
  (void)surface; (void)x; (void)y; (void)size; (void)armLength; (void)width; (void)colour; (void)aspect;
}
void DrawTriangle(Surface& surface, std::span<const Vec3, 3> points, uint8_t width, uint32_t colour,
                  int16_t filled, uint32_t fillColour) {
  DrawPolygon(surface, 3, points.data(), width, colour, filled, fillColour);
}
void DrawQuad(Surface& surface, std::span<const Vec3, 4> points, uint8_t width, uint32_t colour,
              int16_t filled, uint32_t fillColour) {
  DrawPolygon(surface, 4, points.data(), width, colour, filled, fillColour);
}
void DrawPolygon(Surface& surface, uint8_t count, const Vec3* points, uint8_t width, uint32_t colour,
                 int16_t filled, uint32_t fillColour) {
  (void)surface; (void)count; (void)points; (void)width; (void)colour; (void)filled; (void)fillColour;
}
void DrawShadowedPolygon(Surface& surface, uint32_t shadowColour, uint8_t count, const Vec3* points,
                         uint8_t width, uint32_t colour, int16_t filled, uint32_t fillColour) {
  (void)surface; (void)shadowColour; (void)count; (void)points; (void)width; (void)colour; (void)filled;
  (void)fillColour;
}
void DrawText(Surface& surface, std::string_view text, int16_t x, int16_t y, uint32_t colour, uint8_t size,
              uint8_t flags) {
  (void)surface; (void)text; (void)x; (void)y; (void)colour; (void)size; (void)flags;
}
