#pragma once
// The plot parameters (MID 0901) below a trace chart: the caption of each
// edit, and which of them are levels of the curve, drawn across the chart as
// limit lines. The intervals and start points of the angle window are angles
// along the rundown, no levels, and are only shown in their edits. Pure.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/trace_texts.h"

namespace vantrel {

struct PlotLimitEdit {
    TraceKind window;
    std::string_view edit;     // the edit's object name
    std::string_view caption;  // its label
    bool drawnAsLine;
};

// In the order the edits stand below the chart.
std::span<const PlotLimitEdit> PlotLimitEdits(TraceKind window);

struct LimitLine {
    std::string name;  // the legend's text: the caption and the value as received
    double level = 0;
};

// The lines of the window's kind, from the edits' texts (looked up by edit
// name); an empty edit or one that holds no number draws no line.
std::vector<LimitLine> LimitLines(TraceKind window,
                                  const std::function<std::optional<std::string>(std::string_view)>& editText);

}  // namespace vantrel
