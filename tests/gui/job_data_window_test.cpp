// The "Job Data" window: its fields and grid as built, a fill of each layout,
// and a shorter job list after a longer one leaving no old row behind.
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "programming/windows/job_data_window.h"
#include "support/table_cells.h"
#include "support/job_data_text.h"

namespace vantrel::testing {
namespace {

using programming::TJobDataForm;
using test::JobDataText;
using test::LongJobEntry;
using test::ShortJobEntry;

// The simulator's job: revision 1, three parameter sets.
const std::string kSimulatorJob = JobDataText({.name = "Simulated job", .type = "0", .lockAtJobDone = "0",
                                               .repeatJob = "0", .toolLoosening = "0"},
                                              "01:001:1:05;01:002:0:10;01:003:0:02;");

// Object names of the job's read-only edits; test one pairs each index with its caption and test
// two with its expected text, so the three arrays must keep the same order.
constexpr const char* kEdits[] = {
    "EJobId",         "EJobName",        "EJobType",   "EMaxTimeToStartJob", "EMaxTimeToCompleteJob", "EJobBatchMode",
    "ELockAtJobDone", "EUseLineControl", "ERepeatJob", "EToolLoosening",     "ENrOfParameterSet",
};

// Each test gets a fresh TJobDataForm, so no fill from one test is seen by another.
class JobDataWindow : public ::testing::Test {
protected:
    // Finds the edit by object name; EXPECT_NE records a missing edit but lets the test go on, so
    // callers must handle a null result.
    QLineEdit* Edit(const char* name) {
        auto* edit = window.findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    // Returns "<missing>" instead of dereferencing a null edit, so a missing field shows as a
    // failed comparison rather than a crash.
    QString FieldText(const char* name) {
        QLineEdit* edit = Edit(name);
        return edit ? edit->text() : QString("<missing>");
    }
    // Dereferences the "grid" lookup without a check, so every helper below needs that child to
    // exist.
    QTableWidget& Grid() { return *window.findChild<QTableWidget*>("grid"); }
    // Cell and Row read through the support helpers CellText and RowTexts.
    QString Cell(int row, int column) { return CellText(Grid(), row, column); }
    QStringList Row(int row) { return RowTexts(Grid(), row); }
    // Rows from the first with any text to the last.
    int FilledRows() {
        // Holds the row after the last non-empty one: with rows 0 and 2 filled and row 1 blank it
        // ends at 3, so a blank gap below a filled row still counts.
        int filled = 0;
        for (int row = 0; row < Grid().rowCount(); ++row)
            if (!Row(row).join("").isEmpty()) filled = row + 1;
        return filled;
    }

    // Built with no parent and owned by the fixture, so it is destroyed when the test ends.
    TJobDataForm window{nullptr};
};

TEST_F(JobDataWindow, ShowsItsFieldsUnderTheirCaptionsAndAGridOfNinetyNineRows) {
    EXPECT_EQ(window.windowTitle(), "Job Data");
    // Indexed in step with kEdits, so the caption at index 0 belongs to EJobId.
    const char* captions[] = {"Job ID:",          "Job Name:",         "Job Type:",
                              "Max time  to start Job:", "Max time  to Complete Job:", "Job Batch mode:",
                              "Lock at Job Done:", "Use Line Control:", "Repeat Job:",
                              "Tool Loosening:",  "Nr Of ParameterSet:"};
    // Collects the accessible names; the size check after the loop catches any two edits that
    // share one.
    QSet<QString> names;
    for (std::size_t at = 0; at < std::size(kEdits); ++at) {
        QLineEdit* edit = Edit(kEdits[at]);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly()) << kEdits[at];
        const QLabel* label = nullptr;
        // Every QFormLayout is searched because an edit may sit in any of them; labelForField
        // gives null for layouts that do not hold it.
        for (QFormLayout* form : window.findChildren<QFormLayout*>())
            if (auto* found = qobject_cast<QLabel*>(form->labelForField(edit))) label = found;
        ASSERT_NE(label, nullptr) << kEdits[at];
        EXPECT_EQ(label->text(), captions[at]);
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << kEdits[at];
        names.insert(edit->accessibleName());
    }
    // A QSet drops duplicates, so fewer names than edits means at least two edits share a name.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(kEdits))) << "two edits share an accessible name";

    QTableWidget& grid = Grid();
    // The grid always has 99 rows, whatever the job holds; the fill tests rely on this through
    // FilledRows.
    EXPECT_EQ(grid.rowCount(), 99);
    QStringList headers;
    for (int column = 0; column < grid.columnCount(); ++column)
        headers << grid.horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{"Channel ID", "Pset ID", "Auto Select", "Batch Size", "Socket", "Job Step Name",
                                    "Job Step Type"}));
    EXPECT_FALSE(grid.accessibleName().isEmpty());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // The window and its minimum height must fit a 1366 by 768 screen.
    EXPECT_LE(window.width(), 1366);
    EXPECT_LE(window.height(), 768);
    EXPECT_LE(window.minimumSizeHint().height(), 700);
}

TEST_F(JobDataWindow, FillShowsTheFieldTextsAndTheJobList) {
    window.Fill(1, kSimulatorJob);
    // The job name is shown with its trailing spaces, not trimmed, so comparisons must keep them.
    const QStringList shown = {"01",  "Simulated job            ", "free order", "0030", "00060", "OK", "No", "No",
                               "No",  "Enable",                    "03"};
    for (std::size_t at = 0; at < std::size(kEdits); ++at)
        EXPECT_EQ(FieldText(kEdits[at]), shown[static_cast<qsizetype>(at)]) << kEdits[at];
    EXPECT_EQ(Row(0), (QStringList{"01", "001", "Yes", "05", "N/A", "N/A", "N/A"}));
    EXPECT_EQ(Row(2), (QStringList{"01", "003", "No", "02", "N/A", "N/A", "N/A"}));
    // Three entries in the list give three filled rows, and rows 3 to 98 stay blank.
    EXPECT_EQ(FilledRows(), 3);
    // Read only, as the grid of a view.
    EXPECT_FALSE(Grid().item(0, 0)->flags() & Qt::ItemIsEditable);
}

// A long fill then shorter fills of the same window; each fill has to clear whatever the previous
// one wrote.
TEST_F(JobDataWindow, AShorterListLeavesNoRowOfTheLongerOneBefore) {
    std::string longList;
    // Ninety-nine entries fill every row of the grid, so the later shorter fill has the most old
    // rows to clear.
    for (int set = 1; set <= 99; ++set) longList += LongJobEntry(2, set, '1', 4, 7, "Step " + std::to_string(set), 3);
    window.Fill(3, JobDataText({.jobId = "0012", .name = "Long job", .count = "99"}, longList));
    EXPECT_EQ(FieldText("EJobId"), "0012");
    EXPECT_EQ(FilledRows(), 99);
    // Row 98 is the last row and holds the 99th entry; the step name keeps its padding.
    EXPECT_EQ(Row(98), (QStringList{"02", "099", "Yes", "04", "07", "Step 99                  ", "03"}));

    // The same window is filled again with three entries; rows 3 to 98 from the long fill must now
    // be blank.
    window.Fill(1, kSimulatorJob);
    EXPECT_EQ(FieldText("EJobId"), "01");
    EXPECT_EQ(FieldText("EJobName"), "Simulated job            ");
    EXPECT_EQ(FilledRows(), 3);
    EXPECT_EQ(Row(1), (QStringList{"01", "002", "No", "10", "N/A", "N/A", "N/A"}));

    // A field the shorter data does not reach is emptied too.
    window.Fill(1, "0107" "02Cut");
    // Only the first two fields get text from this data, and its list leaves the grid fully blank.
    EXPECT_EQ(FieldText("EJobId"), "07");
    EXPECT_EQ(FieldText("EJobName"), "Cut");
    EXPECT_EQ(FieldText("EJobType"), "");
    EXPECT_EQ(FieldText("ENrOfParameterSet"), "");
    EXPECT_EQ(FilledRows(), 0);
}

TEST_F(JobDataWindow, OkClosesTheWindow) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* ok = window.findChild<QPushButton*>("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->accessibleName().isEmpty());
    ok->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vantrel::testing
