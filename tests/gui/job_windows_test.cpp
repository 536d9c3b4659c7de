// The job status, identifier, work-order and radio tool windows of a session
// window against the simulator: what the controller's telegrams write into
// them, the Monitor-tab buttons that open them, "Reset Counters" with and
// without an engine, and the comparison columns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "monitors/windows/identifier_window.h"
#include "monitors/windows/job_status_window.h"
#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/radio_tool_window.h"
#include "monitors/windows/work_order_window.h"
#include "session/windows/indicator.h"
#include "sim/event_data.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

// Indicator colours the windows are expected to paint: white at rest, lime and red in the job
// status window, and a darker green in the radio tool window.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);

// Counter column of StringGrid2 in the work-order window, read by Diffs and by the counter checks.
constexpr int kDiffsColumn = 3;

// Uses the tab fixture's session window, simulated controller, Connect, Click and WaitUntil.
class JobWindows : public TabFixture {
protected:
    // Gets the job windows attached to the current session window; after a test replaces window,
    // it returns that window's set.
    JobWindowsSession& Windows() { return *JobWindowsSession::Of(*window); }
    // Returns null when no button has that name; callers dereference it directly.
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    // The controller sends an event only to those subscribed to it.
    void Subscribe(int mid, std::string_view data = {}) {
        // The count is taken first so the wait below needs exactly this request to arrive, not an
        // earlier one.
        const int before = controller->receivedCount(mid);
        // Sends through the session's engine, so it needs Connect() to have run first.
        window->session().engine()->SendRequest({mid, 1, false}, data, false);
        // As a gtest ASSERT in a void helper, a timeout ends only this helper; the test still
        // records the failure.
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(mid) == before + 1; }));
    }
    // Subscribes with MID 8 and the data string as it stands; the radio tool test needs this
    // before the controller sends it status.
    void SubscribeRadioTool() { Subscribe(8, "070000100"); }
    template <class Widget>
    static Widget* In(QWidget* form, const char* name) {
        auto* found = form->findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString Text(QWidget* form, const char* name) { return In<QLineEdit>(form, name)->text(); }
    static QString Cell(QWidget* form, const char* grid, int row, int column) {
        // The cell must already have an item, or the call dereferences null.
        return In<QTableWidget>(form, grid)->item(row, column)->text();
    }
    // Reads the counter column of StringGrid2 rows 1 to 4, the rows of the four identifier types;
    // row 0 is left out.
    static QStringList Diffs(QWidget* form) {
        QStringList diffs;
        for (int row = 1; row <= 4; ++row) diffs << Cell(form, "StringGrid2", row, kDiffsColumn);
        return diffs;
    }
    // Two identifier telegrams with a new first part each time: its counter reads 2.
    void TwoIdentifierReports(const char* second) {
        // Events only reach subscribers, so the subscription to 151 comes before the 152 pushes.
        Subscribe(151);
        std::array<sim::IdentifierSample, 4> parts{};
        // Only part 0 gets an identifier the first time, "FIRST"; the other parts stay unchanged
        // across both telegrams.
        parts[0] = {'1', true, 1, "FIRST"};
        parts[1] = {'0', false, 0, ""};
        parts[2] = {'2', false, 1, "OPTIONAL"};
        parts[3] = {'0', false, 5, ""};
        controller->PushEvent(152, 1, sim::MultipleIdentifiersData(parts));
        // Only part 0's identifier changes, so the second telegram brings a new first part and the
        // grid can show "FIRST" as the old text.
        parts[0].identifier = second;
        // Nothing here waits for delivery; each caller waits on the grid or on the session counter
        // itself.
        controller->PushEvent(152, 1, sim::MultipleIdentifiersData(parts));
    }
};

TEST_F(JobWindows, TheButtonsWaitForTheirTelegramsExceptTheRadioTool) {
    // Builds the window without connecting, so no telegram has arrived and every window is still
    // in its start state.
    window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr);
    // These three buttons stay disabled until their telegrams arrive; the radio tool button does
    // not wait.
    for (const char* name : {"jobView", "WOView", "VINsView"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_TRUE(Button("RadioToolTightDataLoadStatus")->isEnabled());

    TJobStatForm* job = Windows().jobStatusWindow();
    EXPECT_EQ(job->windowTitle(), "Job Status");
    // Start texts before any job info: the mode and status fields hold defaults while the others
    // are empty.
    EXPECT_EQ(Text(job, "mode"), "OK and NOK bolts counted");
    EXPECT_EQ(Text(job, "stat"), "Not completed");
    EXPECT_EQ(In<Indicator>(job, "jobstatus")->color(), kWhite);
    for (const char* empty : {"id", "size", "count", "PJobCurrentStep", "PJobTightStatus", "PTimeStamp"})
        EXPECT_EQ(Text(job, empty), "") << empty;

    TWOForm* orders = Windows().workOrderWindow();
    EXPECT_EQ(Cell(orders, "StringGrid1", 0, 0), "Identifier Type");
    EXPECT_EQ(Cell(orders, "StringGrid1", 0, 2), "Status");
    EXPECT_EQ(Cell(orders, "StringGrid2", 4, 0), "Type 4");
    // An empty identifier cell holds 25 spaces, not an empty string.
    EXPECT_EQ(Cell(orders, "StringGrid2", 1, 1), QString(25, ' '));
    // Counters start at "0", unlike the blank cells left after Reset Counters.
    EXPECT_EQ(Diffs(orders), (QStringList{"0", "0", "0", "0"}));

    Click("RadioToolTightDataLoadStatus");
    TRadioToolTightDataStatus* radio = Windows().radioToolWindow();
    EXPECT_TRUE(radio->isVisible());
    // The radio tool indicators start in the face colour, not in white like the job status
    // indicator.
    EXPECT_EQ(In<Indicator>(radio, "ToolLockStatus")->color(), Indicator::FaceColor());
}

TEST_F(JobWindows, AJobInfoFillsTheJobStatusWindowWithItsSteps) {
    Connect();
    // Subscribes with MID 34 so the controller sends the MID 35 job info pushed below.
    Subscribe(34);
    sim::JobInfoSample sample;
    sample.jobId = 7;
    sample.status = 3;
    sample.size = 12;
    sample.count = 4;
    sample.currentStep = 2;
    sample.totalSteps = 5;
    sample.stepType = 3;
    sample.tightStatus = 8;
    // Revision 4 of the job info, which carries the step fields.
    controller->PushEvent(35, 4, sim::JobInfoData(sample, 4));
    // Delivery is asynchronous, so the test waits for the button, which enables when the first job
    // info arrives.
    ASSERT_TRUE(WaitUntil([&] { return Button("jobView")->isEnabled(); }));
    Click("jobView");
    TJobStatForm* job = Windows().jobStatusWindow();
    EXPECT_TRUE(job->isVisible());
    EXPECT_EQ(Text(job, "id"), "J7");
    // Status 3 shows "Job Aborted" with a red indicator; status 1 later shows "Job OK" with lime.
    EXPECT_EQ(Text(job, "stat"), "Job Aborted");
    EXPECT_EQ(In<Indicator>(job, "jobstatus")->color(), kRed);
    EXPECT_EQ(Text(job, "mode"), "OK bolts counted");
    // Size and count are shown zero-padded to four digits, 12 as "0012".
    EXPECT_EQ(Text(job, "size"), "0012");
    EXPECT_EQ(Text(job, "count"), "0004");
    // The time stamp is shown exactly as the sample sends it.
    EXPECT_EQ(Text(job, "PTimeStamp"), QString::fromStdString(sample.time));
    // Revision 4 carries the step fields as revision 3 does.
    EXPECT_EQ(Text(job, "PJobCurrentStep"), "002");
    EXPECT_EQ(Text(job, "PJobTotalNrOfSteps"), "005");
    EXPECT_EQ(Text(job, "PJobStepType"), "03");
    EXPECT_EQ(Text(job, "PJobTightStatus"), "LOOSENING");

    sample.status = 1;
    // A revision 1 telegram has no step fields, so "NA" replaces the earlier "002" rather than
    // keeping it.
    controller->PushEvent(35, 1, sim::JobInfoData(sample, 1));
    EXPECT_TRUE(WaitUntil([&] { return Text(job, "stat") == "Job OK"; }));
    EXPECT_EQ(In<Indicator>(job, "jobstatus")->color(), kLime);
    EXPECT_EQ(Text(job, "PJobCurrentStep"), "NA");
}

TEST_F(JobWindows, AVehicleIdOfRevisionTwoFillsFourPartsAndOthersOnlyTheFirst) {
    Connect();
    Subscribe(51);
    // Revision 2 carries four parts, so all four result fields are filled.
    controller->PushEvent(52, 2, sim::VehicleIdData({"VIN-A", "PART-B", "PART-C", "PART-D"}, 2));
    ASSERT_TRUE(WaitUntil([&] { return Button("VINsView")->isEnabled(); }));
    Click("VINsView");
    TVINsForm* vins = Windows().identifierWindow();
    EXPECT_TRUE(vins->isVisible());
    EXPECT_EQ(vins->windowTitle(), "Identifier in result");
    // The fields are padded, so they are trimmed before comparing.
    EXPECT_EQ(Text(vins, "Resultpart1").trimmed(), "VIN-A");
    EXPECT_EQ(Text(vins, "Resultpart4").trimmed(), "PART-D");
    for (const char* name : {"Resultpart1", "Resultpart2", "Resultpart3", "Resultpart4"}) {
        // The result fields are both disabled and read-only, so nothing typed can change them.
        EXPECT_FALSE(In<QLineEdit>(vins, name)->isEnabled()) << name;
        EXPECT_TRUE(In<QLineEdit>(vins, name)->isReadOnly()) << name;
    }

    // Revision 1 carries only the first part; fields 2 to 4 keep the text of the earlier telegram.
    controller->PushEvent(52, 1, sim::VehicleIdData({"NEWVIN", "", "", ""}, 1));
    EXPECT_TRUE(WaitUntil([&] { return Text(vins, "Resultpart1") == "NEWVIN"; }));
    EXPECT_EQ(Text(vins, "Resultpart2").trimmed(), "PART-B");
}

TEST_F(JobWindows, IdentifiersFillTheGridsAndTheComparisonShowsOldTextsAndCounters) {
    Connect();
    // Two reports, the second with "SECOND" as the first part, so that part's counter reads 2.
    TwoIdentifierReports("SECOND");
    ASSERT_TRUE(WaitUntil([&] { return Button("WOView")->isEnabled(); }));
    Click("WOView");
    TWOForm* orders = Windows().workOrderWindow();
    // Both telegrams have to be shown before the checks, so the wait is for the second identifier
    // in the grid.
    ASSERT_TRUE(WaitUntil([&] { return Cell(orders, "StringGrid2", 1, 1).trimmed() == "SECOND"; }));
    EXPECT_EQ(Cell(orders, "StringGrid1", 1, 0), "Work Order Identifier 1");
    EXPECT_EQ(Cell(orders, "StringGrid1", 1, 1), "Yes");
    EXPECT_EQ(Cell(orders, "StringGrid1", 1, 2), "Accepted");
    EXPECT_EQ(Cell(orders, "StringGrid1", 2, 0), "None");
    EXPECT_EQ(Cell(orders, "StringGrid1", 3, 0), "Optional Identifier 1");
    // Column 2 holds the previous text of the first part, "FIRST", for the comparison.
    EXPECT_EQ(Cell(orders, "StringGrid2", 1, 2).trimmed(), "FIRST");
    EXPECT_EQ(Cell(orders, "StringGrid2", 1, kDiffsColumn), "2");
    EXPECT_EQ(In<Indicator>(orders, "Shape1")->color(), kLime);
    EXPECT_FALSE(In<Indicator>(orders, "Shape2")->isVisible());
    EXPECT_FALSE(In<QLabel>(orders, "Label3")->isVisible());
    EXPECT_TRUE(In<QLabel>(orders, "Label4")->isVisible());

    // With comparison off, the old-text and counter columns are hidden and column 1 is 400 wide;
    // turning it on narrows column 1 to 180 and shows 180 and 40 wide columns.
    auto* grid = In<QTableWidget>(orders, "StringGrid2");
    auto* comparing = In<QCheckBox>(orders, "CheckBox_comparision_on");
    EXPECT_EQ(comparing->text(), "Resultpart comparision on");
    EXPECT_EQ(grid->columnWidth(0), 80);
    EXPECT_EQ(grid->columnWidth(1), 400);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    comparing->click();
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->columnWidth(1), 180);
    EXPECT_EQ(grid->columnWidth(2), 180);
    EXPECT_EQ(grid->columnWidth(3), 40);
    // A second click goes back to the layout used when comparison is off.
    comparing->click();
    EXPECT_EQ(grid->columnWidth(1), 400);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
}

TEST_F(JobWindows, ResetCountersActsOnlyWithAnEngine) {
    Connect();
    TwoIdentifierReports("SECOND");
    TWOForm* orders = Windows().workOrderWindow();
    ASSERT_TRUE(WaitUntil([&] { return Cell(orders, "StringGrid2", 1, kDiffsColumn) == "2"; }));
    // Counter texts before the disconnect; a reset without an engine must leave them unchanged.
    const QStringList counted = Diffs(orders);

    // The disconn button disconnects here and reconnects when clicked again below.
    Click("disconn");
    ASSERT_TRUE(WaitUntil([&] { return window->engine() == nullptr; }));
    // With no engine, Reset Counters does nothing at all, in the window or in the session.
    In<QPushButton>(orders, "ResetCounters")->click();
    EXPECT_EQ(Diffs(orders), counted);

    Click("disconn");  // reconnects
    ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->session().connected(); }));
    // New reports after reconnecting, with "THIRD" as the first part.
    TwoIdentifierReports("THIRD");
    // The session counter and the grid are updated separately, so both are awaited before
    // resetting.
    ASSERT_TRUE(WaitUntil([&] { return window->session().workOrderCounter(0) == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return Cell(orders, "StringGrid2", 1, 1).trimmed() == "THIRD"; }));
    In<QPushButton>(orders, "ResetCounters")->click();
    // The reset sets the session counter to 0 and blanks the counter cells, unlike the "0" they
    // show at start.
    EXPECT_EQ(window->session().workOrderCounter(0), 0);
    EXPECT_EQ(Diffs(orders), (QStringList{"", "", "", ""}));
    // The identifiers stay; only the counters start again.
    EXPECT_EQ(Cell(orders, "StringGrid2", 1, 1).trimmed(), "THIRD");
}

TEST_F(JobWindows, RadioToolStatusPaintsOnlyTheIndicatorsItNames) {
    Connect();
    SubscribeRadioTool();
    Click("RadioToolTightDataLoadStatus");
    TRadioToolTightDataStatus* radio = Windows().radioToolWindow();
    // A telegram naming one item paints only the indicator for that item; the others keep the face
    // colour.
    controller->PushEvent(700, 1, sim::RadioToolStatusData({{4001, "0"}}));
    ASSERT_TRUE(WaitUntil([&] { return In<Indicator>(radio, "IdentifierStatus")->color() == kRed; }));
    EXPECT_EQ(In<Indicator>(radio, "PsetJobStatus")->color(), Indicator::FaceColor());
    EXPECT_EQ(In<Indicator>(radio, "ToolLockStatus")->color(), Indicator::FaceColor());
    // The second telegram names two other items; IdentifierStatus keeps the red from the first one
    // because this telegram does not name it.
    controller->PushEvent(700, 1, sim::RadioToolStatusData({{4000, "1"}, {4002, "0"}}));
    ASSERT_TRUE(WaitUntil([&] { return In<Indicator>(radio, "PsetJobStatus")->color() == kGreen; }));
    EXPECT_EQ(In<Indicator>(radio, "IdentifierStatus")->color(), kRed);
    EXPECT_EQ(In<Indicator>(radio, "ToolLockStatus")->color(), kRed);
}

TEST_F(JobWindows, DisconnectHidesTheWindowsAndTheyKeepWhatTheyShow) {
    Connect();
    Subscribe(51);
    controller->PushEvent(52, 1, sim::VehicleIdData({"KEPT", "", "", ""}, 1));
    ASSERT_TRUE(WaitUntil([&] { return Button("VINsView")->isEnabled(); }));
    // Shown directly through the session, not through the buttons, so all four windows are open at
    // once.
    Windows().ShowJobStatus();
    Windows().ShowIdentifiers();
    Windows().ShowWorkOrders();
    Windows().ShowRadioTool();
    const QList<QWidget*> windows = {Windows().jobStatusWindow(), Windows().identifierWindow(),
                                     Windows().workOrderWindow(), Windows().radioToolWindow()};
    for (QWidget* shownWindow : windows) ASSERT_TRUE(shownWindow->isVisible());
    // One disconnect hides all four windows but leaves their contents as they are.
    Click("disconn");
    for (QWidget* hidden : windows) EXPECT_FALSE(hidden->isVisible()) << hidden->windowTitle().toStdString();
    EXPECT_EQ(Text(Windows().identifierWindow(), "Resultpart1"), "KEPT");
}

}  // namespace
}  // namespace vantrel::testing
