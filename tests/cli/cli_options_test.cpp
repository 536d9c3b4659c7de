/*
 * Checks ParseCliOptions and CliUsage. Most tests run a list of cases, each giving an argument
 * vector. A case either expects a filled CliOptions with given field values, or an empty options
 * together with an error containing a given phrase. The tests cover the TCP address and port, the
 * --send and --request syntaxes, and the rule that both go into one ordered sends list of
 * MidToSend or NamedRequest variants. They also cover combinations that are refused, the accepted
 * range of --for, serial line settings and capture options. Finally they check which entries the
 * help text must contain.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include "protocol/request_catalogue.h"

namespace vantrel::cli {
namespace {

ParseResult Parse(std::vector<std::string> arguments) { return ParseCliOptions(arguments); }

TEST(CliOptions, ReadsAddressPortAndLinkParameters) {
    // The port follows the host after a colon, and each option's value is the next separate
    // argument.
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
    // Without a ":port" part the port defaults to 4545.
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
    // Syntax is MID[/REV][:DATA]; the revision defaults to 1 and the data to empty, and a trailing
    // colon also gives empty data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // --demo supplies the connection, so the case needs no address.
        const ParseResult result = Parse({"--demo", "--send", c.text});
        ASSERT_TRUE(result.options) << result.error;
        ASSERT_EQ(result.options->sends.size(), 1u);
        // get_if returns null if the parser produced a NamedRequest for this text instead.
        const auto* send = std::get_if<MidToSend>(&result.options->sends[0]);
        ASSERT_NE(send, nullptr);
        EXPECT_EQ(send->mid, c.mid);
        EXPECT_EQ(send->revision, c.revision);
        EXPECT_EQ(send->data, c.data);
    }
}

TEST(CliOptions, RequestTakesNameRevisionNoAckAndArguments) {
    struct Case {
        const char* text;
        const char* key;
        int revision;
        bool noAck;
        std::vector<std::string> arguments;
    } cases[] = {
        {"enable-tool", "enable-tool", 1, false, {}},
        {"enable-tool/1/0", "enable-tool", 1, false, {}},  // a fixed pair may be repeated
        {"select-pset:5", "select-pset", 1, false, {"5"}},
        {"set-batch-size:3,10", "set-batch-size", 1, false, {"3", "10"}},
        {"job-data-upload/3:7", "job-data-upload", 3, false, {"7"}},
        {"pset-data-upload/3:7,0", "pset-data-upload", 3, false, {"7", "0"}},
        {"pset-data-upload:7", "pset-data-upload", 1, false, {"7"}},
        {"pset-id-upload/2/1", "pset-id-upload", 2, true, {}},
        {"relay-function-subscribe/1/1:12", "relay-function-subscribe", 1, true, {"12"}},
        {"sync-result-subscribe/0", "sync-result-subscribe", 0, false, {}},
        {"sync-result-subscribe/4:42,1", "sync-result-subscribe", 4, false, {"42", "1"}},
        // The last argument takes the rest of the text, commas and colons included.
        {"dynamic-pset:5,a,b:c", "dynamic-pset", 1, false, {"5", "a,b:c"}},
        {"vin-download:VIN 1,2", "vin-download", 1, false, {"VIN 1,2"}},
        {"vin-download:", "vin-download", 1, false, {""}},
        {"generic-data-subscribe/2:61,2,", "generic-data-subscribe", 2, false, {"61", "2", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Syntax is NAME[/REV[/NOACK]][:ARG,...]; the revision defaults to 1 and no-ack to false.
        // For example, "pset-id-upload/2/1" gives revision 2 with no-ack set.
        const ParseResult result = Parse({"--demo", "--request", c.text});
        ASSERT_TRUE(result.options) << result.error;
        ASSERT_EQ(result.options->sends.size(), 1u);
        const auto* request = std::get_if<NamedRequest>(&result.options->sends[0]);
        ASSERT_NE(request, nullptr);
        // row points at the catalogue entry the name matched, and its key is that name.
        ASSERT_NE(request->row, nullptr);
        EXPECT_EQ(request->row->key, c.key);
        EXPECT_EQ(request->revision, c.revision);
        EXPECT_EQ(request->noAck, c.noAck);
        EXPECT_EQ(request->arguments, c.arguments);
    }
}

TEST(CliOptions, RequestsAndSendsKeepCommandLineOrder) {
    // Four sends of two kinds, interleaved on the command line.
    const ParseResult result = Parse({"--demo", "--send", "0018:005", "--request", "enable-tool", "--send", "42",
                                      "--request", "select-pset:5"});
    ASSERT_TRUE(result.options) << result.error;
    const auto& sends = result.options->sends;
    ASSERT_EQ(sends.size(), 4u);
    // The order in sends follows the command line whatever the kind. Named requests resolve to
    // catalogue MIDs: enable-tool to 43 and select-pset to 18, the same MID as the first --send.
    EXPECT_EQ(std::get<MidToSend>(sends[0]).mid, 18);
    EXPECT_EQ(std::get<NamedRequest>(sends[1]).row->mid, 43);
    EXPECT_EQ(std::get<MidToSend>(sends[2]).mid, 42);
    EXPECT_EQ(std::get<NamedRequest>(sends[3]).row->mid, 18);
}

TEST(CliOptions, RefusesWrongRequestsWithAClearMessage) {
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"no-such-request", "unknown request name 'no-such-request'"},
        {"Select-Pset:5", "unknown request name 'Select-Pset'"},
        {"", "--request needs NAME"},
        {":5", "--request needs NAME"},
        {"select-pset", "select-pset takes 1 argument (PSET), got 0"},
        {"set-batch-size:3", "set-batch-size takes 2 arguments (PSET,SIZE), got 1"},
        {"pset-data-upload/3:7", "pset-data-upload revision 3 takes 2 arguments (PSET,NUMBER), got 1"},
        {"enable-tool:1", "enable-tool takes no arguments"},
        {"enable-tool:", "enable-tool takes no arguments"},
        {"batch-decrement/1:1,5", "batch-decrement revision 1 takes no arguments"},
        {"enable-tool/2", "enable-tool is always sent with revision 1"},
        {"select-job/x:5", "the revision of select-job must be 0 to 999"},
        {"select-job/1000:5", "the revision of select-job must be 0 to 999"},
        {"pset-id-upload/1/2", "the no-ack flag of pset-id-upload must be 0 or 1"},
        {"multi-spindle-result-unsubscribe/1/0", "multi-spindle-result-unsubscribe is always sent with no-ack flag 1"},
        {"enable-tool/1/0/0", "--request needs NAME"},
        {"vin-download:" + std::string(9980, 'x'), "the data field of vin-download would be longer than 9979"},
    };
    // The message is matched as a substring of the error. Names are case-sensitive ("Select-Pset"
    // is unknown). A fourth slash segment counts as a missing name, and 9980 data characters
    // exceed the 9979 limit.
    for (const Case& c : cases) {
        // The trace is cut to 40 characters so the 9980-character case stays readable.
        SCOPED_TRACE(c.text.substr(0, 40));
        const ParseResult result = Parse({"--demo", "--request", c.text});
        EXPECT_FALSE(result.options);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    // --request given as the last argument, with no value, is refused too.
    EXPECT_FALSE(Parse({"--demo", "--request"}).options);
    // Exactly 9979 data characters are accepted, which pins the limit refused one character above.
    EXPECT_TRUE(Parse({"--demo", "--request", "vin-download:" + std::string(9979, 'x')}).options);
}

TEST(CliOptions, HelpListsEveryNamedRequestWithItsArguments) {
    const std::string usage = CliUsage();
    // Each catalogue key must appear in the usage preceded by two spaces.
    for (const RequestRow& row : RequestCatalogue())
        EXPECT_NE(usage.find("  " + std::string(row.key)), std::string::npos) << row.key;
    // Each entry ends in a space, comma or newline where the syntax ends, so a longer form sharing
    // the prefix does not satisfy the match.
    for (const char* entry : {"select-pset:PSET ", "pset-data-upload[/REV]:PSET[,NUMBER] ",
                              "sync-result-subscribe[/REV[/NOACK]][:SYNC-ID[,NEW-ONLY]]\n",
                              "relay-function-subscribe[/1/NOACK]:RELAY\n", "user-text-graph:DURATION,ACK,LINE1,",
                              "--request NAME[/REV[/NOACK]][:ARG[,ARG...]]"})
        EXPECT_NE(usage.find(entry), std::string::npos) << entry;
}

TEST(CliOptions, TraceCsvTakesADirectoryAndHelpSaysHowFilesAreNamed) {
    // The directory is stored as given; the next line shows it stays empty without the option.
    const ParseResult result = Parse({"--demo", "--trace-csv", "out/traces"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->traceCsvDirectory, "out/traces");
    EXPECT_TRUE(Parse({"--demo"}).options->traceCsvDirectory.empty());
    const std::string usage = CliUsage();
    EXPECT_NE(usage.find("--trace-csv DIR"), std::string::npos);
    EXPECT_NE(usage.find("RESULTID-TYPE.csv"), std::string::npos);
}

TEST(CliOptions, RefusesWhatCannotBeRight) {
    // Refused cases include MIDs 0 and 10000, keep-alive 0 and 301, link timeout 5001, ports 0 and
    // 70000, an empty host, two addresses, and options missing their values.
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
        {"127.0.0.1", "--trace-csv"},               // directory missing
        {"127.0.0.1", "--trace-csv", ""},
    };
    for (const auto& arguments : cases) {
        // The arguments are joined for the trace message.
        std::string joined;
        for (const auto& a : arguments) joined += a + " ";
        SCOPED_TRACE(joined);
        const ParseResult result = Parse(arguments);
        EXPECT_FALSE(result.options);
        // A refusal must always come with a message.
        EXPECT_FALSE(result.error.empty());
    }
}

// The run timer counts milliseconds in an int: a longer --for, or one that is
// no finite number, would never end the run.
TEST(CliOptions, RunTimeIsAcceptedOnlyWhenItCanEndTheRun) {
    // A null reason marks a case that must be accepted.
    struct Case {
        const char* text;
        double seconds;      // when accepted
        const char* reason;  // part of the error when refused
    } cases[] = {
        {"0", 0, nullptr},
        {"0.25", 0.25, nullptr},
        {"2147483", 2147483, nullptr},
        {"2147483.5", 0, "at most 2147483 seconds"},
        {"2151000", 0, "at most 2147483 seconds"},  // 24.9 days
        {"1e300", 0, "at most 2147483 seconds"},
        {"inf", 0, "at most 2147483 seconds"},
        {"infinity", 0, "at most 2147483 seconds"},
        {"nan", 0, "needs a number of seconds"},
        {"-nan", 0, "needs a number of seconds"},
        {"NaN", 0, "needs a number of seconds"},
        {"-1", 0, "cannot be negative"},
        {"-inf", 0, "cannot be negative"},
        {"1e999", 0, "needs a number of seconds"},  // out of the range of a double
        {"", 0, "needs a number of seconds"},
        {"10s", 0, "needs a number of seconds"},
        {"0x10", 0, "needs a number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult result = Parse({"--demo", "--for", c.text});
        if (c.reason == nullptr) {
            ASSERT_TRUE(result.options) << result.error;
            EXPECT_DOUBLE_EQ(result.options->forSeconds, c.seconds);
        } else {
            EXPECT_FALSE(result.options);
            EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        }
    }
    // --for with no value gets the same message as an unreadable one.
    const ParseResult missing = Parse({"--demo", "--for"});
    EXPECT_FALSE(missing.options);
    EXPECT_NE(missing.error.find("needs a number of seconds"), std::string::npos) << missing.error;
}

TEST(CliOptions, HelpNeedsNoAddressAndListsSubscriptions) {
    // --help alone parses and sets help, with no address given.
    const ParseResult result = Parse({"--help"});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->help);
    // The usage must list the subscription MID 0060 and the --send syntax.
    EXPECT_NE(CliUsage().find("0060"), std::string::npos);
    EXPECT_NE(CliUsage().find("--send MID[/REV][:DATA]"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::cli

namespace vantrel::cli {
namespace {

TEST(CliOptions, SerialLineSettings) {
    // --type 3964r selects Serial3964R, --parity odd sets oddParity and --no-keep-alive clears
    // keepAliveEnabled.
    const ParseResult result = ParseCliOptions(
        {"--serial", "/dev/ttyUSB0", "--type", "3964r", "--baud", "19200", "--parity", "odd", "--no-keep-alive"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->line, LineType::Serial3964R);
    EXPECT_EQ(result.options->serialDevice, "/dev/ttyUSB0");
    EXPECT_EQ(result.options->baudRate, 19200);
    EXPECT_TRUE(result.options->oddParity);
    EXPECT_FALSE(result.options->keepAliveEnabled);

    // With no --type or --baud, a serial line defaults to ASCII at 9600 baud.
    const ParseResult ascii = ParseCliOptions({"--serial", "/dev/pts/3"});
    ASSERT_TRUE(ascii.options) << ascii.error;
    EXPECT_EQ(ascii.options->line, LineType::SerialAscii);
    EXPECT_EQ(ascii.options->baudRate, 9600);

    // --type is also accepted with --demo, setting the line type there.
    const ParseResult demo = ParseCliOptions({"--demo", "--type", "ascii"});
    ASSERT_TRUE(demo.options) << demo.error;
    EXPECT_EQ(demo.options->line, LineType::SerialAscii);
}

TEST(CliOptions, SerialMistakes) {
    // Refused cases: --serial without a device, --serial combined with an address or --demo,
    // --type with a TCP address, an unknown type, baud 12345 and even parity.
    const std::vector<std::vector<std::string>> cases = {
        {"--serial"},
        {"--serial", "/dev/ttyS0", "127.0.0.1"},
        {"--serial", "/dev/ttyS0", "--demo"},
        {"--type", "ascii", "127.0.0.1"},
        {"--serial", "/dev/ttyS0", "--type", "modbus"},
        {"--serial", "/dev/ttyS0", "--baud", "12345"},
        {"--serial", "/dev/ttyS0", "--parity", "even"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        const ParseResult result = ParseCliOptions(arguments);
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
}  // namespace vantrel::cli

namespace vantrel::cli {
namespace {

TEST(CliOptions, CaptureOptionsTakeAFileAndReadingOneStandsAlone) {
    // --capture takes a file name alongside a normal connection.
    const ParseResult capture = Parse({"--demo", "--capture", "line.pcapng"});
    ASSERT_TRUE(capture.options) << capture.error;
    EXPECT_EQ(capture.options->captureFile, "line.pcapng");

    // --read-capture stands in place of an address and still accepts --log-keep-alive.
    const ParseResult read = Parse({"--read-capture", "line.pcapng", "--log-keep-alive"});
    ASSERT_TRUE(read.options) << read.error;
    EXPECT_EQ(read.options->readCaptureFile, "line.pcapng");
    EXPECT_TRUE(read.options->logKeepAlive);

    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Reading a capture refuses an address, --demo, --json and --capture, and both options refuse
    // a missing or empty file name.
    const Case cases[] = {
        {{"--demo", "--capture"}, "--capture needs a file name"},
        {{"--demo", "--capture", ""}, "--capture needs a file name"},
        {{"--read-capture"}, "--read-capture needs a capture file"},
        {{"--read-capture", "x", "127.0.0.1"}, "give no address"},
        {{"--read-capture", "x", "--demo"}, "give no address"},
        {{"--read-capture", "x", "--json"}, "it takes no --json"},
        {{"--read-capture", "x", "--capture", "y"}, "it takes no --json, --log or --capture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ParseResult result = Parse(c.arguments);
        EXPECT_FALSE(result.options);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    const std::string usage = CliUsage();
    EXPECT_NE(usage.find("--capture FILE"), std::string::npos);
    EXPECT_NE(usage.find("--read-capture FILE"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::cli
