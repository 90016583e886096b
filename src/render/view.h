// The view: what only the picture uses, apart from the game state. The rules never see it, and
// drawing reads the game as const and writes only here, so what is drawn cannot change the game.
// A game runs the same with one view, with another, or with none (a run of the rules alone).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/frame_renderer.h"
#include "render/info_panel.h"
#include "render/pictures.h"
#include "render/surface.h"
#include "render/unit_drawing.h"
#include "world/random.h"
#include "world/types.h"

struct View : RendererState, UnitDrawingState, PictureState {
  uint8_t Seat = 0;  // the human player whose view this is; 0 = the game's HumanPlayer
  Surface Screen;  // the framebuffer, with the fonts drawn on it
  // Scratch: the renderer projects each object into it right before the object's draw routine,
  // which reads its screen point from here (x column, y body row, z ground row).
  Vec3 TempVec;
  // The texts of the last information panel drawn, in drawing order; the entries are reused
  // from frame to frame so that their buffers are not allocated again.
  std::vector<DataFeedText> DataFeedTexts;
  int DataFeedTextCount = 0;
  // The random strokes of the drawing (jagged beams and arcs, the panel's trace): a copy of the
  // game's cosmetic generator taken as the picture starts, so drawing leaves the game's alone.
  Rng StrokeRandom;
  // The player's aids drawn over the game's own picture (off: the picture is the game's alone,
  // as tests pin it): the status line, the alert of the core under attack and the minimap.
  bool Interface = false;
  bool MinimapShown = true;  // F2 shows and hides it
  int AidsLift = 0;          // rows the status line and minimap are drawn higher (the viewer's timeline)
  uint8_t AidsSide = 0;      // the side whose status line they show; 0: the human's
};
