// The record of a game for its end screen, taken beside the rules.
#include "control/game_statistics.h"

#include <algorithm>
#include <cstdio>

#include "shell/game.h"
#include "world/sound_events.h"
#include "world/unit_types.h"

namespace {

// Keeps the running record in game.Statistics, driven by one StatisticsStep per frame. The first
// step only sets the baseline; later ones count the frame, update the totals by comparing each
// player with what the step before saw, sample, watch the human's core and test for the end. Once
// EndFrame is set the step returns early and the record stands still until ReopenDecision clears
// it. NoteUnitBuilt adds to the tallies from outside the step, and the end screen's queries only
// read.
bool InGame(const Game& game, int player) { return game.Players[static_cast<size_t>(player)].InGame != 0; }

// Owners outside 1..kLastPlayer are skipped, which also keeps the index into sample.Players in
// range.
void TakeSample(Game& game) {
  GameStatistics& statistics = game.Statistics;
  StatisticsSample sample{};
  sample.Frame = statistics.GameFrames;
  for (int player = 1; player <= kLastPlayer; ++player) {
    sample.Players[static_cast<size_t>(player)].Money = game.Players[static_cast<size_t>(player)].Money;
  }
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner < 1 || unit.Owner > kLastPlayer) continue;
    PlayerSample& entry = sample.Players[unit.Owner];
    entry.UnitCount += 1;
    entry.ArmyStrength += game.UnitTypes[unit.UnitType].CombatValue;
  }
  // A long game keeps its whole course at half the resolution rather than losing its start.
  if (statistics.Samples.size() >= kMostSamples) {
    // Thinning in place is sound because kept never runs ahead of index. Of 4096 samples 40 frames
    // apart, the 2048 even ones stay, 80 apart, and the sample about to be added continues that
    // spacing.
    size_t kept = 0;
    for (size_t index = 0; index < statistics.Samples.size(); index += 2) statistics.Samples[kept++] = statistics.Samples[index];
    statistics.Samples.resize(kept);
    statistics.SampleInterval *= 2;
  }
  statistics.Samples.push_back(sample);
}

void Begin(Game& game) {
  GameStatistics& statistics = game.Statistics;
  statistics = GameStatistics{};
  statistics.Started = true;
  // A game loaded from a save that holds no record: its time so far is taken as frames run.
  statistics.GameFrames = game.FramesRun;
  // Sampling counts from here: a record begun at frame 1003 samples at 1003, 1043, 1083 and so on.
  statistics.FirstSampleFrame = statistics.GameFrames;
  for (int player = 1; player <= kLastPlayer; ++player) {
    const Player& record = game.Players[static_cast<size_t>(player)];
    PlayerTally& tally = statistics.Tallies[static_cast<size_t>(player)];
    tally.TookPart = record.InGame != 0;
    // The Last values start from the present state; left at zero, the money already held would
    // enter the first difference as negative spending.
    tally.LastMoney = record.Money;
    tally.LastQuarks = record.QuarksDelivered;
    tally.LastInGame = record.InGame;
    tally.HighestTechLevel = record.TechLevel;
  }
  TakeSample(game);
}

// Runs on paused frames too. The comparisons with the Last values must come before those are
// overwritten at the end of the loop.
void TakeTotals(Game& game) {
  GameStatistics& statistics = game.Statistics;
  for (int player = 1; player <= kLastPlayer; ++player) {
    const Player& record = game.Players[static_cast<size_t>(player)];
    PlayerTally& tally = statistics.Tallies[static_cast<size_t>(player)];
    if (!tally.TookPart) continue;
    if (tally.LastInGame != 0 && record.InGame != 0) {
      // Money only leaves by payments and comes in by deliveries and refunds: what is missing
      // beyond the deliveries was paid. A refund counts against the spending it undoes.
      tally.CreditsSpent += static_cast<double>(tally.LastMoney) + (record.QuarksDelivered - tally.LastQuarks) -
                            static_cast<double>(record.Money);
    }
    // Only the step that sees the player go from in to out writes the frame, so later steps leave
    // it alone.
    if (tally.LastInGame != 0 && record.InGame == 0) tally.OutAtFrame = statistics.GameFrames;
    tally.UnitsLost = record.Losses;
    tally.Kills = record.Kills;
    tally.QuarksDelivered = record.QuarksDelivered;
    tally.HighestTechLevel = std::max(tally.HighestTechLevel, record.TechLevel);
    tally.LastMoney = record.Money;
    tally.LastQuarks = record.QuarksDelivered;
    tally.LastInGame = record.InGame;
  }
}

// The game is decided when the human's side is out or no opponent is left; a game that the
// computer plays on the human's seat too is watched to the last side standing.
void DecideEnd(Game& game) {
  GameStatistics& statistics = game.Statistics;
  int sidesIn = 0, opponentsIn = 0, lastIn = 0;
  for (int player = 1; player <= kLastPlayer; ++player) {
    if (!statistics.Tallies[static_cast<size_t>(player)].TookPart || !InGame(game, player)) continue;
    ++sidesIn;
    lastIn = player;
    if (player != game.HumanPlayer) ++opponentsIn;
  }
  const bool humanIn = InGame(game, game.HumanPlayer);
  const bool decided = game.Autoplay ? sidesIn <= 1 : !humanIn || opponentsIn == 0;
  if (!decided) return;
  statistics.Result = humanIn ? GameResult::Victory : GameResult::Defeat;
  // If the human goes out while two opponents remain, the result is Defeat with Winner 0, as no
  // single side is left.
  statistics.Winner = sidesIn == 1 ? static_cast<uint8_t>(lastIn) : 0;
  statistics.EndFrame = statistics.GameFrames;
  statistics.EndFramesRun = game.FramesRun;
  // The plots end on the moment of the decision.
  if (statistics.Samples.empty() || statistics.Samples.back().Frame != statistics.GameFrames) TakeSample(game);
}

void WatchCore(Game& game) {
  GameStatistics& statistics = game.Statistics;
  const Player& human = game.Players[game.HumanPlayer];
  const int16_t core = human.CoreUnit;
  const bool standing = human.InGame != 0 && core >= 1 && core <= game.UnitUpperBound &&
                        game.Units[static_cast<size_t>(core)].InUse != 0 &&
                        game.Units[static_cast<size_t>(core)].UnitType == CoreType;
  if (!standing) {
    // Forgetting the core makes the next one start with a fresh reading instead of being compared
    // with old hit points.
    statistics.WatchedCore = 0;
    return;
  }
  const int16_t hitPoints = game.Units[static_cast<size_t>(core)].HitPoints;
  const bool hurt = statistics.WatchedCore == core && hitPoints < statistics.WatchedCoreHitPoints;
  // After an alert at frame 1000, a hit at 1399 stays silent and one at 1400 sounds. A negative
  // CoreAlertFrame lets the very first hit through.
  const bool quiet = statistics.CoreAlertFrame < 0 || statistics.GameFrames - statistics.CoreAlertFrame >= kCoreAlertFrames;
  if (hurt && quiet) {
    statistics.CoreAlertFrame = statistics.GameFrames;
    EmitSound(game, SoundKind::CoreUnderAttack);
  }
  // Stored even when no alert sounds, so damage from the quiet time is not reported later without
  // a new hit.
  statistics.WatchedCore = core;
  statistics.WatchedCoreHitPoints = hitPoints;
}

}  // namespace

void StatisticsStep(Game& game) {
  GameStatistics& statistics = game.Statistics;
  if (!statistics.Started) {
    Begin(game);
    return;
  }
  if (statistics.EndFrame >= 0) return;
  if (game.Paused == 0) statistics.GameFrames += 1;
  TakeTotals(game);
  // GameFrames stands still during a pause, so without the Paused test a pause on a sampling frame
  // would add the same sample every frame.
  if (game.Paused == 0 && (statistics.GameFrames - statistics.FirstSampleFrame) % statistics.SampleInterval == 0) {
    TakeSample(game);
  }
  WatchCore(game);
  // Comes last, so that the frozen totals include the deciding frame.
  DecideEnd(game);
}

void ReopenDecision(GameStatistics& statistics) {
  statistics.Result = GameResult::Undecided;
  statistics.Winner = 0;
  statistics.EndFrame = -1;
  statistics.EndFramesRun = -1;
  // The human's seat may now be another player, whose core must not be compared with the stored
  // hit points.
  statistics.WatchedCore = 0;
}

// Counts stop at INT32_MAX and after the decision. One noted before the first step is lost, since
// Begin resets the record.
void NoteUnitBuilt(Game& game, int16_t player) {
  GameStatistics& statistics = game.Statistics;
  if (player < 1 || player > kLastPlayer || statistics.EndFrame >= 0) return;
  PlayerTally& tally = statistics.Tallies[static_cast<size_t>(player)];
  tally.UnitsBuilt = tally.UnitsBuilt < INT32_MAX ? tally.UnitsBuilt + 1 : tally.UnitsBuilt;
}

bool EndScreenShown(const Game& game) {
  const GameStatistics& statistics = game.Statistics;
  // The test for a negative EndFramesRun is needed: -1 plus the delay would otherwise count as
  // reached from frame 199 on.
  return statistics.EndFramesRun >= 0 && game.FramesRun >= statistics.EndFramesRun + kEndScreenDelayFrames;
}

std::string GameTimeText(int64_t frames) {
  // A frame is 25 ms, and negative counts are taken as 0. 9000 frames give 225 seconds, "3:45";
  // 143999 give "59:59" and 144000 "1:00:00".
  const int64_t seconds = std::max<int64_t>(frames, 0) * 25 / 1000;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}
