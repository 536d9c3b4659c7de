// A trace as CSV: the time step its text part gives, and one line a sample.
#include "results/trace_csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/parameter_entry.h"
#include "results/trace_decoder.h"
#include "support/torque_trace_record.h"

namespace vantrel {
namespace {

// A trace text part: identifier, time stamp, one identity entry, type,
// transducer, unit, the coefficient entries, the resolution fields, N.
std::string TextPart(const std::string& resolutions, int type = 2) {
    return "0000001234" "2026-05-06:07:08:09" "001" + ParameterEntryText({1, "04", "000", 0}, "AB1") +
           (type == 1 ? "01" : "02") + "01" "001" "002" + ParameterEntryText({2214, "02", "000", 0}, "0.01") +
           ParameterEntryText({2213, "02", "000", 0}, "1") + resolutions + "00003";
}

std::string Resolution(const std::string& unit, const std::string& value) {
    return "00001" "00003" + std::string(value.size() < 10 ? "00" : "0") + std::to_string(value.size()) + "01" + unit +
           value;
}

TEST(TraceTimeStep, TheLastResolutionFieldWithATimeUnitGivesIt) {
    const struct {
        const char* name;
        std::string resolutions;
        std::optional<long long> value;
        long long unit;
    } cases[] = {
        {"milliseconds", "001" + Resolution("202", "1"), 1, 202},
        {"seconds, several digits", "001" + Resolution("200", "25"), 25, 200},
        {"the last of two", "002" + Resolution("202", "1") + Resolution("201", "2"), 2, 201},
        {"no time unit", "001" + Resolution("300", "4"), std::nullopt, 0},
        {"no field", "000", std::nullopt, 0},
        {"more announced than there", "003" + Resolution("202", "5"), 5, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TraceTimeStep> step = DecodeTrace(TextPart(c.resolutions), std::string_view()).timeStep;
        ASSERT_EQ(step.has_value(), c.value.has_value());
        if (step) {
            EXPECT_EQ(step->value, *c.value);
            EXPECT_EQ(step->unit, c.unit);
        }
    }
}

TEST(TraceTimeStep, NeverReadsPastAShortText) {
    const std::string whole = TextPart("001" + Resolution("202", "1"));
    const std::size_t resolutionEnd = whole.size() - 5;  // the sample count follows it
    for (std::size_t size = 0; size <= whole.size(); ++size)
        EXPECT_EQ(DecodeTrace(std::string_view(whole).substr(0, size), std::string_view()).timeStep.has_value(),
                  size >= resolutionEnd)
            << size;
}


TEST(TraceCsv, OneLineASampleTimedByTheStep) {
    const std::vector<std::uint16_t> raw{2500, 30, 0};
    EXPECT_EQ(TraceCsvText(testing::TorqueRecord(raw, TraceTimeStep{1, 202})),
              "time_ms,raw,real\n0,2500,25.000000\n1,30,0.300000\n2,0,0.000000\n");
    EXPECT_EQ(TraceCsvText(testing::TorqueRecord(raw, TraceTimeStep{5, 200})),
              "time_s,raw,real\n0,2500,25.000000\n5,30,0.300000\n10,0,0.000000\n");
    EXPECT_EQ(TraceCsvText(testing::TorqueRecord(raw, std::nullopt)),
              "sample,raw,real\n0,2500,25.000000\n1,30,0.300000\n2,0,0.000000\n");
    // No usable coefficient: the raw values, never inf or nan.
    EXPECT_EQ(TraceCsvText(testing::TorqueRecord({200}, std::nullopt, 0, 0)), "sample,raw,real\n0,200,200.000000\n");
    EXPECT_EQ(TraceCsvText(testing::TorqueRecord({}, TraceTimeStep{1, 202})), "time_ms,raw,real\n");
}

// A plot handed in without its raw values (a re-plot from the table) still exports.
TEST(TraceCsv, LeavesTheRawFieldEmptyWhereNoRawValueIsKnown) {
    const std::int64_t raw[] = {1};
    const float real[] = {0.5f, -1.25f};
    EXPECT_EQ(TraceCsvText(raw, real, std::nullopt), "sample,raw,real\n0,1,0.500000\n1,,-1.250000\n");
    EXPECT_EQ(TraceCsvText({}, {}, TraceTimeStep{2, 202}), "time_ms,raw,real\n");
}

}  // namespace
}  // namespace vantrel
