// A trace curve through the engine: the samples cut off behind its text reach
// its handler, and the acknowledge the table holds goes back.
#include <gtest/gtest.h>

#include "protocol/comm_thread.h"
#include "results/trace_decoder.h"
#include "support/recording_window.h"

namespace vantrel {
namespace {

using testing::LineRecordingEngine;
using testing::RecordingWindow;

struct TraceWindow : RecordingWindow {
    void DeliverRecord(std::any record) override {
        if (const auto* trace = std::any_cast<TraceRecord>(&record)) traces.push_back(*trace);
        RecordingWindow::DeliverRecord(std::move(record));
    }
    std::vector<TraceRecord> traces;
};

struct TraceEngine : LineRecordingEngine {
    using LineRecordingEngine::LineRecordingEngine;
    // As the TCP cutter hands a MID 0900 over: the text part with its NUL, and the rest.
    void ReceiveCut(std::string_view whole) {
        const std::size_t nul = whole.find('\0');
        HandleReceived(whole.substr(0, nul + 1), whole.substr(nul + 1));
    }
};

// A torque curve of two samples, the first a NUL pair, taken whole by its Length.
std::string TraceTelegram() {
    const std::string text = "0000000007"
                             "2026-05-06:07:08:09"
                             "000" "02" "01" "001" "000" "000" "00002";
    std::string telegram = BuildTelegram({kTraceMid, 1, false, 0}, text + '\0' + std::string("\x00\x00\x01\x02", 4));
    telegram.pop_back();
    return telegram;
}

TEST(TraceDispatch, SamplesReachTheHandlerAndTheCurveIsAccepted) {
    TraceWindow window;
    TraceEngine engine(window);
    engine.ReceiveCut(TraceTelegram());
    ASSERT_EQ(window.traces.size(), 1u);
    EXPECT_EQ(window.traces[0].resultId, "0000000007");
    EXPECT_EQ(window.traces[0].rawValues, (std::vector<std::uint16_t>{0, 0x0102}));
    ASSERT_EQ(engine.sent, (std::vector<std::pair<int, int>>{{5, 0}}));
    EXPECT_EQ(engine.sentTelegrams[0].substr(20, 4), "0900");
}

// Every other telegram hands its handler no bytes beyond its text.
TEST(TraceDispatch, WithoutSamplesTheCurveHasNoValuesAndIsStillAccepted) {
    TraceWindow window;
    TraceEngine engine(window);
    const std::string telegram = TraceTelegram();
    engine.Receive(telegram.substr(0, telegram.find('\0') + 1));
    ASSERT_EQ(window.traces.size(), 1u);
    EXPECT_EQ(window.traces[0].announcedSamples, 2);
    EXPECT_TRUE(window.traces[0].rawValues.empty());
    EXPECT_EQ(engine.sent, (std::vector<std::pair<int, int>>{{5, 0}}));
}

}  // namespace
}  // namespace vantrel
