// The trace pair a simulated controller sends: only to a subscriber, and framed
// so that the TCP cutter takes each curve whole, samples included.
#include <gtest/gtest.h>

#include "results/plot_limits.h"
#include "results/trace_decoder.h"
#include "sim/simulated_controller.h"
#include "sim/trace_data.h"
#include "transport/tcp_cutter.h"

namespace vantrel::sim {
namespace {

const auto kNow = std::chrono::system_clock::from_time_t(1'700'000'000);

std::string Pushed(SimulatedController& controller, const ControllerFaults& faults) {
    std::string line;
    controller.PushTracePair();
    for (const Outgoing& out : controller.TakeOutgoing(faults, kNow)) line += out.bytes;
    return line;
}

TEST(TracePair, OnlyASubscriberGetsItAndTheCutterTakesEachCurveWhole) {
    SimulatorConfig config;
    ControllerFaults faults;
    SimulatedController controller(config);
    EXPECT_TRUE(Pushed(controller, faults).empty());  // no MID 0008 yet
    controller.Receive(BuildTelegram({8, 1, false, 0}, "09000010501,02"), faults, kNow);
    controller.TakeOutgoing(faults, kNow);

    TcpCutter cutter;
    // A keep-alive behind the pair: nothing of the samples may run into it.
    cutter.Feed(Pushed(controller, faults) + BuildTelegram({9999, 1, false, 0}, ""));
    std::vector<CutTelegram> cut;
    while (auto telegram = cutter.Next()) cut.push_back(*telegram);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(ReadMid(cut[3].text), 9999);
    EXPECT_EQ(cutter.buffered(), 0u);

    const struct {
        TraceKind kind;
        std::vector<std::uint16_t> readings;
    } curves[] = {{TraceKind::Angle, AngleTraceReadings()}, {TraceKind::Torque, TorqueTraceReadings()}};
    for (std::size_t i = 0; i < 2; ++i) {
        const ParsedTelegram parsed = ParseHeader(cut[i].text, true);
        ASSERT_EQ(parsed.mid, kTraceMid);
        EXPECT_EQ(static_cast<std::size_t>(parsed.length), cut[i].text.size() + cut[i].binary.size());
        const TraceRecord trace = DecodeTrace(parsed.data, cut[i].binary);
        EXPECT_EQ(trace.kind, curves[i].kind);
        EXPECT_EQ(trace.resultId, "0000000001");
        EXPECT_EQ(trace.rawValues, curves[i].readings);
        EXPECT_EQ(trace.scaling.rule(), TraceScaling::Rule::Multiplier);
        EXPECT_FALSE(trace.textCutShort);
    }
    const ParsedTelegram limits = ParseHeader(cut[2].text, true);
    ASSERT_EQ(limits.mid, 901);
    EXPECT_EQ(DecodePlotLimits(limits.data).limits.size(), 6u);

    // The next pair belongs to the next result.
    cutter.Feed(Pushed(controller, faults));
    const auto next = cutter.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(DecodeTrace(ParseHeader(next->text, true).data, next->binary).resultId, "0000000002");
}

}  // namespace
}  // namespace vantrel::sim
