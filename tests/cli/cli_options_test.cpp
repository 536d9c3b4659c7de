#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

ParseResult Parse(std::vector<std::string> arguments) { return ParseCliOptions(arguments); }

TEST(CliOptions, ReadsAddressPortAndLinkParameters) {
    const ParseResult result = Parse({"10.0.0.5:4546", "--keep-alive", "5", "--link-timeout", "250", "--retries", "0",
                                      "--start-revision", "3", "--for", "1.5", "--log", "out.log"});
    ASSERT_TRUE(result.options) << result.error;
    const CliOptions& o = *result.options;
    EXPECT_EQ(o.host, "10.0.0.5");
    EXPECT_EQ(o.port, 4546);
    EXPECT_EQ(o.keepAliveSeconds, 5);
    EXPECT_EQ(o.linkTimeoutMs, 250);
    EXPECT_EQ(o.retries, 0);
    EXPECT_EQ(o.startRevision, 3);
    EXPECT_DOUBLE_EQ(o.forSeconds, 1.5);
    EXPECT_EQ(o.logFile, "out.log");
}

TEST(CliOptions, DefaultPortIsClassic) {
    const ParseResult result = Parse({"127.0.0.1"});
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->port, 4545);
}

TEST(CliOptions, SendTakesMidRevisionAndData) {
    struct Case {
        const char* text;
        int mid, revision;
        const char* data;
    } cases[] = {
        {"18", 18, 1, ""},
        {"0018/2", 18, 2, ""},
        {"0018:005", 18, 1, "005"},
        {"0050/1:VIN 1:2", 50, 1, "VIN 1:2"},  // only the first colon separates
        {"9999/1:", 9999, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult result = Parse({"--demo", "--send", c.text});
        ASSERT_TRUE(result.options) << result.error;
        ASSERT_EQ(result.options->sends.size(), 1u);
        EXPECT_EQ(result.options->sends[0].mid, c.mid);
        EXPECT_EQ(result.options->sends[0].revision, c.revision);
        EXPECT_EQ(result.options->sends[0].data, c.data);
    }
}

TEST(CliOptions, RefusesWhatCannotBeRight) {
    const std::vector<std::vector<std::string>> cases = {
        {},                                         // no address
        {"--demo", "127.0.0.1"},                    // both
        {"127.0.0.1", "--send", "abc"},
        {"127.0.0.1", "--send", "0"},
        {"127.0.0.1", "--send", "10000"},
        {"127.0.0.1", "--send", "18/x"},
        {"127.0.0.1", "--subscribe", "18"},          // not a subscription
        {"127.0.0.1", "--subscribe", "60:1"},        // subscriptions carry no data here
        {"127.0.0.1", "--keep-alive", "0"},
        {"127.0.0.1", "--keep-alive", "301"},
        {"127.0.0.1", "--link-timeout", "5001"},
        {"127.0.0.1", "--retries"},                  // value missing
        {"127.0.0.1", "--for", "-1"},
        {"127.0.0.1:0"},
        {"127.0.0.1:70000"},
        {":4545"},
        {"127.0.0.1", "--bogus"},
        {"127.0.0.1", "127.0.0.2"},
    };
    for (const auto& arguments : cases) {
        std::string joined;
        for (const auto& a : arguments) joined += a + " ";
        SCOPED_TRACE(joined);
        const ParseResult result = Parse(arguments);
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(CliOptions, HelpNeedsNoAddressAndListsSubscriptions) {
    const ParseResult result = Parse({"--help"});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->help);
    EXPECT_NE(CliUsage().find("0060"), std::string::npos);
    EXPECT_NE(CliUsage().find("--send MID[/REV][:DATA]"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::cli
