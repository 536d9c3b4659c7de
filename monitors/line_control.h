#pragma once
// The line-control window's four lamps and how MIDs 0121 to 0124 change them.
#include <array>
#include <cstddef>

#include "monitors/lamp_colour.h"

namespace vantrel {

enum class LineLamp : std::size_t { Start, Alert1, Alert2, Done };
inline constexpr std::size_t kLineLamps = 4;

// Colours by LineLamp; all white before the first telegram.
using LineControlLamps = std::array<LampColour, kLineLamps>;
inline constexpr LineControlLamps kLineControlStart{LampColour::White, LampColour::White, LampColour::White,
                                                    LampColour::White};

inline constexpr int kFirstLineControlMid = 121;
inline constexpr int kLastLineControlMid = 124;
bool IsLineControlMid(int mid);

// The lamps after MID mid; a MID outside 0121 to 0124 changes nothing.
LineControlLamps ApplyLineControl(const LineControlLamps& lamps, int mid);

inline LampColour LampOf(const LineControlLamps& lamps, LineLamp lamp) {
    return lamps[static_cast<std::size_t>(lamp)];
}

}  // namespace vantrel
