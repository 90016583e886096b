// Camera and projection between the world and the screen: a fixed oblique view, no rotation and
// no zoom. World x maps one to one onto columns, world y is foreshortened by ViewScale onto rows,
// and altitude lifts a point straight up the screen.
#pragma once
#include <cstdint>

#include "world/types.h"

struct Game;

struct CameraState {
  int16_t CameraX = 0;    // world x shown at screen column 0; kept within 0..MapMaxX
  int16_t CameraY = 0;    // world y shown at screen row 0 at ground level; kept within 0..MapMaxY
  float ViewScale = 0;    // screen rows per world unit of y; 0.6 from SetUpCamera on
  int16_t ScrollX = 0;    // camera movement requested in this frame, world units; zeroed by CameraStep
  int16_t ScrollY = 0;
  // Scratch: the renderer projects each object into it right before the object's draw routine,
  // which reads its screen point from here (x column, y body row, z ground row).
  Vec3 TempVec;
};

// Projects the rounded world point (x, y, z) into out: out.x the column, out.y the body row and
// out.z the ground row. Returns true when the point counts as on screen: strictly inside the
// columns, and the body or the ground point strictly inside the rows.
bool ProjectToScreen(const Game& game, int16_t x, int16_t y, int16_t z, Vec3& out);
// The same for a world position, rounded to whole units (nearest, ties to even) first.
bool ProjectPosition(const Game& game, const Vec3& position, Vec3& out);
// Turns the screen point (p.x, p.y) into the ground point under it, in place; p.z becomes 0.
void ScreenToGround(const Game& game, Vec3& p);
void SetUpCamera(Game& game);
void CentreCamera(Game& game, const Vec3& p);
// Run at the end of the input step of every frame, also while paused.
void CameraStep(Game& game);
