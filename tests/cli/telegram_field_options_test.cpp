// --fields and --filter: what the command line accepts, and the field lines.
#include <gtest/gtest.h>

#include "cli/cli_options.h"
#include "cli/telegram_field_lines.h"
#include "protocol/telegram.h"

namespace vantrel::cli {
namespace {

// The filter "from mid:61,900 field:..." parses into the received direction, two MIDs and a
// condition on the field "torque".
TEST(TelegramFieldOptions, FilterAndFieldsGoWithPrintTelegrams) {
    const ParseResult result = ParseCliOptions(
        {"--demo", "--print-telegrams", "--fields", "--filter", "from mid:61,900 field:\"torque > 25\""});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->printFields);
    const TelegramFilter& filter = result.options->telegramFilter;
    EXPECT_EQ(filter.direction, TelegramDirection::Received);
    ASSERT_EQ(filter.mids.size(), 2u);
    ASSERT_TRUE(filter.condition);
    EXPECT_EQ(filter.condition->field, "torque");

    // Without --fields and --filter, the filter is empty and field lines stay off.
    const ParseResult plain = ParseCliOptions({"--demo", "--print-telegrams"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_TRUE(plain.options->telegramFilter.empty());
    EXPECT_FALSE(plain.options->printFields);
}

// Each case must be refused, and its error must contain the given phrase. The case of the letters
// is ignored.
TEST(TelegramFieldOptions, RefusedWithAMessageThatNamesTheFault) {
    struct Case {
        std::vector<std::string> arguments;
        std::string_view inMessage;
    };
    const Case cases[] = {
        {{"--demo", "--fields"}, "give --print-telegrams"},
        {{"--demo", "--filter", "from"}, "give --print-telegrams"},
        {{"--demo", "--print-telegrams", "--filter"}, "--filter needs an expression"},
        {{"--demo", "--print-telegrams", "--filter", "mid:abc"}, "--filter: \"abc\" is not a MID"},
        {{"--demo", "--print-telegrams", "--filter", "field:\"torq > 1\""}, "no telegram has a field named \"torq\""},
        {{"--demo", "--print-telegrams", "--filter", "name:\"Result"}, "quote is not closed"},
        {{"--read-capture", "x.pcapng", "--fields"}, "not with --read-capture"},
    };
    for (const Case& c : cases) {
        const ParseResult result = ParseCliOptions(c.arguments);
        EXPECT_FALSE(result.options) << c.inMessage;
        std::string lower = result.error;
        // Each char is cast to unsigned char before std::tolower, because passing a negative char
        // value to it is undefined.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string wanted(c.inMessage);
        for (char& ch : wanted) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(lower.find(wanted), std::string::npos) << result.error;
    }
}

TEST(TelegramFieldOptions, HelpExplainsBoth) {
    const std::string usage = CliUsage();
    EXPECT_NE(usage.find("--fields"), std::string::npos);
    EXPECT_NE(usage.find("--filter EXPR"), std::string::npos);
    EXPECT_NE(usage.find("field:\"torque > 25\""), std::string::npos);
}

// Columns line up; the raw text is quoted with its odd bytes escaped; the
// value follows only where it says more than the raw text.
TEST(TelegramFieldLines, OneAlignedLineAField) {
    // MID 4 with data "001802": the 20 header characters plus 6 data characters make the length
    // "0026". Each line shows the field's offset and width as @offset+width, for example "@20+4"
    // for the failed MID "0018".
    const std::string telegram = BuildTelegram({4, 1, false, 0}, "001802");
    const std::vector<std::string> lines = TelegramFieldLines(telegram);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "    Length               @0+4   \"0026\"  26");
    EXPECT_EQ(lines[3], "    no-ack flag          @11+1  \"0\"");
    EXPECT_EQ(lines[9], "    failed MID           @20+4  \"0018\"  18");
    EXPECT_EQ(lines[10], "    error code           @24+2  \"02\"  2");

    // MID 4711 gives the whole data as one raw "data" field @20+6. The quote and the backslash are
    // escaped with a backslash, and byte 0xE9 appears as \xE9. No value column follows, because
    // nothing is decoded.
    const std::vector<std::string> odd = TelegramFieldLines(BuildTelegram({4711, 1, false, 0}, "a\"b\\c\xE9"));
    ASSERT_FALSE(odd.empty());
    EXPECT_EQ(odd.back(), "    data                 @20+6  \"a\\\"b\\\\c\\xE9\"");
    // A decoded value is escaped as well: a tab inside a trimmed text.
    const std::vector<std::string> tab = TelegramFieldLines(BuildTelegram({52, 1, false, 0}, " A\tB "));
    ASSERT_FALSE(tab.empty());
    EXPECT_EQ(tab.back(), "    VIN                  @20+5  \" A\\x09B \"  A\\x09B");
}

}  // namespace
}  // namespace vantrel::cli
