/*
 * Decodes a trace plot parameter text into a PlotLimitsRecord. The reader takes the fixed-width
 * result id and time stamp, then a parameter count, then up to that many PID entries. Entries
 * whose PID is in kPlotLimitRows are kept in arrival order, each with its raw text and, when
 * ReadDecimal accepts it, a number.
 */
#include "results/plot_limits.h"

#include <array>

#include "results/trace_layout.h"
#include "results/trace_scaling.h"
#include "results/trace_text_reader.h"

namespace vantrel {
namespace {

using K = TraceKind;

// 2072 fills the prevail maximum and 2073 the minimum, as in the operation
// result's table, so that each of the two edits has its own PID.
constexpr std::array kPlotLimitRows{
    PlotLimitRow{2000, K::Torque, "ETqFinal"},          PlotLimitRow{2002, K::Torque, "ETqMax"},
    PlotLimitRow{2003, K::Torque, "ETqMin"},            PlotLimitRow{2070, K::Torque, "ESelfTapMax"},
    PlotLimitRow{2071, K::Torque, "ESelfTapMin"},       PlotLimitRow{2072, K::Torque, "EPrevailMax"},
    PlotLimitRow{2073, K::Torque, "EPrevailMin"},       PlotLimitRow{2080, K::Torque, "EPostVeiwMin"},
    PlotLimitRow{2081, K::Torque, "EPostVeiwMax"},
    PlotLimitRow{2010, K::Angle, "EAngleFinalTarget"},  PlotLimitRow{2012, K::Angle, "EAngleMax"},
    PlotLimitRow{2013, K::Angle, "EAngleMin"},          PlotLimitRow{2016, K::Angle, "ERundAngleMax"},
    PlotLimitRow{2017, K::Angle, "ERundAngleMin"},      PlotLimitRow{2018, K::Angle, "EAngleMaxMon"},
    PlotLimitRow{2084, K::Angle, "ESelfTapMonIntv"},    PlotLimitRow{2085, K::Angle, "EPrevailDelayIntv"},
    PlotLimitRow{2086, K::Angle, "EPrevailMonIntv"},    PlotLimitRow{2087, K::Angle, "ETqMonMinStart"},
    PlotLimitRow{2088, K::Angle, "EMinIntv"},           PlotLimitRow{2089, K::Angle, "ETqMonMaxStart"},
    PlotLimitRow{2090, K::Angle, "EMaxIntv"},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const PlotLimitRow> PlotLimitRows() { return kPlotLimitRows; }

// Searches in table order, and null means an unknown PID. The table's PIDs are all distinct, so
// the first match is the only one.
const PlotLimitRow* FindPlotLimitRow(int pid) {
    for (const PlotLimitRow& row : kPlotLimitRows)
        if (row.pid == pid) return &row;
    return nullptr;
}

PlotLimitsRecord DecodePlotLimits(std::string_view text) {
    PlotLimitsRecord record;
    TraceTextReader reader(text);
    record.resultId = reader.Text(trace_layout::kResultId.width);
    record.timeStamp = reader.Text(trace_layout::kTimeStamp.width);
    // A count of zero or below reads no entries.
    const long long count = reader.Number(trace_layout::kPlotParameterCount.width);
    for (long long i = 0; i < count; ++i) {
        const std::optional<ReadEntry> entry = reader.Entry();
        // Stops at the first entry the reader cannot take and leaves the rest of the count unread;
        // the reader's cutShort flag is copied after the loop.
        if (!entry) break;
        // Entries with PIDs outside the table still use up the count but are dropped.
        if (const PlotLimitRow* row = FindPlotLimitRow(entry->pid))
            record.limits.push_back({row, std::string(entry->value), ReadDecimal(entry->value)});
    }
    record.textCutShort = reader.cutShort();
    return record;
}

}  // namespace vantrel
