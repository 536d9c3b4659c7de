// vantrel-cli as a process against the simulator on loopback: sync status,
// pairing, tool data, the tool tag and the user data download, read from its
// telegram log file (--log) and its output. The controller's telegrams are
// sent as exact bytes, so that what the client answers and prints does not
// hang on what the simulator happens to reply on its own.
#include <string>
#include <vector>

#include "e2e/cli_log_fixture.h"

namespace vantrel::testing {
namespace {

using Entries = CliLogEntries;

constexpr int kKeepAliveMid = 9999;
constexpr int kCommStopMid = 3;

// What the client sent while handling the received entry at index, its own
// keep-alives and the stop at the end left out.
Entries AnswersTo(const Entries& entries, std::size_t index) {
    Entries answers;
    for (const LogFileEntry& answer : SentInAnswerTo(entries, index))
        if (MidOf(answer) != kKeepAliveMid && MidOf(answer) != kCommStopMid) answers.push_back(answer);
    return answers;
}

// The first output line that holds the text, empty when none does.
std::string LineWith(const std::string& output, const std::string& text) {
    const std::size_t at = output.find(text);
    if (at == std::string::npos) return {};
    const std::size_t begin = output.rfind('\n', at);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    const std::size_t end = output.find('\n', at);
    return output.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

class CliStatusRows : public CliLogFixture {
protected:
    bool WaitForSent(const std::string& telegram) {
        return WaitForLog([&](const Entries& entries) { return FindSent(entries, telegram).has_value(); });
    }
    // Once the request went out, the controller sends the telegrams; waits
    // until the last of them is in the log.
    bool ControllerAnswers(const std::string& request, const std::vector<std::string>& telegrams) {
        if (!WaitForSent(request)) return false;
        std::string bytes;
        for (const std::string& telegram : telegrams) bytes += telegram;
        simulator_->SendRaw(bytes);
        return WaitForLog([&](const Entries& entries) { return FindReceived(entries, telegrams.back()).has_value(); });
    }
    // The answers to a received telegram, read from the log once the client
    // has ended, so that nothing it sent while handling it is still unwritten.
    Entries FinalAnswersTo(const std::string& telegram) {
        const LogFileContents contents = ReadLogFile(logPath_);
        EXPECT_TRUE(contents.error.empty()) << contents.error;
        const auto received = FindReceived(contents.entries, telegram);
        EXPECT_TRUE(received.has_value());
        return received ? AnswersTo(contents.entries, *received) : Entries{};
    }
};

// Row 13: the sync status is acknowledged and printed spindle by spindle.
TEST_F(CliStatusRows, SyncStatusIsAcknowledgedAndPrinted) {
    Run({"--subscribe", "0090"});
    const std::string status = Telegram("007200910010    00  01030200012032024-05-06:07:08:0904105010110202203031");
    ASSERT_TRUE(ControllerAnswers(Telegram("002000900010    00  "), {status}));
    const std::string output = Finish();
    const Entries answers = FinalAnswersTo(status);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes, Telegram("002000920010    00  "));
    EXPECT_TRUE(HasLine(output, "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles: 1/1 OK, 2/2 NOK, 3/3 OK"))
        << output;
}

// Row 14: the pairing request is accepted, and its status is shown but never answered.
TEST_F(CliStatusRows, PairingStatusIsShownAndNotAnswered) {
    Run({"--request", "pairing-status"});
    const std::string accepted = Telegram("002400050010    00  0047");
    const std::string pairing = Telegram("004500480010    00  0105022024-05-06:07:08:09");
    ASSERT_TRUE(ControllerAnswers(Telegram("002400470010    00  0103"), {accepted, pairing}));
    const std::string output = Finish();
    for (const LogFileEntry& answer : FinalAnswersTo(pairing)) ADD_FAILURE() << "answered with " << answer.name;
    EXPECT_TRUE(HasLine(output, "status: Pairing handling accepted or performed")) << output;
    EXPECT_TRUE(HasLine(output, "pairing answer: Pairing handling accepted or performed")) << output;
    EXPECT_TRUE(HasLine(output, "pairing: READY 2024-05-06:07:08:09")) << output;
}

// Row 15: a refused pairing command is a command error, shown in the pairing answer too.
TEST_F(CliStatusRows, RefusedPairingIsACommandError) {
    Run({"--request", "start-pairing"});
    ASSERT_TRUE(ControllerAnswers(Telegram("002400470010    00  0101"), {Telegram("002600040010    00  004761")}));
    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "command error: Pairing handling failed")) << output;
    EXPECT_TRUE(HasLine(output, "pairing answer: Pairing handling failed")) << output;
}

// Row 16: tool data of revision 3 is kept, not acknowledged, and printed with
// the fields that revision carries.
TEST_F(CliStatusRows, ToolDataOfRevisionThreeIsPrintedAndNotAcknowledged) {
    Run({"--request", "tool-data-upload/3"});
    // A serial number of its own tells this tool data from any the simulator sends.
    std::string data = "01TESTTOOL000042020000001234032024-01-01:00:00:00040000000001050012340620"
                       "24-02-02:00:00:00070000000077080109021000311";
    data += std::string("SIM 1.0") + std::string(12, ' ');
    data += "120025501300100014120000";
    ASSERT_EQ(data.size(), 160u);
    const std::string tool = Telegram("018000410030    00  " + data);
    ASSERT_TRUE(ControllerAnswers(Telegram("002000400030    00  "), {tool}));
    const std::string output = Finish();
    for (const LogFileEntry& answer : FinalAnswersTo(tool)) ADD_FAILURE() << "answered with " << answer.name;
    EXPECT_TRUE(HasLine(output, "status: Tool Data Ack")) << output;
    const std::string line = LineWith(output, "tool data: Tool Serial No: TESTTOOL000042,");
    ASSERT_FALSE(line.empty()) << output;
    for (const char* pair : {"No Of Tightening: 1234", "Calibration value: 12.34", "Tight. since service: 77",
                             "SW Version: SIM 1.0", "Tool max torque: 25.50", "Gear ratio: 10.00",
                             "Tool full speed: 1200.00", "Primary Tool: N/A", "Tool Model: N/A"})
        EXPECT_NE(line.find(pair), std::string::npos) << pair << " in " << line;
}

// Row 17: the tag is acknowledged with MID 0263 and printed as four numbers.
TEST_F(CliStatusRows, ToolTagIsAcknowledgedAndPrinted) {
    Run({"--request", "tool-tag-upload"});
    const std::string tag = Telegram("003002620010    00  01FF000A10");
    ASSERT_TRUE(ControllerAnswers(Telegram("002002600010    00  "), {tag}));
    const std::string output = Finish();
    const Entries answers = FinalAnswersTo(tag);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers[0].bytes, Telegram("002002630010    00  "));
    EXPECT_TRUE(HasLine(output, "status: Tag Data Ack")) << output;
    EXPECT_TRUE(HasLine(output, "tag: 255-000-010-016")) << output;
}

// Row 18: user data with an offset goes out exactly as given.
TEST_F(CliStatusRows, UserDataWithOffsetGoesOutAsGiven) {
    Run({"--request", "user-data-download-offset:005Hello"});
    ASSERT_TRUE(WaitForSent(Telegram("002802450010    00  005Hello")));
    Finish();
}

}  // namespace
}  // namespace vantrel::testing
