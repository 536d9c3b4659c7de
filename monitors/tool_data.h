#pragma once
// Tool data (MID 0041) as the engine keeps it (the revision as three digits,
// then the data field), decoded into the texts of the "Tool Data" window and
// the headless client's line. The fields are one table by revision. Pure.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class ToolDataFormat {
    Text,        // as received
    Trimmed,     // without leading and trailing blanks and control characters
    Count,       // plain decimal, 64-bit: ten digits do not fit an int
    Hundredths,  // "%lld.%02lld", one minus sign in front of a negative value
};

// One value of the window: its control, its caption, its place in the data
// field and the first revision that carries it (up to kNewestToolDataRevision).
struct ToolDataField {
    std::string_view control;
    std::string_view caption;
    std::size_t offset;
    std::size_t length;
    ToolDataFormat format;
    int fromRevision;
};

inline constexpr int kNewestToolDataRevision = 5;
inline constexpr std::string_view kToolDataNotAvailable = "N/A";

// Every value of the window, in its order.
std::span<const ToolDataField> ToolDataFields();

// The layout a revision is read with: 2 to 5 as they are, every other revision
// (0, an unreadable one, or one newer than the table) as revision 1.
int ToolDataLayout(int revision);

struct ToolDataValue {
    std::string_view control;
    std::string_view caption;
    std::string text;
};

struct ToolDataTexts {
    int revision = 0;  // as the copy names it
    // Every value of the window, in its order: the value, "N/A" for a field the
    // revision does not carry, empty text or 0 for a field the data field is too
    // short to hold.
    std::vector<ToolDataValue> values;

    std::string_view Text(std::string_view control) const;
};

ToolDataTexts DecodeToolData(std::string_view keptCopy);

// "tool data: Tool Serial No: T1, No Of Tightening: 1234, ...": every caption
// with its value, trailing blanks removed, an empty value as "".
std::string ToolDataLine(const ToolDataTexts& tool);

}  // namespace vantrel
