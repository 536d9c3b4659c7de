/*
 * Renders a request's data field from a format and its argument texts, and reads numbers out of
 * those texts. FormatData walks the format token by token, copies literals and turns each
 * placeholder into text. ReadInteger and ReadHundredths share one path: TakeSign strips blanks and
 * the sign, TakeDigits accumulates with saturation, and Signed puts the sign back without
 * overflowing. ParseInteger stands apart and rejects rather than saturates.
 */
#include "protocol/request_format.h"

#include <cstdint>
#include <limits>

namespace vantrel {
namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks and the sign taken off; true for a minus.
bool TakeSign(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // Only one sign is taken: in "+-5" the minus stays, TakeDigits then finds no digit and the
    // value is 0.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Magnitude of the leading digits, saturated at max.
unsigned long long TakeDigits(std::string_view& text, unsigned long long max) {
    unsigned long long value = 0;
    while (!text.empty() && IsDigit(text.front())) {
        const unsigned digit = static_cast<unsigned>(text.front() - '0');
        // Saturation test without overflow: value > (max - digit) / 10 holds exactly when value *
        // 10 + digit would pass max. With max 99, value 9 and digit 9 give 99; a further digit 0
        // finds 99 > 9 and keeps 99.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
        text.remove_prefix(1);
    }
    return value;
}

long long Signed(bool negative, unsigned long long magnitude) {
    if (!negative) return static_cast<long long>(magnitude);
    // Only the negative limit kMax + 1 can exceed kMax here. It is returned as kMin directly,
    // since negating it as long long would overflow.
    if (magnitude > static_cast<unsigned long long>(kMax)) return kMin;
    return -static_cast<long long>(magnitude);
}

// Sign and digits of a number, padded as C's "%0Wd" (zeros after the sign)
// or "%Wd" (blanks before it).
std::string Padded(long long value, int width, bool zeros) {
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    const std::size_t used = digits.size() + (negative ? 1 : 0);
    // No fill when the number is already as wide, so a wider number is kept whole. For -42 at
    // width 5, used is 3 and fill is 2: zeros give "-0042", blanks give "  -42".
    const std::size_t fill = static_cast<std::size_t>(width) > used ? width - used : 0;
    std::string out;
    if (zeros) {
        if (negative) out += '-';
        out.append(fill, '0');
    } else {
        out.append(fill, ' ');
        if (negative) out += '-';
    }
    return out + digits;
}

std::string FittedText(std::string_view text, int width) {
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

}  // namespace

long long ReadInteger(std::string_view text) {
    const bool negative = TakeSign(text);
    // One more for a minus, so that "-9223372036854775808" reads exactly as the minimum.
    const unsigned long long limit = static_cast<unsigned long long>(kMax) + (negative ? 1 : 0);
    return Signed(negative, TakeDigits(text, limit));
}

long long ReadHundredths(std::string_view text) {
    const bool negative = TakeSign(text);
    const unsigned long long limit = static_cast<unsigned long long>(kMax) + (negative ? 1 : 0);
    unsigned long long whole = TakeDigits(text, limit);
    unsigned long long hundredths = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        // Exactly two places are read, a missing one counting as 0 and later digits being ignored:
        // ".3" gives 30, and "12.345" gives whole 12 and hundredths 34.
        for (int place = 0; place < 2; ++place) {
            hundredths *= 10;
            if (!text.empty() && IsDigit(text.front())) {
                hundredths += static_cast<unsigned>(text.front() - '0');
                text.remove_prefix(1);
            }
        }
    }
    // Same saturation test as TakeDigits, applied to whole * 100 + hundredths. "12.345" gives
    // 1234, and "-0.5" gives magnitude 50, made -50 by Signed, so truncation is towards 0.
    const unsigned long long value = whole > (limit - hundredths) / 100 ? limit : whole * 100 + hundredths;
    return Signed(negative, value);
}

std::string FormatData(std::string_view format, const std::vector<std::string>& arguments) {
    using Kind = FormatToken::Kind;
    std::string out;
    FormatToken token;
    bool malformed = false;
    while (NextFormatToken(format, token, malformed)) {
        if (token.kind == Kind::Literal) {
            out += token.literal;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(token.argument);
        const std::string_view argument = index < arguments.size() ? std::string_view(arguments[index]) : "";
        switch (token.kind) {
            case Kind::Literal: break;
            case Kind::Text: out += argument; break;
            case Kind::FittedText: out += FittedText(argument, token.width); break;
            case Kind::ZeroNumber: out += Padded(ReadInteger(argument), token.width, true); break;
            case Kind::BlankNumber: out += Padded(ReadInteger(argument), token.width, false); break;
            case Kind::Unsigned:
                // The integer wraps to 32 bits before padding, so "-1" becomes 4294967295.
                out += Padded(static_cast<std::uint32_t>(ReadInteger(argument)), token.width, true);
                break;
            case Kind::Hundredths: out += Padded(ReadHundredths(argument), token.width, true); break;
            case Kind::Length: out += Padded(static_cast<long long>(argument.size()), token.width, true); break;
            case Kind::Flag: out += ReadInteger(argument) != 0 ? '1' : '0'; break;
        }
    }
    return out;
}

// Only spaces are skipped, not tabs. Any character after the digits rejects the whole text, as
// does a sign with nothing after it.
std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping once past INT_MAX + 1 keeps long digit strings from overflowing long long while
        // still letting "-2147483648" through; the range check below then rejects "+2147483648".
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace vantrel
