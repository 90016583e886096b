// The computer players' records: their class lists, assessments and states.
// What changes them is in control/computer_players.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <array>
#include <cstdint>

#include "control/players_state.h"

struct Game;

inline constexpr int kUnitClassCount = 16;      // UnitClass 0..15
inline constexpr int kClassListEntries = 30;    // entries 1..30; entry 30 is never filled
inline constexpr int16_t kClassListLimit = 29;  // units listed per class at most

// Values of AIState.
enum AIStateCode : int32_t {
  BuildingUp = 0,
  DefendingCore = 1,
  AttackingState = 2,
};

struct ComputerPlayerState {
  std::array<int32_t, kLastPlayer + 1> AIStates{};  // indexed 1..5 (AIStateCode)
  // Results of the last assessment; overwritten for each player just before its decision.
  int16_t HarvesterCount = 0;  // live Scavengers
  int16_t ArmyStrength = 0;    // sum of CombatValue, core included; held at 32767 at most
  uint8_t Wealth = 0;          // whole part of log2(Money + 1)
  // The deciding player's live units by UnitClass, in scan order; [class][1..29].
  std::array<std::array<int16_t, kClassListEntries + 1>, kUnitClassCount> ClassUnits{};
  std::array<int16_t, kUnitClassCount> ClassUnitCount{};
};
