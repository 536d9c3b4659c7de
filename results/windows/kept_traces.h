#pragma once
// The traces a trace table keeps, as the trace windows list them for overlay
// and step through them: each named by its group, result id and time stamp,
// each drawn in a colour of its own. Pure.
#include <cstdint>
#include <string>
#include <vector>

#include "results/trace_groups.h"

namespace vantrel {

struct KeptTrace {
    int group = 0;
    std::string text;  // "T3 0000001234 2026-05-06:07:08:09"
};

// The groups that hold a trace, in group order.
std::vector<KeptTrace> KeptTraces(const TraceTableModel& table);
std::string KeptTraceText(const TraceTableModel& table, int group);

// The nearest group that holds a trace, step groups on (-1 back, +1 on),
// round the ring of groups; from 0 the search starts at the newest trace.
// 0 when the table holds none.
int NeighbourGroup(const TraceTableModel& table, int from, int step);

// 0xRRGGBB of a group's overlay curve; no two groups alike.
std::uint32_t OverlayColour(int group);

}  // namespace vantrel
