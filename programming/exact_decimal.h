#pragma once
// Decimal texts read digit by digit, never through binary floating point, so
// that "0,29" is exactly 29 hundredths and not 28.99999... Pure.
#include <optional>
#include <string_view>

namespace vantrel::programming {

// A decimal number as a whole count of units (hundredths, tenths, ...).
struct ScaledDecimal {
    bool negative = false;         // below 0: a minus sign before a number other than 0
    unsigned long long units = 0;  // the magnitude in units, truncated toward zero; saturates
    bool truncated = false;        // digits other than 0 were dropped below the unit
};

// An optional sign, then digits with at most one decimal separator ("," or
// ".", whatever the locale) and a digit on at least one side of it. Nothing
// else: no blanks, no exponent, no grouping. decimals: the unit is
// 10^-decimals (0 to 9).
std::optional<ScaledDecimal> ReadScaledDecimal(std::string_view text, int decimals);

}  // namespace vantrel::programming
