// Decimal texts read without binary floating point.
#include "programming/exact_decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vantrel::programming {
namespace {

// ReadScaledDecimal shifts the text by decimals places into an unsigned count of units, with a
// separate sign and a flag for digits cut off, and never rounds: "1,239" at 2 places gives 123
// units and is truncated, while "1,2300" gives 123 with nothing lost, since the dropped digits are
// zeros.
TEST(ExactDecimal, ReadsUnitsTruncatedTowardZero) {
    struct Case {
        std::string text;
        int decimals;
        bool negative;
        unsigned long long units;
        bool truncated;
    };
    // Comma and point both separate; "-0" reads as not negative, but "-0,001" keeps its sign
    // though its units are 0; an overlong number saturates at the largest unsigned long long
    // without setting truncated.
    const Case cases[] = {
        {"0,29", 2, false, 29, false},       {"0.29", 2, false, 29, false},
        {"1,13", 2, false, 113, false},      {"4.35", 2, false, 435, false},
        {"1,239", 2, false, 123, true},      {"1,2300", 2, false, 123, false},
        {"-1,239", 2, true, 123, true},      {"-0", 2, false, 0, false},
        {"-0,001", 2, true, 0, true},        {"5,", 1, false, 50, false},
        {".5", 1, false, 5, false},          {"+12", 0, false, 12, false},
        {"12,7", 0, false, 12, true},
        {"999999999999999999999999", 2, false, std::numeric_limits<unsigned long long>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ScaledDecimal> reading = ReadScaledDecimal(c.text, c.decimals);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->negative, c.negative);
        EXPECT_EQ(reading->units, c.units);
        EXPECT_EQ(reading->truncated, c.truncated);
    }
}

TEST(ExactDecimal, RefusesWhatIsNoPlainDecimal) {
    for (const char* text : {"", "-", "+", ",", ".", " 1", "1 ", "1,2.3", "1..2", "1e2", "0x1", "1 000", "--1", "1-"})
        EXPECT_FALSE(ReadScaledDecimal(text, 2).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace vantrel::programming
