// The game's record for its end screen: totals, samples, the decision and the core's alert.
#include "control/game_statistics.h"

#include <gtest/gtest.h>

#include "automation/state_dump.h"
#include "fixtures.h"
#include "world/unit_types.h"

namespace {

// Drives the game's statistics record by hand: a test changes the world, advances FramesRun and
// lets StatisticsStep compare the world with what it saw before. The first StatisticsStep begins
// the record and sets the starting point, so tests call it before the changes they want counted.
// The record keeps its own count of game frames, which stands still during a pause and after the
// game is decided, while FramesRun goes on. From it come the tallies, the samples, the result with
// its end screen, and the alert for the human's core.
constexpr uint8_t kPlasmaTank = 3;

class StatisticsTest : public WorldTest {
 protected:
  // A frame of the economy of every player, then the record's step, as the frame runs them.
  void EconomyFrame() {
    for (int16_t player = 1; player <= kLastPlayer; ++player) PlayerEconomyStep(*game, player);
    ++game->FramesRun;
    StatisticsStep(*game);
  }
  // Runs the record without the economy, so money and units change only where a test changes them.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      ++game->FramesRun;
      StatisticsStep(*game);
    }
  }
  // Returns a reference into the live record, so a later step shows through it; a test that needs
  // the old figures has to copy them.
  const PlayerTally& Tally(int player) const { return game->Statistics.Tallies[static_cast<size_t>(player)]; }
};

TEST_F(StatisticsTest, BuildsAreCountedAndPaymentsLessRefundsAreSpent) {
  // The core stands before the record begins and is not counted as built, so the 1 below is the
  // tank alone.
  Spawn(CoreType, 2, kOffScreen);
  StatisticsStep(*game);  // the record begins
  const float start = game->Players[2].Money;
  OrderProduction(*game, 2, kPlasmaTank);
  for (int frame = 0; frame < 120; ++frame) EconomyFrame();
  EXPECT_EQ(Tally(2).UnitsBuilt, 1);
  EXPECT_DOUBLE_EQ(Tally(2).CreditsSpent, static_cast<double>(start) - game->Players[2].Money);
  // Compared with a small tolerance because the cost is paid in slices and float rounding adds up.
  EXPECT_NEAR(Tally(2).CreditsSpent, game->UnitTypes[kPlasmaTank].Cost, 0.01);

  // Forty slices of a second tank, then the build is aborted: three quarters come back.
  OrderProduction(*game, 2, kPlasmaTank);
  for (int frame = 0; frame < 41; ++frame) EconomyFrame();
  const double paid = Tally(2).CreditsSpent - game->UnitTypes[kPlasmaTank].Cost;
  AbortCurrentBuild(*game, 2);
  StatisticsStep(*game);
  EXPECT_EQ(Tally(2).UnitsBuilt, 1);
  // After three quarters of the payment return, one quarter stays spent: of 100 credits paid, 25
  // remain.
  EXPECT_NEAR(Tally(2).CreditsSpent - game->UnitTypes[kPlasmaTank].Cost, paid * 0.25, 0.01);

  // Quarks delivered are income, not a payment back.
  const double spent = Tally(2).CreditsSpent;
  game->Players[2].Money += 500;
  // Money and QuarksDelivered rise together by the same 500. Money alone would look just like the
  // refund above.
  game->Players[2].QuarksDelivered += 500;
  StatisticsStep(*game);
  EXPECT_DOUBLE_EQ(Tally(2).CreditsSpent, spent);
  EXPECT_EQ(Tally(2).QuarksDelivered, 500);
}

TEST_F(StatisticsTest, APlayerThatGoesOutKeepsItsSpendingAndTheTimeItWentOut) {
  Spawn(CoreType, 2, kOffScreen);
  StatisticsStep(*game);
  Frames(99);
  const double spent = Tally(2).CreditsSpent;
  EliminatePlayer(*game, 2);  // its money goes with it: that is not spending
  Frames(1);
  EXPECT_DOUBLE_EQ(Tally(2).CreditsSpent, spent);
  // The first step is game frame 0, then come 99 frames, and the elimination is noticed in the one
  // after: 100. A player still in the game has -1.
  EXPECT_EQ(Tally(2).OutAtFrame, 100);
  EXPECT_EQ(Tally(2).UnitsLost, 1);
  EXPECT_EQ(Tally(1).OutAtFrame, -1);
}

// Winner is 0 when no single side is left, and also while the game is undecided.
struct EndCase {
  const char* Name;
  bool Autoplay;
  std::vector<int> Out;  // players that go out
  GameResult Result;
  uint8_t Winner;
};

class StatisticsEndTest : public StatisticsTest, public testing::WithParamInterface<EndCase> {};

TEST_P(StatisticsEndTest, TheGameIsDecidedAsThePlayerExpects) {
  const EndCase& end = GetParam();
  game->Autoplay = end.Autoplay;
  StatisticsStep(*game);
  Frames(10);
  for (const int player : end.Out) EliminatePlayer(*game, static_cast<int16_t>(player));
  Frames(1);
  const GameStatistics& statistics = game->Statistics;
  // Without autoplay the human's exit ends the game at once, even with two opponents left. With
  // autoplay it goes on until at most one side remains, and the result is a victory only if that
  // side is player 1.
  EXPECT_EQ(statistics.Result, end.Result);
  EXPECT_EQ(statistics.Winner, end.Winner);
  if (end.Result == GameResult::Undecided) {
    EXPECT_EQ(statistics.EndFrame, -1);
    return;
  }
  EXPECT_EQ(statistics.EndFrame, 11);
  // The end screen waits for the message of the defeat to have had its time.
  Frames(static_cast<int>(kEndScreenDelayFrames) - 1);
  EXPECT_FALSE(EndScreenShown(*game));
  Frames(1);
  EXPECT_TRUE(EndScreenShown(*game));
  // The world going on behind the end screen changes none of its figures.
  const PlayerTally before = Tally(1);
  game->Players[1].Kills += 5;
  game->Players[1].Money -= 100;
  Frames(100);
  EXPECT_EQ(Tally(1).Kills, before.Kills);
  EXPECT_DOUBLE_EQ(Tally(1).CreditsSpent, before.CreditsSpent);
  EXPECT_EQ(statistics.GameFrames, 11);
}

// The names become part of the test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, StatisticsEndTest,
    testing::Values(EndCase{"HumanOut", false, {1}, GameResult::Defeat, 0},
                    EndCase{"BothOpponentsOut", false, {2, 3}, GameResult::Victory, 1},
                    EndCase{"OneOpponentOut", false, {3}, GameResult::Undecided, 0},
                    EndCase{"WatchedHumanOutTwoLeft", true, {1}, GameResult::Undecided, 0},
                    EndCase{"WatchedToTheLastSide", true, {1, 3}, GameResult::Defeat, 2},
                    EndCase{"WatchedHumanLast", true, {3, 2}, GameResult::Victory, 1},
                    EndCase{"EveryoneOutAtOnce", false, {1, 2, 3}, GameResult::Defeat, 0}),
    [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.Name); });

TEST_F(StatisticsTest, SamplesEverySecondOfGameTimeAndKeepsTheWholeGameWhenFull) {
  Spawn(kPlasmaTank, 2, kOffScreen);
  Spawn(kPlasmaTank, 2, kOffScreen);
  StatisticsStep(*game);
  const GameStatistics& statistics = game->Statistics;
  ASSERT_EQ(statistics.Samples.size(), 1u);
  // One frame short of the third sample, which is due at game frame 80.
  Frames(79);
  EXPECT_EQ(statistics.Samples.size(), 2u);  // frames 0 and 40
  // Paused frames are no game time.
  game->Paused = -1;
  Frames(200);
  EXPECT_EQ(statistics.Samples.size(), 2u);
  game->Paused = 0;
  Frames(1);
  ASSERT_EQ(statistics.Samples.size(), 3u);
  const StatisticsSample& last = statistics.Samples.back();
  // 79 + 1 = 80 although 200 paused frames ran in between, so samples are stamped in game time.
  EXPECT_EQ(last.Frame - statistics.Samples.front().Frame, 80);
  EXPECT_EQ(last.Players[2].UnitCount, 2);
  EXPECT_EQ(last.Players[2].ArmyStrength, 2 * game->UnitTypes[kPlasmaTank].CombatValue);
  EXPECT_FLOAT_EQ(last.Players[2].Money, game->Players[2].Money);

  // A long game: at the limit every other sample is let go and the interval doubles, so the
  // first sample and the whole course stay.
  const int64_t first = statistics.Samples.front().Frame;
  while (statistics.Samples.size() < kMostSamples) Frames(static_cast<int>(kSampleFrames));
  // One sample beyond the limit. With a limit of 6, samples at 0, 40, 80, 120, 160 and 200 would
  // thin out to 0, 80 and 160, and the new one at 240 makes 6 / 2 + 1 = 4, evenly spaced at the
  // doubled interval.
  Frames(static_cast<int>(kSampleFrames));
  EXPECT_EQ(statistics.Samples.size(), kMostSamples / 2 + 1);
  EXPECT_EQ(statistics.SampleInterval, 2 * kSampleFrames);
  EXPECT_EQ(statistics.Samples.front().Frame, first);
  for (size_t index = 1; index < statistics.Samples.size(); ++index) {
    EXPECT_EQ(statistics.Samples[index].Frame - statistics.Samples[index - 1].Frame, 2 * kSampleFrames) << index;
  }
}

TEST_F(StatisticsTest, TheCoreUnderFireRaisesTheAlertAtMostEveryTenSeconds) {
  const int16_t core = Spawn(CoreType, 1, kOffScreen);
  game->SoundOn = true;
  StatisticsStep(*game);
  const auto hurt = [&] { U(core).HitPoints = static_cast<int16_t>(U(core).HitPoints - 10); };
  struct Step {
    int FramesBefore;
    bool Hurt;
    bool Alert;
  };
  // The first hit lands at frame 6 and raises the alert. The hit at 7 is too soon, the next comes
  // at 6 + kCoreAlertFrames - 1, still one frame short, and the one after it is exactly on time. A
  // hit that raises no alert does not restart the wait.
  const Step steps[] = {{5, false, false}, {1, true, true}, {1, true, false}, {kCoreAlertFrames - 2, true, false},
                        {1, true, true},   {50, false, false}};
  int64_t lastAlert = -1;
  for (const Step& step : steps) {
    Frames(step.FramesBefore - 1);
    // Cleared just before the last frame of the step, so a sound found afterwards comes from that
    // frame.
    game->SoundEvents.clear();
    if (step.Hurt) hurt();
    Frames(1);
    const bool alerted = game->Statistics.CoreAlertFrame != lastAlert;
    EXPECT_EQ(alerted, step.Alert) << "at game frame " << game->Statistics.GameFrames;
    const bool heard = !game->SoundEvents.empty() && game->SoundEvents.back().Kind == SoundKind::CoreUnderAttack;
    EXPECT_EQ(heard, step.Alert);
    lastAlert = game->Statistics.CoreAlertFrame;
  }
  // An enemy's core under fire is no alarm of the human's.
  const int16_t enemyCore = Spawn(CoreType, 2, kOffScreen);
  // Lets the waiting time run out first, so that silence after the enemy's hit cannot be put down
  // to the limit.
  Frames(kCoreAlertFrames);
  U(enemyCore).HitPoints = static_cast<int16_t>(U(enemyCore).HitPoints - 10);
  Frames(1);
  EXPECT_EQ(game->Statistics.CoreAlertFrame, lastAlert);
}

TEST_F(StatisticsTest, TheRecordIsNoPartOfTheStateHash) {
  Spawn(CoreType, 1, kOffScreen);
  StatisticsStep(*game);
  Frames(100);
  const uint64_t hash = StateHash(*game);
  // The hash must stay the same both with an emptied record and with one filled with made-up
  // values, so the record can change without making equal worlds look different.
  game->Statistics = GameStatistics{};
  EXPECT_EQ(StateHash(*game), hash);
  game->Statistics.Tallies[1].Kills = 99;
  game->Statistics.Samples.resize(7);
  game->Statistics.EndFrame = 5;
  EXPECT_EQ(StateHash(*game), hash);
}

TEST(GameTimeTextTest, MinutesAndSecondsThenHours) {
  // Forty frames are one second and fractions are dropped: 2399 / 40 is 59.975, shown as 0:59.
  // 144000 frames are 3600 seconds, where the hour field first appears. Negative counts show as
  // zero.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0:00"}, {39, "0:00"}, {40, "0:01"}, {2399, "0:59"}, {2400, "1:00"}, {143999, "59:59"}, {144000, "1:00:00"},
      {-5, "0:00"}};
  for (const auto& [frames, text] : cases) EXPECT_EQ(GameTimeText(frames), text) << frames;
}

}  // namespace
