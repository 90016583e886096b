// Frame-time statistics: simulation and drawing measured apart, and the frame-start jitter.
#include "automation/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>

#include "shell/frame.h"

TimeSummary Summarise(std::vector<double> samples) {
  TimeSummary summary;
  if (samples.empty()) return summary;
  std::sort(samples.begin(), samples.end());
  const auto rank = [&](double fraction) {
    // Nearest rank: the smallest sample with at least `fraction` of all samples at or below it.
    const double position = std::ceil(fraction * static_cast<double>(samples.size()));
    const size_t index = position < 1.0 ? 0 : static_cast<size_t>(position) - 1;
    return samples[std::min(index, samples.size() - 1)];
  };
  summary.Mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  summary.P50 = rank(0.50);
  summary.P99 = rank(0.99);
  summary.Max = samples.back();
  return summary;
}

static double Milliseconds(FrameStats::Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void FrameStats::FrameStarted(Clock::time_point now) {
  if (started_) jitter_.push_back(std::abs(Milliseconds(now - frameStart_) - kFrameMilliseconds));
  frameStart_ = now;
  started_ = true;
  rendered_ = false;
}

void FrameStats::RenderStarted(Clock::time_point now) {
  renderStart_ = now;
  rendered_ = true;
  simulation_.push_back(Milliseconds(now - frameStart_));
}

void FrameStats::RenderEnded(Clock::time_point now) { render_.push_back(Milliseconds(now - renderStart_)); }

void FrameStats::FrameEnded(Clock::time_point now) {
  if (!started_ || rendered_) return;
  rendered_ = true;  // counted once
  simulation_.push_back(Milliseconds(now - frameStart_));
  render_.push_back(0.0);
}

static void PrintLine(std::ostream& out, const char* name, const TimeSummary& summary) {
  char line[160];
  std::snprintf(line, sizeof line, "%-11s ms/frame: mean %.3f  p50 %.3f  p99 %.3f  max %.3f\n", name, summary.Mean,
                summary.P50, summary.P99, summary.Max);
  out << line;
}

void FrameStats::Print(std::ostream& out, bool withJitter) const {
  out << "frames " << Frames() << "\n";
  PrintLine(out, "simulation", Summarise(simulation_));
  PrintLine(out, "render", Summarise(render_));
  // The frame budget holds for both together, frame by frame: the sum of two percentiles would
  // pair the slowest simulation with the slowest drawing even when they came in different frames.
  std::vector<double> whole(render_.size());
  for (size_t frame = 0; frame < render_.size(); ++frame) whole[frame] = simulation_[frame] + render_[frame];
  PrintLine(out, "frame", Summarise(whole));
  if (withJitter) {
    const TimeSummary jitter = Summarise(jitter_);
    char line[160];
    std::snprintf(line, sizeof line, "frame-start jitter against the 25 ms grid: mean %.3f ms  max %.3f ms\n",
                  jitter.Mean, jitter.Max);
    out << line;
  }
}

int64_t PeakResidentKilobytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<int64_t>(usage.ru_maxrss);  // Linux counts it in KiB
}

void PrintScaleStats(std::ostream& out, int32_t largestUnitCount, int64_t peakKilobytes) {
  char line[160];
  std::snprintf(line, sizeof line, "largest unit count %d\n", static_cast<int>(largestUnitCount));
  out << line;
  std::snprintf(line, sizeof line, "peak resident memory %lld KiB (%.1f MiB)\n", static_cast<long long>(peakKilobytes),
                static_cast<double>(peakKilobytes) / 1024.0);
  out << line;
}
