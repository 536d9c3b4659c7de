/*
 * Converts parameter texts between the window's UTF-8 and the single Latin-1 bytes that entries
 * carry, and reads a tool maximum speed. NarrowToLatin1 decodes one character at a time with
 * TakeCharacter and writes one byte for each. Latin1ToUtf8 and PrintableLatin1 widen each byte
 * with AppendUtf8. ToolMaxSpeedValue trims blanks before parsing. No function keeps state.
 */
#include "programming/value_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantrel::programming {
namespace {

// Above 0x10FFFF, so no well-formed character decodes to it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The next character of a UTF-8 text, or kInvalid for a byte that starts no
// well-formed character (then one byte is taken).
char32_t TakeCharacter(std::string_view& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // Leads 0xC0, 0xC1 and 0xF5 to 0xFF match no branch, so size stays 0 and the byte is refused;
    // stray continuation bytes are refused the same way.
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, value = lead & 0x07, smallest = 0x10000;
    }
    // A character cut off by the end of the text is refused here, before any byte past the end is
    // read.
    bool wellFormed = size != 0 && text.size() >= size;
    for (std::size_t i = 1; wellFormed && i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) wellFormed = false;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for 0, along with surrogates and values above the
    // Unicode range.
    if (wellFormed && (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
        wellFormed = false;
    if (!wellFormed) {
        text.remove_prefix(1);
        return kInvalid;
    }
    text.remove_prefix(size);
    return value;
}

// Catches C0 controls, DEL and the C1 range 0x80 to 0x9F.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendUtf8(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
    } else {
        // A byte of 0x80 or more takes two bytes: 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string NarrowToLatin1(std::string_view utf8, std::size_t maxCharacters) {
    std::string out;
    // Each character taken writes exactly one byte, so out.size() counts characters. A malformed
    // byte costs one "?" and one byte of input.
    while (!utf8.empty() && out.size() < maxCharacters) {
        const char32_t c = TakeCharacter(utf8);
        out += c == kInvalid || c > 0xFF || IsControl(c) ? '?' : static_cast<char>(static_cast<unsigned char>(c));
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string PrintableLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte))
            out += '?';
        else
            AppendUtf8(out, byte);
    }
    return out;
}


std::optional<float> ToolMaxSpeedValue(std::string_view text) {
    text = WithoutBlanks(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A trailing non-blank, such as "12x", leaves end short of the text's end and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value > std::numeric_limits<float>::max()) return std::nullopt;
    const auto speed = static_cast<float>(value);
    // Rejects zero, negatives and positive values that become 0 as a float, such as 1e-50.
    if (!(speed > 0.0f)) return std::nullopt;
    return speed;
}

}  // namespace vantrel::programming
