// The real engine against the simulator over loopback TCP.
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/session_fixture.h"
#include "protocol/telegram.h"
#include "session/telegram_log_format.h"
#include "sim/result_layout.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

class TcpSession : public SessionFixture {};

TEST_F(TcpSession, FallsBackOnError97AndAsksForPsetsAfterTheAcknowledge) {
    sim::SimulatorConfig config;
    config.maxStartRevision = 3;
    ConnectAndSettle(config);
    std::vector<int> startRevisions;
    std::vector<int> mids;
    for (const auto& t : simulator->received()) {
        mids.push_back(t.mid);
        if (t.mid == 1) startRevisions.push_back(t.revision);
    }
    EXPECT_EQ(startRevisions, (std::vector<int>{6, 5, 4, 3}));
    ASSERT_GE(mids.size(), 6u);
    EXPECT_EQ(mids[4], 10);  // right after the acknowledge
    EXPECT_EQ(simulator->received()[4].revision, 3);
    EXPECT_EQ(session->title().toStdString(), "Vantrel Interface Tester 2.7.3 Simulated Controller, 127.0.0.1:" +
                                                  std::to_string(simulator->port()) + ", (1,1)");

    // Once the acknowledge is there, error 97 changes nothing but the texts.
    simulator->RefuseMid(18, 97);
    session->engine()->SendMid(18, 1, false, "001", false);
    ASSERT_TRUE(WaitUntil([&] { return session->statusText(kCommandErrorPanel) == "MID revision unsupported"; }));
    EXPECT_EQ(simulator->receivedCount(1), 4);
}

TEST_F(TcpSession, LinkLevelNumbersAndAcknowledgesBothWays) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    EXPECT_TRUE(session->engine()->linkLevelActive());
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Link Accepted Acknowledged") >= 2; }));
    // MID 0010 was the first numbered telegram, MID 0030 the second.
    std::vector<std::pair<int, int>> numbered;
    for (const auto& t : simulator->received())
        if (t.mid == 10 || t.mid == 30 || t.mid == 9997) numbered.push_back({t.mid, t.sequence});
    ASSERT_GE(numbered.size(), 4u);
    EXPECT_EQ(numbered[0], (std::pair{10, 1}));
    // MID 0011 (the controller's first) makes its handler ask for the job list
    // before the link-level answer goes out, which comes last.
    EXPECT_EQ(numbered[1], (std::pair{30, 2}));
    EXPECT_EQ(numbered[2], (std::pair{9997, 2}));
    EXPECT_EQ(numbered[3], (std::pair{9997, 3}));  // MID 0031
    EXPECT_EQ(simulator->sequenceErrors(), 0);
    EXPECT_EQ(SentCount("Job Numbers Upload Request"), 1);  // the link acknowledge answered it: no retransmission
    // Application acknowledges are replaced: no MID 0016 for the selected pset.
    session->engine()->SendRequest({14, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Parameter Set Selected") == 1 && SentCount("Link Accepted Acknowledged") >= 4; }));
    EXPECT_EQ(SentCount("Parameter Set Selected Acknowledge"), 0);
}

TEST_F(TcpSession, UnansweredTelegramIsRepeatedThenTheConnectionDropped) {
    ConnectionParameters parameters;
    parameters.linkAckTimeout = 100;
    parameters.messageRetries = 3;
    ConnectAndSettle({}, parameters);
    simulator->SetSilent(true);
    session->engine()->SendMid(42, 1, false, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    EXPECT_EQ(simulator->receivedCount(42), 4);
    EXPECT_EQ(SentCount("Disable Tool"), 4);
    EXPECT_EQ(session->caption("disconn"), "Reconnect");
    ASSERT_TRUE(WaitUntil([&] { return simulator->openConnections() == 0; }));
}

TEST_F(TcpSession, ApplicationAcknowledgeIsNotRepeatedWhenNothingAnswersIt) {
    ConnectionParameters parameters;
    parameters.linkAckTimeout = 100;
    parameters.messageRetries = 1;
    ConnectAndSettle({}, parameters);
    session->SetKeepAliveTime(1);
    session->engine()->SendRequest({60, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return session->caption("result") == "Unsub"; }));
    simulator->PushResults(1);
    ASSERT_TRUE(WaitUntil([&] { return simulator->resultsAcknowledged() == 1; }));
    // A keep-alive goes out only after a second of quiet: by then a repeated
    // MID 0062 (100 ms) and the drop (200 ms) would long have happened.
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Keep Alive Message") >= 1; }));
    EXPECT_EQ(SentCount("Last Tightening Result Acknowledge"), 1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(session->connected());
}

TEST_F(TcpSession, KeepAliveOnlyAfterIdleTime) {
    sim::SimulatorConfig config;
    config.resultIntervalMs = 300;
    ConnectAndSettle(config);
    session->SetKeepAliveTime(1);
    session->engine()->SendRequest({60, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return session->caption("result") == "Unsub"; }));
    // Results every 300 ms for well over the keep-alive time keep the line busy.
    ASSERT_TRUE(WaitUntil([&] { return simulator->resultsAcknowledged() >= 8; }, 20s));
    EXPECT_EQ(SentCount("Keep Alive Message"), 0);
    session->engine()->SendRequest({63, 1, false}, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return session->caption("result") == "Subscribe"; }));
    const auto quietFrom = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(9999) >= 1; }));
    EXPECT_GE(std::chrono::steady_clock::now() - quietFrom, 900ms);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Keep Alive Message") >= 1; }));
    EXPECT_EQ(session->statusText(kEventPanel), "Keep Alive");
}

TEST_F(TcpSession, GarbageIsShownAndTheStreamGoesOn) {
    ConnectAndSettle();
    // Cut whole by its Length, but its text ends early at a NUL: it fails the length rule.
    std::string wrongLength = BuildTelegram({5, 1, false, 0}, "0018XXXXXX");
    wrongLength[24] = '\0';
    simulator->SendRaw(wrongLength + BuildTelegram({411, 1, false, 0}, {}));
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("AutoDisable settings reply") == 1; }));
    EXPECT_EQ(ReceivedCount("Command Accepted"), 1);
    EXPECT_EQ(session->statusText(kEventPanel), "Received Garbage");
    simulator->SendRaw(BuildTelegram({15, 1, false, 0}, "004"));
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Parameter Set Selected Acknowledge") == 1; }));
    EXPECT_EQ(session->statusText(kEventPanel), "Pset 4 selected");
}

TEST_F(TcpSession, WindowThatFallsBehindHoldsTheEngineBackAndLosesNothing) {
    ConnectAndSettle();
    const int before = static_cast<int>(shown.size());
    const int burst = static_cast<int>(SessionController::maxQueuedForWindow());  // two window steps each
    std::string telegrams;
    for (int i = 0; i < burst; ++i) telegrams += BuildTelegram({15, 1, true, 0}, ZeroPadded(i % 1000, 3));
    simulator->SendRaw(telegrams);
    // Without running the event loop the window falls behind until the engine waits.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session->queuedForWindow() < SessionController::maxQueuedForWindow() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(session->queuedForWindow(), SessionController::maxQueuedForWindow());
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(shown.size()) == before + burst; }, 30s));
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(shown[static_cast<std::size_t>(before + i)].bytes.substr(20, 3), ZeroPadded(i % 1000, 3)) << i;
    EXPECT_EQ(session->statusText(kEventPanel), QString("Pset %1 selected").arg((burst - 1) % 1000));
}

std::string ResultTelegram(long long id) {
    sim::TighteningSample sample;
    sample.tighteningId = id;
    return BuildTelegram({61, 2, false, 0}, sim::TighteningResultData(2, sample));
}

int MidsReceivedBySimulator(const sim::ControllerSimulator& simulator, int mid) {
    const auto received = simulator.received();
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [mid](const sim::ReceivedTelegram& t) { return t.mid == mid; }));
}

// The answers to one read go out together: each result still gets exactly one
// acknowledge, shown in its place right after the result it answers.
TEST_F(TcpSession, ResultsArrivingTogetherAreEachAnsweredOnceInPlace) {
    ConnectAndSettle();
    constexpr int kResults = 100;
    std::string burst;
    for (int i = 1; i <= kResults; ++i) burst += ResultTelegram(i);
    const std::size_t before = shown.size();
    simulator->SendRaw(burst);
    ASSERT_TRUE(WaitUntil([&] { return MidsReceivedBySimulator(*simulator, 62) == kResults; }));
    ASSERT_TRUE(WaitUntil([&] { return shown.size() == before + 2 * kResults; }));
    for (int i = 0; i < kResults; ++i) {
        const ShownTelegram& result = shown[before + 2 * static_cast<std::size_t>(i)];
        const ShownTelegram& answer = shown[before + 2 * static_cast<std::size_t>(i) + 1];
        ASSERT_TRUE(result.received && ReadMid(result.bytes) == 61) << i;
        ASSERT_TRUE(!answer.received && ReadMid(answer.bytes) == 62) << i;
    }
    EXPECT_EQ(MidsReceivedBySimulator(*simulator, 62), kResults);
}

// A result and the acceptance of a communication stop in the same read: the
// result's acknowledge still reaches the controller before the line closes.
TEST_F(TcpSession, AnswersGoOutBeforeTheEngineEndsTheLine) {
    ConnectAndSettle();
    simulator->SendRaw(ResultTelegram(7) + BuildTelegram({5, 1, false, 0}, "0003"));
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return simulator->openConnections() == 0; }));
    EXPECT_EQ(MidsReceivedBySimulator(*simulator, 62), 1);
}

TEST_F(TcpSession, TrickledTelegramsAreHandledOnceComplete) {
    ConnectAndSettle();
    simulator->SetTrickle(true);
    session->engine()->SendMid(80, 1, false, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Time Upload Acknowledge") == 1; }));
    EXPECT_EQ(session->statusText(kEventPanel), "Time Upload Reply");
}

TEST_F(TcpSession, CommandErrors16And35EndTheSession) {
    for (int code : {16, 35}) {
        SCOPED_TRACE(code);
        sim::SimulatorConfig config;
        shown.clear();
        ended = 0;
        Connect(config);
        simulator->RefuseMid(1, code);
        // The refusal may also meet the first MID 0001; either way the session ends.
        session->engine()->SendCommStart(6, false);
        ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
        EXPECT_EQ(session->caption("disconn"), "Reconnect");
        EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
        TearDown();
    }
}

TEST_F(TcpSession, AcceptedCommunicationStopEndsTheEngine) {
    ConnectAndSettle();
    session->engine()->SendCommStop(false);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    EXPECT_EQ(session->engine(), nullptr);
    EXPECT_TRUE(SawStatus("1.0 Connection closed"));
    ASSERT_TRUE(WaitUntil([&] { return simulator->openConnections() == 0; }));
}

TEST_F(TcpSession, FarEndCloseEndsTheSessionAtOnce) {
    ConnectAndSettle();
    simulator->CloseConnections();
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }, 3s));
    EXPECT_TRUE(SawStatus("1.0 Connection closed"));
    EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
    // And the closed session reconnects on request.
    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return simulator->acceptedConnections() == 2 && session->connected(); }));
}

TEST_F(TcpSession, ConnectionRefusedEndsTheEngine) {
    // Bind a port, then free it: nothing listens there.
    int freePort = 0;
    {
        sim::ControllerSimulator probe;
        ASSERT_TRUE(probe.Start());
        freePort = probe.port();
    }
    session = std::make_unique<SessionController>();
    int endedHere = 0;
    QObject::connect(session.get(), &SessionController::sessionEnded, [&] { ++endedHere; });
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = freePort;
    session->StartSession(parameters, 1);
    ASSERT_TRUE(WaitUntil([&] { return endedHere == 1; }));
    EXPECT_FALSE(session->connected());
}

TEST_F(TcpSession, LogFileHoldsEveryTelegramInOrderExactlyOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("127.0.0.1.log");
    Connect();
    ASSERT_TRUE(session->OpenLogFile(path));
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    session->engine()->SendCommStop(false);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    session->CloseLogFile();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string log = file.readAll().toStdString();
    // Every telegram the simulator received appears as a "To SV" entry, in order.
    std::size_t at = 0;
    int entries = 0;
    for (const auto& t : simulator->received()) {
        const std::size_t found = log.find("To SV   " + FormatDumpLine(std::string_view(t.bytes).substr(0, 16)), at);
        ASSERT_NE(found, std::string::npos) << "MID " << t.mid;
        at = found + 1;
        ++entries;
    }
    EXPECT_EQ(entries, SentCount("Communication Start") + SentCount("Parameter Set Number Upload Request") +
                           SentCount("Job Numbers Upload Request") + SentCount("Communication Stop"));
    EXPECT_NE(log.find("Connection closed\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::testing
