// The tool data and tool tag texts.
// Input: MID as four digits, revision as three, then the data field. MID 0041
// decodes the input from its revision on as the kept copy, so that revisions
// that are no number are reached too; MIDs 0262 and 0263 decode the data field.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"

namespace {

using namespace vantrel;

bool SignedDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A field the layout carries is never "N/A" by the decoder's choice, one it
// does not carry always is; texts are cut from the data field; numbers are numbers.
void ToolDataCheck(std::string_view keptCopy) {
    const ToolDataTexts tool = DecodeToolData(keptCopy);
    const int layout = ToolDataLayout(tool.revision);
    FUZZ_CHECK(layout >= 1 && layout <= kNewestToolDataRevision);
    FUZZ_CHECK(tool.values.size() == ToolDataFields().size());
    const std::string_view data = FieldRest(keptCopy, 3);
    for (std::size_t k = 0; k < tool.values.size(); ++k) {
        const ToolDataField& field = ToolDataFields()[k];
        const std::string& text = tool.values[k].text;
        FUZZ_CHECK(tool.values[k].control == field.control);
        if (field.fromRevision > layout) {
            FUZZ_CHECK(text == kToolDataNotAvailable);
            continue;
        }
        switch (field.format) {
            case ToolDataFormat::Text: FUZZ_CHECK(text == FieldText(data, field.offset, field.length)); break;
            case ToolDataFormat::Trimmed:
                FUZZ_CHECK(text.size() <= field.length);
                FUZZ_CHECK(text.empty() || (static_cast<unsigned char>(text.front()) > ' ' &&
                                            static_cast<unsigned char>(text.back()) > ' '));
                break;
            case ToolDataFormat::Count: FUZZ_CHECK(SignedDecimal(text)); break;
            case ToolDataFormat::Hundredths: {
                const std::size_t point = text.find('.');
                FUZZ_CHECK(point != std::string::npos && point + 3 == text.size());
                FUZZ_CHECK(SignedDecimal(std::string_view(text).substr(0, point)));
                FUZZ_CHECK(SignedDecimal(std::string_view(text).substr(point + 1)));
                break;
            }
        }
    }
    FUZZ_CHECK(ToolDataLine(tool).starts_with("tool data: "));
}

void TagCheck(std::string_view data) {
    const std::string text = TagIdText(data);
    FUZZ_CHECK(text.size() == 15);
    for (std::size_t k = 0; k < text.size(); ++k)
        FUZZ_CHECK(k % 4 == 3 ? text[k] == '-' : std::isdigit(static_cast<unsigned char>(text[k])) != 0);
    for (const int value : TagIdBytes(data)) FUZZ_CHECK(value >= 0 && value <= 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int mid = static_cast<int>(FieldNumber(bytes, 0, 4));
    if (mid == 41) ToolDataCheck(FieldRest(bytes, 4));
    if (mid == 262 || mid == 263) TagCheck(fuzz::ReadDecoderInput(bytes).data);
    return 0;
}
