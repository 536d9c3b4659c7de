// Trace curves over loopback: the simulator's angle and torque curves, their
// samples behind the text, reach a record subscriber with every value, and
// each is accepted with MID 0005.
#include <gtest/gtest.h>

#include "e2e/session_fixture.h"
#include "protocol/request_catalogue.h"
#include "results/plot_limits.h"
#include "results/trace_decoder.h"
#include "sim/trace_data.h"

namespace vantrel {
namespace {

using testing::SessionFixture;
using testing::WaitUntil;

class TraceCurves : public SessionFixture {
protected:
    // Registers both record handlers before the subscription goes out, so no record that arrives
    // early is missed, then subscribes to generic data with the arguments "900", "1" and "01,02".
    // It waits until the controller has accepted the request and the simulator has received MID
    // 0008.
    void Start() {
        ConnectAndSettle();
        session->records().On<TraceRecord>(session.get(), [this](const TraceRecord& t) { traces.push_back(t); });
        session->records().On<PlotLimitsRecord>(session.get(),
                                                [this](const PlotLimitsRecord& l) { limits.push_back(l); });
        session->SendCatalogueRequest(*FindRequest("generic-data-subscribe"), {"900", "1", "01,02"}, 1, false, false);
        ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Command Accepted") >= 1 && simulator->receivedCount(8) == 1; }));
    }

    // Collects the data field of each MID 0005 the simulator received, in arrival order, dropping
    // the header and the telegram's last byte.
    std::vector<std::string> AcceptedAtSimulator() const {
        std::vector<std::string> data;
        for (const auto& t : simulator->received())
            if (t.mid == 5) data.push_back(t.bytes.substr(kHeaderLength, t.bytes.size() - kHeaderLength - 1));
        return data;
    }

    std::vector<TraceRecord> traces;
    std::vector<PlotLimitsRecord> limits;
};

// Converts each raw sample through the trace's own scaling, so the check covers both the decoded
// samples and the scale read from the text.
std::vector<float> RealValues(const TraceRecord& trace) {
    std::vector<float> values;
    for (const std::uint16_t raw : trace.rawValues) values.push_back(trace.scaling.Real(raw));
    return values;
}

std::vector<float> Scaled(const std::vector<std::uint16_t>& readings, float multiplier) {
    std::vector<float> values;
    for (const std::uint16_t reading : readings) values.push_back(static_cast<float>(reading) * multiplier);
    return values;
}

TEST_F(TraceCurves, PairAndPlotLimitsReachTheSubscriberAndAreAccepted) {
    Start();
    simulator->PushTracePair();
    // One pushed pair yields exactly two trace records and one plot-limits record; the handlers
    // only append, so the sizes count arrivals.
    ASSERT_TRUE(WaitUntil([&] { return traces.size() == 2 && limits.size() == 1; }));

    const TraceRecord& angle = traces[0];
    EXPECT_EQ(angle.kind, TraceKind::Angle);
    EXPECT_EQ(angle.resultId, "0000000001");
    EXPECT_EQ(angle.unitText, "Degree");
    // The angle samples must equal the simulator's readings times 0.5, which checks the decoded
    // scale as well as every sample.
    EXPECT_EQ(RealValues(angle), Scaled(sim::AngleTraceReadings(), 0.5f));

    const TraceRecord& torque = traces[1];
    EXPECT_EQ(torque.kind, TraceKind::Torque);
    EXPECT_EQ(torque.unitText, "Nm");
    // Readings with NUL bytes among the samples arrive whole.
    EXPECT_EQ(torque.rawValues, sim::TorqueTraceReadings());
    // The torque samples must match the simulator's readings as raw values too, so that bytes
    // which look like terminators inside the samples did not cut the telegram.
    EXPECT_EQ(RealValues(torque), Scaled(sim::TorqueTraceReadings(), 0.01f));
    EXPECT_FALSE(torque.textCutShort);

    ASSERT_EQ(limits[0].limits.size(), 6u);
    EXPECT_EQ(limits[0].limits[0].row->pid, 2000);
    EXPECT_EQ(limits[0].limits[0].value, "25.00");

    // Three acknowledges are expected: one for each of the two 0900 curves and one for the 0901
    // plot limits, each naming the MID it accepts.
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(5) == 3; }));
    EXPECT_EQ(AcceptedAtSimulator(), (std::vector<std::string>{"0900", "0900", "0901"}));
    // The stream goes on behind the samples: nothing was taken for garbage.
    EXPECT_FALSE(SawStatus("1.1 Received Garbage"));
}

}  // namespace
}  // namespace vantrel
