/*
 * Lists, per trace window kind, the plot parameter edits shown below the chart, and builds that
 * chart's horizontal limit lines from those edits' texts. Each kind's rows must form one unbroken
 * run in kEdits. RunOf takes the rows from the first match up to the first row of another kind
 * after it. LimitLines reads each line-drawn edit's text through a lookup the caller supplies, and
 * keeps only texts that read as a decimal.
 */
#include "results/windows/trace_limit_lines.h"

#include <algorithm>
#include <array>

#include "results/trace_scaling.h"

namespace vantrel {
namespace {

using K = TraceKind;

// Row order is the display order. A row placed inside another kind's run would split its own run,
// and the rows after the split would be dropped.
constexpr std::array kEdits{
    PlotLimitEdit{K::Torque, "ETqFinal", "Final torque:", true},
    PlotLimitEdit{K::Torque, "ETqMax", "Torque max:", true},
    PlotLimitEdit{K::Torque, "ETqMin", "Torque min:", true},
    PlotLimitEdit{K::Torque, "ESelfTapMax", "Self tap max:", true},
    PlotLimitEdit{K::Torque, "ESelfTapMin", "Self tap min:", true},
    PlotLimitEdit{K::Torque, "EPrevailMax", "Prevail max:", true},
    PlotLimitEdit{K::Torque, "EPrevailMin", "Prevail min:", true},
    PlotLimitEdit{K::Torque, "EPostVeiwMin", "Post view min:", true},
    PlotLimitEdit{K::Torque, "EPostVeiwMax", "Post view max:", true},
    PlotLimitEdit{K::Angle, "EAngleFinalTarget", "Final angle target:", true},
    PlotLimitEdit{K::Angle, "EAngleMax", "Angle max:", true},
    PlotLimitEdit{K::Angle, "EAngleMin", "Angle min:", true},
    PlotLimitEdit{K::Angle, "ERundAngleMax", "Rundown angle max:", true},
    PlotLimitEdit{K::Angle, "ERundAngleMin", "Rundown angle min:", true},
    PlotLimitEdit{K::Angle, "EAngleMaxMon", "Angle max monitoring:", true},
    PlotLimitEdit{K::Angle, "ESelfTapMonIntv", "Self tap interval:", false},
    PlotLimitEdit{K::Angle, "EPrevailDelayIntv", "Prevail delay interval:", false},
    PlotLimitEdit{K::Angle, "EPrevailMonIntv", "Prevail interval:", false},
    PlotLimitEdit{K::Angle, "ETqMonMinStart", "Torque monitoring min start:", false},
    PlotLimitEdit{K::Angle, "EMinIntv", "Min interval:", false},
    PlotLimitEdit{K::Angle, "ETqMonMaxStart", "Torque monitoring max start:", false},
    PlotLimitEdit{K::Angle, "EMaxIntv", "Max interval:", false},
};

// Torque rows first, then angle rows: each window's edits are one run of the table.
std::span<const PlotLimitEdit> RunOf(TraceKind window) {
    // If no row matches, first is end and the span is empty.
    const auto first = std::find_if(kEdits.begin(), kEdits.end(), [&](const auto& e) { return e.window == window; });
    const auto last = std::find_if(first, kEdits.end(), [&](const auto& e) { return e.window != window; });
    return {first, last};
}

std::string_view WithoutColon(std::string_view caption) {
    // Only one trailing colon is removed: "Torque max:" becomes "Torque max".
    if (!caption.empty() && caption.back() == ':') caption.remove_suffix(1);
    return caption;
}

}  // namespace

std::span<const PlotLimitEdit> PlotLimitEdits(TraceKind window) { return RunOf(window); }

std::vector<LimitLine> LimitLines(TraceKind window,
                                  const std::function<std::optional<std::string>(std::string_view)>& editText) {
    std::vector<LimitLine> lines;
    for (const PlotLimitEdit& edit : RunOf(window)) {
        if (!edit.drawnAsLine) continue;
        const std::optional<std::string> text = editText(edit.edit);
        // An edit the lookup does not know, or has no text for, draws no line.
        if (!text) continue;
        const std::optional<float> level = ReadDecimal(*text);
        if (!level) continue;
        // The legend keeps the text as received while the level is parsed: "12.50" gives "Torque
        // max 12.50" at level 12.5. The level is read as a float before it is widened.
        lines.push_back({std::string(WithoutColon(edit.caption)) + " " + *text, static_cast<double>(*level)});
    }
    return lines;
}

}  // namespace vantrel
