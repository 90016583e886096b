// Burst types: the spark bursts that trails, spirals and typed bursts are made of.
#pragma once
#include <array>
#include <cstdint>

struct Game;

// One kind of spark burst. A burst makes round(0.4 x Count) sparks.
struct BurstType {
  int16_t Count = 0;          // 0 = no burst
  uint32_t Colour = 0;        // 0x00BBGGRR at spawn
  uint8_t Life = 0;           // frames
  uint32_t ColourStep = 0;    // subtracted from the colour every frame
  float Speed = 0;            // world units per frame on each axis at most
};

inline constexpr int kBurstTypeCount = 11;  // indices 0..10; 0, 9 and 10 are empty

struct BurstTypeState {
  std::array<BurstType, kBurstTypeCount> BurstTypes{};
};

void FillBurstTypes(Game& game);
