/*
 * Prints the pipe-separated RESULT line and gives two values benchmarks report: the median of
 * their samples and this process's resident memory.
 */
#include "bench/bench_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace vantrel::bench {

void Report(std::string_view figure, double value, std::string_view unit, double limit, std::string_view goal) {
    // %.*s takes an explicit length because string_view data need not end in a null byte.
    std::printf("RESULT|%.*s|%.6g|%.*s|%.6g|%.*s\n", static_cast<int>(figure.size()), figure.data(), value,
                static_cast<int>(unit.size()), unit.data(), limit, static_cast<int>(goal.size()), goal.data());
    // Flushing sends each line at once, also when stdout is a pipe and so fully buffered.
    std::fflush(stdout);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: {4, 1, 3, 2} sorts to 1 2 3 4 and gives 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // stod skips the spaces after "VmRSS:" and stops at " kB". The kilobytes are multiplied by
        // 1024; a missing file or line returns 0.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;  // "VmRSS:  1234 kB"
    }
    return 0;
}

}  // namespace vantrel::bench
