#pragma once
#include <string_view>

namespace vantrel {

// Display name of a MID; "Unknown Message Id" for MIDs outside the table.
std::string_view MidName(int mid);

}  // namespace vantrel
