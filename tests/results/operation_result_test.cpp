/*
 * Tests DecodeOperationResult on overall and object telegrams built by the operation_text helpers,
 * and checks the PID tables behind it. Each decode yields one OperationResultRecord. It holds
 * control updates (text, list entry, mark), list cells by column, object lines, subscription
 * figures, refused PIDs, two optional error words and a cutShort flag. UpdateOf and CellOf return
 * null when nothing was produced, so a test can assert absence as well as content. Two
 * parameterised suites run each case through the same assertions: one PID entry per case, and one
 * first error word per case checked against ErrorBitSet.
 */
#include "results/operation_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "operation_text.h"

namespace vantrel {
namespace {

using testing::ObjectText;
using testing::OperationEntry;
using testing::OverallText;

// Returns the first update for the control, so if a control were written twice only its first
// value would be seen.
const ControlUpdate* UpdateOf(const OperationResultRecord& record, std::string_view control) {
    const auto found = std::find_if(record.updates.begin(), record.updates.end(),
                                    [&](const ControlUpdate& update) { return update.control == control; });
    return found == record.updates.end() ? nullptr : &*found;
}

const ListCell* CellOf(const OperationResultRecord& record, int column) {
    const auto found = std::find_if(record.cells.begin(), record.cells.end(),
                                    [&](const ListCell& cell) { return cell.column == column; });
    return found == record.cells.end() ? nullptr : &*found;
}

// Every PID row must be found again by its own mid and pid, and each column and control it writes
// must not be in the sets yet. A StepRule::None row uses slot 0 only, and a stepped row uses all
// kOperationSteps slots. ErrorWord rows are left out of the control check, and every Code row must
// have a choices list.
TEST(OperationResultTables, EveryColumnAndControlHasOneOwner) {
    std::set<int> columns;
    std::set<std::string_view> controls;
    for (const OperationPidRow& row : OperationPidRows()) {
        EXPECT_EQ(FindOperationPidRow(row.mid, row.pid), &row) << row.pid;
        const int used = row.steps == StepRule::None ? 1 : kOperationSteps;
        for (int i = 0; i < used; ++i) {
            // kNoColumn marks a slot that writes no list cell.
            if (row.columns[static_cast<std::size_t>(i)] != kNoColumn) {
                EXPECT_TRUE(columns.insert(row.columns[static_cast<std::size_t>(i)]).second) << row.pid;
            }
            if (row.rule != OperationRule::ErrorWord) {
                EXPECT_TRUE(controls.insert(row.controls[static_cast<std::size_t>(i)]).second) << row.pid;
            }
        }
        if (row.rule == OperationRule::Code) {
            EXPECT_NE(row.choices, nullptr) << row.pid;
        }
    }
    // Columns 0-4 and 10-11 come from the fixed fields; 13 repeats header 6 and is never written.
    for (const int fixed : {0, 1, 2, 3, 4, 10, 11}) EXPECT_TRUE(columns.insert(fixed).second);
    // Once the fixed columns are added, every column except 13 has exactly one owner, so the set
    // holds kResultListColumns - 1 entries.
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(kResultListColumns - 1));
    EXPECT_EQ(columns.count(13), 0U);
    EXPECT_EQ(ResultListHeaders().size(), static_cast<std::size_t>(kResultListColumns));
    // Pins the error shape table at 52 rows.
    EXPECT_EQ(ErrorShapeRows().size(), 52U);
}

TEST(OperationOverall, FixedFieldsObjectsAndCells) {
    OverallText overall;
    // With the default fields this is message 1 of 3, status "1", type "00", and objects "00011"
    // and "00020". Each object is a four-digit id followed by a status digit, so 1 reads OK and 0
    // reads NOK in objectLines.
    overall.entries = {OperationEntry(100, "10"), OperationEntry(102, "2"), OperationEntry(2058, "1")};
    const OperationResultRecord record = DecodeOperationResult(kOperationOverallMid, overall.text());
    EXPECT_EQ(record.messages, 3);
    EXPECT_EQ(record.messageNumber, 1);
    // Message 1 of 3 leaves the operation open.
    EXPECT_FALSE(record.completesOperation());
    EXPECT_EQ(record.resultId, "0000000042");
    EXPECT_EQ(UpdateOf(record, "ECycleEndTime")->text, "2026-05-06:07:08:09");
    EXPECT_EQ(UpdateOf(record, "OverallStatus")->text, "OK");
    EXPECT_EQ(UpdateOf(record, "OverallStatus")->mark, Mark::Green);
    EXPECT_EQ(UpdateOf(record, "OperationType")->text, "HandHeld");
    EXPECT_EQ(record.objectLines,
              (std::vector<std::string>{"Object ID = 0001 Status = OK", "Object ID = 0002 Status = NOK"}));
    EXPECT_EQ(CellOf(record, 0)->text, "0000000042");
    EXPECT_EQ(CellOf(record, 2)->text, "HandHeld");
    EXPECT_EQ(CellOf(record, 3)->text, "OK");
    // The three PID entries fill cells 6, 7 and 9, and the batch value "2" selects entry 2 of
    // BatchStatus.
    EXPECT_EQ(CellOf(record, 7)->text, "10");
    EXPECT_EQ(CellOf(record, 9)->text, "NO BATCH");
    EXPECT_EQ(CellOf(record, 6)->text, "Yes");
    EXPECT_EQ(UpdateOf(record, "BatchStatus")->entry, 2);
    EXPECT_FALSE(record.cutShort);
}

// Fixed fields are not range-checked: a status or type beyond the list chooses nothing.
TEST(OperationOverall, StatusBeyondTheListChoosesNothingInRed) {
    OverallText overall;
    overall.status = "7";
    overall.type = "09";
    const OperationResultRecord record = DecodeOperationResult(kOperationOverallMid, overall.text());
    EXPECT_EQ(UpdateOf(record, "OverallStatus")->entry, -1);
    EXPECT_EQ(UpdateOf(record, "OverallStatus")->mark, Mark::Red);
    EXPECT_EQ(UpdateOf(record, "OperationType")->entry, -1);
    // An unmatched type leaves its cell empty rather than writing the raw digits.
    EXPECT_EQ(CellOf(record, 2)->text, "");
}

// PIDs 50, 52 and 54 become figures for their own edits instead of control updates. PID 52 is read
// as seconds since 1970 and shown as date and time; 54 passes through as text.
TEST(OperationOverall, ControllerFiguresGoToTheSubscriptionWindow) {
    OverallText overall;
    overall.entries = {OperationEntry(50, "0000000001"), OperationEntry(52, "1000000000"),
                       OperationEntry(54, "5000")};
    const OperationResultRecord record = DecodeOperationResult(kOperationOverallMid, overall.text());
    ASSERT_EQ(record.figures.size(), 3U);
    EXPECT_EQ(record.figures[0].edit, "EOldestResultId");
    EXPECT_EQ(record.figures[1].edit, "EOldestResultTime");
    EXPECT_EQ(record.figures[1].text, "2001-09-09 01:46:40");
    EXPECT_EQ(record.figures[2].text, "5000");
    EXPECT_EQ(UpdateOf(record, "EOldestResultId"), nullptr);
}

// One PID entry and what it should produce: entry -1 means no list choice, and refused means the
// PID is expected in refusedPids.
struct EntryCase {
    const char* name;
    int pid;
    const char* value;
    int unit;
    int step;
    const char* control;  // nullptr: nothing shown
    const char* text;
    int entry;
    int column;           // kNoColumn: no cell
    const char* cell;
    bool refused;
};

class OperationObjectEntry : public ::testing::TestWithParam<EntryCase> {};

// Every object telegram writes four controls from its fixed fields. Excluding those, an entry must
// produce exactly one update, or none when control is null.
TEST_P(OperationObjectEntry, AppliesByItsRule) {
    const EntryCase& c = GetParam();
    ObjectText object;
    object.entries = {OperationEntry(c.pid, c.value, c.unit, c.step)};
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, object.text());
    const auto fixed = [](const ControlUpdate& update) {
        return update.control == "EObjNumbOfMessages" || update.control == "EObjMessageNumber" ||
               update.control == "EObjIdentifier" || update.control == "EObjectId";
    };
    const auto applied = std::count_if(record.updates.begin(), record.updates.end(),
                                       [&](const ControlUpdate& update) { return !fixed(update); });
    if (c.control == nullptr) {
        EXPECT_EQ(applied, 0);
    } else {
        ASSERT_EQ(applied, 1);
        const ControlUpdate* update = UpdateOf(record, c.control);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->text, c.text);
        EXPECT_EQ(update->entry, c.entry);
    }
    // A third cell is expected only when the entry owns a column.
    EXPECT_EQ(record.cells.size(), c.column == kNoColumn ? 2U : 3U);  // 10 and 11 from the fixed fields
    if (c.column != kNoColumn) {
        const ListCell* cell = CellOf(record, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.cell);
    }
    EXPECT_EQ(record.refusedPids.size(), c.refused ? 1U : 0U);
}

// Code values are one-based: 1 selects entry 0 and 29 selects entry 28, while 0 is refused but
// still writes its raw text to the cell. Result type 19 or 21 chooses nothing without being
// refused, and 22 is refused. A leading space in " 2" still selects HIGH. Unit 1 gives Nm, 2 ft
// lbf, 3 cN•m, and unknown 99 falls back to Nm. Only the cell gets the unit; the control keeps the
// bare value. PID 2129 puts steps 0 and 7 on stage 4, but PID 2135 ignores step 7.
INSTANTIATE_TEST_SUITE_P(
    Rules, OperationObjectEntry,
    ::testing::Values(
        EntryCase{"VinAsReceived", 10, "VIN 12", 0, 0, "EObjVinnumber", "VIN 12", -1, 23, "VIN 12", false},
        EntryCase{"StrategyOneIsFirst", 1002, "1", 0, 0, "ObjTighteningControlType", "TOCON", 0, 19, "TOCON", false},
        EntryCase{"StrategyTwentyNine", 1002, "29", 0, 0, "ObjTighteningControlType", "LOOSE", 28, 19, "LOOSE", false},
        EntryCase{"StrategyZeroRefused", 1002, "0", 0, 0, nullptr, "", -1, 19, "0", true},
        EntryCase{"ResultTypeByPosition", 1039, "1", 0, 0, "CObjResultType", "Tightening", 1, 28, "Tightening", false},
        EntryCase{"ResultTypeNineteenNone", 1039, "19", 0, 0, "CObjResultType", "", -1, 28, "", false},
        EntryCase{"ResultTypeTwentyOneNone", 1039, "21", 0, 0, "CObjResultType", "", -1, 28, "", false},
        EntryCase{"ResultTypeTwentyTwoRefused", 1039, "22", 0, 0, nullptr, "", -1, 28, "22", true},
        EntryCase{"TorqueStatusThreeRefused", 1402, "3", 0, 0, nullptr, "", -1, 44, "3", true},
        EntryCase{"TorqueStatusHigh", 1402, " 2", 0, 0, "CTqStatus", "HIGH", 2, 44, "HIGH", false},
        EntryCase{"TargetWithUnit", 2000, "12.5", 2, 0, "ETqTarget", "12.5", -1, 42, "12.5 ft lbf", false},
        EntryCase{"CentiNewtonMetre", 2001, "30", 3, 0, "ETqResult", "30", -1, 43, "30 cN\u2022m", false},
        EntryCase{"UnknownUnitIsNm", 2002, "31", 99, 0, "ETqMax", "31", -1, 40, "31 Nm", false},
        EntryCase{"GearRatioUnderItsHeader", 2094, "3.2", 1, 0, "EGearRatio", "3.2", -1, 106, "3.2 Nm", false},
        EntryCase{"TuningUnderItsHeader", 2095, "7", 1, 0, "EAttachTune", "7", -1, 105, "7 Nm", false},
        EntryCase{"JobVersionUnderItsHeader", 1503, "0", 0, 0, "EJobVersion", "1970-01-01 00:00:00", -1, 107,
                  "1970-01-01 00:00:00", false},
        EntryCase{"JobStartUnderItsHeader", 1508, "86400", 0, 0, "EJobStartTime", "1970-01-02 00:00:00", -1, 109,
                  "1970-01-02 00:00:00", false},
        EntryCase{"StepSevenPaintsStepFour", 2129, "1", 0, 7, "FourStageTqStatusStage4", "OK", -1, 84, "OK", false},
        EntryCase{"StepZeroPaintsStepFour", 2129, "0", 0, 0, "FourStageTqStatusStage4", "NOK", -1, 84, "NOK", false},
        EntryCase{"AngleStepTwo", 2135, "95", 0, 2, "EFourStageAnStage2", "95", -1, 70, "95", false},
        EntryCase{"AngleStepSevenIgnored", 2135, "95", 0, 7, nullptr, "", -1, kNoColumn, "", false},
        EntryCase{"StageTwoPset", 10004, "5", 0, 2, "EPsetId2", "5", -1, 90, "5", false},
        EntryCase{"StageStatusLow", 10003, "0", 0, 4, "MsAnStatus4", "LOW", 0, 104, "LOW", false},
        EntryCase{"UnknownPidIgnored", 4711, "1", 0, 0, nullptr, "", -1, kNoColumn, "", false},
        EntryCase{"OverallPidIgnoredInAnObject", 100, "10", 0, 0, nullptr, "", -1, kNoColumn, "", false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// A code applied from an entry is marked Green, PID 2136 with "0" at step 1 marks its stage
// control Red, and the fixed-field controls stay Plain.
TEST(OperationObject, AppliedValuesAreGreenShapesByOutcome) {
    ObjectText object;
    object.entries = {OperationEntry(1402, "1"), OperationEntry(2136, "0", 0, 1)};
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, object.text());
    EXPECT_EQ(UpdateOf(record, "CTqStatus")->mark, Mark::Green);
    EXPECT_EQ(UpdateOf(record, "FourStageAnStatusStage1")->mark, Mark::Red);
    EXPECT_EQ(UpdateOf(record, "EObjectId")->mark, Mark::Plain);
    EXPECT_EQ(UpdateOf(record, "ETqTarget"), nullptr);
}

// One refused code refuses that entry only: the entries after it still apply.
TEST(OperationObject, RefusedCodeKeepsTheRestOfTheTelegram) {
    ObjectText object;
    object.entries = {OperationEntry(1403, "1"), OperationEntry(1402, "3"), OperationEntry(2001, "25.1", 1),
                      OperationEntry(1404, "2")};
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, object.text());
    // Only 1402 with "3" is refused. Its raw text still fills column 44, and the entries before
    // and after it apply normally.
    EXPECT_EQ(record.refusedPids, std::vector<int>{1402});
    EXPECT_EQ(UpdateOf(record, "CTqStatus"), nullptr);
    EXPECT_EQ(UpdateOf(record, "CAnStatus")->text, "OK");
    EXPECT_EQ(UpdateOf(record, "ETqResult")->text, "25.1");
    EXPECT_EQ(UpdateOf(record, "CRunDownAnStatus")->text, "HIGH");
    EXPECT_EQ(CellOf(record, 44)->text, "3");
}

struct ErrorCase {
    const char* word1;
    const char* shape;  // the one shape of the first word that is set, or nullptr for all of them
};

class OperationErrorBits : public ::testing::TestWithParam<ErrorCase> {};

// PID 1037 fills the first error word only. ErrorBitSet must give no value for any second-word
// row, and for first-word rows true only for the named shape, or for every row when shape is null.
TEST_P(OperationErrorBits, FirstWordReadWide) {
    ObjectText object;
    object.entries = {OperationEntry(1037, GetParam().word1)};
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, object.text());
    ASSERT_TRUE(record.errorWords[0].has_value());
    EXPECT_FALSE(record.errorWords[1].has_value());
    for (const ErrorShapeRow& row : ErrorShapeRows()) {
        const std::optional<bool> set = ErrorBitSet(row, record.errorWords);
        if (row.word != 0) {
            EXPECT_FALSE(set.has_value()) << row.shape;
            continue;
        }
        const bool expected = GetParam().shape == nullptr || row.shape == GetParam().shape;
        EXPECT_EQ(set, expected) << row.shape;
    }
}

// 16384 is bit 14, 33554432 is bit 25 and 2147483648 is bit 31, and 4294967295 sets all 32 bits.
// The last two exceed a signed 32-bit range, so the word has to be read unsigned.
INSTANTIATE_TEST_SUITE_P(Bits, OperationErrorBits,
                         ::testing::Values(ErrorCase{"16384", "Torquelessthantarget"},
                                           ErrorCase{"33554432", "Transducercorrupt"},
                                           ErrorCase{"2147483648", "Yieldtoofewsamples"},
                                           ErrorCase{"4294967295", nullptr}));

TEST(OperationObject, WithoutErrorWordsNoShapeHasABit) {
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, ObjectText{}.text());
    // With no error PID both words stay empty, so every row reports no value at all, not false.
    for (const ErrorShapeRow& row : ErrorShapeRows()) EXPECT_FALSE(ErrorBitSet(row, record.errorWords).has_value());
}

TEST(OperationObject, SecondWordHasEighteenBits) {
    ObjectText object;
    object.entries = {OperationEntry(1038, "131072")};  // bit 17
    const OperationResultRecord record = DecodeOperationResult(kOperationObjectMid, object.text());
    // The second word is present here, so every second-word shape other than LatentResult must
    // read false, not absent.
    for (const ErrorShapeRow& row : ErrorShapeRows())
        if (row.word == 1) {
            EXPECT_EQ(ErrorBitSet(row, record.errorWords), row.shape == "LatentResult") << row.shape;
        }
}

// Counts come from the controller: nothing is read beyond the data.
TEST(OperationDecoder, ShortDataIsReadAsFarAsItGoes) {
    OverallText overall;
    // 99 objects are announced but only two follow, so both are read and cutShort is set.
    overall.objectCount = "099";
    const OperationResultRecord many = DecodeOperationResult(kOperationOverallMid, overall.text());
    EXPECT_EQ(many.objectLines.size(), 2U);
    EXPECT_TRUE(many.cutShort);

    ObjectText object;
    object.entries = {OperationEntry(1000, "5")};
    // 999 entries are announced but one follows; that entry still applies.
    object.entryCount = "999";
    const OperationResultRecord announced = DecodeOperationResult(kOperationObjectMid, object.text());
    EXPECT_EQ(UpdateOf(announced, "EProgramId")->text, "5");
    EXPECT_TRUE(announced.cutShort);

    ObjectText named;
    named.entries = {OperationEntry(1001, "A long program name")};
    std::string cut = named.text();
    // Dropping five characters ends the data inside the program name, so that entry produces no
    // update at all rather than a shortened name.
    cut.resize(cut.size() - 5);
    const OperationResultRecord entryCut = DecodeOperationResult(kOperationObjectMid, cut);
    EXPECT_EQ(UpdateOf(entryCut, "EProgramName"), nullptr);
    EXPECT_TRUE(entryCut.cutShort);

    for (const int mid : {kOperationOverallMid, kOperationObjectMid}) {
        // An empty field reads messages as 0, and that still counts as completing an operation.
        const OperationResultRecord empty = DecodeOperationResult(mid, "");
        EXPECT_TRUE(empty.cutShort);
        EXPECT_EQ(empty.messages, 0);
        EXPECT_TRUE(empty.completesOperation());
    }
}

}  // namespace
}  // namespace vantrel
