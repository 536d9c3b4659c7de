/*
 * Maps the controller's trace and unit codes to display texts through small constant tables
 * searched in order, each lookup answering from the first row with that code; the wrappers decide
 * what an unknown code yields: "Nm" for torque, nothing for angle and an empty caption for time.
 */
#include "results/trace_texts.h"

#include <array>

namespace vantrel {
namespace {

struct CodeText {
    long long code;
    std::string_view text;
};

constexpr std::array kTorqueUnits{
    CodeText{1, "Nm"},     CodeText{2, "ft lbf"}, CodeText{3, "cN\u2022m"}, CodeText{6, "in lbf"},
    CodeText{7, "Kpm"},    CodeText{8, "Kfcnm"},  CodeText{9, "NmPerc"},    CodeText{10, "Ozf-in"},
    CodeText{11, "dNm"},
};

constexpr std::array kAngleUnits{CodeText{40, "Degree"}, CodeText{41, "Radian"}};

constexpr std::array kTimeUnits{CodeText{200, "Time: Seconds"}, CodeText{201, "Time: Minutes"},
                                CodeText{202, "Time: Milliseconds"}};

// A linear scan, since the tables hold at most nine rows.
template <std::size_t N>
std::optional<std::string_view> Find(const std::array<CodeText, N>& table, long long code) {
    for (const CodeText& row : table)
        if (row.code == code) return row.text;
    return std::nullopt;
}

}  // namespace

// Trace type 1 is angle and 2 is torque; any other number, including 0 and negatives, is Other.
TraceKind TraceKindOf(long long traceType) {
    if (traceType == 1) return TraceKind::Angle;
    if (traceType == 2) return TraceKind::Torque;
    return TraceKind::Other;
}

std::string_view TraceTypeText(TraceKind kind) {
    switch (kind) {
        case TraceKind::Angle: return "Angle Trace";
        case TraceKind::Torque: return "Torque Trace";
        case TraceKind::Other: break;
    }
    // Other, and any value outside the enum, gives an empty text.
    return {};
}

std::string_view TorqueUnitText(long long unit) { return Find(kTorqueUnits, unit).value_or("Nm"); }

std::optional<std::string_view> AngleUnitText(long long unit) { return Find(kAngleUnits, unit); }

std::string_view TimeAxisCaption(long long unit) { return Find(kTimeUnits, unit).value_or(""); }

bool IsTimeUnit(long long unit) { return Find(kTimeUnits, unit).has_value(); }

}  // namespace vantrel
