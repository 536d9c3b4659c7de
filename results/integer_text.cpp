/*
 * Parses a trimmed, optionally signed decimal text into a long long within given bounds, refusing
 * anything else, and builds the message for a refused text.
 */
#include "results/integer_text.h"

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<long long> ReadWholeNumber(std::string_view text, long long min, long long max) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A text of blanks only, or a lone sign, is refused.
    if (text.empty()) return std::nullopt;
    // Digits beyond the range stop the reading before the number could overflow.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(min < 0 ? min : 0)
                                              : static_cast<unsigned long long>(max > 0 ? max : 0);
    unsigned long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Keeps magnitude * 10 + digit at or below limit, the largest magnitude the sign allows,
        // so nothing overflows: with max 100, "101" is refused at its last digit.
        if (digit > limit || magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    const long long value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string NotAnIntegerText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace vantrel
