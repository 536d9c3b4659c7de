#pragma once
// The probe's report as text: an aligned table, JSON and CSV.
#include <string>

#include "probe/probe_planner.h"

namespace vantrel::probe {

// "0060  result subscribe  6  accepted", one line per MID under a heading.
std::string ReportTable(const ProbeReport& report);
// One JSON object: {"complete":...,"results":[{"mid":60,"name":...,"result":"accepted","revision":6},...]}.
std::string ReportJson(const ProbeReport& report, bool complete);
// A heading line and one line per MID; fields quoted where they need it.
std::string ReportCsv(const ProbeReport& report);

// The columns the table, the CSV and the window share.
struct ReportCells {
    std::string mid;  // four digits
    std::string name;
    std::string revision;  // the highest accepted, or empty
    std::string result;    // "accepted", "refused: 97 MID revision unsupported", "silence", ...
};
ReportCells CellsOf(const ProbeResult& result);

}  // namespace vantrel::probe
