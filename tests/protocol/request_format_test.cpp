// The layout formatter: every placeholder kind, the C padding rules it mirrors,
// arguments that are missing or no number, and malformed layouts.
#include "protocol/request_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace vantrel {
namespace {

TEST(RequestFormat, FillsEveryKindOfPlaceholder) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {"0101", {}, "0101"},
        {"", {"5"}, ""},
        // "%0Wd": zero-padded; a wider number is kept whole; the sign comes first.
        {"{0:03}", {"5"}, "005"},
        {"{0:03}", {"1234"}, "1234"},
        {"{0:03}", {"-5"}, "-05"},
        {"{0:04}{1:03}", {"61", "2"}, "0061002"},
        // "%Wd": right-aligned with blanks.
        {"{0:10}", {"42"}, "        42"},
        {"{0:10}", {"-42"}, "       -42"},
        {"{0:1}", {"1"}, "1"},
        // "%-W.Ws": padded and cut.
        {"{0:-4}", {"ab"}, "ab  "},
        {"{0:-4}", {"abcdef"}, "abcd"},
        {"{0:-4}", {""}, "    "},
        // Text as given, blanks and commas included.
        {"{0:03}{1}", {"7", " a,b "}, "007 a,b "},
        // "%010u" of a 32-bit unsigned: negative numbers wrap as C converts them.
        {"{0:u10}", {"123"}, "0000000123"},
        {"{0:u10}", {"4294967295"}, "4294967295"},
        {"{0:u10}", {"4294967296"}, "0000000000"},
        {"{0:u10}", {"-1"}, "4294967295"},
        // Value times 100, truncated, from the decimal digits themselves.
        {"01{0:01}02{1:h06}", {"1", "12.345"}, "01102001234"},
        {"{0:h06}", {"0.29"}, "000029"},
        {"{0:h06}", {"1.1"}, "000110"},
        {"{0:h06}", {"7"}, "000700"},
        {"{0:h06}", {".5"}, "000050"},
        {"{0:h06}", {"-1.239"}, "-00123"},
        {"{0:h06}", {"12,5"}, "001200"},
        {"{0:h06}", {"kg"}, "000000"},
        {"{0:h06}", {"1234567.89"}, "123456789"},
        // Length of an argument, then the argument.
        {"{0:L02}{0}", {""}, "00"},
        {"{0:L02}{0}", {"abc"}, "03abc"},
        {"{0:L02}", {std::string(120, 'x')}, "120"},
        // Yes/no digit.
        {"{0:b}", {"0"}, "0"},
        {"{0:b}", {"1"}, "1"},
        {"{0:b}", {"7"}, "1"},
        {"{0:b}", {"no"}, "0"},
        // Missing arguments read as empty text or 0.
        {"{0:03}{1:02}", {"5"}, "00500"},
        {"{2:-3}|{2}|{2:L02}|{2:h04}|{2:u03}|{2:b}", {}, "   ||00|0000|000|0"},
        // Arguments may be read in any order and more than once.
        {"{1:02}{0:02}{1:02}", {"1", "2"}, "020102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatData(c.format, c.arguments), c.expected);
    }
}

TEST(RequestFormat, ReadsNumbersLikeStrtoll) {
    struct Case {
        const char* text;
        long long integer;
        long long hundredths;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"17", 17, 1700},
        {"  +17", 17, 1700},
        {"\t-17", -17, -1700},
        {"12abc", 12, 1200},
        {"0.29", 0, 29},
        {"2.999", 2, 299},
        {"-0.01", 0, -1},
        {"- 5", 0, 0},
        {"99999999999999999999", LLONG_MAX, LLONG_MAX},
        {"-99999999999999999999", LLONG_MIN, LLONG_MIN},
        {"-9223372036854775808", LLONG_MIN, LLONG_MIN},
        {"92233720368547758.07", 92233720368547758LL, LLONG_MAX},
        {"92233720368547758.08", 92233720368547758LL, LLONG_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInteger(c.text), c.integer);
        EXPECT_EQ(ReadHundredths(c.text), c.hundredths);
    }
}

TEST(RequestFormat, CountsArgumentsAndRefusesMalformedLayouts) {
    struct Case {
        const char* format;
        std::optional<int> count;
        bool readsEvery;
    } cases[] = {
        {"", 0, true},
        {"0102", 0, true},
        {"{0:03}", 1, true},
        {"01{0:01}02{1:h06}", 2, true},
        {"{0:10}{1:b}", 2, true},
        {"{2}", 3, false},
        {"{0}{2}", 3, false},
        {"{10:01}", 11, false},
        {"{", std::nullopt, false},
        {"{0", std::nullopt, false},
        {"}", std::nullopt, false},
        {"ab}c", std::nullopt, false},
        {"{}", std::nullopt, false},
        {"{a}", std::nullopt, false},
        {"{0:}", std::nullopt, false},
        {"{0;3}", std::nullopt, false},
        {"{0:x3}", std::nullopt, false},
        {"{0:-}", std::nullopt, false},
        {"{0:0}", std::nullopt, false},
        {"{0:h}", std::nullopt, false},
        {"{0:03x}", std::nullopt, false},
        {"{0:b1}", std::nullopt, false},
        {"{0:1000}", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatArgumentCount(c.format), c.count);
        EXPECT_EQ(FormatReadsEveryArgument(c.format), c.readsEvery);
    }
}

TEST(RequestFormat, MalformedLayoutStopsAtTheFault) {
    EXPECT_EQ(FormatData("01{0:02}02{1:x}03", {"5", "6"}), "010502");
    EXPECT_EQ(FormatData("ab{", {}), "ab");
}

}  // namespace
}  // namespace vantrel
