// The computer players' decisions, taken every 100th frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/players.h"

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

// Which computer player runs a side. Classic is 0, so a game that never chose one plays classic.
enum DifficultyCode : uint8_t {
  ClassicDifficulty = 0,  // the original decision, every 100th frame
  EasyDifficulty = 1,     // the same decision, taken less often, with a later first attack
  HardDifficulty = 2,     // plays the whole game (control/hard_player.h)
};
inline constexpr uint8_t kLastDifficulty = HardDifficulty;

// What a hard computer player remembers from one decision to the next.
struct HardPlayerMemory {
  int16_t AttackTarget = 0;  // the opponent its field army is sent against; 0 = none yet
};

// The chosen opponents and the hard players' memory: game state, saved with the game.
struct OpponentState {
  std::array<uint8_t, kLastPlayer + 1> Difficulties{};  // indexed 1..5 (DifficultyCode)
  std::array<HardPlayerMemory, kLastPlayer + 1> HardMemories{};
};

using DifficultyChoice = std::array<uint8_t, kLastPlayer + 1>;

// "easy", "classic" or "hard".
const char* DifficultyName(uint8_t difficulty);
// Reads a difficulty as the command line (and a settings file) writes it: one of easy, classic,
// hard for every side, or a comma list of three for players 1, 2 and 3 ("hard,classic,classic";
// player 1's entry matters only when the computer runs that side too). On a mistake returns false
// with the reason.
bool ParseDifficulty(std::string_view text, DifficultyChoice& choice, std::string& reason);
// The choice as ParseDifficulty reads it back: the list for players 1..3.
std::string DifficultyText(const DifficultyChoice& choice);
// True when every side plays the classic opponent (the game as it always was).
bool AllClassic(const DifficultyChoice& choice);

void ComputerPlayersStep(Game& game);
// Fills HarvesterCount, ArmyStrength and Wealth for the player.
void AssessPlayer(Game& game, int16_t player);
// One decision of a computer player from the last assessment.
void DecideForPlayer(Game& game, int16_t player);
// Lists the player's live units by UnitClass, scanning from index 1 or 2 in steps of `step`.
void BuildClassLists(Game& game, int16_t player, int16_t step);
// The per-unit order `number` to the listed units of one class but the last.
void OrderClass(Game& game, int16_t player, int16_t unitClass, int16_t number, int16_t preferredClass);
// The player gives up: all its units are destroyed.
void Surrender(Game& game, int16_t player);
// Sets the player's AIState; state 1 also pulls its combat units back to the core.
void SetAIState(Game& game, int16_t player, int16_t state);
// Pulls the player's combat units back to its core.
void DefendCore(Game& game, int16_t player);
// Selects every live unit of the player but its core, its harvesters and non-combat types.
void SelectCombatUnits(Game& game, int16_t player);
