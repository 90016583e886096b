// Frame-time statistics: nearest-rank percentiles, simulation and drawing apart, start jitter.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/frame_stats.h"
#include "render/view.h"
#include "automation/session_helpers.h"

namespace {

TEST(FrameStatsTest, SummaryUsesNearestRankPercentiles) {
  std::vector<double> samples;
  for (int i = 100; i >= 1; --i) samples.push_back(i);  // unsorted on purpose
  const TimeSummary summary = Summarise(samples);
  EXPECT_DOUBLE_EQ(summary.Mean, 50.5);
  EXPECT_EQ(summary.P50, 50);
  EXPECT_EQ(summary.P99, 99);
  EXPECT_EQ(summary.Max, 100);
  const TimeSummary one = Summarise({3.5});
  EXPECT_EQ(one.P50, 3.5);
  EXPECT_EQ(one.P99, 3.5);
  EXPECT_EQ(Summarise({}).Max, 0);
}

TEST(FrameStatsTest, SimulationRenderAndJitterAreMeasuredApart) {
  using std::chrono::microseconds;
  FrameStats stats;
  const FrameStats::Clock::time_point start{};
  // Frame 1 at 0: 2 ms of simulation, 3 ms of drawing. Frame 2 starts 26 ms later (1 ms late),
  // frame 3 after 24.5 ms (0.5 ms early).
  const int64_t frameStarts[] = {0, 26000, 50500};
  for (const int64_t at : frameStarts) {
    stats.FrameStarted(start + microseconds(at));
    stats.RenderStarted(start + microseconds(at + 2000));
    stats.RenderEnded(start + microseconds(at + 5000));
  }
  EXPECT_EQ(stats.Frames(), 3);
  std::ostringstream out;
  stats.Print(out, true);
  EXPECT_EQ(out.str(),
            "frames 3\n"
            "simulation  ms/frame: mean 2.000  p50 2.000  p99 2.000  max 2.000\n"
            "render      ms/frame: mean 3.000  p50 3.000  p99 3.000  max 3.000\n"
            "frame       ms/frame: mean 5.000  p50 5.000  p99 5.000  max 5.000\n"
            "frame-start jitter against the 25 ms grid: mean 0.750 ms  max 1.000 ms\n");
  std::ostringstream headless;
  stats.Print(headless, false);
  EXPECT_EQ(headless.str().find("jitter"), std::string::npos);
}

TEST(FrameStatsTest, AWholeFrameAddsItsOwnSimulationAndDrawing) {
  using std::chrono::microseconds;
  FrameStats stats;
  const FrameStats::Clock::time_point start{};
  // A slow simulation and a slow drawing in different frames: no frame takes 20 ms.
  const int64_t phases[][2] = {{10000, 1000}, {1000, 10000}, {2000, 2000}};
  int64_t at = 0;
  for (const auto& [simulation, drawing] : phases) {
    stats.FrameStarted(start + microseconds(at));
    stats.RenderStarted(start + microseconds(at + simulation));
    stats.RenderEnded(start + microseconds(at + simulation + drawing));
    at += 25000;
  }
  std::ostringstream out;
  stats.Print(out, false);
  EXPECT_NE(out.str().find("frame       ms/frame: mean 8.667  p50 11.000  p99 11.000  max 11.000\n"),
            std::string::npos)
      << out.str();
}

TEST(FrameStatsTest, ObserverTimesEveryFrameDrawnOrNot) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("seed 2\n", "s", script, error));
  for (const bool drawn : {true, false}) {
    HeadlessPlatform headless(0.0);
    auto game = std::make_unique<Game>();
    StartSession(*game, headless, script.Seed, false);
    AutomationObserver observer(script, /*measure=*/true);
    View view;
    RunMainLoop(*game, drawn ? &view : nullptr, &observer, 12);
    EXPECT_EQ(observer.Stats().Frames(), 12) << "drawn " << drawn;
    std::ostringstream out;
    observer.Stats().Print(out, false);
    // Without a picture every frame is simulation and nothing is drawn.
    if (!drawn) {
      EXPECT_NE(out.str().find("render      ms/frame: mean 0.000"), std::string::npos) << out.str();
    }
    EXPECT_EQ(game->Observer, nullptr);  // the loop's hooks do not outlive it
  }
}

}  // namespace
