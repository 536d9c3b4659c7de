/*
 * Runs the real SessionController against a ControllerSimulator and keeps what the session reports
 * in plain vectors and a counter for the tests to poll. Connect starts the simulator, creates the
 * session, records every shown telegram, status change and session end, then starts the session on
 * loopback TCP or on the simulator's serial device. The count and lookup helpers read those
 * records, usually inside WaitUntil. TearDown destroys the session before the simulator it talks
 * to.
 */
#pragma once
// A session of the real engine against the simulator over loopback TCP.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "session/session_controller.h"
#include "sim/controller_simulator.h"
#include "support/wait.h"

namespace vantrel::testing {

// One entry of the telegram log: the direction (received true, sent false), the display name and
// the bytes exactly as the session showed them.
struct ShownTelegram {
    bool received;
    std::string name;
    std::string bytes;
};

class SessionFixture : public ::testing::Test {
protected:
    // Starts the simulator with the config and connects a session to it.
    void Connect(sim::SimulatorConfig config = {}, ConnectionParameters parameters = {}) {
        simulator = std::make_unique<sim::ControllerSimulator>(config);
        std::string error;
        // A failed ASSERT here returns only from Connect, not from the test, so the session is
        // left null and the caller's next line fails on it.
        ASSERT_TRUE(simulator->Start(&error)) << error;
        session = std::make_unique<SessionController>();
        QObject::connect(session.get(), &SessionController::telegramShown, session.get(),
                         [this](bool received, const QDateTime&, const QString& name, const QByteArray& bytes) {
                             shown.push_back({received, name.toStdString(), bytes.toStdString()});
                         });
        QObject::connect(session.get(), &SessionController::sessionEnded, session.get(), [this] { ++ended; });
        // Each status becomes "bar.panel text", e.g. bar 1, panel 1, text "Time Upload Reply"
        // gives "1.1 Time Upload Reply", the form SawStatus looks for.
        QObject::connect(session.get(), &SessionController::statusChanged, session.get(),
                         [this](int bar, int panel, const QString& text) {
                             statuses.push_back(std::to_string(bar) + "." + std::to_string(panel) + " " +
                                                text.toStdString());
                         });
        // Without these, keep-alives and link acknowledgements would not reach telegramShown, and
        // waits on "Keep Alive Message" could never succeed.
        session->SetShowKeepAlive(true);
        session->SetShowLinkAck(true);
        // No framing means TCP, so the port number goes into portOrKind; for a serial framing the
        // caller's portOrKind is kept, since it picks the engine.
        if (config.serial == sim::SerialFraming::None) {
            parameters.host = "127.0.0.1";
            parameters.portOrKind = simulator->port();
        } else {
            parameters.host = simulator->serialDevice();  // portOrKind says which framing
        }
        session->StartSession(parameters, 1);
    }

    // Connected and the start-up uploads (MID 0010, then MID 0030) answered.
    void ConnectAndSettle(sim::SimulatorConfig config = {}, ConnectionParameters parameters = {}) {
        Connect(config, parameters);
        // Exactly one of each, so a start-up that sent the request twice does not count as
        // settled.
        ASSERT_TRUE(WaitUntil([&] { return SentCount("Job Numbers Upload Request") == 1 && ReceivedCount("Job Numbers Upload Reply") == 1; }));
    }

    int SentCount(const std::string& name) const { return Count(false, name); }
    int ReceivedCount(const std::string& name) const { return Count(true, name); }
    // Both the direction and the whole name must match; a name seen in the other direction is not
    // counted.
    int Count(bool received, const std::string& name) const {
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const ShownTelegram& t) {
            return t.received == received && t.name == name;
        }));
    }
    bool SawStatus(const std::string& entry) const {
        return std::find(statuses.begin(), statuses.end(), entry) != statuses.end();
    }
    // MIDs the simulator received, in order.
    std::vector<int> MidsAtSimulator() const {
        std::vector<int> mids;
        for (const auto& t : simulator->received()) mids.push_back(t.mid);
        return mids;
    }

    void TearDown() override {
        // The session goes first so its engine is stopped while the simulator it talks to still
        // exists.
        session.reset();
        simulator.reset();
    }

    std::unique_ptr<sim::ControllerSimulator> simulator;
    std::unique_ptr<SessionController> session;
    std::vector<ShownTelegram> shown;
    std::vector<std::string> statuses;
    // Raised once per sessionEnded, so a test can check the session ended exactly once.
    int ended = 0;
};

}  // namespace vantrel::testing
