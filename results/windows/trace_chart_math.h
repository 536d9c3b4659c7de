#pragma once
// The arithmetic of the trace charts' axes: ranges that cover curves and limit
// lines, zooming around a point and panning. Every range it returns is finite
// with its minimum below its maximum. Pure.
#include <span>

#include "results/trace_plot.h"

namespace vantrel {

// The range widened to take in every finite level; when a level widened it,
// a share of headroom keeps the level off the edge.
AxisRange Covering(AxisRange range, std::span<const double> levels);

// factor < 1 zooms in, > 1 out, keeping the value at `at` where it is. A range
// narrower than minimumWidth is not zoomed into further.
AxisRange ZoomedAround(AxisRange range, double at, double factor, double minimumWidth);

// The range moved by a share of its width (negative: towards smaller values).
AxisRange Panned(AxisRange range, double shareOfWidth);

}  // namespace vantrel
