// Visual effects: sparks, bursts, rings, beams, arcs and debris.
#pragma once
#include <cstdint>
#include <vector>

struct Game;

struct Chunk {
  uint8_t InUse = 0;  // nonzero while the spark is alive
};

struct EffectState {
  std::vector<Chunk> Chunks;  // indexed 0..ChunkUpperBound
};

void StepEffects(Game& game);
