/*
 * Each function first passes its range through SafeAxisRange. When its own arithmetic would give a
 * non-finite bound, it returns that made-safe input range instead of the result. So every return
 * value comes from SafeAxisRange.
 */
#include "results/windows/trace_chart_math.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The share of the covered width added beyond a level that widened the range.
constexpr double kHeadroomShare = 0.05;

}  // namespace

AxisRange Covering(AxisRange range, std::span<const double> levels) {
    range = SafeAxisRange(range.min, range.max);
    double low = range.min;
    double high = range.max;
    for (const double level : levels) {
        if (!std::isfinite(level)) continue;
        low = std::min(low, level);
        high = std::max(high, level);
    }
    // Example: range 0..10 with a level of 12 gives low 0 and high 12, so headroom is 0.6. Only
    // the high side moved, so the result is 0..12.6.
    const double headroom = (high - low) * kHeadroomShare;
    if (low < range.min) low -= headroom;
    if (high > range.max) high += headroom;
    return SafeAxisRange(low, high);
}

AxisRange ZoomedAround(AxisRange range, double at, double factor, double minimumWidth) {
    range = SafeAxisRange(range.min, range.max);
    // A zero, negative or non-finite factor leaves the range as it is.
    if (!std::isfinite(factor) || factor <= 0) return range;
    // A point outside the range, or a non-finite one, is replaced by the range's centre.
    if (!std::isfinite(at) || at < range.min || at > range.max) at = (range.min + range.max) / 2;
    const double width = range.max - range.min;
    // Only zooming in is refused, and only when the result would be narrower than minimumWidth.
    // Example: width 10, factor 0.5 and minimumWidth 6 give 5 < 6, so the range is returned
    // unchanged.
    if (factor < 1 && width * factor < minimumWidth) return range;
    // Each side shrinks by the factor, so at keeps its relative place. Example: range 0..10, at 2,
    // factor 0.5 gives 1..6, with 2 still a fifth of the way across.
    const AxisRange zoomed{at - (at - range.min) * factor, at + (range.max - at) * factor};
    if (!std::isfinite(zoomed.min) || !std::isfinite(zoomed.max)) return range;
    return SafeAxisRange(zoomed.min, zoomed.max);
}

AxisRange Panned(AxisRange range, double shareOfWidth) {
    range = SafeAxisRange(range.min, range.max);
    // Example: range 0..10 with a share of 0.1 shifts by 1, to 1..11.
    const double shift = (range.max - range.min) * shareOfWidth;
    if (!std::isfinite(shift)) return range;
    const AxisRange moved{range.min + shift, range.max + shift};
    if (!std::isfinite(moved.min) || !std::isfinite(moved.max)) return range;
    return SafeAxisRange(moved.min, moved.max);
}

}  // namespace vantrel
