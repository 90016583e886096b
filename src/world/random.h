// The game's random generators: PCG32 (O'Neill), drawing uniform floats in [0, 1).
#pragma once
#include <cstdint>

class Rng {
 public:
  // The unseeded state: every draw made before the first Seed() is the same in every run.
  Rng() { Seed(0x853c49e6748fea9bULL); }

  void Seed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }

  // Uniform in [0, 1) with 24 bits, exactly representable as a 32-bit float.
  float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

  uint64_t State() const { return state_; }
  void SetState(uint64_t state) { state_ = state; }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
  uint64_t state_ = 0;
};

struct RandomState {
  Rng GameRandom;      // every rule of the game draws from this one, in the stated order
  Rng CosmeticRandom;  // visual effects and random strokes: what is drawn never changes the game
};
