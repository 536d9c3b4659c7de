#pragma once
// The fixed start of the trace telegrams (MID 0900 and 0901): result id, time
// stamp and a count of the parameter entries that follow. Everything after it
// is as long as its counts say.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::trace_layout {

inline constexpr LayoutField kResultId{"result id", 0, 10, FieldKind::Text};
inline constexpr LayoutField kTimeStamp{"time stamp", 10, 19, FieldKind::Text};
// MID 0900: the identity fields, stepped over; MID 0901: the plot parameters.
inline constexpr LayoutField kIdentityCount{"number of identity fields", 29, 3, FieldKind::Number};
inline constexpr LayoutField kPlotParameterCount{"number of plot parameters", 29, 3, FieldKind::Number};
inline constexpr std::array kCurveFields{kResultId, kTimeStamp, kIdentityCount};
inline constexpr std::array kPlotFields{kResultId, kTimeStamp, kPlotParameterCount};

}  // namespace vantrel::trace_layout
