// The three tables that grow while the game runs (units, projectiles, sparks) and their bounds.
#pragma once
#include <cstdint>

struct Game;

struct TableState {
  int16_t UnitUpperBound = 0;    // units live in 1..UnitUpperBound
  int16_t BulletUpperBound = 0;  // projectiles in 0..BulletUpperBound
  int16_t ChunkUpperBound = 0;   // sparks in 0..ChunkUpperBound
  int16_t UnitTableFull = 0;     // -1: grow at the start of the next frame
  int16_t BulletTableFull = 0;
  int16_t ChunkTableFull = 0;
};

// The largest bounds. The unit and projectile tables stop inside the 16-bit index range, where
// every holder of an index keeps it; at a limit no new unit or projectile is made and the game
// goes on. The spark table stops at 1000.
inline constexpr int16_t kUnitTableLimit = 32000;
inline constexpr int16_t kBulletTableLimit = 32000;
inline constexpr int16_t kChunkTableLimit = 1000;

void CreateTables(Game& game);
void MaintainTables(Game& game);
void RaiseUnitTable(Game& game);
void RaiseBulletTable(Game& game);
void RaiseChunkTable(Game& game);
void ShrinkChunkTable(Game& game);
