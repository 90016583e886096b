// Blending a glyph's coverage onto the framebuffer, one pixel or one bitmap row at a time.
#pragma once
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The three channels of a colour, each in a 16-bit lane of its own.
inline uint64_t CoverageLanes(uint32_t colour) {
  const uint64_t wide = colour;
  return (wide & 0xFF) | ((wide & 0xFF00) << 8) | ((wide & 0xFF0000) << 16);
}

// Coverage 0..255 of `colour` over what is there, per channel: (c a + d (255 - a) + 127) / 255,
// rounded down. All three channels are worked at once, each in its own 16-bit lane, which holds
// the largest sum (65152) with room to spare; x / 255 is (x + 1 + x / 256) / 256 for every such x,
// and no lane carries into the next. The top byte of the result is 0.
inline uint32_t Cover(uint32_t destination, uint32_t colour, uint32_t coverage) {
  constexpr uint64_t kLaneMask = 0x000000FF00FF00FFull;
  const uint64_t sum =
      CoverageLanes(colour) * coverage + CoverageLanes(destination) * (255 - coverage) + 0x0000007F007F007Full;
  const uint64_t quotient = ((sum + 0x0000000100010001ull + ((sum >> 8) & kLaneMask)) >> 8) & kLaneMask;
  return static_cast<uint32_t>((quotient & 0xFF) | ((quotient >> 8) & 0xFF00) | ((quotient >> 16) & 0xFF0000));
}

// One pixel of a glyph: no coverage leaves the pixel as it is, full coverage writes the colour
// itself, anything between blends.
inline void CoverPixel(uint32_t& pixel, uint32_t colour, uint32_t coverage) {
  if (coverage == 0) return;
  pixel = coverage == 255 ? colour : Cover(pixel, colour, coverage);
}

// `count` pixels of a glyph row, each as CoverPixel does it. Four pixels at a time go through
// the same sums in 16-bit lanes of SSE2 registers (every lane's sum stays below 65536), with the
// two end cases picked by masks.
inline void CoverRow(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour) {
  int column = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourPixels = _mm_set1_epi32(static_cast<int>(colour));
  const __m128i colourLanes = _mm_unpacklo_epi8(colourPixels, zero);
  const __m128i all = _mm_set1_epi16(255);
  const __m128i rounding = _mm_set1_epi16(127);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
  const __m128i full = _mm_set1_epi32(255);
  const auto blend = [&](__m128i destination, __m128i amount) {
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colourLanes, amount),
                                                    _mm_mullo_epi16(destination, _mm_sub_epi16(all, amount))),
                                      rounding);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), _mm_srli_epi16(sum, 8)), 8);
  };
  for (; column + 4 <= count; column += 4) {
    uint32_t four = 0;
    std::memcpy(&four, coverage + column, sizeof four);
    if (four == 0) continue;
    const __m128i amounts = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    const __m128i perPixel = _mm_unpacklo_epi16(amounts, zero);     // a0..a3, one to a pixel
    const __m128i pairs = _mm_unpacklo_epi16(amounts, amounts);     // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i low = _mm_unpacklo_epi32(pairs, pairs);          // a0 in four lanes, a1 in four
    const __m128i high = _mm_unpackhi_epi32(pairs, pairs);         // a2, a3
    __m128i* where = reinterpret_cast<__m128i*>(pixels + column);
    const __m128i there = _mm_loadu_si128(where);
    __m128i mixed = _mm_and_si128(
        _mm_packus_epi16(blend(_mm_unpacklo_epi8(there, zero), low), blend(_mm_unpackhi_epi8(there, zero), high)),
        channels);
    const __m128i isFull = _mm_cmpeq_epi32(perPixel, full);
    const __m128i isNone = _mm_cmpeq_epi32(perPixel, zero);
    mixed = _mm_or_si128(_mm_andnot_si128(isFull, mixed), _mm_and_si128(isFull, colourPixels));
    mixed = _mm_or_si128(_mm_andnot_si128(isNone, mixed), _mm_and_si128(isNone, there));
    _mm_storeu_si128(where, mixed);
  }
#endif
  for (; column < count; ++column) CoverPixel(pixels[column], colour, coverage[column]);
}
