// The record of a game for its end screen, its records and queries (control/game_statistics.h
// keeps it): every player's totals, a sample of each side's army, money and units every second
// of game time, the moment the game was decided, and the alert of the human's core under fire.
// Kept beside the rules' state: no rule reads it, it is not part of the state hash, the save
// file carries it, and the same input builds the same record again.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/players_state.h"

struct Game;

inline constexpr int64_t kSampleFrames = 40;            // one second of game time
inline constexpr size_t kMostSamples = 4096;            // then every other sample is let go
inline constexpr int64_t kEndScreenDelayFrames = 200;   // the " defeated" message's lifetime
inline constexpr int64_t kCoreAlertFrames = 400;        // ten seconds between two alerts

// One player's totals. Frozen when the game is decided, so that the world going on behind the
// end screen does not change what it shows.
struct PlayerTally {
  bool TookPart = false;       // in the game when the record began
  int32_t UnitsBuilt = 0;      // units the player's production completed
  int32_t UnitsLost = 0;       // Losses
  int32_t Kills = 0;
  int32_t QuarksDelivered = 0;
  double CreditsSpent = 0;     // paid out, less what aborted builds gave back
  int16_t HighestTechLevel = 0;
  int64_t OutAtFrame = -1;     // game frame at which the player went out; -1 while in
  // What the last step saw: the difference to this frame is what was paid.
  float LastMoney = 0;
  int32_t LastQuarks = 0;
  int16_t LastInGame = 0;
};

// One player at one moment.
struct PlayerSample {
  int32_t ArmyStrength = 0;    // the combat value of its live units, as the computer counts it
  float Money = 0;             // credits
  int32_t UnitCount = 0;       // live units
};
struct StatisticsSample {
  int64_t Frame = 0;                                  // game frame it was taken at
  std::array<PlayerSample, kLastPlayer + 1> Players{};  // indexed 1..5
};

enum class GameResult : uint8_t { Undecided, Victory, Defeat };

struct GameStatistics {
  bool Started = false;             // the first step has looked at the game
  int64_t GameFrames = 0;           // frames in which the rules ran (not paused): the game time
  int64_t FirstSampleFrame = 0;     // game frame of Samples[0] (a save without a record starts late)
  int64_t SampleInterval = kSampleFrames;  // game frames between samples; doubles when full
  std::array<PlayerTally, kLastPlayer + 1> Tallies{};  // indexed 1..5
  std::vector<StatisticsSample> Samples;
  GameResult Result = GameResult::Undecided;
  uint8_t Winner = 0;               // the last side standing; 0 when no single side is left
  int64_t EndFrame = -1;            // game frame at which the game was decided
  int64_t EndFramesRun = -1;        // the game's FramesRun then: the end screen follows later
  // The human's core: its hit points in the last step, and when it last raised the alert.
  int16_t WatchedCore = 0;
  int16_t WatchedCoreHitPoints = 0;
  int64_t CoreAlertFrame = -1;      // game frame of the last "Core under attack"; -1 never
};

struct GameStatisticsState {
  GameStatistics Statistics;
};

// The end screen shows once the deciding message has had its time.
bool EndScreenShown(const Game& game);
// Frames of game time as "m:ss", or "h:mm:ss" from an hour on.
std::string GameTimeText(int64_t frames);
