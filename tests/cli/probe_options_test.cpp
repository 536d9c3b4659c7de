/*
 * Checks how ParseCliOptions reads --probe HOST[:PORT] together with --probe-timeout and
 * --start-revision, and which defaults apply. It also checks that the probe is refused when it has
 * no usable address or a zero timeout, and when it is combined with options for a running session.
 */
#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace vantrel::cli {
namespace {

TEST(ProbeOptions, TakeTheAddressTimeoutAndStartRevision) {
    const ParseResult parsed =
        ParseCliOptions({"--probe", "10.0.0.7:4546", "--json", "--probe-timeout", "250", "--start-revision", "4"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->probe);
    EXPECT_EQ(parsed.options->host, "10.0.0.7");
    EXPECT_EQ(parsed.options->port, 4546);
    EXPECT_TRUE(parsed.options->json);
    EXPECT_EQ(parsed.options->probeTimeoutMs, 250);
    EXPECT_EQ(parsed.options->startRevision, 4);

    // Without a port the probe uses 4545, and without --probe-timeout it uses 3000 ms.
    const ParseResult plain = ParseCliOptions({"--probe", "127.0.0.1"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->port, 4545);
    EXPECT_EQ(plain.options->probeTimeoutMs, 3000);
}

TEST(ProbeOptions, RefuseWhatTheProbeCannotHonour) {
    // Each of these must be refused: no host, an empty host, port 0, a second host, a zero
    // timeout, or an option that needs a running session or the demo.
    const std::vector<std::vector<std::string>> cases = {
        {"--probe"},
        {"--probe", ":4545"},
        {"--probe", "127.0.0.1:0"},
        {"--probe", "127.0.0.1", "127.0.0.2"},
        {"--probe", "127.0.0.1", "--demo"},
        {"--probe", "127.0.0.1", "--subscribe", "0060"},
        {"--probe", "127.0.0.1", "--send", "0018:001"},
        {"--probe", "127.0.0.1", "--for", "5"},
        {"--probe", "127.0.0.1", "--log", "probe.log"},
        {"--probe", "127.0.0.1", "--probe-timeout", "0"},
    };
    for (const auto& arguments : cases) {
        const ParseResult parsed = ParseCliOptions(arguments);
        // The last argument labels the case that failed.
        EXPECT_FALSE(parsed.options) << arguments.back();
        EXPECT_FALSE(parsed.error.empty()) << arguments.back();
    }
    // The usage text must show the HOST[:PORT] form.
    EXPECT_NE(CliUsage().find("--probe HOST[:PORT]"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::cli
