// vantrel-cli as a process against the simulator on loopback: the relay and
// lock-at-batch-done subscriptions it sends, and how it answers the states the
// controller reports, read from its telegram log file (--log) and its output.
// A function subscribed with the no-ack flag is watched by the client before
// the subscription goes out, so its states get no MID 0218.
#include <algorithm>
#include <string>

#include "e2e/cli_log_fixture.h"

namespace vantrel::testing {
namespace {

using Entries = CliLogEntries;

std::string DataOf(const LogFileEntry& entry) {
    return entry.bytes.size() > kHeaderLength ? entry.bytes.substr(kHeaderLength, entry.bytes.size() - kHeaderLength - 1)
                                              : std::string();
}

// The first entry in that direction with this MID and data field.
std::optional<std::size_t> Find(const Entries& entries, TelegramDirection direction, int mid, const std::string& data) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].direction == direction && MidOf(entries[i]) == mid && DataOf(entries[i]) == data) return i;
    return std::nullopt;
}
bool AnsweredWith(const Entries& entries, std::size_t index, int mid) {
    for (const LogFileEntry& answer : SentInAnswerTo(entries, index))
        if (MidOf(answer) == mid) return true;
    return false;
}

class CliMonitorRows : public CliLogFixture {
protected:
    // Link-level acknowledges are logged too: row 5 reads them.
    void Run(const QStringList& arguments, sim::SimulatorConfig config = {}) {
        CliLogFixture::Run(QStringList{"--log-link-ack"} + arguments, config);
    }
    // The subscription went out and the controller accepted it.
    bool WaitForAccepted(const std::string& subscription, const std::string& acceptedMid) {
        return WaitForLog([&](const Entries& entries) {
            return FindSent(entries, subscription) && Find(entries, TelegramDirection::Received, 5, acceptedMid);
        });
    }
};

// Row 1: set relays goes out as given.
TEST_F(CliMonitorRows, SetRelaysAsGiven) {
    Run({"--request", "set-relays:1,2,0,0,0,0,0,0,0,3"});
    const std::string expected = Telegram("003002000010    00  1200000003");
    ASSERT_TRUE(WaitForLog([&](const Entries& entries) { return FindSent(entries, expected).has_value(); }));
    EXPECT_EQ(entries_[*FindSent(entries_, expected)].name, "Set external controlled relays");
    Finish();
}

// Rows 2 and 3: a relay subscribed with the no-ack flag gets no MID 0218; a
// relay nobody watches, sent after it, does.
TEST_F(CliMonitorRows, RelaySubscribedWithNoAckIsNotAcknowledged) {
    Run({"--request", "relay-function-subscribe/1/1:1"});
    ASSERT_TRUE(WaitForAccepted(Telegram("002302160011    00  001"), "0216"));
    simulator_->SendRaw(Telegram("002802170010    00  01001021") + Telegram("002802170010    00  01002021"));
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto unwatched = Find(entries, TelegramDirection::Received, 217, "01002021");
        return unwatched && AnsweredWith(entries, *unwatched, 218);
    }));
    const std::size_t watched = *Find(entries_, TelegramDirection::Received, 217, "01001021");
    const std::size_t unwatched = *Find(entries_, TelegramDirection::Received, 217, "01002021");
    EXPECT_LT(watched, unwatched);
    EXPECT_EQ(entries_[watched].name, "Relay Function Upload");
    EXPECT_TRUE(SentInAnswerTo(entries_, watched).empty());
    const Entries answers = SentInAnswerTo(entries_, unwatched);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes, Telegram("002002180010    00  "));
    EXPECT_EQ(answers[0].name, "Relay Function Upload Ack");

    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "status: Command Accepted")) << output;
    EXPECT_TRUE(HasLine(output, "relay function 1: on")) << output;
    EXPECT_EQ(output.find("relay function 2"), std::string::npos) << output;  // not watched: not printed
}

// Row 4: subscribed without the flag, the state is acknowledged.
TEST_F(CliMonitorRows, RelaySubscribedWithAckIsAcknowledged) {
    Run({"--request", "relay-function-subscribe:1"});
    ASSERT_TRUE(WaitForAccepted(Telegram("002302160010    00  001"), "0216"));
    simulator_->SendRaw(Telegram("002802170010    00  01001021"));
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto status = Find(entries, TelegramDirection::Received, 217, "01001021");
        return status && AnsweredWith(entries, *status, 218);
    }));
    const Entries answers = SentInAnswerTo(entries_, *Find(entries_, TelegramDirection::Received, 217, "01001021"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes, Telegram("002002180010    00  "));
    EXPECT_TRUE(HasLine(Finish(), "relay function 1: on"));
}

// Row 5: with sequence numbers in use, the numbered state gets only the link
// acknowledge, numbered one past it.
TEST_F(CliMonitorRows, WithLinkLevelOnlyTheLinkAcknowledge) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    Run({"--request", "relay-function-subscribe:1"}, config);
    // Numbered at link level, so found by MID and data.
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        return Find(entries, TelegramDirection::Sent, 216, "001") && Find(entries, TelegramDirection::Received, 5, "0216");
    }));
    simulator_->PushEvent(217, 1, "01001021");
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto status = Find(entries, TelegramDirection::Received, 217, "01001021");
        return status && AnsweredWith(entries, *status, 9997);
    }));
    const std::size_t status = *Find(entries_, TelegramDirection::Received, 217, "01001021");
    const long long number = FieldNumber(entries_[status].bytes, 16, 2);
    ASSERT_GE(number, 1);
    const Entries answers = SentInAnswerTo(entries_, status);
    ASSERT_EQ(answers.size(), 1u);
    const std::string next = number == 99 ? "01" : (number + 1 < 10 ? "0" : "") + std::to_string(number + 1);
    EXPECT_EQ(answers[0].bytes, Telegram(("002099970011    " + next + "  ").c_str()));
    for (const LogFileEntry& entry : entries_)
        EXPECT_FALSE(entry.direction == TelegramDirection::Sent && MidOf(entry) == 218) << entry.name;
    Finish();
}

// Row 12: lock at batch done is watched (function 284) and acknowledged.
TEST_F(CliMonitorRows, LockAtBatchDoneIsAcknowledgedAndPrinted) {
    Run({"--subscribe", "0021"});
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        return FindSent(entries, Telegram("002000210010    00  ")).has_value();
    }));
    simulator_->SendRaw(Telegram("002100220010    00  1"));
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto status = Find(entries, TelegramDirection::Received, 22, "1");
        return status && AnsweredWith(entries, *status, 23);
    }));
    const Entries answers = SentInAnswerTo(entries_, *Find(entries_, TelegramDirection::Received, 22, "1"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes, Telegram("002000230010    00  "));
    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "lock at batch done: on")) << output;
}

// The answers the client sent to the first received telegram of that MID and data.
Entries AnswersTo(const Entries& entries, int mid, const std::string& data) {
    const auto received = Find(entries, TelegramDirection::Received, mid, data);
    return received ? SentInAnswerTo(entries, *received) : Entries{};
}

// Row 6: an input function subscribed, set and reset on the controller; each
// state it reports is acknowledged.
TEST_F(CliMonitorRows, InputFunctionSetAndResetOnTheWire) {
    Run({"--request", "digin-function-subscribe:10", "--request", "set-digin:10", "--request", "reset-digin:10"});
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto on = Find(entries, TelegramDirection::Received, 221, "01010021");
        return FindSent(entries, Telegram("002302200010    00  010")) &&
               FindSent(entries, Telegram("002302240010    00  010")) &&
               FindSent(entries, Telegram("002302250010    00  010")) && on && AnsweredWith(entries, *on, 222);
    }));
    const Entries answers = AnswersTo(entries_, 221, "01010021");
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers[0].bytes, Telegram("002002220010    00  "));
    EXPECT_TRUE(HasLine(Finish(), "digin function 10: on"));
}

// Row 7: the status of a device is shown and not acknowledged.
TEST_F(CliMonitorRows, IoDeviceStatusIsShownAndNotAcknowledged) {
    Run({"--request", "io-device-status:0"});
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        return FindSent(entries, Telegram("002202140010    00  00")) &&
               std::any_of(entries.begin(), entries.end(), [](const LogFileEntry& entry) {
                   return entry.direction == TelegramDirection::Received && MidOf(entry) == 215;
               });
    }));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].direction != TelegramDirection::Received || MidOf(entries_[i]) != 215) continue;
        EXPECT_EQ(entries_[i].bytes.size(), kHeaderLength + 72 + 1);
        for (const LogFileEntry& answer : SentInAnswerTo(entries_, i))
            EXPECT_EQ(MidOf(answer), 9999) << answer.name;  // only a keep-alive may follow
    }
    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "status: IO Status")) << output;
    EXPECT_TRUE(HasLine(output, "io status: relays 0 0 0 0 0 0 0 0, digins 0 0 0 0 0 0 0 0")) << output;
}

// Row 8, one client a test: a process that forks twice trips the thread checker.
TEST_F(CliMonitorRows, AFaultyIoDeviceIsACommandError) {
    Run({"--request", "io-device-status:16"});
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        return Find(entries, TelegramDirection::Received, 4, "021453").has_value();
    }));
    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "command error: Faulty IO device Id")) << output;
    EXPECT_TRUE(HasLine(output, "error list: Faulty IO device Id")) << output;
}

// Rows 9 to 11: the states reported on subscribing are acknowledged, a line
// control alert even when its header asks for none, and the selector lights
// go out as given.
TEST_F(CliMonitorRows, InputsLineControlAndSelectorAreAcknowledged) {
    Run({"--subscribe", "0210", "--subscribe", "0120", "--subscribe", "0250", "--request", "set-line-control-start",
         "--request", "selector-green-leds:1,1,2,0,0,0,0,0,0"});
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto started = Find(entries, TelegramDirection::Received, 121, "");
        return FindSent(entries, Telegram("002001310010    00  ")) &&
               FindSent(entries, Telegram("003402540010    00  01010212000000")) && started &&
               AnsweredWith(entries, *started, 125);
    }));
    simulator_->SendRaw(Telegram("002001220011    00  "));
    ASSERT_TRUE(WaitForLog([](const Entries& entries) {
        const auto alert = Find(entries, TelegramDirection::Received, 122, "");
        return alert && AnsweredWith(entries, *alert, 125);
    }));
    const struct {
        int mid;
        const char* answer;
    } rows[] = {{211, "002002120010    00  "}, {121, "002001250010    00  "}, {122, "002001250010    00  "},
                {251, "002002520010    00  "}};
    for (const auto& row : rows) {
        const auto received = std::find_if(entries_.begin(), entries_.end(), [&](const LogFileEntry& entry) {
            return entry.direction == TelegramDirection::Received && MidOf(entry) == row.mid;
        });
        ASSERT_NE(received, entries_.end()) << row.mid;
        const Entries answers = SentInAnswerTo(entries_, static_cast<std::size_t>(received - entries_.begin()));
        ASSERT_FALSE(answers.empty()) << row.mid;
        EXPECT_EQ(answers[0].bytes, Telegram(row.answer)) << row.mid;
    }
    const std::string output = Finish();
    EXPECT_TRUE(HasLine(output, "status: New external monitored DigIn Status")) << output;
    EXPECT_TRUE(HasLine(output, "status: New Job Line Control Status")) << output;
    EXPECT_TRUE(HasLine(output, "line control: start")) << output;
    EXPECT_TRUE(HasLine(output, "line control: alert 1")) << output;
    EXPECT_NE(output.find("selector: device 1, 8 sockets"), std::string::npos) << output;
}

}  // namespace
}  // namespace vantrel::testing
