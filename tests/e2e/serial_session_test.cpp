// The serial engines against the simulator over a pseudo-terminal.
#include <chrono>

#include "e2e/session_fixture.h"
#include "protocol/telegram.h"
#include "transport/serial_framing.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;
using sim::SerialFault;
using sim::SerialFraming;

class SerialSession : public SessionFixture {
protected:
    // The framing is written into the simulator config and decides portOrKind, which the fixture
    // leaves untouched for serial sessions: Ascii picks the ASCII engine, any other framing the
    // 3964R engine. Both must be set before Connect, because Connect starts the session at once.
    void ConnectSerial(SerialFraming framing, sim::SimulatorConfig config = {}, ConnectionParameters parameters = {}) {
        config.serial = framing;
        parameters.portOrKind = framing == SerialFraming::Ascii ? kSerialAsciiKind : kSerial3964RKind;
        Connect(config, parameters);
    }
    // The revision of every MID 1 the simulator received, in arrival order, so a repeated start
    // shows up as extra entries, e.g. {5, 5, 5}.
    std::vector<int> StartRevisionsAtSimulator() const {
        std::vector<int> revisions;
        for (const auto& t : simulator->received())
            if (t.mid == 1) revisions.push_back(t.revision);
        return revisions;
    }
    // Entries follow log order; the 3964R engine's control characters are logged alongside
    // telegrams (e.g. "> Send STX"), which is what lets the position checks below work.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& t : shown) names.push_back((t.received ? "< " : "> ") + t.name);
        return names;
    }
    // Matches the whole entry, direction prefix included, so "< Receive DLE" does not match "<
    // Receive DLE / STX".
    bool Logged(const std::string& entry) const {
        const auto names = Names();
        return std::find(names.begin(), names.end(), entry) != names.end();
    }
};

TEST_F(SerialSession, AsciiSessionStartsWithRevision5) {
    ConnectSerial(SerialFraming::Ascii);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    // Exactly one start, at revision 5: the ASCII session needed no repeat.
    EXPECT_EQ(StartRevisionsAtSimulator(), std::vector<int>{5});
    EXPECT_EQ(session->title().toStdString(),
              "Vantrel Interface Tester 2.7.3 Simulated Controller, " + simulator->serialDevice() + ", (1,1)");
    // What the log shows of a received telegram is the frame from STX to ETX.
    const auto reply = std::find_if(shown.begin(), shown.end(), [](const ShownTelegram& t) {
        return t.received && t.name == "Communication Start Acknowledge";
    });
    ASSERT_NE(reply, shown.end());
    EXPECT_EQ(reply->bytes.front(), kStx);
    EXPECT_EQ(reply->bytes.back(), kEtx);
}

// A keep-alive time of 1 keeps the idle limit short, so the unanswered start is repeated quickly
// enough to see three of them.
TEST_F(SerialSession, AsciiCommunicationStartRepeatsUntilAnswered) {
    sim::SimulatorConfig config;
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;
    ConnectSerial(SerialFraming::Ascii, config, parameters);
    // The silent simulator still records what arrives but answers nothing, so only repeats reach
    // it until it speaks again.
    simulator->SetSilent(true);
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(1) >= 3; }));
    simulator->SetSilent(false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Communication Start Acknowledge") == 1; }));
    // Every repeat keeps revision 5; compare the 3964R case, where repeats fall back to revision
    // 1.
    for (int revision : StartRevisionsAtSimulator()) EXPECT_EQ(revision, 5);
}

TEST_F(SerialSession, AsciiHandlesEveryFrameOfOneReadAndSkipsNoise) {
    ConnectSerial(SerialFraming::Ascii);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    const std::string first = kStx + BuildTelegram({15, 1, false, 0}, "001") + kEtx;
    const std::string second = kStx + BuildTelegram({15, 1, false, 0}, "002") + kEtx;
    // Noise and two whole frames go out in one write, so the engine must skip the noise and handle
    // both frames of the same read, not only the first.
    simulator->SendRaw("noise" + first + second);
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Parameter Set Selected Acknowledge") == 2; }));
    // The status shows the second frame's data, so the frames were handled in the order sent.
    EXPECT_EQ(session->statusText(kEventPanel), "Pset 2 selected");
}

TEST_F(SerialSession, R3964SessionLogsTheControlCharacters) {
    ConnectSerial(SerialFraming::R3964);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    // The 3964R session opens at revision 6 where the ASCII one uses 5.
    EXPECT_EQ(StartRevisionsAtSimulator(), std::vector<int>{6});
    for (const char* entry : {"> Send STX", "< Receive DLE", "> Communication Start", "> Send DLE",
                              "< Communication Start Acknowledge"})
        EXPECT_TRUE(Logged(entry)) << entry;
    // Our request: STX, DLE, block, closing DLE, in this order.
    const auto names = Names();
    const auto block = std::find(names.begin(), names.end(), "> Communication Start");
    // Guarantees block - 2 is inside the vector before it is dereferenced.
    ASSERT_GE(block - names.begin(), 2);
    EXPECT_EQ(*(block - 2), "> Send STX");
    EXPECT_EQ(*(block - 1), "< Receive DLE");
    // The closing DLE, alone or with the controller's STX right behind it.
    EXPECT_TRUE(*(block + 1) == "< Receive DLE" || *(block + 1) == "< Receive DLE / STX") << *(block + 1);
}

TEST_F(SerialSession, R3964CommunicationStartRepeatsWithRevision1) {
    sim::SimulatorConfig config;
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;
    ConnectSerial(SerialFraming::R3964, config, parameters);
    // A 2.5 s reply delay outlasts the 1 s idle limit, so the engine repeats the start before any
    // answer comes back.
    simulator->SetReplyDelay(2500ms);
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(1) >= 2; }));
    simulator->SetReplyDelay(0ms);
    const auto revisions = StartRevisionsAtSimulator();
    // The first start carries revision 6 and each repeat after it revision 1.
    EXPECT_EQ(revisions[0], 6);
    for (std::size_t i = 1; i < revisions.size(); ++i) EXPECT_EQ(revisions[i], 1);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Communication Start Acknowledge") >= 1; }));
}

// name becomes the suffix of the test name; logged is an entry Logged must find after the fault.
struct FaultCase {
    const char* name;
    SerialFault fault;
    const char* logged;  // what the fault leaves in the log
};

class R3964Faults : public SerialSession, public ::testing::WithParamInterface<FaultCase> {};

// Each fault is recovered from, and the telegram it hit is delivered exactly once.
TEST_P(R3964Faults, ExchangeRecovers) {
    const FaultCase& c = GetParam();
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;  // the idle limit is the procedure's only time-out
    // The default simulator config is passed so that parameters can still be given.
    ConnectSerial(SerialFraming::R3964, {}, parameters);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    // Injected after start-up, so the fault hits the MID 80 exchange that follows.
    simulator->InjectSerialFault(c.fault);
    session->engine()->SendMid(80, 1, false, {}, false);
    // Longer than the default wait, leaving room for repeats at the 1 s idle limit.
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Time Upload Acknowledge") == 1; }, 15s));
    // Exactly one MID 80 at the simulator: a repeated block must not be delivered twice.
    EXPECT_EQ(simulator->receivedCount(80), 1);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    // A 3964R block is logged when it arrives, before its handler's changes reach the window.
    EXPECT_TRUE(WaitUntil([&] { return SawStatus("1.1 Time Upload Reply"); }));
}

// Each case pairs one simulator fault with an entry it leaves in the log, e.g. a bad block check
// shows as "< Receive Garbage".
INSTANTIATE_TEST_SUITE_P(
    Faults, R3964Faults,
    ::testing::Values(FaultCase{"BadBcc", SerialFault::BadBcc, "< Receive Garbage"},
                      FaultCase{"NakNextBlock", SerialFault::NakNextBlock, "< Receive Unknown message"},
                      FaultCase{"MissingDle", SerialFault::MissingDle, "> Send STX"},
                      FaultCase{"StxCollision", SerialFault::StxCollision, "< Receive STX"},
                      FaultCase{"NoiseBeforeStx", SerialFault::NoiseBeforeStx, "> Send DLE"}),
    [](const auto& info) { return std::string(info.param.name); });

// No simulator is started and Connect is not used, so the fixture's telegram and end recorders are
// not attached; local counters stand in for them.
TEST_F(SerialSession, PortThatCannotBeOpenedEndsTheEngineWithAnErrorBox) {
    session = std::make_unique<SessionController>();
    QStringList boxes;
    int endedHere = 0;
    QObject::connect(session.get(), &SessionController::errorBoxShown, [&](const QString& text) { boxes << text; });
    QObject::connect(session.get(), &SessionController::sessionEnded, [&] { ++endedHere; });
    ConnectionParameters parameters;
    parameters.portOrKind = kSerial3964RKind;
    parameters.host = "/nonexistent/tty";
    session->StartSession(parameters, 1);
    ASSERT_TRUE(WaitUntil([&] { return endedHere == 1; }));
    // Exactly one error box with this text, and the engine ends on its own once.
    EXPECT_EQ(boxes, QStringList{"Error When Open Comm port\nTry to reconnect"});
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// Adds nothing to SerialSession; it groups these tests under a suite name of their own.
class SerialLifecycle : public SerialSession {};

TEST_F(SerialLifecycle, AsciiKeepAliveAfterIdleTimeAndCommunicationStopOnDisconnect) {
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;
    ConnectSerial(sim::SerialFraming::Ascii, {}, parameters);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    // With the 1 s keep-alive time the engine sends MID 9999 and the simulator answers it, so both
    // sides are checked.
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(9999) >= 1 && ReceivedCount("Keep Alive Message") >= 1; }));
    session->disconnClick();
    // ended is raised by the fixture's sessionEnded connection.
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    // The disconnect went out as MID 3 before the session ended.
    EXPECT_GE(simulator->receivedCount(3), 1);
    EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
}

TEST_F(SerialLifecycle, R3964ControllerThatAsksAgainAfterNakIsAnswered) {
    sim::SimulatorConfig config;
    // After a NAK, this simulator sends STX again instead of giving up, and the session must
    // answer that new attempt.
    config.serialRepeat = sim::SerialRepeat::Stx;
    ConnectSerial(sim::SerialFraming::R3964, config);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    simulator->InjectSerialFault(sim::SerialFault::BadBcc);
    session->engine()->SendMid(80, 1, false, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Time Upload Acknowledge") == 1; }));
    // The corrupted block is refused with NAK, and the garbage that caused it stays in the log.
    EXPECT_TRUE(Logged("> Send NAK"));
    EXPECT_TRUE(Logged("< Receive Garbage"));
}

TEST_F(SerialLifecycle, R3964DisconnectDeliversTheCommunicationStop) {
    ConnectSerial(sim::SerialFraming::R3964);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    EXPECT_GE(simulator->receivedCount(3), 1);  // the exchange under way was allowed to finish
}

}  // namespace
}  // namespace vantrel::testing
