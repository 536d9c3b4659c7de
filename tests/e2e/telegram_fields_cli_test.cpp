// vantrel-cli --print-telegrams with --fields and --filter against the
// simulator on loopback: the field lines of a result, and only the matching
// telegrams printed while the log file keeps every one.
#include <regex>
#include <string>
#include <vector>

#include "e2e/cli_log_fixture.h"
#include "sim/result_layout.h"

namespace vantrel::testing {
namespace {

constexpr int kResultSubscribeMid = 60;
constexpr int kResultMid = 61;

std::string Result(int torque, int angle, int status) {
    sim::TighteningSample sample;
    sample.torque = torque;
    sample.angle = angle;
    sample.tighteningStatus = status;
    return BuildTelegram({kResultMid, 2, false, 0}, sim::TighteningResultData(2, sample));
}

// The log entries printed on standard output (status and field lines between them left out).
CliLogEntries PrintedEntries(const std::string& output) {
    using namespace log_file_detail;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    CliLogEntries entries;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const bool sent = StartsWith(lines[i + 1], kSentPrefix);
        if (!sent && !StartsWith(lines[i + 1], kReceivedPrefix)) continue;
        LogFileEntry entry;
        if (!SplitStamp(lines[i], &entry.name)) continue;
        entry.direction = sent ? TelegramDirection::Sent : TelegramDirection::Received;
        std::size_t at = i + 1;
        std::string chunk;
        while (at < lines.size() && lines[at].size() > kContinuation.size() &&
               (at == i + 1 || StartsWith(lines[at], kContinuation)) &&
               ReadDumpLine(std::string_view(lines[at]).substr(kContinuation.size()), &chunk)) {
            entry.bytes += chunk;
            ++at;
        }
        entries.push_back(std::move(entry));
        i = at - 1;
    }
    return entries;
}

class CliTelegramFields : public CliLogFixture {
protected:
    // Once the result subscription went out, the controller sends the telegrams.
    void SendAfterSubscription(const std::vector<std::string>& telegrams) {
        ASSERT_TRUE(WaitForLog([](const CliLogEntries& entries) {
            return std::any_of(entries.begin(), entries.end(), [](const LogFileEntry& entry) {
                return entry.direction == TelegramDirection::Sent && MidOf(entry) == kResultSubscribeMid;
            });
        }));
        std::string bytes;
        for (const std::string& telegram : telegrams) bytes += telegram;
        simulator_->SendRaw(bytes);
        ASSERT_TRUE(WaitForLog([&](const CliLogEntries& entries) {
            return FindReceived(entries, telegrams.back()).has_value();
        }));
    }
};

TEST_F(CliTelegramFields, ResultFieldsFollowThePrintedTelegram) {
    Run({"--print-telegrams", "--fields", "--subscribe", "0060"});
    const std::string result = Result(2510, 93, 1);
    SendAfterSubscription({result});
    const std::string output = Finish();

    // The data field starts after the 20-character header.
    for (const char* line : {R"(\n    torque +@183\+6 +"002510"  25\.10\n)", R"(\n    angle +@212\+5 +"00093"  93\n)",
                             R"(\n    tightening status +@120\+1 +"1"  Ok\n)", R"(\n    MID +@4\+4 +"0061"  61\n)"})
        EXPECT_TRUE(std::regex_search(output, std::regex(line))) << line << "\n" << output;
    // The field lines do not break the entry: it still reads back whole.
    const CliLogEntries printed = PrintedEntries(output);
    EXPECT_TRUE(FindReceived(printed, result).has_value());
}

TEST_F(CliTelegramFields, FilterPrintsOnlyMatchingTelegramsAndTheLogKeepsEvery) {
    Run({"--print-telegrams", "--filter", "from mid:61 field:\"torque > 25\"", "--subscribe", "0060"});
    const std::string high = Result(2510, 93, 1);
    const std::string exact = Result(2500, 90, 1);
    const std::string low = Result(1200, 45, 0);
    const std::string alsoHigh = Result(9000, 10, 0);
    SendAfterSubscription({high, exact, low, alsoHigh});
    const std::string output = Finish();

    const CliLogEntries printed = PrintedEntries(output);
    ASSERT_EQ(printed.size(), 2u) << output;
    EXPECT_EQ(printed[0].bytes, high);
    EXPECT_EQ(printed[1].bytes, alsoHigh);

    // The log file has all of them, and what the client sent, in order.
    const LogFileContents log = ReadLogFile(logPath_);
    ASSERT_TRUE(log.error.empty()) << log.error;
    const auto at = [&](const std::string& telegram) { return FindReceived(log.entries, telegram); };
    ASSERT_TRUE(at(high) && at(exact) && at(low) && at(alsoHigh));
    EXPECT_LT(*at(high), *at(exact));
    EXPECT_LT(*at(low), *at(alsoHigh));
    EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(), [](const LogFileEntry& entry) {
        return entry.direction == TelegramDirection::Sent && MidOf(entry) == kResultSubscribeMid;
    }));
    EXPECT_GT(log.entries.size(), printed.size() + 4);
}

// Without a filter every logged telegram is printed: the filter alone takes them away.
TEST_F(CliTelegramFields, WithoutFilterEveryLoggedTelegramIsPrinted) {
    Run({"--print-telegrams", "--subscribe", "0060"});
    const std::string result = Result(2510, 93, 1);
    SendAfterSubscription({result});
    const std::string output = Finish();
    const LogFileContents log = ReadLogFile(logPath_);
    ASSERT_TRUE(log.error.empty()) << log.error;
    const CliLogEntries printed = PrintedEntries(output);
    ASSERT_EQ(printed.size(), log.entries.size()) << output;
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i].bytes, log.entries[i].bytes) << i;
}

}  // namespace
}  // namespace vantrel::testing
