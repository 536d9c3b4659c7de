// The trace curve (MID 0900) as the engine hands it over: the text part, then
// the sample bytes. Input: the text part, a NUL, then the samples (no NUL: all
// text, no samples). The trace then goes into its table and is re-plotted, as
// a user's click would.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "results/trace_decoder.h"
#include "results/trace_groups.h"

namespace {

// Passes only when every plotted value is finite and both axes have finite bounds with min
// strictly below max. The left axis must also start at or below zero, and the bottom axis at
// exactly zero.
void CheckPlot(const vantrel::TracePlot& plot) {
    for (float value : plot.values) FUZZ_CHECK(std::isfinite(value));
    // The braced list holds copies of the two axes, so the same finiteness and ordering checks run
    // on each.
    for (const vantrel::AxisRange& range : {plot.bottom, plot.left}) {
        FUZZ_CHECK(std::isfinite(range.min) && std::isfinite(range.max));
        FUZZ_CHECK(range.min < range.max);
    }
    FUZZ_CHECK(plot.left.min <= 0 && plot.bottom.min == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The first NUL splits the input. When there is none, find returns npos, and substr(0, npos)
    // makes the whole input the text part.
    const std::size_t nul = bytes.find('\0');
    const std::string_view text = bytes.substr(0, nul);
    // The samples are everything after the first NUL, later NULs included: "AB\0xyz" gives text
    // "AB" and samples "xyz".
    const std::string_view samples = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);

    const TraceRecord trace = DecodeTrace(text, samples);
    FUZZ_CHECK(trace.resultId.size() <= 10 && trace.timeStamp.size() <= 19 && trace.transducerType.size() <= 2);
    FUZZ_CHECK(trace.announcedSamples >= 0);
    // Each kept value uses two sample bytes, so 5 sample bytes allow at most 2 values. The count
    // is also capped by kMaxTraceSamples, and on the next line by the announced count.
    FUZZ_CHECK(trace.rawValues.size() <= kMaxTraceSamples && trace.rawValues.size() <= samples.size() / 2);
    FUZZ_CHECK(static_cast<long long>(trace.rawValues.size()) <= trace.announcedSamples);
    for (std::uint16_t raw : trace.rawValues) FUZZ_CHECK(raw <= 0xEFFE);
    for (const TraceParameter& parameter : trace.parameters) FUZZ_CHECK(FindTraceParameterRow(parameter.pid));
    // A trace of kind Other must come back with no parameters and no unit text.
    if (trace.kind == TraceKind::Other) FUZZ_CHECK(trace.parameters.empty() && !trace.unitText);
    const TracePlot plot = PlotOf(trace);
    FUZZ_CHECK(plot.values.size() == trace.rawValues.size());
    CheckPlot(plot);

    // The same trace is written into a table of each kind. Only the table whose kind matches takes
    // it, and Write returns 1 for that one and 0 for the other.
    for (TraceKind kind : {TraceKind::Angle, TraceKind::Torque}) {
        TraceTableModel table(kind);
        const int group = table.Write(trace);
        FUZZ_CHECK(group == (trace.kind == kind ? 1 : 0));
        FUZZ_CHECK(table.rowCount() >= TraceTableModel::kMinimumRows &&
                   table.rowCount() <= TraceTableModel::kFirstSampleRow + static_cast<int>(kMaxTraceSamples));
        if (group == 0) continue;
        // Column 1 of the sample-count row must hold the number of decoded values as decimal text.
        FUZZ_CHECK(table.CellText(TraceTableModel::kSampleCountRow, 1) == std::to_string(trace.rawValues.size()));
        // Re-plotting the table's cell (1,1) must give exactly the values plotted straight from
        // the trace. Not plotting is accepted only when the trace has no result id.
        const auto replot = table.ReplotCell(1, 1);
        if (replot.outcome == TraceTableModel::Replot::Outcome::Plotted) {
            FUZZ_CHECK(replot.plot.values == plot.values);
            CheckPlot(replot.plot);
        } else {
            FUZZ_CHECK(trace.resultId.empty());
        }
    }
    return 0;
}
