#pragma once
// The data fields of the link error (MID 9998), which differ by direction: the
// controller's names the MID it could not take and why, the tester's says why.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::link_layouts {

using K = FieldKind;

inline constexpr LayoutField kFailedMid{"failed MID", 0, 4, K::Number};
inline constexpr LayoutField kErrorCode{"error code", 4, 4, K::Number};
inline constexpr std::array kReceivedError{kFailedMid, kErrorCode};

inline constexpr LayoutField kSentErrorCode{"error code", 0, 4, K::Number};
inline constexpr std::array kSentError{kSentErrorCode};

}  // namespace vantrel::link_layouts
