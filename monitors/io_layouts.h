#pragma once
// Layouts of the I/O status telegrams, read by the decoders in io_decoders and
// by the field view: external monitored inputs (MID 0211), I/O device status
// (MID 0215), relay and digital-input function status (MID 0217, 0221), lock at
// batch done (MID 0022) and selector socket info (MID 0251); user data (MID
// 0242), which only the field view reads.
#include <array>
#include <cstddef>
#include <string_view>

#include "protocol/field_layout.h"

namespace vantrel::io_layouts {

using K = FieldKind;

// MID 0211: one status character an input, input 1 first.
inline constexpr std::array kExternalInputs{
    LayoutField{"input 1", 0, 1, K::Flag}, LayoutField{"input 2", 1, 1, K::Flag},
    LayoutField{"input 3", 2, 1, K::Flag}, LayoutField{"input 4", 3, 1, K::Flag},
    LayoutField{"input 5", 4, 1, K::Flag}, LayoutField{"input 6", 5, 1, K::Flag},
    LayoutField{"input 7", 6, 1, K::Flag}, LayoutField{"input 8", 7, 1, K::Flag},
};

// MID 0215: the device, then eight relay groups and eight digital-input groups,
// each a function number (3) and a status (1).
inline constexpr LayoutField kIoDevice{"device", 2, 2, K::Number, 0, 1};
inline constexpr std::size_t kGroups = 8;
inline constexpr std::size_t kGroupWidth = 4;
inline constexpr std::size_t kFunctionWidth = 3;
inline constexpr std::size_t kRelayGroupsOffset = 6;
inline constexpr std::size_t kDiginGroupsOffset = 40;

// Names of a group's two fields: function first, then status.
using GroupNames = std::array<std::array<std::string_view, 2>, kGroups>;
inline constexpr GroupNames kRelayGroupNames{{
    {"relay 1 function", "relay 1 status"}, {"relay 2 function", "relay 2 status"},
    {"relay 3 function", "relay 3 status"}, {"relay 4 function", "relay 4 status"},
    {"relay 5 function", "relay 5 status"}, {"relay 6 function", "relay 6 status"},
    {"relay 7 function", "relay 7 status"}, {"relay 8 function", "relay 8 status"},
}};
inline constexpr GroupNames kDiginGroupNames{{
    {"digital input 1 function", "digital input 1 status"}, {"digital input 2 function", "digital input 2 status"},
    {"digital input 3 function", "digital input 3 status"}, {"digital input 4 function", "digital input 4 status"},
    {"digital input 5 function", "digital input 5 status"}, {"digital input 6 function", "digital input 6 status"},
    {"digital input 7 function", "digital input 7 status"}, {"digital input 8 function", "digital input 8 status"},
}};

// Fields 2k and 2k + 1 are group k's function and status; the group's
// parameter id stands before its first function.
constexpr std::array<LayoutField, 2 * kGroups> GroupFields(std::size_t offset, const GroupNames& names, int parameterId) {
    std::array<LayoutField, 2 * kGroups> fields{};
    for (std::size_t k = 0; k < kGroups; ++k) {
        const std::size_t group = offset + k * kGroupWidth;
        fields[2 * k] = {names[k][0], group, kFunctionWidth, K::Number, 0, k == 0 ? parameterId : 0};
        fields[2 * k + 1] = {names[k][1], group + kFunctionWidth, 1, K::Flag};
    }
    return fields;
}
inline constexpr auto kRelayGroups = GroupFields(kRelayGroupsOffset, kRelayGroupNames, 2);
inline constexpr auto kDiginGroups = GroupFields(kDiginGroupsOffset, kDiginGroupNames, 3);

// MID 0217 and 0221.
inline constexpr LayoutField kFunction{"function", 2, 3, K::Number, 0, 1};
inline constexpr LayoutField kFunctionStatus{"status", 7, 1, K::Flag, 0, 2};
inline constexpr std::array kFunctionStatusFields{kFunction, kFunctionStatus};

// MID 0022.
inline constexpr LayoutField kLockAtBatchDone{"lock at batch done", 0, 1, K::Flag};

// MID 0251: the device, the number of sockets n, then n status characters.
inline constexpr LayoutField kSelectorDevice{"device", 2, 2, K::Number, 0, 1};
inline constexpr LayoutField kSocketCount{"number of sockets", 6, 2, K::Number, 0, 2};
inline constexpr std::array kSelectorFields{kSelectorDevice, kSocketCount};
inline constexpr std::size_t kSocketStatusOffset = 10;  // after parameter id 03
inline constexpr std::size_t kSocketStatusWidth = 1;

// MID 0242: user data, one text as the controller's PLC wrote it; the tester
// acknowledges it and reads none of it.
inline constexpr LayoutField kUserData{"user data", 0, 0, K::Text};
inline constexpr std::array kUserDataFields{kUserData};

}  // namespace vantrel::io_layouts
