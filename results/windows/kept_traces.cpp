/*
 * Names, lists and steps through the groups of a trace table that hold a trace, and gives each
 * group its overlay colour. Group numbers run from 1 to kGroups, and each lookup folds any other
 * number back onto that ring through Wrapped.
 */
#include "results/windows/kept_traces.h"

#include <array>

namespace vantrel {
namespace {

constexpr int kGroups = TraceTableModel::kGroups;
constexpr int kTimeStampRow = 2;

// Distinct on a white chart and from the curve's own dark blue.
constexpr std::array<std::uint32_t, kGroups> kOverlayColours{
    0xe6194b, 0x3cb44b, 0xf58231, 0x911eb4, 0x42d4f4, 0xf032e6, 0x9a6324,
    0x469990, 0x808000, 0x000075, 0xdcbeff, 0xaaaa00, 0x800000,
};

// Folds any group number onto 1 to kGroups; adding kGroups before the second modulo turns a
// negative remainder positive, so Wrapped(0) is kGroups and Wrapped(kGroups + 1) is 1.
int Wrapped(int group) { return ((group - 1) % kGroups + kGroups) % kGroups + 1; }

}  // namespace

std::string KeptTraceText(const TraceTableModel& table, int group) {
    const int column = TraceTableModel::FirstColumnOfGroup(group);
    return "T" + std::to_string(group) + " " + table.CellText(TraceTableModel::kResultIdRow, column) + " " +
           table.CellText(kTimeStampRow, column);
}

std::vector<KeptTrace> KeptTraces(const TraceTableModel& table) {
    std::vector<KeptTrace> kept;
    for (int group = 1; group <= kGroups; ++group)
        if (table.GroupHoldsTrace(group)) kept.push_back({group, KeptTraceText(table, group)});
    return kept;
}

int NeighbourGroup(const TraceTableModel& table, int from, int step) {
    // A step of 0 asks only about the group itself.
    if (step == 0) return table.GroupHoldsTrace(from) ? from : 0;
    const int direction = step < 0 ? -1 : 1;
    // The newest trace is the one before the group the next trace goes into.
    if (from < 1 || from > kGroups) {
        // When currentGroup() is 1, the newest trace sits in group kGroups.
        const int newest = Wrapped(table.currentGroup() - 1);
        if (table.GroupHoldsTrace(newest)) return newest;
        from = newest;
    }
    // The last distance comes back round to from itself, so a table whose only trace is in that
    // group returns it.
    for (int distance = 1; distance <= kGroups; ++distance) {
        const int group = Wrapped(from + direction * distance);
        if (table.GroupHoldsTrace(group)) return group;
    }
    return 0;
}

std::uint32_t OverlayColour(int group) { return kOverlayColours[static_cast<std::size_t>(Wrapped(group) - 1)]; }

}  // namespace vantrel
