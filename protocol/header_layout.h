/*
 * Gives each header field its offset, width and kind so the header can be read and shown like a
 * data record; the fields tile characters 0 to 19 without gaps, each starting where the previous
 * one ends.
 */
#pragma once
// The 20-character header of every telegram, as a layout like the data fields'.
#include <array>

#include "protocol/field_layout.h"

namespace vantrel::header_layout {

using K = FieldKind;

inline constexpr LayoutField kLength{"Length", 0, 4, K::Number};
inline constexpr LayoutField kMid{"MID", 4, 4, K::Number};
inline constexpr LayoutField kRevision{"revision", 8, 3, K::Number};
inline constexpr LayoutField kNoAck{"no-ack flag", 11, 1, K::Flag};
inline constexpr LayoutField kStation{"station", 12, 2, K::Text};
inline constexpr LayoutField kSpindle{"spindle", 14, 2, K::Text};
inline constexpr LayoutField kSequence{"sequence number", 16, 2, K::Number};
inline constexpr LayoutField kPartCount{"message parts", 18, 1, K::Text};
inline constexpr LayoutField kPartNumber{"message part number", 19, 1, K::Text};

// Listed in offset order, so walking kFields goes left to right across the header.
inline constexpr std::array kFields{kLength, kMid,      kRevision,  kNoAck,     kStation,
                                    kSpindle, kSequence, kPartCount, kPartNumber};

}  // namespace vantrel::header_layout
