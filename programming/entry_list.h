#pragma once
// A count of parameter entries followed by exactly that many entries, as a
// controller takes them in a download (MID 2500 after the program data type,
// MID 2505 after the parameter set): three digits, then entries whose heads are
// digits and whose values are whole, and nothing after. Pure.
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/parameter_entry.h"

namespace vantrel::programming {

// The entries (views into the text), or nothing when the text is not exactly that.
std::optional<std::vector<ReadEntry>> ReadCountedEntries(std::string_view countAndEntries);

}  // namespace vantrel::programming
