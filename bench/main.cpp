// The benchmarks' main: Google Benchmark's own, with exit status 1 when a benchmark missed one of
// the targets it checks (bench_checks.h).
#include <benchmark/benchmark.h>

#include "bench/bench_checks.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchTargetsMissedCount() == 0 ? 0 : 1;
}
