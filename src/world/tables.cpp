// The growable tables. A full table is only marked by its free-slot search; it grows at the
// start of the next frame, so no table is resized in the middle of a frame's loops.
#include "world/tables.h"

#include <algorithm>
#include <string>

#include "shell/game.h"
#include "world/messages.h"

static void Announce(Game& game, const char* literal, int16_t bound) {
  AddMessage(game, std::string(literal) + Str(bound),
             {.Life = 100, .X = 100, .Y = 100, .Size = 10, .Colour = 0xFFFFFF, .Fade = 0.009f, .DriftY = -0.2f});
}

void CreateTables(Game& game) {
  game.UnitUpperBound = 50;
  game.BulletUpperBound = 20;
  game.ChunkUpperBound = 200;
  game.UnitTableFull = game.BulletTableFull = game.ChunkTableFull = 0;
  game.Units.assign(static_cast<size_t>(game.UnitUpperBound) + 1, Unit{});
  game.Projectiles.assign(static_cast<size_t>(game.BulletUpperBound) + 1, Projectile{});
  game.Chunks.assign(static_cast<size_t>(game.ChunkUpperBound) + 1, Chunk{});
}

void MaintainTables(Game& game) {
  if (game.UnitTableFull != 0) {
    RaiseUnitTable(game);
    game.UnitTableFull = 0;
  }
  if (game.BulletTableFull != 0) {
    RaiseBulletTable(game);
    game.BulletTableFull = 0;
  }
  if (game.ChunkTableFull != 0) {
    RaiseChunkTable(game);
    game.ChunkTableFull = 0;
  }
  if (game.FrameCount % 200 == 0) ShrinkChunkTable(game);  // FrameCount before this frame's step
}

// At their limits the unit and projectile tables stay as they are and say nothing: a note that
// the bound was raised would be untrue, and would come again every frame the table stays full.
void RaiseUnitTable(Game& game) {
  if (game.UnitUpperBound >= kUnitTableLimit) return;
  game.UnitUpperBound = static_cast<int16_t>(std::min<int>(game.UnitUpperBound + 10, kUnitTableLimit));
  game.Units.resize(static_cast<size_t>(game.UnitUpperBound) + 1);
  Announce(game, "UnitUpperBound Raised to", game.UnitUpperBound);
}

void RaiseBulletTable(Game& game) {
  if (game.BulletUpperBound >= kBulletTableLimit) return;
  game.BulletUpperBound = static_cast<int16_t>(std::min<int>(game.BulletUpperBound + 20, kBulletTableLimit));
  game.Projectiles.resize(static_cast<size_t>(game.BulletUpperBound) + 1);
  Announce(game, "BulletUpperBound Raised to", game.BulletUpperBound);
}

void RaiseChunkTable(Game& game) {
  // At the limit nothing changes, but the note is still shown.
  game.ChunkUpperBound = static_cast<int16_t>(std::min<int>(game.ChunkUpperBound + 200, kChunkTableLimit));
  game.Chunks.resize(static_cast<size_t>(game.ChunkUpperBound) + 1);
  Announce(game, "ChunkUpperBound Raised to", game.ChunkUpperBound);
}

void ShrinkChunkTable(Game& game) {
  int highest = 0;
  for (int i = game.ChunkUpperBound; i >= 1; --i) {
    if (game.Chunks[i].InUse != 0) {
      highest = i;
      break;
    }
  }
  if (game.ChunkUpperBound - highest <= 200) return;
  game.ChunkUpperBound = static_cast<int16_t>(highest + 200);
  game.Chunks.resize(static_cast<size_t>(game.ChunkUpperBound) + 1);  // everything above is free
  Announce(game, "ChunkUpperBound Dropped to", game.ChunkUpperBound);
}
