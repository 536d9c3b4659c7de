/*
 * Reads a signed decimal text into a whole count of 10^-decimals units by appending digits one at
 * a time. Fraction digits beyond the unit are dropped, and the reading notes whether any dropped
 * digit was other than 0.
 */
#include "programming/exact_decimal.h"

#include <algorithm>
#include <limits>

namespace vantrel::programming {
namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AppendDigit(unsigned long long& value, unsigned digit) {
    constexpr unsigned long long kMax = std::numeric_limits<unsigned long long>::max();
    // Saturates at the type's maximum instead of wrapping: the test asks whether value * 10 +
    // digit would pass kMax before computing it.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
}

}  // namespace

std::optional<ScaledDecimal> ReadScaledDecimal(std::string_view text, int decimals) {
    // Out-of-range decimals are clamped, so -1 reads whole units and 12 reads nine places.
    const std::size_t places = static_cast<std::size_t>(std::clamp(decimals, 0, 9));
    bool minus = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        minus = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t separator = text.find_first_of(",.");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    // A second separator is no digit, so it is refused here too.
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

    ScaledDecimal reading;
    for (const char digit : whole) AppendDigit(reading.units, static_cast<unsigned>(digit - '0'));
    // Missing fraction places count as zeros: with decimals 2, "3,5" gives 350 and "3" gives 300.
    for (std::size_t place = 0; place < places; ++place)
        AppendDigit(reading.units, place < fraction.size() ? static_cast<unsigned>(fraction[place] - '0') : 0);
    if (fraction.size() > places)
        reading.truncated = fraction.substr(places).find_first_not_of('0') != std::string_view::npos;
    // A minus before a value that is all zeros, as in "-0,00", is not negative. With decimals 2,
    // "-0,001" gives units 0 with truncated and negative both set.
    reading.negative = minus && (reading.units != 0 || reading.truncated);
    return reading;
}

}  // namespace vantrel::programming
