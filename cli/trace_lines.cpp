/*
 * Formats trace curves and plot limits as single text lines. It also supplies the pieces shared
 * with the JSON form: the kind name, the unit text and the range of real sample values. That range
 * is found among the raw samples, and only the two extremes are scaled.
 */
#include "cli/trace_lines.h"

#include <algorithm>

namespace vantrel::cli {

std::string_view TraceKindName(TraceKind kind) {
    switch (kind) {
        case TraceKind::Angle: return "angle";
        case TraceKind::Torque: return "torque";
        case TraceKind::Other: return "other";
    }
    // Reached only for a value outside the enumerators.
    return "other";
}

std::string TraceUnitText(const TraceRecord& record) {
    if (record.unitText) return *record.unitText;
    // Without a unit name, the numeric code prints, e.g. "unit 5".
    return std::to_string(record.unit);
}

std::optional<RealValueRange> RealValues(const TraceRecord& record) {
    if (record.rawValues.empty()) return std::nullopt;
    // A single pass finds both extremes; the empty check above ensures both iterators point at
    // samples.
    const auto [low, high] = std::minmax_element(record.rawValues.begin(), record.rawValues.end());
    // Scaling keeps the order unless a coefficient is negative: take both ends.
    const float a = record.scaling.Real(*low);
    const float b = record.scaling.Real(*high);
    // For example, if scaling maps raw 10 to -5 and raw 20 to -10, the range is min -10, max -5.
    return RealValueRange{std::min(a, b), std::max(a, b)};
}

std::string TraceLine(const TraceRecord& record) {
    std::string line = "trace: type " + std::to_string(record.traceType) + " (" +
                       std::string(TraceKindName(record.kind)) + "), result " + record.resultId + ", " +
                       std::to_string(record.rawValues.size()) + " samples, unit " + TraceUnitText(record);
    if (const auto range = RealValues(record))
        line += ", min " + RealValueText(range->min) + " max " + RealValueText(range->max);
    if (record.textCutShort) line += ", cut short";
    return line;
}

std::string PlotLimitsLine(const PlotLimitsRecord& record) {
    std::string line = "plot limits: result " + record.resultId;
    for (const PlotLimit& limit : record.limits)
        line += ", PID " + std::to_string(limit.row->pid) + " " + limit.value;
    if (record.textCutShort) line += ", cut short";
    return line;
}

}  // namespace vantrel::cli
