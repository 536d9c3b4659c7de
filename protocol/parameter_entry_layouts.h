#pragma once
// The parameter entry as a record of fields, for its reader and the field view:
// the value is as long as the Length field says.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::parameter_entry_layouts {

using K = FieldKind;

inline constexpr LayoutField kPid{"PID", 0, 5, K::Number};
inline constexpr LayoutField kLength{"length", 5, 3, K::Length};
inline constexpr LayoutField kDataType{"data type", 8, 2, K::Text};
inline constexpr LayoutField kUnit{"unit", 10, 3, K::Text};
inline constexpr LayoutField kStep{"step", 13, 4, K::Number};
inline constexpr LayoutField kValue{"value", 17, 0, K::Text};
inline constexpr std::array kEntryFields{kPid, kLength, kDataType, kUnit, kStep, kValue};

// The head before the value: an entry is at least this long.
inline constexpr std::size_t kHeadLength = kValue.offset;

}  // namespace vantrel::parameter_entry_layouts
