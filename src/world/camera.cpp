// Camera and projection between the world and the screen.
#include "world/camera.h"

#include <algorithm>

#include "shell/game.h"

namespace {

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr float kStandardViewScale = 0.6f;
constexpr float kDragScrollFactor = 2.5f;  // world units of scroll per count of mouse motion
constexpr uint8_t kScreenFixedFlag = TextRightAligned;    // right-aligned messages stay fixed to the screen

// A scroll request stays a 16-bit value even when an absurd mouse jump asks for more.
int16_t ClampToInt16(double value) {
  return static_cast<int16_t>(std::clamp(RoundToInt32(value), -32768, 32767));
}

}  // namespace

void ScreenToGround(const Game& game, Vec3& p) {
  // Altitude is ignored: a click always means the ground point under the cursor.
  p.x = ToFloat(static_cast<double>(p.x) + game.CameraX);
  p.y = ToFloat(static_cast<double>(p.y) / game.ViewScale + game.CameraY);
  p.z = 0;
}

void SetUpCamera(Game& game) {
  game.ViewScale = kStandardViewScale;
  const int16_t core = game.Players[game.HumanPlayer].CoreUnit;
  if (core <= 0 || static_cast<size_t>(core) >= game.Units.size()) return;
  // The core is drawn at column 400 and, since 480 x 0.6 = 288, on row 288.
  const Vec3& position = game.Units[core].Position;
  game.CameraX = RoundToInt16(static_cast<double>(position.x) - 400.0);
  game.CameraY = RoundToInt16(static_cast<double>(position.y) - 480.0);
}

void CentreCamera(Game& game, const Vec3& p) {
  game.CameraX = RoundToInt16(static_cast<double>(p.x) - kViewWidth / 2.0);
  // The altitude is subtracted in world units, unscaled: a point at altitude 100 ends up with its
  // body on row 260 and its ground point on row 360.
  const double halfHeight = static_cast<double>(kViewHeight) / game.ViewScale / 2.0;
  game.CameraY = RoundToInt16(static_cast<double>(p.y) - static_cast<double>(p.z) - halfHeight);
}

void CameraStep(Game& game) {
  if (game.DataFeedOpen != 0 && game.DataFeedUnit >= 1 &&
      static_cast<size_t>(game.DataFeedUnit) < game.Units.size()) {
    CentreCamera(game, game.Units[game.DataFeedUnit].Position);
  }

  // Edge push: the cursor may have been moved past an edge in this frame; the excess scrolls.
  bool moved = false;
  if (game.CursorX < 0) {
    game.ScrollX = ClampToInt16(static_cast<double>(game.ScrollX) + game.CursorX);
    game.CursorX = 0;
    moved = true;
  }
  if (game.CursorX > kViewWidth) {
    game.ScrollX = ClampToInt16(static_cast<double>(game.ScrollX) + game.CursorX - kViewWidth);
    game.CursorX = kViewWidth;
    moved = true;
  }
  if (game.CursorY < 0) {
    game.ScrollY = ClampToInt16(static_cast<double>(game.ScrollY) + game.CursorY);
    game.CursorY = 0;
    moved = true;
  }
  if (game.CursorY > kViewHeight) {
    game.ScrollY = ClampToInt16(static_cast<double>(game.ScrollY) + game.CursorY - kViewHeight);
    game.CursorY = kViewHeight;
    moved = true;
  }

  // Drag scrolling with the middle button replaces any other request of this frame.
  if (game.MouseDown[2] != 0) {
    game.ScrollX = ClampToInt16(static_cast<double>(kDragScrollFactor) * game.MouseMove.x);
    game.ScrollY = ClampToInt16(static_cast<double>(kDragScrollFactor) * game.MouseMove.y);
    moved = true;
  }

  if (moved) game.DataFeedOpen = 0;  // scrolling by hand ends the following

  // Added in 32 bits, so a large request next to the map's edge cannot wrap before the clamp.
  int32_t cameraX = static_cast<int32_t>(game.CameraX) + game.ScrollX;
  int32_t cameraY = static_cast<int32_t>(game.CameraY) + game.ScrollY;
  cameraX = std::max(cameraX, 0);
  cameraY = std::max(cameraY, 0);
  cameraX = std::min<int32_t>(cameraX, game.MapMaxX);
  cameraY = std::min<int32_t>(cameraY, game.MapMaxY);
  game.CameraX = static_cast<int16_t>(cameraX);
  game.CameraY = static_cast<int16_t>(cameraY);

  // World-anchored messages move by the requested scroll, not by what the clamp left of it: at
  // the map's edge they slide although the view stands still.
  const double shiftY = static_cast<double>(game.ScrollY) * game.ViewScale;
  for (Message& message : game.Messages) {
    if (message.Active == 0 || (message.TextFlags & kScreenFixedFlag) != 0) continue;
    message.ScreenX = ToFloat(static_cast<double>(message.ScreenX) - game.ScrollX);
    message.ScreenY = ToFloat(static_cast<double>(message.ScreenY) - shiftY);
  }

  game.ScrollX = 0;
  game.ScrollY = 0;
}
