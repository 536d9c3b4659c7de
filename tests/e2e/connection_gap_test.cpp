// Gaps in a session made visible: an unplanned end and the restart that
// follows get their marker lines in the log file and on gapMarked; a planned
// end gets none.
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "e2e/log_file_reader.h"
#include "e2e/session_fixture.h"
#include "protocol/session_window.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kUnknownRequestMid = 51;

// Connects through SessionFixture, then collects every gapMarked text in markers, in the order the
// signals came, for the tests to compare with the log file.
class GapMarkers : public SessionFixture {
protected:
    // The log file is opened only after ConnectAndSettle, so lines from the first connect never
    // reach it. The signal is hooked up before any fault, so markers holds every gap of the test.
    void StartLogged(ConnectionParameters parameters = {}) {
        ConnectAndSettle({}, parameters);
        ASSERT_TRUE(directory.isValid());
        logPath = directory.filePath("session.log").toStdString();
        QString error;
        ASSERT_TRUE(session->OpenLogFile(QString::fromStdString(logPath), &error)) << error.toStdString();
        QObject::connect(session.get(), &SessionController::gapMarked, session.get(),
                         [this](const QString& text) { markers.push_back(text.toStdString()); });
    }
    // Reconnects the closed session and waits for the line to open again.
    void ReconnectAndWait() {
        // Reconnect is only called once the session is closed and its engine is gone.
        ASSERT_TRUE(WaitUntil([&] { return session->closed() && !session->engine(); }));
        session->Reconnect();
        ASSERT_TRUE(WaitUntil([&] { return session->connected(); }));
    }
    // Only the session lines are returned, not the telegram entries. A parse error in the file
    // fails the test.
    std::vector<std::string> SessionLines() const {
        const LogFileContents contents = ReadLogFile(logPath);
        EXPECT_EQ(contents.error, "");
        return contents.sessionLines;
    }
    // rfind from position 0 matches only at the start, so this is a prefix test.
    static bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

    QTemporaryDir directory;
    std::string logPath;
    std::vector<std::string> markers;
};

TEST_F(GapMarkers, ControllerClosingIsMarkedAndTheRestartToo) {
    StartLogged();
    simulator->CloseConnections();
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 1; }));
    EXPECT_EQ(markers[0], "Connection lost: closed by the controller");
    EXPECT_TRUE(session->inGap());
    ReconnectAndWait();
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 2; }));
    EXPECT_TRUE(StartsWith(markers[1], "Connection restored after ")) << markers[1];
    EXPECT_FALSE(session->inGap());

    // In the file, in the order they happened, each once.
    const std::vector<std::string> lines = SessionLines();
    // The restored marker carries how long the gap lasted, so it is taken from the signal rather
    // than written out.
    const std::vector<std::string> expected = {"Connection closed", "Connection lost: closed by the controller",
                                               "Reconnect", markers[1]};
    EXPECT_EQ(lines, expected);
}

TEST_F(GapMarkers, CommandErrorDropNamesTheError) {
    StartLogged();
    // The simulator answers this request with command error 16, and the marker must name that
    // error's text.
    simulator->RefuseMid(kUnknownRequestMid, 16);
    session->SendRequest({kUnknownRequestMid, 1, false}, "", false);
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 1; }));
    EXPECT_TRUE(StartsWith(markers[0], "Connection lost: command error: ")) << markers[0];
    EXPECT_NE(markers[0].find("protocol busy"), std::string::npos) << markers[0];
}

TEST_F(GapMarkers, LinkTimeOutIsMarked) {
    ConnectionParameters parameters;
    // A 300 ms acknowledge time-out with one retry lets a silent simulator end the session
    // quickly; the 15 s wait leaves room for both tries.
    parameters.linkAckTimeout = 300;
    parameters.messageRetries = 1;
    StartLogged(parameters);
    simulator->SetSilent(true);
    session->SendRequest({kUnknownRequestMid, 1, false}, "", false);
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 1; }, 15s));
    EXPECT_EQ(markers[0], "Connection lost: link time-out");
}

// The user's Disconnect and an accepted communication stop end the session as asked.
struct PlannedEnd {
    const char* name;
    void (*end)(SessionController&);
};

// Each PlannedEnd supplies a way of ending the session; the rest of AreNoGap is shared.
class PlannedEnds : public GapMarkers, public ::testing::WithParamInterface<PlannedEnd> {};

TEST_P(PlannedEnds, AreNoGap) {
    StartLogged();
    GetParam().end(*session);
    // Waits for the first end only, then checks that it opened no gap.
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    EXPECT_FALSE(session->inGap());
    ReconnectAndWait();
    // The start-up uploads follow the communication start, where a restored marker would be written.
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Job Numbers Upload Request") == 2; }));
    // The file then holds only the close and reconnect lines, with no marker.
    EXPECT_TRUE(markers.empty());
    const std::vector<std::string> expected = {"Connection closed", "Reconnect"};
    EXPECT_EQ(SessionLines(), expected);
}

// The lambda names each instance after PlannedEnd::name.
INSTANTIATE_TEST_SUITE_P(
    Ends, PlannedEnds,
    ::testing::Values(PlannedEnd{"Disconnect", [](SessionController& s) { s.disconnClick(); }},
                      PlannedEnd{"CommStop", [](SessionController& s) { s.engine()->SendCommStop(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GapMarkers, FailedAttemptsKeepOneGapOpen) {
    StartLogged();
    // The port is kept so that the new simulator listens where the session reconnects.
    const int port = simulator->port();
    simulator->Stop();
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 1; }));
    // Nobody listens: the attempt fails without a second marker.
    ASSERT_TRUE(WaitUntil([&] { return session->closed() && !session->engine(); }));
    session->Reconnect();
    // The refused attempt counts as a second end, yet the gap opened by the first loss stays open.
    ASSERT_TRUE(WaitUntil([&] { return ended == 2; }));
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_TRUE(session->inGap());
    sim::SimulatorConfig again;
    again.ports = {port};
    // The old simulator is replaced only after the failed attempt, so that attempt found nobody
    // listening.
    simulator = std::make_unique<sim::ControllerSimulator>(again);
    std::string error;
    ASSERT_TRUE(simulator->Start(&error)) << error;
    ReconnectAndWait();
    ASSERT_TRUE(WaitUntil([&] { return markers.size() == 2; }));
    EXPECT_TRUE(StartsWith(markers[1], "Connection restored after ")) << markers[1];
}

}  // namespace
}  // namespace vantrel::testing
