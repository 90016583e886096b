// Targets a benchmark checks besides timing it: a missed one is said on stderr and makes the
// benchmark program exit with status 1 (bench/main.cpp), so a script can stop on it, while the
// benchmark's figures are still reported in full.
#pragma once
#include <iostream>
#include <string>

inline int& BenchTargetsMissedCount() {
  static int missed = 0;
  return missed;
}

inline void MissTarget(const std::string& benchmark, const std::string& what) {
  std::cerr << "TARGET MISSED: " << benchmark << ": " << what << "\n";
  ++BenchTargetsMissedCount();
}
