/*
 * Tests TraceTableModel, an 800 × 60 grid into which traces of one kind are written, each into the
 * next of thirteen four-column groups, wrapping to the first after the thirteenth. Column 0 labels
 * rows 1–15. Each group's first column holds parameter values, and its next three hold sample
 * number, raw and real value from row 16 down. Write also fills named edit fields from the last
 * trace, which Reset leaves alone. Clicking row 1 of a group's first column replots that group by
 * parsing its cells as they stand.
 */
#include "results/trace_groups.h"

#include <gtest/gtest.h>

#include "results/trace_text.h"

namespace vantrel {
namespace {

using testing::Entry;
using testing::SampleBytes;
using testing::TraceText;
using Outcome = TraceTableModel::Replot::Outcome;

// Builds a trace from the default header with the given type and unit. The sample count is written
// as the five-digit size of readings, so every reading passed is kept.
TraceRecord Trace(std::string resultId, std::vector<std::uint16_t> readings, std::vector<std::string> parameters = {},
                  std::string type = "02", std::string unit = "001") {
    TraceText text;
    text.resultId = std::move(resultId);
    text.traceType = std::move(type);
    text.unit = std::move(unit);
    text.parameters = std::move(parameters);
    text.samples = ZeroPadded(static_cast<long long>(readings.size()), 5);
    return DecodeTrace(text.text(), SampleBytes(readings));
}

TEST(TraceTable, LabelsAndHeaders) {
    const TraceTableModel table(TraceKind::Torque);
    // CellText outside the grid, at row 800 or column 60, gives an empty text rather than failing.
    EXPECT_EQ(table.rowCount(), 800);
    EXPECT_EQ(table.columnCount(), 60);
    // Group n spans columns 4n−3 to 4n, so T13's raw and real columns are 51 and 52, and column 53
    // lies past the last group.
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{0, 0, "Parameters"},          {1, 0, "Result Id"},        {9, 0, "Coefficient Mpy"},
                 {15, 0, "Samples step 4"},     {16, 0, ""},                {0, 1, "Parameters Value"},
                 {0, 2, "Sample Number"},       {0, 3, "Raw 16 bit value T1"}, {0, 4, "Real Value T1"},
                 {0, 51, "Raw 16 bit value T13"}, {0, 52, "Real Value T13"}, {0, 53, ""},
                 {1, 1, ""},                    {800, 1, ""},               {0, 60, ""}};
    for (const auto& c : cells) EXPECT_EQ(table.CellText(c.row, c.column), c.text) << c.row << "," << c.column;
}

TEST(TraceTable, WritesATraceIntoItsGroup) {
    TraceTableModel table(TraceKind::Torque);
    const TraceRecord trace = Trace("0000001234", {0x09C4, 0xFFE2, 0x0001},
                                    {Entry(2214, "0.01"), Entry(2213, "1"), Entry(1000, "005"), Entry(1500, "0003"),
                                     Entry(1501, "02"), Entry(2215, "100"), Entry(2218, "4"), Entry(50, "0000000001")});
    // Write returns the group it filled and moves currentGroup on to the next.
    EXPECT_EQ(table.Write(trace), 1);
    EXPECT_EQ(table.currentGroup(), 2);

    // Row 11 holds the samples kept. Samples start at row 16, with a 1-based number in column 2,
    // raw in 3 and real in 4. The third reading, 0x0001, stays 1 and scales to 1 × 0.01 =
    // 0.010000, and row 19 lies past the last sample.
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{1, 1, "0000001234"},  {2, 1, "2026-05-06:07:08:09"}, {3, 1, "005"},   {4, 1, "0003"},
                 {5, 1, "02"},          {6, 1, "Torque Trace"},        {7, 1, "01"},    {8, 1, "Nm"},
                 {9, 1, "0.01"},        {10, 1, "1"},                  {11, 1, "3"},    {12, 1, "100"},
                 {13, 1, ""},           {15, 1, "4"},                  {16, 1, ""},     {16, 2, "1"},
                 {16, 3, "2500"},       {16, 4, "25.000000"},          {17, 3, "30"},   {17, 4, "0.300000"},
                 {18, 2, "3"},          {18, 4, "0.010000"},           {19, 2, ""},     {1, 5, ""}};
    for (const auto& c : cells) EXPECT_EQ(table.CellText(c.row, c.column), c.text) << c.row << "," << c.column;

    // Fields without a matching entry, such as ENumbSampleStage2, are left empty;
    // ENumbSampleStage1 and 4 take entries 2215 and 2218.
    const struct {
        const char* edit;
        const char* text;
    } edits[] = {{"ETraceType", "Torque Trace"}, {"EResultId", "0000001234"}, {"ETimeStamp", "2026-05-06:07:08:09"},
                 {"ETransducerType", "01"},      {"EUnitType", "Nm"},         {"ENumberOfSamples", "3"},
                 {"EProgramId", "005"},          {"EJobId", "0003"},          {"EJobSeqNr", "02"},
                 {"ECoefficientMpy", "0.01"},    {"ECoefficientDiv", "1"},    {"ENumbSampleStage1", "100"},
                 {"ENumbSampleStage4", "4"},     {"ENumbSampleStage2", ""},   {"EOldestResultId", ""}};
    for (const auto& e : edits) EXPECT_EQ(table.EditText(e.edit), e.text) << e.edit;
    for (std::string_view edit : TraceTableModel::EditNames()) EXPECT_FALSE(edit.empty());
}

TEST(TraceTable, SampleCountsAsReceivedAndAsKept) {
    TraceTableModel table(TraceKind::Torque);
    TraceRecord trace = Trace("0000000001", {1, 2, 3});
    trace.announcedSamples = 500;  // more announced than the buffer held
    table.Write(trace);
    // The edit shows the count the text announced, while kSampleCountRow shows the samples
    // actually held.
    EXPECT_EQ(table.EditText("ENumberOfSamples"), "500");
    EXPECT_EQ(table.CellText(TraceTableModel::kSampleCountRow, 1), "3");
}

TEST(TraceTable, FourteenthTraceReplacesTheFirst) {
    TraceTableModel table(TraceKind::Angle);
    // Thirteen type 01 traces fill groups 1 to 13 in turn. The first has 900 samples, so the grid
    // grows to 16 header rows plus 900, and currentGroup wraps to 1.
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(table.Write(Trace(ZeroPadded(n, 10), std::vector<std::uint16_t>(n == 1 ? 900 : 5, 1), {}, "01")), n);
    EXPECT_EQ(table.rowCount(), 16 + 900);
    EXPECT_EQ(table.currentGroup(), 1);
    // A value typed into group 1's sample area, which the fourteenth trace must clear.
    ASSERT_TRUE(table.SetCellText(20, 3, "77"));

    // The fourteenth trace lands in group 1 again; group 2 at column 5 keeps the second trace.
    EXPECT_EQ(table.Write(Trace("0000000014", {4, 4}, {}, "01", "041")), 1);
    EXPECT_EQ(table.currentGroup(), 2);
    EXPECT_EQ(table.CellText(1, 1), "0000000014");
    EXPECT_EQ(table.CellText(0, 3), "Raw 16 bit value T1");
    EXPECT_EQ(table.CellText(6, 1), "Angle Trace");
    EXPECT_EQ(table.CellText(8, 1), "Radian");
    EXPECT_EQ(table.CellText(1, 5), "0000000002");
    // Nothing of the trace it replaced stays below it, typed cells included.
    EXPECT_EQ(table.CellText(18, 2), "");
    EXPECT_EQ(table.CellText(20, 3), "");
    // With the 900-sample trace replaced, no group needs more than 800 rows and the grid shrinks
    // back.
    EXPECT_EQ(table.rowCount(), 800);
}

TEST(TraceTable, AngleUnitOutsideTheTable) {
    TraceTableModel table(TraceKind::Angle);
    // Group 1 receives unit 041 (Radian); group 2 receives 000, for which type 01 has no unit
    // text.
    table.Write(Trace("0000000001", {1}, {}, "01", "041"));
    table.Write(Trace("0000000002", {1}, {}, "01", "000"));
    // The edit keeps the unit it had; the group does not claim it.
    EXPECT_EQ(table.EditText("EUnitType"), "Radian");
    EXPECT_EQ(table.CellText(8, 1), "Radian");
    EXPECT_EQ(table.CellText(8, 5), "");
}

TEST(TraceTable, TracesOfAnotherKindLeaveItAlone) {
    TraceTableModel table(TraceKind::Angle);
    // A type 02 or 03 trace written to an angle table returns 0 and changes no cell, edit or
    // currentGroup.
    EXPECT_EQ(table.Write(Trace("0000000001", {1}, {}, "02")), 0);
    EXPECT_EQ(table.Write(Trace("0000000001", {1}, {}, "03")), 0);
    EXPECT_EQ(table.currentGroup(), 1);
    EXPECT_EQ(table.CellText(1, 1), "");
    EXPECT_EQ(table.EditText("EResultId"), "");
    EXPECT_FALSE(table.GroupHoldsTrace(1));
}

TEST(TraceTable, ResetEmptiesTheGridAndStartsAtTheFirstGroup) {
    TraceTableModel table(TraceKind::Torque);
    // A 1000-sample trace grows the grid past 800 rows before Reset brings it back.
    table.Write(Trace("0000000001", std::vector<std::uint16_t>(1000, 3)));
    table.Write(Trace("0000000002", {3}));
    table.SetCellText(30, 30, "typed");
    table.Reset();
    EXPECT_EQ(table.currentGroup(), 1);
    EXPECT_EQ(table.rowCount(), 800);
    EXPECT_EQ(table.CellText(1, 1), "");
    EXPECT_EQ(table.CellText(16, 3), "");
    EXPECT_EQ(table.CellText(30, 30), "");
    EXPECT_EQ(table.CellText(0, 3), "Raw 16 bit value T1");
    EXPECT_EQ(table.EditText("EResultId"), "0000000002");  // the edits are not part of the grid
    // After Reset the next write starts again at group 1.
    EXPECT_EQ(table.Write(Trace("0000000003", {3})), 1);
}

TEST(TraceTable, OnlyRowOneOfAGroupsFirstColumnReplots) {
    TraceTableModel table(TraceKind::Torque);
    table.Write(Trace("0000000001", {1, 2}));
    const struct {
        int row, column;
        Outcome outcome;
    } clicks[] = {{1, 1, Outcome::Plotted}, {2, 1, Outcome::Nothing}, {1, 2, Outcome::Nothing},
                  {1, 0, Outcome::Nothing}, {0, 1, Outcome::Nothing}, {1, 5, Outcome::Nothing},
                  {1, 53, Outcome::Nothing}, {1, 49, Outcome::Nothing}};
    // Only a result-id cell replots, and only when its group holds a trace. Groups 2 (column 5)
    // and 13 (column 49) are empty here, so they give Nothing, as do labels, headers, sample cells
    // and column 53.
    for (const auto& c : clicks)
        EXPECT_EQ(table.ReplotCell(c.row, c.column).outcome, c.outcome) << c.row << "," << c.column;
}

// An older group is drawn with its own samples and its own coefficients, not
// those of the trace received last.
TEST(TraceTable, ReplotUsesTheGroupsOwnCountAndScaling) {
    TraceTableModel table(TraceKind::Torque);
    // Multiplier 0.5 turns {10, 20, 30} into {5, 10, 15}, while the second trace's divisor 10
    // turns {100 … 500} into {10 … 50}. Each replot must use its own group's coefficients.
    table.Write(Trace("0000000001", {10, 20, 30}, {Entry(2214, "0.5")}));
    table.Write(Trace("0000000002", {100, 200, 300, 400, 500}, {Entry(2213, "10")}));

    const auto first = table.ReplotCell(1, 1);
    ASSERT_EQ(first.outcome, Outcome::Plotted);
    EXPECT_EQ(first.plot.values, (std::vector<float>{5, 10, 15}));
    // The replot carries no time caption, though the decoded trace had one.
    EXPECT_EQ(first.plot.bottomCaption, "");
    EXPECT_EQ(first.plot.kind, TraceKind::Torque);
    EXPECT_EQ(first.plot.left.max, 15);
    // The left axis tops out at the largest value, 15, and the bottom ends at 3 + 10 = 13.
    EXPECT_EQ(first.plot.bottom.max, 13);

    const auto second = table.ReplotCell(1, 5);
    ASSERT_EQ(second.outcome, Outcome::Plotted);
    EXPECT_EQ(second.plot.values, (std::vector<float>{10, 20, 30, 40, 50}));

    EXPECT_EQ(table.ReplotGroup(3).outcome, Outcome::Refused);  // empty group: its count is no number
}

TEST(TraceTable, ReplotReadsTheCellsAsTheyStand) {
    const struct {
        const char* name;
        int row, column;
        const char* typed;
        Outcome outcome;
        std::vector<float> values;
        const char* error;
    } cases[] = {
        {"typed raw value", 17, 3, " 8 ", Outcome::Plotted, {2, 4, 6}, ""},
        {"typed raw not a number", 17, 3, "abc", Outcome::Refused, {}, "'abc' is not a valid integer value"},
        {"emptied raw cell", 18, 3, "", Outcome::Refused, {}, "'' is not a valid integer value"},
        {"smaller count", 11, 1, "2", Outcome::Plotted, {2, 4}, ""},
        {"larger count plots what is there", 11, 1, "40", Outcome::Plotted, {2, 4, 6}, ""},
        {"negative count", 11, 1, "-1", Outcome::Plotted, {}, ""},
        {"count not a number", 11, 1, "3x", Outcome::Refused, {}, "'3x' is not a valid integer value"},
        {"count past 32 bits", 11, 1, "2147483648", Outcome::Refused, {}, "'2147483648' is not a valid integer value"},
        {"typed real value is not read", 17, 4, "abc", Outcome::Plotted, {2, 4, 6}, ""},
        {"emptied result id", 1, 1, "", Outcome::Nothing, {}, ""},
    };
    // Each case starts from a fresh table holding {4, 8, 12} with multiplier 0.5, types one cell
    // of group 1, then replots. Raw cells and the row 11 count must parse as integers, a raw cell
    // with surrounding spaces included. A failed parse is refused with the quoted text in the
    // error. A count above the samples held plots only those held, a negative count plots nothing,
    // and the real column is never read.
    for (const auto& c : cases) {
        TraceTableModel table(TraceKind::Torque);
        table.Write(Trace("0000000001", {4, 8, 12}, {Entry(2214, "0.5")}));
        ASSERT_TRUE(table.SetCellText(c.row, c.column, c.typed)) << c.name;
        const auto replot = table.ReplotCell(1, 1);
        EXPECT_EQ(replot.outcome, c.outcome) << c.name;
        EXPECT_EQ(replot.error, c.error) << c.name;
        if (c.outcome == Outcome::Plotted) {
            EXPECT_EQ(replot.plot.values, c.values) << c.name;
        }
    }
}

TEST(TraceTable, FixedCellsCannotBeTyped) {
    TraceTableModel table(TraceKind::Torque);
    // Header row 0, label column 0 and anything outside the 800 × 60 grid refuse typing and keep
    // their text.
    EXPECT_FALSE(table.SetCellText(0, 1, "x"));
    EXPECT_FALSE(table.SetCellText(1, 0, "x"));
    EXPECT_FALSE(table.SetCellText(800, 1, "x"));
    EXPECT_FALSE(table.SetCellText(1, 60, "x"));
    EXPECT_EQ(table.CellText(0, 1), "Parameters Value");
}

}  // namespace
}  // namespace vantrel
