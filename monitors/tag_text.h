#pragma once
// The tool tag (MID 0262 and 0263, every revision alike) as the "Tag Data"
// window and the headless client show it: four hexadecimal pairs from offset 2
// of the data field, written "%03d-%03d-%03d-%03d". Pure.
#include <array>
#include <string>
#include <string_view>

#include "protocol/field_layout.h"

namespace vantrel {

// The four hexadecimal pairs of the tag id, the first at offset 2.
inline constexpr std::array kTagIdFields{
    LayoutField{"tag id byte 1", 2, 2, FieldKind::Text, 0, 1}, LayoutField{"tag id byte 2", 4, 2, FieldKind::Text},
    LayoutField{"tag id byte 3", 6, 2, FieldKind::Text}, LayoutField{"tag id byte 4", 8, 2, FieldKind::Text},
};

// A pair reads its leading hexadecimal digits (either case); a pair without
// any, or one the data field does not reach, reads 0.
std::array<int, 4> TagIdBytes(std::string_view data);
// One pair as three digits: "FF" is "255", "0a" "010", "G1" "000".
std::string TagByteText(std::string_view pair);
// Each of them as three digits: "255", "000", "010", "016".
std::array<std::string, 4> TagIdByteTexts(std::string_view data);

// "255-000-010-016" from the data field "01FF000A10".
std::string TagIdText(std::string_view data);
// The same from the copy the engine keeps: the revision as three digits, then
// the data field.
std::string KeptTagIdText(std::string_view keptCopy);

// What a tag telegram delivers: its tag id text.
struct ToolTagRecord {
    std::string text;
};

// "tag: 255-000-010-016"
std::string TagLine(std::string_view tagId);

}  // namespace vantrel
