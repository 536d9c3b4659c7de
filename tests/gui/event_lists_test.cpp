// The alarm/event and error-code lists of the session window, and the sync
// result's row in the result log, against the simulator.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "lists/windows/event_lists.h"
#include "sim/event_data.h"
#include "support/tab_fixture.h"

namespace vantrel::testing {
namespace {

const QStringList kPlaceholders{"No error", "TestError"};

class EventLists : public TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        Connect();
    }
    void Subscribe(int mid) {
        window->session().engine()->SendRequest({mid, 1, false}, {}, false);
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(mid) == 1; }));
    }
};

TEST_F(EventLists, CommandErrorsAndAlarmsAreListedWithTheirLatestEntry) {
    TComndErrorCodeList* errors = window->errorCodeList();
    TAlarmEventList* events = window->alarmEventList();
    EXPECT_EQ(errors->lines(), kPlaceholders);
    EXPECT_EQ(events->lines(), kPlaceholders);

    // Makes the simulated controller refuse MID 18 with code 27, so the request below should add a
    // command error to the list rather than get a normal reply.
    controller->RefuseMid(18, 27);
    window->session().engine()->SendRequest({18, 1, false}, "001", false);
    // Three lines means the two placeholders plus exactly one new entry.
    ASSERT_TRUE(WaitUntil([&] { return errors->lines().size() == 3; }));
    // Year-month-day:hour:minute:second:milliseconds without leading zeros.
    static const QRegularExpression stamped(R"(^\d{4}-[1-9]\d?-[1-9]\d?:(0|[1-9]\d?):(0|[1-9]\d?):(0|[1-9]\d?):)"
                                            R"((0|[1-9]\d{0,2}) Tool inaccessable$)");
    // This stamp comes from the live clock, so only its shape is checked. The pattern allows
    // single-digit month, day and time fields, so "2026-3-2:9:5:3:7" matches but "2026-03-02:..."
    // does not.
    EXPECT_TRUE(stamped.match(errors->lines().last()).hasMatch()) << errors->lines().last().toStdString();
    // latest() must give the same text as the newest line.
    EXPECT_EQ(errors->latest(), errors->lines().last());

    Subscribe(70);
    sim::AlarmSample alarm;
    alarm.code = "E1234";
    // Pushed on MID 71 after subscribing to MID 70. The sample's code "E1234" appears as
    // "EventNumber: 1234" in the expected line.
    controller->PushEvent(71, 2, sim::AlarmIndicationData(alarm, 2));
    ASSERT_TRUE(WaitUntil([&] { return events->lines().size() == 3; }));
    // The stamp comes from the simulator's sample, not the clock, so the whole line can be
    // compared. No space separates the kind from the stamp.
    const QString expected = "Alarm Indication2026-12-12:10:00:00 Tool overheated EventNumber: 1234";
    EXPECT_EQ(events->lines().last(), expected);
    EXPECT_EQ(events->latest(), expected);

    // The buttons of the session window show the two lists.
    window->findChild<QPushButton*>("ViewEvents")->click();
    // Clicking the second button must not hide the list the first one showed; both are checked
    // afterwards.
    window->findChild<QPushButton*>("ViewErrorCodes")->click();
    EXPECT_TRUE(events->isVisible());
    EXPECT_TRUE(errors->isVisible());
}

// Builds the list with no session and no parent. 2026-03-02 09:05:03.007 must become
// "2026-3-2:9:5:3:7", each field unpadded and the milliseconds last.
TEST(EventListWindow, TimeStampHasNoLeadingZeros) {
    ScriptedPrompts prompts;
    // The prompts object supplies file names as the user's answers and collects every error the
    // list reports.
    TComndErrorCodeList errors(prompts, nullptr);
    errors.AddCommandError(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3, 7)), "Tool inaccessable");
    EXPECT_EQ(errors.latest(), "2026-3-2:9:5:3:7 Tool inaccessable");
    EXPECT_EQ(errors.lines(), kPlaceholders + QStringList{"2026-3-2:9:5:3:7 Tool inaccessable"});
}

// A save, reset and load round trip. The "Ä" line checks that a non-ASCII character comes back
// unchanged from the file.
TEST(EventListWindow, SaveResetAndLoadRestoreTheSameLines) {
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    TAlarmEventList events(prompts, nullptr);
    // AddEvent appends " EventNumber: " and the given number, as the latest() check after the
    // reset shows.
    events.AddEvent("Alarm Indication 2026-12-12:10:11:12", "101");
    events.AddEvent("Alarm Indication Ä 2026-12-12:10:11:13", "102");
    const QStringList before = events.lines();
    // Two placeholders plus the two added events.
    ASSERT_EQ(before.size(), 4);  // the placeholders are saved like any other line

    // This is the name the save dialog answers with when the button asks for one.
    prompts.saveFileName = folder.filePath("events.txt");
    events.findChild<QPushButton*>("SaveToFile")->click();
    QFile saved(prompts.saveFileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The lines are written in list order with CRLF between them, placeholders first.
    EXPECT_TRUE(saved.readAll().startsWith("No error\r\nTestError\r\nAlarm Indication"));

    events.findChild<QPushButton*>("ResetEventList")->click();
    // The reset empties the list completely, placeholders included.
    EXPECT_TRUE(events.lines().isEmpty());
    EXPECT_EQ(events.latest(), "Alarm Indication Ä 2026-12-12:10:11:13 EventNumber: 102");  // kept by the reset

    prompts.openFileName = prompts.saveFileName;
    events.findChild<QPushButton*>("LoadFromFile")->click();
    // Loading into the emptied list gives back exactly the four saved lines in the same order.
    EXPECT_EQ(events.lines(), before);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// A missing file on load and a missing folder on save each report one error and leave the lines as
// they were. An empty open name counts as a cancel and reports nothing.
TEST(EventListWindow, FilesThatCannotBeReadOrWrittenLeaveTheListAlone) {
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    TComndErrorCodeList errors(prompts, nullptr);
    errors.AddCommandError(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3, 7)), "Unknown MID");
    const QStringList before = errors.lines();

    prompts.openFileName = folder.filePath("missing.txt");
    errors.findChild<QPushButton*>("LoadFromFile")->click();
    prompts.saveFileName = folder.filePath("no-such-folder/list.txt");
    errors.findChild<QPushButton*>("SaveToFile")->click();
    // One error for each of the two failed file operations.
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(errors.lines(), before);

    prompts.openFileName.clear();  // the user cancelled
    errors.findChild<QPushButton*>("LoadFromFile")->click();
    // The cancel added no third error.
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(errors.lines(), before);
}

// A session runs for days with the lists closed, and a controller may report
// an alarm or error every second: an entry must cost the same however many
// came before it. These tests watch the list's scroll bar, which moves
// whenever the list lays out its entries.
class LongList : public ::testing::Test {
protected:
    // added_ keeps counting across calls, so every entry text is distinct. After Add(100) the
    // newest is "Alarm Indication 99", and a following Add(1) gives "Alarm Indication 100".
    void Add(int count) {
        for (int i = 0; i < count; ++i, ++added_) events.AddEvent(QString("Alarm Indication %1").arg(added_), "101");
    }
    // Waits until the window is really exposed; the tests expect the list to lay out entries only
    // once shown.
    void Show() {
        events.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&events));
    }
    // The scroll range covers every entry, the newest at the bottom.
    bool AllTakenIn() const { return bar->maximum() + bar->pageStep() == events.lines().size(); }

    // Members initialise in declaration order. events needs prompts, list is looked up inside
    // events, and bar comes from list, so this order must stay.
    ScriptedPrompts prompts;
    TAlarmEventList events{prompts, nullptr};
    QAbstractScrollArea* list = events.findChild<QAbstractScrollArea*>("AlamEvents");
    QScrollBar* bar = list->verticalScrollBar();

private:
    // Running number for entry texts, shared by every Add call in one test.
    int added_ = 0;
};

// While hidden, 2000 added entries must fire neither rangeChanged nor valueChanged. Once shown,
// the range covers all 2002 lines and the view sits at the newest.
TEST_F(LongList, EntriesAddedWhileClosedAreLaidOutOnlyWhenShown) {
    QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
    QSignalSpy moves(bar, &QScrollBar::valueChanged);
    Add(2000);
    EXPECT_EQ(events.lines().size(), 2002);
    EXPECT_EQ(ranges.count(), 0) << "laid out while closed";
    EXPECT_EQ(moves.count(), 0) << "scrolled while closed";

    Show();
    EXPECT_TRUE(AllTakenIn());
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Add runs without yielding to the event loop, so no range change may happen during it. The single
// range change comes later, when WaitUntil lets events run.
TEST_F(LongList, ShownListTakesABurstInAtOnce) {
    Show();
    QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
    Add(2000);  // no events run in between, as in a burst from the engine
    EXPECT_EQ(ranges.count(), 0) << "laid out entry by entry";
    ASSERT_TRUE(WaitUntil([&] { return AllTakenIn(); }));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(ranges.count(), 1) << "one layout for the whole burst";
}

// The view follows new entries only while it is at the bottom. Scrolled back to 10 it stays put;
// moved to the maximum again, it follows once more.
TEST_F(LongList, FollowsTheEndUntilTheUserScrollsBack) {
    Show();
    Add(200);
    ASSERT_TRUE(WaitUntil([&] { return AllTakenIn(); }));
    // Makes sure 10 is a real position above the end, so staying and following can be told apart.
    ASSERT_GT(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(10);
    Add(200);
    ASSERT_TRUE(WaitUntil([&] { return AllTakenIn(); }));
    EXPECT_EQ(bar->value(), 10);

    bar->setValue(bar->maximum());
    Add(200);
    ASSERT_TRUE(WaitUntil([&] { return AllTakenIn(); }));
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Only the rows in view are drawn: the row under the mouse must be the entry
// the user sees there.
TEST_F(LongList, ClickAndKeysSelectTheEntryToCopy) {
    Show();
    Add(100);
    // The scroll area is expected to be a HistoryListView; the row and key checks below use its
    // row height and current row.
    auto* view = qobject_cast<HistoryListView*>(list);
    ASSERT_NE(view, nullptr);
    view->Refresh();
    // Copies the selection with Ctrl+C and reads the clipboard. When nothing is selected the
    // clipboard keeps its earlier text, which the last check relies on.
    auto copied = [&] {
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    // Integer division counts the fully visible rows, for example a 205-pixel viewport with
    // 20-pixel rows gives 10.
    const int rows = view->viewport()->height() / view->rowHeight();
    ASSERT_GT(rows, 2);
    // Clicks 3 pixels inside the last full row. The view is scrolled to the end, so that row must
    // show the newest entry, number 99.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, (rows - 1) * view->rowHeight() + 3));
    EXPECT_EQ(copied(), "Alarm Indication 99 EventNumber: 101");
    // The scroll value counts whole rows, so the second visible row is the line at value + 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->rowHeight() + 3));
    EXPECT_EQ(copied(), events.lines()[bar->value() + 1]);

    // Home selects the first line and scrolls to the top.
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(copied(), "No error");
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(copied(), "TestError");
    Add(1);  // not yet taken in: the key brings it into view
    // End must first take in the entry added just before and then select it, so the range again
    // covers every line.
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(copied(), "Alarm Indication 100 EventNumber: 101");
    EXPECT_TRUE(AllTakenIn());
    EXPECT_EQ(bar->value(), bar->maximum());

    // The reset clears the selection (current row -1) and the scroll range.
    events.findChild<QPushButton*>("ResetEventList")->click();
    EXPECT_EQ(view->currentRow(), -1);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(copied(), "Alarm Indication 100 EventNumber: 101");  // nothing selected, nothing copied
}

TEST_F(EventLists, SyncResultRowOpensNoResultWindowAndFillsThePanelOnlyWithoutResults) {
    Subscribe(100);
    sim::SyncResultSample sync;
    sync.torque = 1234;
    sync.angle = 77;
    controller->PushEvent(101, 1, sim::SyncResultData(sync));
    QTableWidget* log = window->resultLog();
    // The newest result goes into row 0; the later check finds the earlier row pushed down to row
    // 1.
    ASSERT_TRUE(WaitUntil([&] { return log->item(0, 1) && log->item(0, 1)->text() == "SYNC Ok"; }));
    EXPECT_EQ(log->item(0, 0)->text(), "2026-12-12:10:00:00");
    // The row keeps the received data under Qt::UserRole; only its first three characters are
    // compared.
    EXPECT_EQ(log->item(0, 0)->data(Qt::UserRole).toByteArray().left(3), "001");
    // The torque 1234 is shown with two decimals as "12.34", the angle 77 unchanged.
    EXPECT_EQ(window->findChild<QLineEdit*>("tq")->text(), "12.34");
    EXPECT_EQ(window->findChild<QLineEdit*>("an")->text(), "77");

    // Selects the sync row and double-clicks it; unlike other rows, this must open no result
    // window.
    log->setCurrentCell(0, 0);
    emit log->cellDoubleClicked(0, 0);
    EXPECT_EQ(window->resultWindow(), nullptr);

    // With tightening results subscribed the panel is theirs.
    Subscribe(60);
    // Waits until the result subscription is acknowledged, which the caption change to "Unsub"
    // shows.
    ASSERT_TRUE(WaitUntil([&] { return window->session().caption("result") == "Unsub"; }));
    sync.ok = false;
    sync.torque = 999;
    controller->PushEvent(101, 1, sim::SyncResultData(sync));
    ASSERT_TRUE(WaitUntil([&] { return log->item(0, 1) && log->item(0, 1)->text() == "SYNC Nok"; }));
    // With tightening results subscribed, the panel keeps 12.34 instead of showing the new torque
    // 999.
    EXPECT_EQ(window->findChild<QLineEdit*>("tq")->text(), "12.34");
    // The earlier Ok row has moved down one place below the new Nok row.
    EXPECT_EQ(log->item(1, 1)->text(), "SYNC Ok");
}

}  // namespace
}  // namespace vantrel::testing
