// Playback of the sequence schedule by the engine thread, over TCP and a serial line.
#include <chrono>

#include "e2e/session_fixture.h"
#include "protocol/comm_thread.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

// Each test runs once per line framing: None is plain TCP, and Ascii and R3964 are serial lines.
class SchedulePlayback : public SessionFixture, public ::testing::WithParamInterface<sim::SerialFraming> {
protected:
    // portOrKind is set only for the serial framings; with None it stays at its default and the
    // session connects over TCP.
    void ConnectLine() {
        sim::SimulatorConfig config;
        config.serial = GetParam();
        ConnectionParameters parameters;
        if (GetParam() == sim::SerialFraming::Ascii) parameters.portOrKind = kSerialAsciiKind;
        if (GetParam() == sim::SerialFraming::R3964) parameters.portOrKind = kSerial3964RKind;
        ConnectAndSettle(config, parameters);
    }
    // The scheduled MIDs 18, 42 and 43 with the time the simulator received each, in arrival
    // order.
    std::vector<std::pair<int, std::chrono::steady_clock::time_point>> Played() const {
        std::vector<std::pair<int, std::chrono::steady_clock::time_point>> played;
        for (const auto& t : simulator->received())
            if (t.mid == 18 || t.mid == 42 || t.mid == 43) played.push_back({t.mid, t.at});
        return played;
    }
};

TEST_P(SchedulePlayback, RowsGoOutInOrderAfterTheirPauses) {
    ConnectLine();
    ScheduleSnapshot& schedule = *session->schedule();
    // Each row's pause is the quiet time after it.
    schedule.Publish({{18, 1, "001", "300", 5}, {42, 1, "", "150", 5}, {43, 1, "", "10", 5}});
    session->engine()->StartScheduleExecution();
    ASSERT_TRUE(WaitUntil([&] { return Played().size() == 3 && !schedule.running(); }));
    const auto played = Played();
    EXPECT_EQ(played[0].first, 18);
    EXPECT_EQ(played[1].first, 42);
    EXPECT_EQ(played[2].first, 43);
    // Never shorter than asked.
    EXPECT_GE(played[1].second - played[0].second, 290ms);
    EXPECT_GE(played[2].second - played[1].second, 140ms);
}

TEST_P(SchedulePlayback, RepeatCyclesFromTheSecondRowUntilCleared) {
    ConnectLine();
    ScheduleSnapshot& schedule = *session->schedule();
    schedule.Publish({{18, 1, "001", "10", 5}, {42, 1, "", "20", 5}, {43, 1, "", "20", 5}});
    schedule.SetRepeat(true);
    session->engine()->StartScheduleExecution();
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(42) >= 3 && simulator->receivedCount(43) >= 3; }));
    // With repeat on, playback cycles over 42 and 43 only; 18 goes out once.
    EXPECT_EQ(simulator->receivedCount(18), 1);  // the first row only starts it
    schedule.SetRepeat(false);
    // Turning repeat off lets the current cycle end, so running() drops to false.
    ASSERT_TRUE(WaitUntil([&] { return !schedule.running(); }));
    // Clearing the schedule ends any playback: nothing more goes out.
    const int before = simulator->receivedCount(42);
    schedule.Publish({});
    // The keep-alive goes out after the clear; once it arrives, the count of 42 must not have
    // grown.
    session->engine()->SendKeepAlive(false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Keep Alive Message") >= 1; }));
    EXPECT_EQ(simulator->receivedCount(42), before);
}

// Test names come from the framing; None is named "Tcp".
INSTANTIATE_TEST_SUITE_P(Lines, SchedulePlayback,
                         ::testing::Values(sim::SerialFraming::None, sim::SerialFraming::Ascii,
                                           sim::SerialFraming::R3964),
                         [](const auto& info) {
                             switch (info.param) {
                                 case sim::SerialFraming::Ascii: return std::string("Ascii");
                                 case sim::SerialFraming::R3964: return std::string("R3964");
                                 case sim::SerialFraming::None: break;
                             }
                             return std::string("Tcp");
                         });

}  // namespace
}  // namespace vantrel::testing
