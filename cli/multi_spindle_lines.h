#pragma once
// What the headless client prints of a multi-spindle station result (MID
// 0106) and of each bolt's data (MID 0107): one text line each, the texts
// without their padding. Pure.
#include <string>

#include "results/multi_spindle.h"

namespace vantrel::cli {

// "station: <time> station <no> "<name>" message <n> of <total>, bolts <b>: <ordinal> <status> T <torque> A <angle>
// | ..., special values: <name>=<value> | ..."
std::string StationLine(const StationResult& station);
// "bolt: Bolt Nr <slot> <time> bolt <nr> "<name>" program "<program>" message <n> of <total>, status <s>,
// results: <name>=<value> | ..., steps <s>, special values: <name>=<value> | ..."
std::string BoltLine(const BoltDataReceived& bolt);

}  // namespace vantrel::cli
