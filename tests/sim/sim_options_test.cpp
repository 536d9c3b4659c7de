/*
 * Checks how ParseSimOptions turns a command-line argument list into a SimulatorConfig. An
 * unusable option is reported through the error string, and --help and --version are reported as
 * flags. Each test parses its own fresh argument vector and inspects only the returned SimOptions,
 * so no state passes between tests. Some repeatable options accumulate, such as ports, per-MID
 * maps and the silent set. For reply data, the last value given for a MID wins. The usage text is
 * also checked to name the options, so renaming one means updating both.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vantrel::sim {
namespace {

// An empty list must parse cleanly. A start-acknowledge revision of 0 means the controller answers
// with whatever revision the tester asked for.
TEST(SimOptions, DefaultsToPort4545AndTheRevisionAskedFor) {
    const SimOptions options = ParseSimOptions({});
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.config.ports, std::vector<int>{4545});
    EXPECT_EQ(options.config.commStartAckRevision, 0);
    EXPECT_FALSE(options.config.sequenceNumberSupport);
    EXPECT_FALSE(options.config.fullPrograms);
}

TEST(SimOptions, ReadsEveryOption) {
    // --port is repeatable and appends in order, while --revision and --max-revision with a bare
    // number set single values.
    const SimOptions options = ParseSimOptions(
        {"--port", "4545", "--port", "4546", "--revision", "5", "--max-revision", "4", "--seq",
         "--name", "Station 7", "--cell", "12", "--channel", "3", "--result-revision", "999",
         "--result-interval", "250", "--full-programs"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    const SimulatorConfig& c = options.config;
    EXPECT_EQ(c.ports, (std::vector<int>{4545, 4546}));
    EXPECT_EQ(c.commStartAckRevision, 5);
    EXPECT_EQ(c.maxStartRevision, 4);
    EXPECT_TRUE(c.sequenceNumberSupport);
    EXPECT_EQ(c.controllerName, "Station 7");
    EXPECT_EQ(c.cellId, 12);
    EXPECT_EQ(c.channelId, 3);
    EXPECT_EQ(c.resultRevision, 999);
    EXPECT_EQ(c.resultIntervalMs, 250);
    EXPECT_TRUE(c.fullPrograms);
    // No argument here sets the address or the serial framing, so these show the defaults:
    // loopback TCP and no serial line.
    EXPECT_EQ(c.address, "127.0.0.1");
    EXPECT_EQ(c.serial, SerialFraming::None);
}

TEST(SimOptions, ReadsTheSerialLine) {
    struct Case {
        std::vector<std::string> args;
        SerialFraming serial;
        SerialRepeat repeat;
    };
    // The order of --serial and --serial-repeat does not matter, and without --serial-repeat the
    // repeat mode is Block.
    const Case cases[] = {
        {{"--serial", "ascii"}, SerialFraming::Ascii, SerialRepeat::Block},
        {{"--serial", "3964r"}, SerialFraming::R3964, SerialRepeat::Block},
        {{"--serial-repeat", "stx", "--serial", "3964r"}, SerialFraming::R3964, SerialRepeat::Stx},
        {{"--serial", "3964r", "--serial-repeat", "block"}, SerialFraming::R3964, SerialRepeat::Block},
    };
    for (const Case& c : cases) {
        const SimOptions options = ParseSimOptions(c.args);
        ASSERT_TRUE(options.error.empty()) << options.error;
        EXPECT_EQ(options.config.serial, c.serial) << c.args[1];
        EXPECT_EQ(options.config.serialRepeat, c.repeat) << c.args[1];
    }
    const SimOptions timing =
        ParseSimOptions({"--serial", "3964r", "--serial-timeout", "150", "--serial-retries", "0"});
    ASSERT_TRUE(timing.error.empty()) << timing.error;
    EXPECT_EQ(timing.config.serialTimeoutMs, 150);
    EXPECT_EQ(timing.config.serialRetries, 0);
}

TEST(SimOptions, RefusesWhatItCannotUse) {
    // Each vector must fail on its own. Causes include a missing value, non-numeric or partly
    // numeric text such as 12ab, a port of 70000, a negative cell, and an unknown framing name. A
    // framing name with different case or a trailing space also fails, as does combining --serial
    // with --port.
    const std::vector<std::vector<std::string>> bad = {
        {"--port"}, {"--port", "x"}, {"--port", "70000"}, {"--port", "12ab"},
        {"--name"}, {"--bogus"},     {"--cell", "-1"},
        {"--serial"}, {"--serial", "rs232"}, {"--serial", "ASCII "}, {"--serial-repeat", "nak"},
        {"--serial-timeout", "0"}, {"--serial", "ascii", "--port", "4545"},
    };
    for (const auto& args : bad) {
        // Only the presence of error text is checked, never its wording.
        EXPECT_FALSE(ParseSimOptions(args).error.empty()) << args[0];
    }
}

TEST(SimOptions, HelpAndVersion) {
    EXPECT_TRUE(ParseSimOptions({"--help"}).help);
    EXPECT_TRUE(ParseSimOptions({"--version"}).version);
    EXPECT_EQ(SimVersion(), "vantrel-sim 2.7.3");
    EXPECT_NE(SimUsage().find("--result-interval"), std::string::npos);
    EXPECT_NE(SimUsage().find("--serial ascii|3964r"), std::string::npos);
}

TEST(SimOptions, ReplyDataIsKeptPerMidAndRepeatable) {
    // Leading zeros are ignored, so 0251 replaces the earlier 251 entry. Everything after the
    // first '=' is kept verbatim, including another '=' and spaces, and it may be empty.
    const SimOptions options = ParseSimOptions({"--reply-data", "251=0101021203101010101010", "--reply-data",
                                                "41=", "--reply-data", "0251=010102000", "--reply-data",
                                                "2=a=b c", "--sockets", "12", "--spindles", "50"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    const std::map<int, std::string> expected{{2, "a=b c"}, {41, ""}, {251, "010102000"}};
    EXPECT_EQ(options.config.replyData, expected);  // the last one of a MID holds
    EXPECT_EQ(options.config.selectorSockets, 12);
    EXPECT_EQ(options.config.spindles, 50);
    // Defaults without arguments: 8 selector sockets, 3 spindles and no reply overrides.
    EXPECT_EQ(ParseSimOptions({}).config.selectorSockets, 8);
    EXPECT_EQ(ParseSimOptions({}).config.spindles, 3);
    EXPECT_TRUE(ParseSimOptions({}).config.replyData.empty());
}

TEST(SimOptions, RefusesReplyDataItCannotSend) {
    // MIDs 0, 10000 and -5 are refused, as are data containing a newline or tab. Data 9980
    // characters long is refused, and the accepted 9979 case below pins the limit exactly. Sockets
    // and spindles refuse 100 and -1.
    const std::vector<std::vector<std::string>> bad = {
        {"--reply-data"},
        {"--reply-data", "251"},
        {"--reply-data", "=0101"},
        {"--reply-data", "x=0101"},
        {"--reply-data", "0=0101"},
        {"--reply-data", "10000=0101"},
        {"--reply-data", "-5=0101"},
        {"--reply-data", "251=01\n"},
        {"--reply-data", std::string("251=01\t02")},
        {"--reply-data", "251=" + std::string(9980, '0')},
        {"--sockets", "100"},
        {"--sockets", "-1"},
        {"--spindles", "100"},
        {"--spindles", "-1"},
        {"--spindles", "x"},
    };
    for (const auto& args : bad) {
        const SimOptions options = ParseSimOptions(args);
        EXPECT_FALSE(options.error.empty()) << (args.size() > 1 ? args[1] : args[0]);
    }
    // The largest data length that still passes. It pairs with the 9980-character refusal above to
    // fix the boundary.
    EXPECT_TRUE(ParseSimOptions({"--reply-data", "251=" + std::string(9979, '0')}).error.empty());
    EXPECT_NE(SimUsage().find("--reply-data MID=DATA"), std::string::npos);
    EXPECT_NE(SimUsage().find("--sockets N"), std::string::npos);
    EXPECT_NE(SimUsage().find("--spindles N"), std::string::npos);
}

TEST(SimOptions, ReadsPerMidRevisionsRefusalsAndSilence) {
    // --max-revision takes either a bare number, which sets maxStartRevision, or MID=REV, which
    // goes into maxRevisions. The bare 5 between per-MID entries does not disturb them, and a
    // revision of 0 is stored as given.
    const SimOptions options = ParseSimOptions({"--max-revision", "60=3", "--max-revision", "5", "--max-revision",
                                                "10=0", "--refuse", "70=99", "--silent", "51", "--silent", "90"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    const SimulatorConfig& c = options.config;
    EXPECT_EQ(c.maxStartRevision, 5);
    EXPECT_EQ(c.maxRevisions, (std::map<int, int>{{10, 0}, {60, 3}}));
    // A refusal code of 99 is accepted here, while 100 is refused below.
    EXPECT_EQ(c.refusedMids, (std::map<int, int>{{70, 99}}));
    EXPECT_EQ(c.silentMids, (std::set<int>{51, 90}));

    // Both --refuse and per-MID --max-revision need a value after '='. MID 0 is refused, and
    // --silent needs a numeric MID.
    const std::vector<std::vector<std::string>> bad = {
        {"--max-revision", "60="}, {"--max-revision", "0=2"}, {"--max-revision", "x"}, {"--refuse", "70"},
        {"--refuse", "70=100"},    {"--silent", "abc"},        {"--silent"},           {"--refuse"},
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseSimOptions(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace vantrel::sim
