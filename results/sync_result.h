#pragma once
// What the session window shows of a sync result (MID 0101): the torque and
// angle for the result panel, and the "SYNC" row of the result log. Pure.
#include <string_view>

#include "results/tightening_result.h"

namespace vantrel {

// The row keeps the data field tagged with revision 001; the panel is shown
// only while no tightening results are subscribed.
ReceivedResult DecodeSyncResult(std::string_view data);

}  // namespace vantrel
