#pragma once
// How every benchmark program reports a figure: one line that scripts/bench
// collects, "RESULT|figure|value|unit|limit|goal". The goal compares
// value / limit: ">=1" and "<1" for fixed targets, ">=0.7" for a figure
// measured against a physical limit taken in the same run.
#include <chrono>
#include <string_view>
#include <vector>

namespace vantrel::bench {

void Report(std::string_view figure, double value, std::string_view unit, double limit, std::string_view goal);

// Seconds since an arbitrary start, steady.
inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values);

// Resident set size of this process in bytes (0 when unknown).
double ResidentBytes();

}  // namespace vantrel::bench
