/*
 * Decodes the tool data kept by the engine into one caption and text per window field, then builds
 * the headless client's line from them. The revision in the first three characters picks the
 * layout. Fields from a later revision read "N/A".
 */
#include "monitors/tool_data.h"

#include <array>

#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

using F = ToolDataFormat;

// Each value follows its two-digit parameter number.
constexpr std::array kFields{
    ToolDataField{"toolSer", "Tool Serial No:", 2, 14, F::Trimmed, 1},
    ToolDataField{"tight", "No Of Tightening:", 18, 10, F::Count, 1},
    ToolDataField{"lDate", "Last Calibration date:", 30, 19, F::Text, 1},
    ToolDataField{"serialNr", "Serial Number:", 51, 10, F::Text, 1},
    ToolDataField{"calValue", "Calibration value:", 63, 6, F::Hundredths, 2},
    ToolDataField{"lastService", "Last service date:", 71, 19, F::Text, 2},
    ToolDataField{"TightsinceServ", "Tight. since service:", 92, 10, F::Count, 2},
    ToolDataField{"Tooltype", "Tool type:", 104, 2, F::Trimmed, 2},
    ToolDataField{"motorSize", "Motor size:", 108, 2, F::Trimmed, 2},
    ToolDataField{"OpenEndData", "Open End Data:", 112, 3, F::Trimmed, 2},
    ToolDataField{"SWVersion", "SW Version:", 117, 19, F::Trimmed, 2},
    ToolDataField{"ToolMaxTorque", "Tool max torque:", 138, 6, F::Hundredths, 3},
    ToolDataField{"GearRatio", "Gear ratio:", 146, 6, F::Hundredths, 3},
    ToolDataField{"ToolFullSpeed", "Tool full speed:", 154, 6, F::Hundredths, 3},
    ToolDataField{"PrimaryTool", "Primary Tool:", 162, 2, F::Trimmed, 4},
    ToolDataField{"ToolModel", "Tool Model:", 166, 14, F::Trimmed, 5},
};

// A number the data field holds only in part reads as 0, like one without
// digits: its leading digits alone would be a different number.
long long WholeNumber(std::string_view data, const ToolDataField& field) {
    // The tightening count at offset 18 needs 28 characters. With only 25, it reads 0 rather than
    // its first seven digits.
    if (data.size() < field.offset + field.length) return 0;
    return ResultNumber(data, field.offset, field.length);
}

std::string FormatValue(const ToolDataField& field, std::string_view data) {
    // Only Text and Trimmed use this raw slice. Numbers go through WholeNumber, so a partial
    // number reads 0.
    const std::string_view raw = FieldText(data, field.offset, field.length);
    switch (field.format) {
        case F::Text: return std::string(raw);
        case F::Trimmed: return Trimmed(raw);
        case F::Count: return std::to_string(WholeNumber(data, field));
        // As the Hundredths format describes, "001234" reads 1234 and shows as "12.34".
        case F::Hundredths: return FormatHundredths(WholeNumber(data, field));
    }
    return {};
}

std::string_view TrailingBlanksRemoved(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::span<const ToolDataField> ToolDataFields() { return kFields; }

// Revision 3 reads as 3. Revisions 0 and 6 read as 1, so only the revision 1 fields are decoded
// and the rest show "N/A".
int ToolDataLayout(int revision) { return revision >= 2 && revision <= kNewestToolDataRevision ? revision : 1; }

std::string_view ToolDataTexts::Text(std::string_view control) const {
    for (const ToolDataValue& value : values)
        if (value.control == control) return value.text;
    return {};
}

ToolDataTexts DecodeToolData(std::string_view keptCopy) {
    ToolDataTexts tool;
    // The revision comes from the first three characters: "003" gives 3.
    tool.revision = static_cast<int>(FieldNumber(keptCopy, 0, 3));
    const int layout = ToolDataLayout(tool.revision);
    const std::string_view data = FieldRest(keptCopy, 3);
    tool.values.reserve(kFields.size());
    for (const ToolDataField& field : kFields) {
        // Under layout 2, calValue is decoded but ToolMaxTorque, which starts at revision 3, reads
        // "N/A".
        std::string text = field.fromRevision <= layout ? FormatValue(field, data) : std::string(kToolDataNotAvailable);
        tool.values.push_back({field.control, field.caption, std::move(text)});
    }
    return tool;
}

std::string ToolDataLine(const ToolDataTexts& tool) {
    std::string line = "tool data:";
    // The separator starts as a blank and becomes ", " after the first value.
    const char* separator = " ";
    for (const ToolDataValue& value : tool.values) {
        line += separator;
        separator = ", ";
        line += value.caption;
        line += ' ';
        const std::string_view text = TrailingBlanksRemoved(value.text);
        // A value that is empty after trailing blanks are removed is written as "", so every
        // caption is followed by a value.
        line += text.empty() ? std::string_view("\"\"") : text;
    }
    return line;
}

}  // namespace vantrel
