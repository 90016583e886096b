// Target choice's records: the candidate lists an area order found.
// What changes them is in control/targeting.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <array>
#include <cstdint>

#include "world/types.h"

struct Game;

// Kinds of candidate list, indices into CandidateCount and Candidates.
enum CandidateKind : int16_t {
  OrdinaryCandidate = 1,  // an enemy that fights
  SupportCandidate = 2,   // a NonCombat enemy
  AircraftCandidate = 3,  // an enemy aircraft, NonCombat or not
};

inline constexpr int kCandidateKinds = 3;
inline constexpr int kCandidateCapacity = 1001;  // entries 1..1001 of each list

// The enemies an area order found, by kind; each ordered unit draws its target from them.
struct TargetingState {
  std::array<int16_t, kCandidateKinds + 1> CandidateCount{};  // kinds 1..3; entry 0 unused
  // Kinds 1..3, entries 1..CandidateCount[kind]; row 0 and entry 0 unused.
  std::array<std::array<int16_t, kCandidateCapacity + 1>, kCandidateKinds + 1> Candidates{};
};

// True when any of the three candidate lists holds an enemy.
bool AnyCandidates(const Game& game);
