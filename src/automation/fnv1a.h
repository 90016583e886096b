// 64-bit FNV-1a: the state hash and the save file's checksum are both this, byte by byte.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr uint64_t kFnv1aOffset = 14695981039346656037ULL;
inline constexpr uint64_t kFnv1aPrime = 1099511628211ULL;

inline uint64_t Fnv1aMix(uint64_t hash, uint64_t value) { return (hash ^ value) * kFnv1aPrime; }

inline uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = kFnv1aOffset;
  for (const char character : bytes) hash = Fnv1aMix(hash, static_cast<unsigned char>(character));
  return hash;
}
