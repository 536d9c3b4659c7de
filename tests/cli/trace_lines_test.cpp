// What the headless client prints of trace curves and plot limits.
#include "cli/trace_lines.h"

#include <gtest/gtest.h>

#include "results/trace_text.h"

namespace vantrel::cli {
namespace {

using vantrel::testing::Entry;
using vantrel::testing::SampleBytes;
using vantrel::testing::TraceText;

// Decodes the trace text with the readings packed by SampleBytes.
TraceRecord Decoded(const TraceText& text, const std::vector<std::uint16_t>& readings) {
    return DecodeTrace(text.text(), SampleBytes(readings));
}

// Torque has parameter 2214 at "0.01", so the readings 2500, 0 and 30 become 25, 0 and 0.3, giving
// min 0 and max 25. Angle replaces this with 2213 at "-2": 10 becomes -5 and 40 becomes -20, so
// the minimum comes from the largest reading. Type "07" with unit "099" has no names and prints as
// "type 7 (other)" and "unit 99".
TEST(TraceLines, OneLinePerCurve) {
    TraceText torque;
    torque.parameters = {Entry(2214, "0.01")};
    torque.samples = "00003";
    TraceText angle = torque;
    angle.traceType = "01";
    angle.unit = "040";
    angle.parameters = {Entry(2213, "-2")};
    TraceText other = torque;
    other.traceType = "07";
    other.unit = "099";
    const struct {
        const char* name;
        TraceRecord record;
        const char* line;
    } cases[] = {
        {"torque", Decoded(torque, {2500, 0, 30}),
         "trace: type 2 (torque), result 0000001234, 3 samples, unit Nm, min 0.000000 max 25.000000"},
        // A negative divisor turns the order of the values round.
        {"angle", Decoded(angle, {10, 40, 20}),
         "trace: type 1 (angle), result 0000001234, 3 samples, unit Degree, min -20.000000 max -5.000000"},
        {"other type without a unit name and without samples", Decoded(other, {}),
         "trace: type 7 (other), result 0000001234, 0 samples, unit 99"},
    };
    // With no samples, the line carries no min/max part.
    for (const auto& c : cases) EXPECT_EQ(TraceLine(c.record), c.line) << c.name;
}

TEST(TraceLines, CutShortIsSaid) {
    TraceText text;
    text.samples = "";
    text.resolutions.clear();
    // Three digits say two resolutions are present, but none are there, so the line ends with "cut
    // short".
    text.resolutionCount = "002";
    EXPECT_EQ(TraceLine(Decoded(text, {})),
              "trace: type 2 (torque), result 0000001234, 0 samples, unit Nm, cut short");
}

TEST(TraceLines, PlotLimitsByPid) {
    // Three entries are declared. Only PIDs 2000 and 2012 appear in the line, and the entry with
    // PID 4711 is left out.
    const std::string text = std::string("0000000042" "2026-05-06:07:08:09" "003") + Entry(2000, "25.00") +
                             Entry(4711, "not ours") + Entry(2012, "720");
    EXPECT_EQ(PlotLimitsLine(DecodePlotLimits(text)), "plot limits: result 0000000042, PID 2000 25.00, PID 2012 720");
}

}  // namespace
}  // namespace vantrel::cli
