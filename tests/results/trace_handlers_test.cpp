// The handlers of MID 0900 and 0901: the records they deliver, decoded from the
// text and the bytes that followed it.
#include <gtest/gtest.h>

#include "results/handled_telegram.h"
#include "results/plot_limits.h"
#include "results/result_handlers.h"
#include "results/trace_decoder.h"
#include "results/trace_text.h"

namespace vantrel {
namespace {

using testing::Delivered;
using testing::Entry;
using testing::Handle;
using testing::SampleBytes;
using testing::TraceText;

TEST(TraceHandlers, TraceCurveDeliversItsSamplesFromTheBinaryPart) {
    TraceText text;
    text.parameters = {Entry(2214, "0.5")};
    text.samples = "00004";
    // NUL bytes and header-like digits among the samples are values like any other.
    const std::vector<std::uint16_t> readings{0x0000, 0x3030, 0x0100, 0xFFFE};
    const Delivered out = Handle(900, text.text(), SampleBytes(readings));
    ASSERT_EQ(out.records.size(), 1u);
    const auto* trace = std::any_cast<TraceRecord>(&out.records[0]);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->kind, TraceKind::Torque);
    EXPECT_EQ(trace->resultId, "0000001234");
    EXPECT_EQ(trace->rawValues, (std::vector<std::uint16_t>{0, 0x3030, 0x0100, 2}));
    EXPECT_EQ(trace->scaling.Real(trace->rawValues[2]), 128.0f);
    EXPECT_TRUE(out.statuses.empty());
}

// A line that splits no samples off (a serial line) hands over an empty part:
// the record holds what the text says and no values.
TEST(TraceHandlers, TraceCurveWithoutBinaryPartHasNoValues) {
    const Delivered out = Handle(900, TraceText{}.text());
    ASSERT_EQ(out.records.size(), 1u);
    const auto& trace = std::any_cast<const TraceRecord&>(out.records[0]);
    EXPECT_EQ(trace.announcedSamples, 500);
    EXPECT_TRUE(trace.rawValues.empty());
}

TEST(TraceHandlers, PlotLimitsDeliverTheirEntries) {
    const Delivered out =
        Handle(901, std::string("0000000042" "2026-05-06:07:08:09" "002") + Entry(2000, "25.00") + Entry(2012, "720"));
    ASSERT_EQ(out.records.size(), 1u);
    const auto& limits = std::any_cast<const PlotLimitsRecord&>(out.records[0]);
    EXPECT_EQ(limits.resultId, "0000000042");
    ASSERT_EQ(limits.limits.size(), 2u);
    EXPECT_EQ(limits.limits[0].row->pid, 2000);
    EXPECT_EQ(limits.limits[1].number, 720.0f);
}

}  // namespace
}  // namespace vantrel
