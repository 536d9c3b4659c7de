#pragma once
// The tolerance band a histogram is drawn with, from the parameter set data
// (MID 0013) the session kept: only when that reply is of the histogram's own
// set, the histogram's quantity is one a set limits (torque, angle, rundown
// angle), and the reply's revision carries both limits as numbers. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "results/histogram.h"

namespace vantrel {

struct HistogramBand {
    ToleranceLimits limits;
    std::string source;  // "Pset 1 torque limits"
};

// keptPsetData: the revision as three digits, then the data field.
std::optional<HistogramBand> KeptSetLimits(const Histogram& histogram, std::string_view keptPsetData);

// What the chart's axes span, on the class scale (class k at k) and in counts.
// The scale widens to show a limit up to kLimitReach classes beyond the bars;
// a limit further out is not drawn (the bars would shrink to slivers).
inline constexpr double kLimitReach = 9.0;
struct HistogramAxes {
    double classMin = -0.5;
    double classMax = kHistogramClasses - 0.5;
    std::optional<double> lowLine;  // where each limit is drawn, when it is
    std::optional<double> highLine;
    double countMin = 0;
    double countMax = 1;
};
HistogramAxes LayOutHistogram(const Histogram& histogram, const std::optional<ToleranceLimits>& limits);

}  // namespace vantrel
