// Frame-time statistics: simulation and drawing measured apart, and the frame-start jitter.
#pragma once
#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

struct TimeSummary {
  double Mean = 0, P50 = 0, P99 = 0, Max = 0;  // milliseconds
};

// Nearest-rank percentiles of the samples (milliseconds); all zero without samples.
TimeSummary Summarise(std::vector<double> samples);

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  void FrameStarted(Clock::time_point now);
  void RenderStarted(Clock::time_point now);
  void RenderEnded(Clock::time_point now);

  int64_t Frames() const { return static_cast<int64_t>(simulation_.size()); }
  // Frame starts against the 25 ms grid: each frame is due 25 ms after the previous one began.
  // Windowed runs only; headless frames follow each other at once.
  void Print(std::ostream& out, bool withJitter) const;

 private:
  Clock::time_point frameStart_{};
  Clock::time_point renderStart_{};
  bool started_ = false;
  std::vector<double> simulation_;  // frame start to RenderFrame, ms
  std::vector<double> render_;      // RenderFrame, ms
  std::vector<double> jitter_;      // |start interval - 25 ms|, ms
};
