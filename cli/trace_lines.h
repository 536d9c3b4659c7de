#pragma once
// What the headless client prints of a trace curve and of the trace plot
// limits: one text line each, and the figures both the text and the JSON form
// share. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "results/plot_limits.h"
#include "results/trace_decoder.h"

namespace vantrel::cli {

// "angle", "torque" or "other".
std::string_view TraceKindName(TraceKind kind);

// The unit as the trace window names it; the code as received where it has no name.
std::string TraceUnitText(const TraceRecord& record);

struct RealValueRange {
    float min = 0;
    float max = 0;
};
// The smallest and largest real value of the samples; nothing without samples.
std::optional<RealValueRange> RealValues(const TraceRecord& record);

std::string TraceLine(const TraceRecord& record);
std::string PlotLimitsLine(const PlotLimitsRecord& record);

}  // namespace vantrel::cli
