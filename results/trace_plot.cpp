/*
 * Builds what a trace window plots, with SafeAxisRange turning any pair of doubles into a finite,
 * increasing range.
 */
#include "results/trace_plot.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

AxisRange SafeAxisRange(double min, double max) {
    if (!std::isfinite(min)) min = 0;
    if (!std::isfinite(max)) max = min;
    // At the edge of the double range an added 1 is lost: widen by a share instead.
    if (!(max > min)) max = min + std::max(1.0, std::abs(min) * 1e-6);
    return {min, max};
}

TracePlot PlotValues(TraceKind kind, std::vector<float> values, std::string bottomCaption) {
    TracePlot plot;
    plot.kind = kind;
    for (float value : values) {
        // Both start at 0, so values that are all positive give a range from 0 upward.
        plot.largest = std::max(plot.largest, value);
        plot.smallest = std::min(plot.smallest, value);
    }
    // Example: 100 values give a bottom range of 0 to 110.
    plot.bottom = SafeAxisRange(0, static_cast<double>(values.size()) + 10);
    const double headroom = kind == TraceKind::Angle ? 10 : 0;
    plot.left = SafeAxisRange(plot.smallest, static_cast<double>(plot.largest) + headroom);
    plot.values = std::move(values);
    plot.bottomCaption = std::move(bottomCaption);
    return plot;
}

}  // namespace vantrel
