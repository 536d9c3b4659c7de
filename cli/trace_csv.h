#pragma once
// The file name a trace curve goes under for --trace-csv. Pure.
#include <string>
#include <string_view>

#include "results/trace_decoder.h"

namespace vantrel::cli {

// "<result id>-<type>": the result id trimmed and held to letters, digits, "-"
// and "_" (anything else becomes "_", nothing left "unknown"); the type
// "angle", "torque" or "type<code>".
std::string TraceCsvFileStem(const TraceRecord& record);

}  // namespace vantrel::cli
