// Link-level numbering, dead-controller detection and the telegram log under
// faults, through the real engine against the simulator over loopback TCP.
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "e2e/log_file_reader.h"
#include "e2e/session_fixture.h"
#include "protocol/link_sequence.h"
#include "protocol/telegram.h"
#include "support/poll_wait.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kPsetSelectedMid = 15;
constexpr int kKeepAliveMid = 9999;
constexpr int kUnknownMid = 411;  // named, but without a dispatch row

class LinkFaults : public SessionFixture {
protected:
    // Connected, with the log file open in a folder of the test's own.
    QString ConnectWithLog(const QString& name) {
        EXPECT_TRUE(folder_.isValid());
        const QString path = folder_.filePath(name);
        ConnectAndSettle();
        EXPECT_TRUE(session->OpenLogFile(path));
        return path;
    }

private:
    QTemporaryDir folder_;
};

TEST_F(LinkFaults, ATelegramWithoutADispatchRowTakesItsNumberAndNumberingGoesOn) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    session->SetKeepAliveTime(300);
    ASSERT_TRUE(session->engine()->linkLevelActive());
    const int acks = SentCount("Link Accepted Acknowledged");

    simulator->PushEvent(kUnknownMid, 1, "");
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Link Accepted Acknowledged") == acks + 1; }));
    EXPECT_TRUE(SawStatus("1.1 Received Garbage"));
    simulator->PushEvent(kPsetSelectedMid, 1, "004");
    simulator->PushEvent(kPsetSelectedMid, 1, "005");
    ASSERT_TRUE(WaitUntil([&] { return SawStatus("1.1 Pset 5 selected"); }));
    EXPECT_TRUE(SawStatus("1.1 Pset 4 selected"));
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Link Accepted Acknowledged") == acks + 3; }));
    EXPECT_EQ(SentCount("Link Error Acknowledged"), 0);

    // Each answer carries the number after the telegram it answers.
    std::vector<int> answered;
    for (const ShownTelegram& t : shown)
        if (!t.received && t.name == "Link Accepted Acknowledged") answered.push_back(static_cast<int>(FieldNumber(t.bytes, 16, 2)));
    ASSERT_GE(answered.size(), 3u);
    EXPECT_EQ(answered[answered.size() - 2], NextSequence(answered[answered.size() - 3]));
    EXPECT_EQ(answered.back(), NextSequence(answered[answered.size() - 2]));
}

// A controller gone silent is found by its unanswered keep-alive, however the
// keep-alive time compares with the link time-out: the keep-alive goes out
// 1 + retries times, a link time-out apart, and the line is dropped.
struct SilentCase {
    int keepAliveSeconds;
    int linkTimeoutMs;
};

class DeadController : public SessionFixture, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(DeadController, IsDroppedAfterTheRetransmissionsOfItsKeepAlive) {
    constexpr int kRetries = 2;
    ConnectionParameters parameters;
    parameters.keepAliveTime = GetParam().keepAliveSeconds;
    parameters.linkAckTimeout = GetParam().linkTimeoutMs;
    parameters.messageRetries = kRetries;
    ConnectAndSettle({}, parameters);
    session->SetKeepAliveTime(GetParam().keepAliveSeconds);
    // One keep-alive answered first: the session is in its steady pace.
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Keep Alive Message") >= 1; }, 5s));
    simulator->SetSilent(true);
    const int before = simulator->receivedCount(kKeepAliveMid);

    const auto within = std::chrono::milliseconds(GetParam().keepAliveSeconds * 1000 +
                                                  (kRetries + 2) * GetParam().linkTimeoutMs + 3000);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }, within));
    EXPECT_EQ(simulator->receivedCount(kKeepAliveMid) - before, 1 + kRetries);
    EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
}

INSTANTIATE_TEST_SUITE_P(KeepAliveAgainstLinkTimeout, DeadController,
                         ::testing::Values(SilentCase{1, 1000}, SilentCase{1, 2000}, SilentCase{2, 700}),
                         [](const auto& info) {
                             return std::to_string(info.param.keepAliveSeconds) + "s_" +
                                    std::to_string(info.param.linkTimeoutMs) + "ms";
                         });

// A controller that stops reading fills the line until a send can go no
// further: after a link time-out without progress the line is dropped with the
// reason, whichever thread was sending. Nothing waits on the line for longer.
enum class Sender { WindowThread, EngineThread };

class StalledController : public SessionFixture, public ::testing::WithParamInterface<Sender> {};

TEST_P(StalledController, IsDroppedWithTheReason) {
    ConnectionParameters parameters;
    parameters.linkAckTimeout = 300;
    ConnectAndSettle({}, parameters);
    simulator->SetStopReading(true);
    const std::string big(9000, 'A');  // fills the buffers of the line quickly
    const std::string reason = "3.1 Controller stopped reading for 300 ms: connection dropped";
    if (GetParam() == Sender::WindowThread) {
        for (int i = 0; i < 20000 && !SawStatus(reason); ++i) session->engine()->SendMid(kUnknownMid, 1, false, big, false);
    } else {
        // A flood of events, each acknowledged from the engine thread.
        for (int i = 0; i < 400000 && ended == 0; ++i) {
            simulator->PushEvent(kPsetSelectedMid, 1, "001");
            if (i % 5000 == 0) WaitUntil([&] { return ended == 1; }, 1ms);
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }, 30s));
    EXPECT_TRUE(SawStatus(reason));
    EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
    simulator->SetStopReading(false);
    ASSERT_TRUE(WaitUntil([&] { return simulator->openConnections() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Senders, StalledController, ::testing::Values(Sender::WindowThread, Sender::EngineThread),
                         [](const auto& info) {
                             return info.param == Sender::WindowThread ? std::string("WindowThread")
                                                                       : std::string("EngineThread");
                         });

// Telegrams still queued for the window when the session is destroyed reach
// the log file: it holds every telegram that crossed the line.
TEST_F(LinkFaults, TheLogHoldsTheTelegramsQueuedWhenTheSessionEnds) {
    const QString path = ConnectWithLog("flood.log");
    ASSERT_TRUE(session->logging());
    session->engine()->SendRequest({60, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Command Accepted") >= 1; }));
    simulator->PushResults(100000);
    // No event loop meanwhile: the work for the window piles up unrun.
    ASSERT_TRUE(WaitFor([&] { return simulator->resultsAcknowledged() >= 300; }, 10s));
    session.reset();
    ASSERT_TRUE(WaitFor([&] { return simulator->openConnections() == 0; }, 10s));

    const LogFileContents log = ReadLogFile(path.toStdString());
    ASSERT_TRUE(log.error.empty()) << log.error;
    int acknowledgesLogged = 0;
    for (const LogFileEntry& entry : log.entries)
        if (entry.direction == TelegramDirection::Sent && ReadMid(entry.bytes) == 62) ++acknowledgesLogged;
    EXPECT_EQ(acknowledgesLogged, simulator->receivedCount(62));
}

// While the file stays open, every telegram the session showed is on the disk
// already: a crash of the tester loses none of them.
TEST_F(LinkFaults, TheLogOnDiskHoldsEveryTelegramShownWhileItStaysOpen) {
    const QString path = ConnectWithLog("open.log");
    session->engine()->SendRequest({60, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Command Accepted") >= 1; }));
    for (const int results : {1, 500}) {
        SCOPED_TRACE(results);
        const int before = ReceivedCount("Last Tightening Result Upload Reply");
        simulator->PushResults(results);
        ASSERT_TRUE(WaitUntil([&] { return SentCount("Last Tightening Result Acknowledge") == before + results; }));
        ASSERT_TRUE(session->logging());
        const LogFileContents log = ReadLogFile(path.toStdString());
        ASSERT_TRUE(log.error.empty()) << log.error;
        int resultsLogged = 0;
        int acknowledgesLogged = 0;
        for (const LogFileEntry& entry : log.entries) {
            if (entry.direction == TelegramDirection::Received && ReadMid(entry.bytes) == 61) ++resultsLogged;
            if (entry.direction == TelegramDirection::Sent && ReadMid(entry.bytes) == 62) ++acknowledgesLogged;
        }
        EXPECT_EQ(resultsLogged, before + results);
        EXPECT_EQ(acknowledgesLogged, before + results);
    }
}

// A log file that cannot be written any more is reported once and closed;
// what was not written is not announced as logged.
TEST_F(LinkFaults, AFailedLogWriteIsReportedAndLoggingStops) {
    const QString path = ConnectWithLog("full.log");
    ASSERT_TRUE(session->logging());
    QStringList failures;
    QStringList written;
    QObject::connect(session.get(), &SessionController::logWriteFailed, session.get(),
                     [&](const QString& reason) { failures << reason; });
    QObject::connect(session.get(), &SessionController::logLineWritten, session.get(),
                     [&](const QString& line) { written << line; });

    // The file may grow no further than this process's size limit: writes past
    // it fail with EFBIG (the signal that would end the process is ignored).
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + 600);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    for (int pset = 1; pset <= 8; ++pset) simulator->PushEvent(kPsetSelectedMid, 1, ZeroPadded(pset, 3));
    const bool reported = WaitUntil([&] { return !failures.isEmpty(); });
    session->WriteSessionLine("after the failure");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(reported);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().startsWith("Cannot write the log file " + path + ": ")) << failures.front().toStdString();
    EXPECT_FALSE(session->logging());
    EXPECT_FALSE(written.contains("after the failure"));
    EXPECT_TRUE(WaitUntil([&] { return SawStatus("1.1 Pset 8 selected"); }));  // the session goes on
    EXPECT_TRUE(session->connected());
}

}  // namespace
}  // namespace vantrel::testing
