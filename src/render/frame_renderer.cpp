// Draws the whole picture of a frame.
#include "render/frame_renderer.h"

#include "shell/game.h"

void RenderFrame(Game& game) { (void)game; }

void DrawProjectile(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawQuarkBlob(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawMeteor(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

void DrawMarker(Game& game, int16_t index) {
  (void)game;
  (void)index;
}

CursorKind ChooseCursorKind(const Game& game) {
  (void)game;
  return PlainCursor;
}

void DrawCursor(Game& game) { (void)game; }
