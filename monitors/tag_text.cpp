/*
 * Reads the four hexadecimal pairs of a tool tag id and writes them as three-digit decimal numbers
 * joined by dashes. The input is either the data field or the kept copy, whose first three
 * characters are the revision.
 */
#include "monitors/tag_text.h"

#include <cstddef>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int PairValue(std::string_view pair) {
    int value = 0;
    for (char c : pair) {
        const int digit = HexDigit(c);
        // Reading stops at the first character that is not hexadecimal, so "1G" reads 1 and "G1"
        // reads 0.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

void AppendThreeDigits(std::string& text, int value) {
    // A two-digit pair gives 0 to 255, so three digits hold it: 10 becomes "010".
    text += static_cast<char>('0' + value / 100);
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::array<int, 4> TagIdBytes(std::string_view data) {
    std::array<int, 4> bytes{};
    static_assert(kTagIdFields.size() == 4);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = PairValue(FieldText(data, kTagIdFields[k].offset, kTagIdFields[k].width));
    return bytes;
}

std::string TagByteText(std::string_view pair) {
    std::string text;
    AppendThreeDigits(text, PairValue(pair));
    return text;
}

std::array<std::string, 4> TagIdByteTexts(std::string_view data) {
    std::array<std::string, 4> texts;
    const std::array<int, 4> bytes = TagIdBytes(data);
    for (std::size_t k = 0; k < bytes.size(); ++k) AppendThreeDigits(texts[k], bytes[k]);
    return texts;
}

std::string TagIdText(std::string_view data) {
    std::string text;
    for (const std::string& byte : TagIdByteTexts(data)) {
        // A dash goes before every text except the first.
        if (!text.empty()) text += '-';
        text += byte;
    }
    return text;
}

// Skipping the three revision digits, "001" followed by "01FF000A10" gives "255-000-010-016".
std::string KeptTagIdText(std::string_view keptCopy) { return TagIdText(FieldRest(keptCopy, 3)); }

std::string TagLine(std::string_view tagId) { return "tag: " + std::string(tagId); }

}  // namespace vantrel
