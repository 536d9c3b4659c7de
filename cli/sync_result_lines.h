#pragma once
// What the headless client prints of a sync result (MID 0101): one text line
// with the result panel's values and the spindle rows. Pure.
#include <string>

#include "results/result_handlers.h"

namespace vantrel::cli {

// "sync result: <time> <SYNC Ok|SYNC Nok> torque <tq> angle <an> spindles <n>: <sp>/<ch> <res> Tq <res> <val>
// An <res> <val> | ..."; the count announced follows the rows' when they differ.
std::string SyncResultLine(const SyncResultReceived& sync);

}  // namespace vantrel::cli
