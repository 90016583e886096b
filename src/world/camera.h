// Camera and projection between the world and the screen: a fixed oblique view, no rotation and
// no zoom. World x maps one to one onto columns, world y is foreshortened by ViewScale onto rows,
// and altitude lifts a point straight up the screen.
#pragma once
#include <cstdint>

#include "world/math.h"
#include "world/screen.h"
#include "world/types.h"

struct Game;

struct CameraState {
  int16_t CameraX = 0;    // world x shown at screen column 0; kept within 0..MapMaxX
  int16_t CameraY = 0;    // world y shown at screen row 0 at ground level; kept within 0..MapMaxY
  float ViewScale = 0;    // screen rows per world unit of y; 0.6 from SetUpCamera on
  int16_t ScrollX = 0;    // camera movement requested in this frame, world units; zeroed by CameraStep
  int16_t ScrollY = 0;
};

// Projects the rounded world point (x, y, z) into out: out.x the column, out.y the body row and
// out.z the ground row. Returns true when the point counts as on screen: strictly inside the
// columns, and the body or the ground point strictly inside the rows.
// Inline, as the renderer projects every unit, projectile and spark of the tables each frame.
inline bool ProjectToScreen(const CameraState& camera, int16_t x, int16_t y, int16_t z, Vec3& out) {
  const float column = static_cast<float>(x - camera.CameraX);
  // Single precision as stored: the ground row is the float product, the body row the float
  // difference, so every caller sees the same rows for the same point.
  const float ground = static_cast<float>(static_cast<double>(static_cast<float>(y - camera.CameraY)) * camera.ViewScale);
  const float body = static_cast<float>(static_cast<double>(ground) - z);
  out = {column, body, ground};
  // Strict on all sides. An aircraft whose body has left the top still counts while its ground
  // point is on screen, and a ground point below the bottom does not hide a body still on screen.
  return column > 0 && column < kScreenWidth &&
         ((body > 0 && body < kScreenHeight) || (ground > 0 && ground < kScreenHeight));
}
// The same for a world position, rounded to whole units (nearest, ties to even) first.
inline bool ProjectPosition(const CameraState& camera, const Vec3& position, Vec3& out) {
  return ProjectToScreen(camera, RoundToInt16(position.x), RoundToInt16(position.y),
                         RoundToInt16(position.z), out);
}
// False only for a position that ProjectPosition certainly finds off screen: beyond the columns,
// or with both its ground and its body point beyond the rows by more than rounding can move
// them. No rounding, no store: the renderer asks it of every unit, projectile and spark before
// projecting one. Far outside the 16-bit range the rounded coordinates wrap round, so nothing
// is ruled out there (nor a position that is no number).
inline bool MayBeOnScreen(const CameraState& camera, const Vec3& position) {
  constexpr float kNoWrap = 32000.0f;
  // A column strictly inside 0..800 is a rounded x strictly inside CameraX..CameraX + 800. Most
  // objects off screen are beside it, and leave here after two comparisons.
  const float left = static_cast<float>(camera.CameraX);
  if (position.x < left) return position.x <= -kNoWrap;
  if (position.x > left + static_cast<float>(kScreenWidth)) return position.x >= kNoWrap;
  if (!(position.y > -kNoWrap && position.y < kNoWrap && position.z > -kNoWrap && position.z < kNoWrap)) return true;
  // Rounding y and z moves a row by at most half the scale and half a unit, and the single
  // precision products by far less than one more row.
  const double scale = camera.ViewScale;
  const double margin = (scale < 0 ? -scale : scale) + 2.0;
  const double ground = (static_cast<double>(position.y) - camera.CameraY) * scale;
  const double body = ground - position.z;
  const bool groundBeyond = ground <= -margin || ground >= kScreenHeight + margin;
  const bool bodyBeyond = body <= -margin || body >= kScreenHeight + margin;
  return !(groundBeyond && bodyBeyond);
}
// Turns the screen point (p.x, p.y) into the ground point under it, in place; p.z becomes 0.
void ScreenToGround(const Game& game, Vec3& p);
void SetUpCamera(Game& game);
void CentreCamera(Game& game, const Vec3& p);
// Run at the end of the input step of every frame, also while paused.
void CameraStep(Game& game);
