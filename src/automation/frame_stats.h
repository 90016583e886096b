// Frame-time statistics: simulation and drawing measured apart, and the frame-start jitter.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

struct TimeSummary {
  double Mean = 0, P50 = 0, P99 = 0, Max = 0;  // milliseconds
};

// Nearest-rank percentiles of the samples (milliseconds); all zero without samples.
TimeSummary Summarise(std::vector<double> samples);

// The peak resident set size of this process so far, in KiB (0 if the system does not say).
int64_t PeakResidentKilobytes();

// The scale of a run: the largest unit count reached and the peak resident memory.
void PrintScaleStats(std::ostream& out, int32_t largestUnitCount, int64_t peakKilobytes);

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  void FrameStarted(Clock::time_point now);
  void RenderStarted(Clock::time_point now);
  void RenderEnded(Clock::time_point now);
  // After the frame's steps: a frame nothing drew (--no-draw) is counted here, all simulation.
  void FrameEnded(Clock::time_point now);

  // The number of live units at a moment between frames; the largest one is kept.
  void UnitsCounted(int32_t live) { largestUnitCount_ = std::max(largestUnitCount_, live); }
  int32_t LargestUnitCount() const { return largestUnitCount_; }

  int64_t Frames() const { return static_cast<int64_t>(simulation_.size()); }
  // Frame starts against the 25 ms grid: each frame is due 25 ms after the previous one began.
  // Windowed runs only; headless frames follow each other at once.
  void Print(std::ostream& out, bool withJitter) const;

 private:
  Clock::time_point frameStart_{};
  Clock::time_point renderStart_{};
  bool started_ = false;
  bool rendered_ = false;  // this frame has been drawn
  int32_t largestUnitCount_ = 0;
  std::vector<double> simulation_;  // frame start to RenderFrame, ms
  std::vector<double> render_;      // RenderFrame, ms
  std::vector<double> jitter_;      // |start interval - 25 ms|, ms
};
