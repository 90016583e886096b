// Draws the whole picture of a frame, back to front, and the items that have no drawing module
// of their own: the ground grid, the drag circle, projectiles, quark deposits, meteors, map
// markers, the overlay texts and the cursor.
#pragma once
#include <cstdint>

struct Game;
struct View;

struct RendererState {
  // Brightness floor of the quark deposits in this frame: a glint sweeps over all of them every
  // 200 frames. Recomputed at the start of each picture.
  float GlintLevel = 0;
};

// The six looks of the game's cursor.
enum CursorKind : int16_t {
  PlainCursor = 1,
  DragScrollCursor = 2,  // middle button held: nothing is drawn
  ButtonCursor = 3,
  OwnUnitCursor = 4,
  SelectionCursor = 5,
  EnemyUnitCursor = 6,
};

void RenderFrame(const Game& game, View& view);

// Per-object routines; each reads the object's screen point from TempVec.
void DrawProjectile(const Game& game, View& view, int16_t index);
void DrawQuarkBlob(const Game& game, View& view, int16_t index);
void DrawMeteor(const Game& game, View& view, int16_t index);
// Does its own projection: a marker off screen gets a pointer on the screen's edge.
void DrawMarker(const Game& game, View& view, int16_t index);

// The cursor kind of this frame, from the selection, the middle button and the hover flags.
CursorKind ChooseCursorKind(const Game& game);
void DrawCursor(const Game& game, View& view);
