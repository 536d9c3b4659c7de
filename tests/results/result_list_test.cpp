/*
 * Tests ResultList, the grid of result rows that Take fills from decoded operation records. Row 0
 * holds the headers. currentRow is the row being filled; it moves on when a record completes its
 * operation, or when an overall record brings a new result id. Overall and Object decode records
 * with default fields, so each test varies only messages, message number, result id or entries.
 * The list round-trips through SavedText and Load and exports CsvText.
 */
#include "results/result_list.h"

#include <gtest/gtest.h>

#include "operation_text.h"

namespace vantrel {
namespace {

using testing::ObjectText;
using testing::OperationEntry;
using testing::OverallText;

OperationResultRecord Overall(std::string messages, std::string id = "0000000042") {
    OverallText overall;
    overall.messages = std::move(messages);
    overall.resultId = std::move(id);
    overall.entries = {OperationEntry(100, "10")};
    return DecodeOperationResult(kOperationOverallMid, overall.text());
}

OperationResultRecord Object(std::string messages, std::string number, std::vector<std::string> entries) {
    ObjectText object;
    object.messages = std::move(messages);
    object.number = std::move(number);
    object.entries = std::move(entries);
    return DecodeOperationResult(kOperationObjectMid, object.text());
}

class ResultListTest : public ::testing::Test {
protected:
    ResultList list;
};

// A MID 1201 announcing 2 messages and its MID 1202 number 2 fill one row,
// which advances after the MID 1202.
TEST_F(ResultListTest, OperationFillsOneRowAndAdvancesAfterItsLastPart) {
    // Messages "002" means the overall part alone leaves row 1 open until object number 2 arrives.
    list.Take(Overall("002"));
    EXPECT_EQ(list.currentRow(), 1);
    list.Take(Object("002", "002", {OperationEntry(2000, "12.5", 2)}));
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.Cell(1, 0), "0000000042");
    EXPECT_EQ(list.Cell(1, 7), "10");
    // Column 11 takes the object id, and unit 2 adds ft lbf to the torque target in column 42.
    EXPECT_EQ(list.Cell(1, 11), "0001");
    EXPECT_EQ(list.Cell(1, 42), "12.5 ft lbf");
    EXPECT_EQ(list.Cell(0, 42), "Torque Target");
    EXPECT_EQ(list.Cell(2, 0), "");
}

TEST_F(ResultListTest, GrowsByARowWhenTheLastRowCompletes) {
    EXPECT_EQ(list.rowCount(), ResultList::kStartRows);
    // Each single-message overall completes at once. Filling rows 1 to kStartRows - 1 moves
    // currentRow to kStartRows, one past the last row, so one row is added.
    for (int i = 0; i < ResultList::kStartRows - 1; ++i) list.Take(Overall("001"));
    EXPECT_EQ(list.currentRow(), ResultList::kStartRows);
    EXPECT_EQ(list.rowCount(), ResultList::kStartRows + 1);
    // Clear empties the cells and rewinds to row 1 but keeps the grown row count.
    list.Clear();
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.rowCount(), ResultList::kStartRows + 1);
    EXPECT_EQ(list.cellCount(), 0U);
}

// A new subscription starts a fresh list: no old cell stays beside the new ones.
TEST_F(ResultListTest, ResetLeavesNoOldCells) {
    list.Take(Overall("002"));
    list.Take(Object("002", "002", {OperationEntry(2000, "12.5", 2)}));
    list.Take(Overall("001", "0000000043"));
    // Reset drops every cell and returns to the given row count, so the next overall fills row 1
    // with nothing left from before.
    list.Reset(ResultList::kStartRows);
    EXPECT_EQ(list.rowCount(), ResultList::kStartRows);
    EXPECT_EQ(list.currentRow(), 1);
    list.Take(Overall("001", "0000000099"));
    EXPECT_EQ(list.Cell(1, 0), "0000000099");
    EXPECT_EQ(list.Cell(1, 42), "");
    EXPECT_EQ(list.Cell(2, 0), "");
}

// A row loaded from a file, then written by a new operation, keeps none of the loaded cells.
TEST_F(ResultListTest, FirstPartOfAnOperationEmptiesItsRow) {
    list.SetCell(1, 42, "old");
    list.Take(Overall("001"));
    EXPECT_EQ(list.Cell(1, 42), "");
    EXPECT_EQ(list.Cell(1, 0), "0000000042");
}

// An operation whose MID 1202 never came does not take the next operation's values.
TEST_F(ResultListTest, OverallOfAnotherResultCompletesAnUnfinishedRow) {
    list.Take(Overall("003", "0000000001"));
    list.Take(Object("003", "002", {OperationEntry(1000, "1")}));
    // Object 2 of 3 left row 1 open. An overall with a new id moves to row 2, and the value PID
    // 1000 wrote in row 1 does not appear there.
    list.Take(Overall("002", "0000000002"));
    EXPECT_EQ(list.Cell(1, 0), "0000000001");
    EXPECT_EQ(list.Cell(2, 0), "0000000002");
    EXPECT_EQ(list.Cell(2, 14), "");
    EXPECT_EQ(list.currentRow(), 2);
    // The same result again (a repeated overall part) stays in its row.
    list.Take(Overall("002", "0000000002"));
    EXPECT_EQ(list.currentRow(), 2);
}

TEST_F(ResultListTest, SavedListLoadsIntoTheSameRows) {
    list.Take(Overall("002"));
    list.Take(Object("002", "002", {OperationEntry(10, "tab\there\r\nback\\slash"), OperationEntry(2000, "1", 3)}));
    // Row 3 is set directly, so after loading, currentRow must be the row after it.
    list.SetCell(3, 109, "last column");
    const std::string saved = list.SavedText();
    // The first line feed belongs to a CR LF pair; the tab, CR LF and backslash inside the VIN
    // must not show up as raw separators.
    EXPECT_EQ(saved.find('\n'), saved.find("\r\n") + 1);

    ResultList loaded;
    ASSERT_EQ(loaded.Load(saved), std::nullopt);
    for (int row = 0; row <= 3; ++row)
        for (int column = 0; column < ResultList::kColumns; ++column)
            EXPECT_EQ(loaded.Cell(row, column), list.Cell(row, column)) << row << "," << column;
    EXPECT_EQ(loaded.Cell(1, 23), "tab\there\r\nback\\slash");
    EXPECT_EQ(loaded.Cell(1, 43), "");
    EXPECT_EQ(loaded.currentRow(), 4);
    EXPECT_GT(loaded.rowCount(), loaded.currentRow());
    // Saving the loaded list gives exactly the same text.
    EXPECT_EQ(loaded.SavedText(), saved);
}

TEST_F(ResultListTest, ControllerBytesAreSavedAsUtf8) {
    // A byte that is not valid UTF-8 is saved in its two-byte UTF-8 form and stays that way after
    // loading, while text already in UTF-8 passes TextAsUtf8 unchanged.
    list.SetCell(1, 23, "VIN\xE9");
    const std::string saved = list.SavedText();
    EXPECT_NE(saved.find("VIN\xC3\xA9"), std::string::npos);
    ResultList loaded;
    ASSERT_EQ(loaded.Load(saved), std::nullopt);
    EXPECT_EQ(loaded.Cell(1, 23), "VIN\xC3\xA9");
    EXPECT_EQ(TextAsUtf8("cN\u2022m"), "cN\u2022m");
}

TEST_F(ResultListTest, LoadRefusesWhatIsNoSavedList) {
    list.SetCell(1, 0, "kept");
    // Empty text, a header that is not the full saved header, and control bytes each return a
    // value, which marks refusal, and the existing cell is kept.
    for (const std::string_view text : {std::string_view(""), std::string_view("Result Id\tTime Stamp\r\n1\t2\r\n"),
                                        std::string_view("\x01\x02\x03")}) {
        EXPECT_TRUE(list.Load(text).has_value());
        EXPECT_EQ(list.Cell(1, 0), "kept");
    }
}

TEST_F(ResultListTest, LoadTakesAtMostTheColumnsOfTheList) {
    std::string text = list.SavedText();
    // A row five cells wider than kColumns loads with the extra cells dropped, and it still counts
    // as a filled row.
    for (int column = 0; column < ResultList::kColumns + 5; ++column) text += "x\t";
    text += "\r\n";
    ASSERT_EQ(list.Load(text), std::nullopt);
    EXPECT_EQ(list.Cell(1, ResultList::kColumns - 1), "x");
    EXPECT_EQ(list.currentRow(), 2);
}

TEST_F(ResultListTest, CsvHasTheHeaderRowAndQuotesWhatNeedsIt) {
    // A cell with a comma or quote is quoted, with inner quotes doubled. A leading = gets an
    // apostrophe, while -12.5 stays bare.
    list.SetCell(1, 0, "a,b");
    list.SetCell(1, 1, "say \"hi\"");
    list.SetCell(1, 2, "=SUM(A1)");
    list.SetCell(1, 3, "-12.5");
    const std::string csv = list.CsvText();
    const std::string header = csv.substr(0, csv.find("\r\n"));
    EXPECT_EQ(header.substr(0, 31), "Result Id,Time Stamp,Operation ");
    const std::string row = csv.substr(header.size() + 2, csv.find("\r\n", header.size() + 2) - header.size() - 2);
    EXPECT_TRUE(row.starts_with("\"a,b\",\"say \"\"hi\"\"\",'=SUM(A1),-12.5,,,")) << row;
    // kColumns cells need kColumns - 1 separating commas, plus the one inside "a,b".
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), ResultList::kColumns - 1 + 1);  // one inside the quotes
}

}  // namespace
}  // namespace vantrel
