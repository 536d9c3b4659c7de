#pragma once
// What a trace window draws: the real values (value k at x = k), the axis
// captions and the axis ranges. Every range is finite with its minimum below
// its maximum, whatever the values, so a chart can take it as it is.
#include <string>
#include <vector>

#include "results/trace_texts.h"

namespace vantrel {

struct AxisRange {
    double min = 0;
    double max = 1;
};

// A finite range with min < max: a range that is not is widened upwards.
AxisRange SafeAxisRange(double min, double max);

struct TracePlot {
    TraceKind kind = TraceKind::Other;
    std::vector<float> values;
    float largest = 0;   // the largest value, 0 when none is above 0
    float smallest = 0;  // the smallest value, 0 when none is below 0
    // From 0, so that the first value (x = 0) is on the chart, to the count + 10.
    AxisRange bottom;
    // From the smallest value (at most 0) to the largest, + 10 for an angle trace.
    AxisRange left;
    std::string bottomCaption;
};

TracePlot PlotValues(TraceKind kind, std::vector<float> values, std::string bottomCaption);

}  // namespace vantrel
