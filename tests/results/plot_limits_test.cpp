/*
 * Tests DecodePlotLimits, which reads a ten-character result id, a nineteen-character time stamp
 * and a three-digit entry count, then PID entries. A limit is kept for each PID found in the plot
 * limit table. Each limit points at its table row, which gives the trace window and edit, and
 * holds the raw value plus a number when the value parses. textCutShort reports data that ends
 * before the announced entries or before the count.
 */
#include "results/plot_limits.h"

#include <gtest/gtest.h>

#include "results/trace_text.h"

namespace vantrel {
namespace {

using testing::Entry;

TEST(PlotLimits, EachPidFillsItsEdit) {
    // Six entries are announced: 4711 is not in the table and is skipped, and "abc" keeps its text
    // with no number.
    const std::string text = std::string("0000001234" "2026-05-06:07:08:09" "006") + Entry(2000, "25.00") +
                             Entry(2072, "1.5") + Entry(2073, "0.5") + Entry(4711, "ignored") + Entry(2090, "720") +
                             Entry(2012, "abc");
    const PlotLimitsRecord record = DecodePlotLimits(text);
    EXPECT_EQ(record.resultId, "0000001234");
    EXPECT_EQ(record.timeStamp, "2026-05-06:07:08:09");
    EXPECT_FALSE(record.textCutShort);
    const struct {
        TraceKind window;
        const char* edit;
        const char* value;
        std::optional<float> number;
    } expected[] = {{TraceKind::Torque, "ETqFinal", "25.00", 25.0f},
                    {TraceKind::Torque, "EPrevailMax", "1.5", 1.5f},
                    {TraceKind::Torque, "EPrevailMin", "0.5", 0.5f},
                    {TraceKind::Angle, "EMaxIntv", "720", 720.0f},
                    {TraceKind::Angle, "EAngleMax", "abc", std::nullopt}};
    ASSERT_EQ(record.limits.size(), std::size(expected));
    for (std::size_t i = 0; i < record.limits.size(); ++i) {
        EXPECT_EQ(record.limits[i].row->window, expected[i].window) << i;
        EXPECT_EQ(record.limits[i].row->edit, expected[i].edit) << i;
        EXPECT_EQ(record.limits[i].value, expected[i].value) << i;
        EXPECT_EQ(record.limits[i].number, expected[i].number) << i;
    }
}

// Each edit is filled by exactly one PID.
TEST(PlotLimits, TableHasOnePidPerEdit) {
    const auto rows = PlotLimitRows();
    // The table has 22 rows.
    EXPECT_EQ(rows.size(), 22u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_NE(rows[i].pid, rows[j].pid);
            EXPECT_NE(rows[i].edit, rows[j].edit);
        }
    EXPECT_EQ(FindPlotLimitRow(2072)->edit, "EPrevailMax");
    EXPECT_EQ(FindPlotLimitRow(2073)->edit, "EPrevailMin");
    // 2001 fills no plot edit, so the lookup returns null.
    EXPECT_EQ(FindPlotLimitRow(2001), nullptr);
}

TEST(PlotLimits, TextCutShort) {
    const std::string head = "0000001234" "2026-05-06:07:08:09";
    // An entry cut inside its value is dropped and marks the text cut short. A count that is not a
    // number yields no limits and is not marked cut short.
    const struct {
        const char* name;
        std::string text;
        std::size_t limits;
        bool cutShort;
    } cases[] = {
        {"count beyond the entries", head + "999" + Entry(2000, "1"), 1, true},
        {"entry cut inside its value", head + "002" + Entry(2000, "1") + Entry(2002, "12345").substr(0, 19), 1, true},
        {"no count", head, 0, true},
        {"count no number", head + "abc" + Entry(2000, "1"), 0, false},
        {"nothing", "", 0, true},
    };
    for (const auto& c : cases) {
        const PlotLimitsRecord record = DecodePlotLimits(c.text);
        EXPECT_EQ(record.limits.size(), c.limits) << c.name;
        EXPECT_EQ(record.textCutShort, c.cutShort) << c.name;
    }
}

}  // namespace
}  // namespace vantrel
