#pragma once
// The mode data reply (MID 2603) as fields, for the mode data view and the
// field view: the mode, then one record per bolt. The names are as long as
// the two digits before them say.
#include <array>
#include <cstddef>

#include "protocol/field_layout.h"

namespace vantrel::mode_data_layouts {

using K = FieldKind;

inline constexpr LayoutField kModeId{"mode id", 0, 4, K::Number};
inline constexpr LayoutField kNameLength{"mode name length", 4, 2, K::Length};
inline constexpr LayoutField kName{"mode name", 6, 0, K::Text};
inline constexpr LayoutField kBoltCount{"number of bolts", 6, 3, K::Number};
inline constexpr std::array kHead{kModeId, kNameLength, kName, kBoltCount};
inline constexpr std::size_t kFirstBolt = 9;  // while the mode name is empty

inline constexpr LayoutField kBoltPset{"parameter set", 0, 3, K::Number};
inline constexpr LayoutField kBoltChannel{"channel", 3, 3, K::Number};
inline constexpr LayoutField kBoltNumber{"number", 6, 4, K::Number};
inline constexpr LayoutField kBoltNameLength{"name length", 10, 2, K::Length};
inline constexpr LayoutField kBoltName{"name", 12, 0, K::Text};
inline constexpr std::array kBolt{kBoltPset, kBoltChannel, kBoltNumber, kBoltNameLength, kBoltName};
inline constexpr std::size_t kBoltWidth = 12;  // while the bolt name is empty

}  // namespace vantrel::mode_data_layouts
