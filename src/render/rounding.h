// Rounding for the drawing code, where it runs for every object and every point of a frame.
// The results are those of RoundToInt32 and RoundToInt16 (world/math.h) to the last bit: nearest
// with ties to even, in the current rounding mode. Without SSE4.1 the compiler makes a library
// call of each std::nearbyint; the conversion instruction rounds the same way by itself, and a
// value it cannot hold (out of range, or no number) comes out as INT32_MIN, as the truncating
// conversion after std::nearbyint gives it.
#pragma once
#include <cstdint>

#include "world/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline int32_t FastRoundToInt32(double value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(value));
#else
  return RoundToInt32(value);
#endif
}

inline int16_t FastRoundToInt16(double value) { return static_cast<int16_t>(FastRoundToInt32(value)); }
