#pragma once
// The trace plot parameters (MID 0901): the limits that fill the edits below
// the angle and torque trace charts, one PID per edit, held once as a table.
// Pure.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/trace_texts.h"

namespace vantrel {

struct PlotLimitRow {
    int pid;
    TraceKind window;
    std::string_view edit;
};
std::span<const PlotLimitRow> PlotLimitRows();
const PlotLimitRow* FindPlotLimitRow(int pid);

struct PlotLimit {
    const PlotLimitRow* row = nullptr;
    std::string value;            // as received, for the edit
    std::optional<float> number;  // the value as a decimal number, when it is one
};

struct PlotLimitsRecord {
    std::string resultId;   // the 10 characters as received
    std::string timeStamp;  // the 19 characters as received
    // The entries of the table in the order received (other PIDs are ignored).
    std::vector<PlotLimit> limits;
    // The text ended before the entries its count announced.
    bool textCutShort = false;
};

PlotLimitsRecord DecodePlotLimits(std::string_view text);

}  // namespace vantrel
