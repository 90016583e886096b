// The frame clocks, the order of a frame's steps and the main loop's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "control/players.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/tables.h"

namespace {

std::unique_ptr<Game> MakeGame() {
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  BuildTrigTables(*game);
  SetUpPulses(*game);
  return game;
}

TEST(FrameClocksTest, FrameCountWrapsAfter999AndSpinsWrapAt360) {
  auto game = MakeGame();
  game->FrameCount = 998;
  game->SpinSlow = 359;
  game->SpinMedium = 355;
  game->SpinFast = 350;
  StepFrameClocks(*game);
  EXPECT_EQ(game->FrameCount, 999);
  EXPECT_EQ(game->SpinSlow, 0);
  EXPECT_EQ(game->SpinMedium, 0);
  EXPECT_EQ(game->SpinFast, 2);
  StepFrameClocks(*game);
  EXPECT_EQ(game->FrameCount, 0);
}

TEST(FrameClocksTest, PulsesRunBetweenTheirOvershootLimits) {
  struct Range {
    int min;
    int max;
  };
  const Range expected[3] = {{110, 245}, {92, 252}, {157, 241}};
  auto game = MakeGame();
  Range seen[3] = {{255, 255}, {255, 0}, {255, 0}};
  for (auto& range : seen) range = {255, 0};
  for (int frame = 0; frame < 2000; ++frame) {
    StepFrameClocks(*game);
    for (int p = 0; p < 3; ++p) {
      seen[p].min = std::min<int>(seen[p].min, game->Pulses[p].PulseValue);
      seen[p].max = std::max<int>(seen[p].max, game->Pulses[p].PulseValue);
    }
  }
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(seen[p].min, expected[p].min) << "pulse " << p;
    EXPECT_EQ(seen[p].max, expected[p].max) << "pulse " << p;
  }
}

TEST(FrameClocksTest, FirstPulseStepRisesFromTheStartValue) {
  auto game = MakeGame();
  StepFrameClocks(*game);
  EXPECT_EQ(game->Pulses[0].PulseValue, 140);
  EXPECT_EQ(game->Pulses[1].PulseValue, 108);
  EXPECT_EQ(game->Pulses[2].PulseValue, 163);
  EXPECT_EQ(game->Pulses[0].PulseFalling, 0);
}

// The chunk-table shrink looks at FrameCount before this frame's clock step: proof that
// MaintainTables runs first.
TEST(FrameOrderTest, TablesAreMaintainedBeforeTheClocksStep) {
  struct Case {
    int16_t frameCountBefore;
    int16_t expectedBound;
  };
  const Case cases[] = {{0, 200}, {199, 600}, {200, 200}, {999, 600}};
  for (const Case& c : cases) {
    auto game = MakeGame();
    game->ChunkUpperBound = 600;
    game->Chunks.resize(601);
    game->FrameCount = c.frameCountBefore;
    RunFrame(*game);
    EXPECT_EQ(game->ChunkUpperBound, c.expectedBound) << "FrameCount before " << c.frameCountBefore;
  }
}

TEST(FrameOrderTest, GrowthNoteIsAddedBeforeTheMessageStep) {
  auto game = MakeGame();
  game->FrameCount = 5;
  game->UnitTableFull = -1;
  RunFrame(*game);
  EXPECT_EQ(game->UnitUpperBound, 60);
  EXPECT_EQ(game->UnitTableFull, 0);
  const Message& note = game->Messages[0];
  EXPECT_EQ(note.Text, "UnitUpperBound Raised to 60");
  EXPECT_EQ(note.Life, 99);  // stepped once in the frame that added it
  EXPECT_FLOAT_EQ(note.ScreenY, 100.0f - 0.2f);
}

TEST(FrameOrderTest, MessagesAndClocksStepWhilePaused) {
  auto game = MakeGame();
  game->Paused = -1;
  AddMessage(*game, "Bounce!", {.Life = 40, .X = 10, .Y = 50, .Size = 7, .Colour = 0xFFFFFF, .Fade = 0.025f, .DriftY = -0.6f});
  RunFrame(*game);
  EXPECT_EQ(game->FrameCount, 1);
  EXPECT_EQ(game->Messages[0].Life, 39);
  EXPECT_FLOAT_EQ(game->Messages[0].ScreenY, 49.4f);
}

// While paused, production, research and the units stand still; the clocks and messages do not.
TEST(FrameOrderTest, PauseStopsTheSimulationStepsOnly) {
  for (const int16_t paused : {int16_t{0}, int16_t{-1}}) {
    auto game = std::make_unique<Game>();
    HeadlessPlatform platform;
    game->platform = &platform;
    StartUp(*game, 1);
    OrderProduction(*game, 1, PlasmaTankType);
    StartResearch(*game, 1);
    const double moneyBefore = game->Players[1].Money;
    game->Paused = paused;
    for (int frame = 0; frame < 10; ++frame) RunFrame(*game);
    const bool spent = game->Players[1].Money < moneyBefore;
    EXPECT_EQ(spent, paused == 0) << "Paused " << paused;
    EXPECT_EQ(game->ProductionQueues[1].Progress > 0, paused == 0) << "Paused " << paused;
    EXPECT_EQ(game->FrameCount, 10) << "Paused " << paused;
  }
}

TEST(FrameOrderTest, EscapeEndsTheFrameInsideTheInputStep) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  game->platform = &platform;
  platform.SetKey(1, true);
  View view;
  view.Screen.Clear(0x123456);
  RunFrame(*game, view);
  EXPECT_TRUE(game->ExitRequested);
  EXPECT_EQ(view.Screen.Get(400, 300), 0x123456u) << "nothing is drawn after the exit";
}

TEST(FrameOrderTest, LeftAltWithF4Exits) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  game->platform = &platform;
  platform.SetKey(56, true);
  RunFrame(*game);
  EXPECT_FALSE(game->ExitRequested) << "Left Alt alone does nothing";
  platform.SetKey(62, true);
  RunFrame(*game);
  EXPECT_TRUE(game->ExitRequested);
}

// Records the tick at which every frame started.
class FrameStartRecorder : public FrameObserver {
 public:
  explicit FrameStartRecorder(HeadlessPlatform& platform, uint32_t frameCostMs = 0)
      : platform_(platform), frameCostMs_(frameCostMs) {}
  void BeforeFrame(Game& game, int64_t frame) override {
    (void)game;
    (void)frame;
    starts.push_back(platform_.Ticks());
  }
  bool AfterFrame(Game& game, int64_t frame) override {
    (void)game;
    (void)frame;
    platform_.SetTicks(platform_.Ticks() + frameCostMs_);  // the frame's own duration
    return true;
  }
  std::vector<uint32_t> starts;

 private:
  HeadlessPlatform& platform_;
  uint32_t frameCostMs_;
};

TEST(MainLoopTest, FramesStart25MsApartAfterTheOneSecondTimer) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  game->platform = &platform;
  FrameStartRecorder recorder(platform, 3);
  RunMainLoop(*game, nullptr, &recorder, 5);
  ASSERT_EQ(recorder.starts.size(), 5u);
  EXPECT_EQ(recorder.starts[0], 1025u) << "one second of start timer, then one frame period";
  for (size_t i = 1; i < recorder.starts.size(); ++i) {
    EXPECT_EQ(recorder.starts[i] - recorder.starts[i - 1], 25u) << "frame " << i + 1;
  }
  EXPECT_EQ(game->FramesRun, 5);
  EXPECT_EQ(game->FrameCount, 5);
}

TEST(MainLoopTest, ALongFrameIsFollowedAtOnceWithoutCatchUp) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  game->platform = &platform;
  FrameStartRecorder recorder(platform, 60);
  RunMainLoop(*game, nullptr, &recorder, 4);
  ASSERT_EQ(recorder.starts.size(), 4u);
  for (size_t i = 1; i < recorder.starts.size(); ++i) {
    EXPECT_EQ(recorder.starts[i] - recorder.starts[i - 1], 60u) << "no wait and no extra frames";
  }
}

TEST(MainLoopTest, TheTickCounterWrapDoesNotStopTheFrames) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  platform.SetTicks(0xFFFFFFFFu - 1020u);  // wraps during the third frame's wait
  game->platform = &platform;
  FrameStartRecorder recorder(platform);
  RunMainLoop(*game, nullptr, &recorder, 6);
  ASSERT_EQ(recorder.starts.size(), 6u);
  for (size_t i = 1; i < recorder.starts.size(); ++i) {
    EXPECT_EQ(static_cast<uint32_t>(recorder.starts[i] - recorder.starts[i - 1]), 25u) << "frame " << i + 1;
  }
  EXPECT_EQ(TickDifference(5, 0xFFFFFFFBu), 10u);
}

TEST(MainLoopTest, TheCrewNameOffsetIsDrawnOnceInZeroTo200) {
  auto game = MakeGame();
  HeadlessPlatform platform;
  game->platform = &platform;
  RunMainLoop(*game, nullptr, nullptr, 1);
  EXPECT_GE(game->CrewNameOffset, 0);
  EXPECT_LE(game->CrewNameOffset, 200);
}

// The rules read the machine as an input source; the loop needs a whole platform (window, clock,
// frame pacing) and ends at once without one, instead of running on what is not there.
TEST(MainLoopTest, AGameWithoutAWholePlatformEndsWithoutAFrame) {
  struct KeysAndClockOnly : InputSource {
    void ReadKeyboard(uint8_t (&keys)[256]) override { std::fill(std::begin(keys), std::end(keys), 0); }
    void ReadMouse(MouseReading& mouse) override { mouse = {}; }
    void ParkSystemCursor() override {}
    void ReleaseKeyboard() override {}
    double SecondsSinceMidnight() override { return 0; }
  };
  for (const bool withSource : {false, true}) {
    auto game = MakeGame();
    KeysAndClockOnly source;
    game->platform = withSource ? &source : nullptr;
    RunMainLoop(*game, nullptr, nullptr, 5);
    EXPECT_TRUE(game->ExitRequested) << withSource;
    EXPECT_EQ(game->FramesRun, 0) << withSource;
  }
}

}  // namespace
