/*
 * Checks that --reconnect is off unless it is given with a connection. It also checks that --probe
 * refuses it with an error that says why.
 */
#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace vantrel::cli {
namespace {

TEST(ReconnectOption, OffUnlessAskedFor) {
    const ParseResult asked = ParseCliOptions({"127.0.0.1", "--reconnect", "--subscribe", "0060", "--for", "5"});
    ASSERT_TRUE(asked.options) << asked.error;
    EXPECT_TRUE(asked.options->reconnect);
    const ParseResult plain = ParseCliOptions({"127.0.0.1"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_FALSE(plain.options->reconnect);
}

TEST(ReconnectOption, TheProbeRunsOnceAndDoesNotTakeIt) {
    const ParseResult parsed = ParseCliOptions({"--probe", "127.0.0.1", "--reconnect"});
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find("--probe runs on its own"), std::string::npos) << parsed.error;
}

}  // namespace
}  // namespace vantrel::cli
