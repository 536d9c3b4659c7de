// The MID sequence schedule of a session window: recording with "Add MID ",
// the pause entry, the schedule window, and playback against the simulator.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "protocol/comm_thread.h"
#include "session/windows/debug_options.h"
#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "session/windows/session_window.h"
#include "sim/controller_simulator.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

// These MIDs are the ones the tests record and play back. Played() keeps only the three tool and
// flash MIDs, so keep-alives and start-up uploads never show up in a playback order.
constexpr int kEnableTool = 43;
constexpr int kDisableTool = 42;
constexpr int kFlashGreen = 113;
constexpr int kSetPrimaryTool = 46;
constexpr int kKeepAlive = 9999;
constexpr int kAcknowledgeEvent = 78;
// This warning is compared verbatim with prompts.errors, so it must match the window's text
// character for character.
const QString kNotSchedulable = "Sequence execution add, not supported fort this MID";

template <class Widget>
Widget* Child(QObject* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Reads the first kRowColumns cells of a grid row. The expectations below give five cells per row,
// such as {"43", "1", "", "100", "5"}, while the grid has seven columns.
QStringList RowOf(const TSeqScheduleForm& form, int row) {
    QStringList cells;
    for (int column = 0; column < TSeqScheduleForm::kRowColumns; ++column) cells << form.cell(row, column);
    return cells;
}

class Schedule : public ::testing::Test {
protected:
    // The window goes first, so it is gone before the simulator it may be connected to stops.
    void TearDown() override {
        window.reset();
        controller.reset();
    }

    // A window on its own, never connected.
    void Open() { window = std::make_unique<TSVForm>(prompts, nullptr, nullptr, nullptr); }

    // Connected, with the start-up uploads gone by.
    void Connect() {
        // The simulator starts first because its port is only known once it listens.
        controller = std::make_unique<sim::ControllerSimulator>();
        ASSERT_TRUE(controller->Start());
        Open();
        ConnectionParameters parameters;
        parameters.host = "127.0.0.1";
        parameters.portOrKind = controller->port();
        window->StartSession(parameters, 1);
        // Both waits let a test begin only after the start-up exchange. Without them, later
        // receivedCount checks could count start-up traffic, and engine() could still be null.
        ASSERT_TRUE(WaitUntil([&] { return window->session().connected() && controller->receivedCount(10) == 1; }));
        ASSERT_TRUE(WaitUntil([&] { return window->engine() && window->engine()->kept().Get(KeptKind::JobIdList); }));
    }

    // These helpers dereference without checks, so every test calls Open or Connect before using
    // them.
    SeqExecutionGroup& group() { return *window->seqExecution(); }
    TSeqScheduleForm& form() { return *group().scheduleWindow(); }
    ScheduleSnapshot& snapshot() { return *window->session().schedule(); }
    QCheckBox* Box(const char* name) { return Child<QCheckBox>(window.get(), name); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(window.get(), name); }
    void Click(const char* name) { Child<QPushButton>(window.get(), name)->click(); }
    // Setting the text fires the entry's change handling at once. The tests below show that only
    // valid entries reach "SleepTime", the pause in force.
    void SetPause(const QString& text) { Edit("SleepTimeTmp")->setText(text); }

    // Records rows with "Add MID " ticked, each with its pause, and waits until they are in the grid.
    void Record(const std::vector<std::pair<const char*, QString>>& buttons) {
        // With "Add MID " ticked, the buttons record rows instead of sending requests.
        Box("SeqExeAddMID")->setChecked(true);
        // An empty grid has two rows, the header and a trailing empty row. Recording two buttons
        // from there waits for four rows.
        const int before = form().rowCount();
        for (const auto& [button, pause] : buttons) {
            SetPause(pause);
            Click(button);
        }
        // Rows can appear on a later turn of the event loop, hence the wait. The box is unticked
        // afterwards so later clicks send again.
        ASSERT_TRUE(WaitUntil([&] { return form().rowCount() == before + static_cast<int>(buttons.size()); }));
        Box("SeqExeAddMID")->setChecked(false);
    }

    // Whatever went out before a keep-alive sent now has arrived once the keep-alive has.
    void Drain() {
        // The keep-alive goes out behind everything queued before it. Checking "> before" rather
        // than an exact count tolerates keep-alives the engine sends on its own.
        const int before = controller->receivedCount(kKeepAlive);
        window->engine()->SendKeepAlive(false);
        ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kKeepAlive) > before; }));
    }

    // The played MIDs in the order they arrived, with their arrival times.
    std::vector<std::pair<int, std::chrono::steady_clock::time_point>> Played() const {
        // Keeps arrival order and times, so the pause tests can measure gaps between consecutive
        // played MIDs.
        std::vector<std::pair<int, std::chrono::steady_clock::time_point>> played;
        for (const sim::ReceivedTelegram& telegram : controller->received())
            if (telegram.mid == kEnableTool || telegram.mid == kDisableTool || telegram.mid == kFlashGreen)
                played.push_back({telegram.mid, telegram.at});
        return played;
    }
    std::vector<int> PlayedMids() const {
        std::vector<int> mids;
        for (const auto& [mid, at] : Played()) mids.push_back(mid);
        return mids;
    }

    // The window is declared after prompts and controller, so it is destroyed first while the
    // prompts it was given still exist.
    ScriptedPrompts prompts;
    std::unique_ptr<sim::ControllerSimulator> controller;
    std::unique_ptr<TSVForm> window;
};

// Checks the start state that later tests rely on: both boxes unticked, and both buttons enabled
// with no connection.
TEST_F(Schedule, GroupControlsCarryTheirCaptionsHintsAndStartValues) {
    Open();
    struct Expected {
        const char* name;
        const char* caption;
        const char* hint;
    };
    for (const Expected& box : {Expected{"SeqExeAddMID", "Add MID ", "MIDS will be added to schedule if checked"},
                                Expected{"SeqExeRepeat", "Repeat", "MIDs in schedule will send repeatedly"}}) {
        QCheckBox* control = Box(box.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(), box.caption);
        EXPECT_EQ(control->toolTip(), box.hint);
        EXPECT_FALSE(control->isChecked()) << box.name;
    }
    // Usable without a connection: nothing enables them later.
    for (const Expected& button : {Expected{"OpenSchedule", "Open Schedule", ""},
                                   Expected{"ExecuteSeq", "Execute", "Start sending MIDs in schedule "}}) {
        auto* control = Child<QPushButton>(window.get(), button.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(), button.caption);
        EXPECT_EQ(control->toolTip(), button.hint);
        EXPECT_TRUE(control->isEnabled()) << button.name;
    }
    // "SleepTimeTmp" is the editable entry, and the disabled "SleepTime" shows the pause in force.
    // Both start at 100.
    EXPECT_EQ(Edit("SleepTimeTmp")->text(), "100");
    EXPECT_EQ(Edit("SleepTime")->text(), "100");
    EXPECT_FALSE(Edit("SleepTime")->isEnabled());
    // addToSchedule() follows the "Add MID " box directly.
    EXPECT_FALSE(window->addToSchedule());
    Box("SeqExeAddMID")->setChecked(true);
    EXPECT_TRUE(window->addToSchedule());
}

// Valid pauses lie strictly above 10 and up to 60000 inclusive, with fractions allowed. "10"
// fails, "10.5" passes, "60000" passes and "60001" fails.
TEST_F(Schedule, PauseEntryAcceptsAboveTenUpToSixtyThousand) {
    Open();
    struct Case {
        const char* typed;
        bool valid;
    };
    for (const Case& entry : {Case{"10", false}, Case{"10.5", true}, Case{"11", true}, Case{"60000", true},
                              Case{"60001", false}, Case{"0", false}, Case{"-50", false}}) {
        SCOPED_TRACE(entry.typed);
        // This resets the pause in force to 100 before each case. After "60000" is accepted,
        // "SleepTime" would otherwise still read 60000 when the next case, "60001", expects 100.
        SetPause("100");
        SetPause(entry.typed);
        EXPECT_EQ(group().pauseValid(), entry.valid);
        EXPECT_EQ(Edit("SleepTimeTmp")->palette().color(QPalette::Text),
                  entry.valid ? QColor(Qt::black) : QColor(Qt::red));
        EXPECT_EQ(Edit("SleepTime")->text(), entry.valid ? entry.typed : "100");
    }
    // Out-of-range numbers only turn the entry red and never raise a prompt.
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
}

TEST_F(Schedule, PauseEntryThatIsNoNumberComplainsAndChangesNothing) {
    Open();
    SetPause("60001");  // red, pause in force stays 100
    for (const char* typed : {"abc", ""}) {
        SCOPED_TRACE(typed);
        prompts.errors.clear();
        SetPause(typed);
        // A text that is not a number raises exactly one error naming the text.
        EXPECT_EQ(prompts.errors, QStringList{QString("'%1' is not a valid floating point value").arg(typed)});
        EXPECT_EQ(Edit("SleepTimeTmp")->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(Edit("SleepTime")->text(), "100");
    }
    // Still red: "Execute" refuses.
    prompts.errors.clear();
    // While the entry is red, "Execute" refuses with this message.
    Click("ExecuteSeq");
    EXPECT_EQ(prompts.errors, QStringList{"Invalid time between MIDs"});
    SetPause("250");
    prompts.errors.clear();
    // With a valid entry, Execute on an empty schedule with no connection raises nothing, and the
    // pause in force takes the new value.
    Click("ExecuteSeq");
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(Edit("SleepTime")->text(), "250");
}

TEST_F(Schedule, WindowShowsHeadersAndItsMenu) {
    Open();
    // The button shows the schedule window.
    Click("OpenSchedule");
    TSeqScheduleForm& schedule = form();
    EXPECT_TRUE(schedule.isVisible());
    EXPECT_EQ(schedule.windowTitle(), "MID Sequence Schedule");
    EXPECT_EQ(schedule.grid()->objectName(), "StringGrid1");
    EXPECT_EQ(schedule.grid()->columnCount(), 7);
    // Row 0 holds the headers and row 1 is the trailing empty row, so an empty schedule has two
    // rows.
    EXPECT_EQ(schedule.rowCount(), 2);
    QStringList headers;
    for (int column = 0; column < 7; ++column) headers << schedule.cell(0, column);
    EXPECT_EQ(headers, (QStringList{"MID no", "Rev", "Data", "TimeToNextMID", "Response MID", "", ""}));
    QStringList captions;
    // Separators are skipped so that only the four command captions are compared.
    for (const QAction* action : schedule.popupMenu()->actions())
        if (!action->isSeparator()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Clear", "Modify data", "Save", "Load"}));
}

// A recorded row holds the MID, revision "1", empty data, the pause in force and "5" in the
// response column.
TEST_F(Schedule, AddMidRecordsRequestsInsteadOfSendingThem) {
    Connect();
    struct Case {
        const char* button;
        int mid;
    };
    const Case cases[] = {{"enableTool", kEnableTool}, {"RemoteAck", kAcknowledgeEvent}};
    // Data rows start at 1 because row 0 holds the headers.
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Record({{c.button, "100"}});
        EXPECT_EQ(RowOf(form(), row), (QStringList{QString::number(c.mid), "1", "", "100", "5"}));
        ++row;
    }
    // The header, two recorded rows and the trailing empty row make four rows. The snapshot
    // mirrors only the data rows.
    EXPECT_EQ(form().rowCount(), 4);
    EXPECT_EQ(RowOf(form(), 3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(snapshot().rows(), (std::vector<PlaybackRow>{{kEnableTool, 1, "", "100", 5},
                                                           {kAcknowledgeEvent, 1, "", "100", 5}}));
    // After the drain, a zero count proves that neither click sent its request.
    Drain();
    for (const Case& c : cases) EXPECT_EQ(controller->receivedCount(c.mid), 0) << c.button;
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// The pause is taken at the moment of the click.
TEST_F(Schedule, EachRowKeepsThePauseInForceWhenItWasRecorded) {
    Connect();
    Record({{"enableTool", "100"}, {"disableTool", "250.5"}});
    SetPause("60001");  // refused: the next row still gets 250.5
    // Record sets "60001" again, and it is refused again, so row 3 still gets 250.5.
    Record({{"enableTool", "60001"}});
    EXPECT_EQ(form().cell(1, 3), "100");
    EXPECT_EQ(form().cell(2, 3), "250.5");
    EXPECT_EQ(form().cell(3, 3), "250.5");
}

// A request that warns is recorded anyway, and it is not sent.
TEST_F(Schedule, SchedulableRequestThatWarnsIsRecordedAllTheSame) {
    Connect();
    Record({{"flashgreen", "100"}});
    EXPECT_EQ(prompts.errors, QStringList{kNotSchedulable});
    EXPECT_EQ(RowOf(form(), 1), (QStringList{"113", "1", "", "100", "5"}));
    Drain();
    EXPECT_EQ(controller->receivedCount(kFlashGreen), 0);
}

// The scripted prompt accepts the tool dialog. The request warns, is sent at once and adds no row,
// so the grid keeps its two rows and the snapshot stays empty.
TEST_F(Schedule, SetToolWarnsAndIsSentAtOnce) {
    Connect();
    prompts.answerDialog = [](QDialog*) { return QDialog::Accepted; };
    Box("SeqExeAddMID")->setChecked(true);
    Click("SetTool");
    EXPECT_EQ(prompts.errors, QStringList{kNotSchedulable});
    EXPECT_TRUE(WaitUntil([&] { return controller->receivedCount(kSetPrimaryTool) == 1; }));
    EXPECT_EQ(form().rowCount(), 2);
    EXPECT_TRUE(snapshot().rows().empty());
}

// The drain gives anything Execute might have sent time to arrive before the checks.
TEST_F(Schedule, ExecuteWithNothingToPlayDoesNothing) {
    Connect();
    Click("ExecuteSeq");
    Drain();
    EXPECT_FALSE(snapshot().running());
    EXPECT_TRUE(PlayedMids().empty());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// Each row's pause is the wait after that row. The 290 ms checks leave a 10 ms margin below the
// recorded 300 ms.
TEST_F(Schedule, RecordedRowsPlayOnceInOrderWithTheirPauses) {
    Connect();
    Record({{"enableTool", "300"}, {"disableTool", "300"}, {"flashgreen", "300"}});
    // Changing the entry before Execute shows that playback uses each row's own recorded pause.
    SetPause("11");  // the rows keep the pause they were recorded with
    Click("ExecuteSeq");
    ASSERT_TRUE(WaitUntil([&] { return PlayedMids().size() == 3 && !snapshot().running(); }));
    Drain();
    EXPECT_EQ(PlayedMids(), (std::vector<int>{kEnableTool, kDisableTool, kFlashGreen}));
    const auto played = Played();
    EXPECT_GE(played[1].second - played[0].second, 290ms);
    EXPECT_GE(played[2].second - played[1].second, 290ms);
}

// With three rows, the first pass plays 43, 42 and 113, and later cycles skip row 1. Waiting for
// at least three of each means repeat cycles have run.
TEST_F(Schedule, RepeatCyclesFromTheSecondRowUntilUnchecked) {
    Connect();
    Record({{"enableTool", "20"}, {"disableTool", "20"}, {"flashgreen", "20"}});
    Box("SeqExeRepeat")->setChecked(true);
    Click("ExecuteSeq");
    ASSERT_TRUE(WaitUntil(
        [&] { return controller->receivedCount(kDisableTool) >= 3 && controller->receivedCount(kFlashGreen) >= 3; }));
    EXPECT_TRUE(snapshot().running());
    // Unticking ends playback only after a whole cycle, so the disable and flash counts end up
    // equal.
    Box("SeqExeRepeat")->setChecked(false);
    ASSERT_TRUE(WaitUntil([&] { return !snapshot().running(); }));
    Drain();
    // Started once by its first row, and stopped after a whole cycle.
    EXPECT_EQ(controller->receivedCount(kEnableTool), 1);
    EXPECT_EQ(controller->receivedCount(kDisableTool), controller->receivedCount(kFlashGreen));
    const std::vector<int> mids = PlayedMids();
    // Example: [43, 42, 113, 42, 113] gives 42 at odd positions and 113 at even ones after the
    // first.
    for (std::size_t at = 1; at < mids.size(); ++at)
        EXPECT_EQ(mids[at], at % 2 == 1 ? kDisableTool : kFlashGreen) << "telegram " << at;
}

// The 800 ms pauses leave time to clear the schedule after the first row is played and before the
// second.
TEST_F(Schedule, ClearDuringPlaybackEndsIt) {
    Connect();
    Record({{"enableTool", "800"}, {"disableTool", "800"}, {"flashgreen", "800"}});
    Click("ExecuteSeq");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kEnableTool) == 1; }));
    // The popup's "Clear" action is found by its objectName.
    form().popupMenu()->findChild<QAction*>("Clear1")->trigger();
    // The grid drops back to the header and an empty row.
    EXPECT_EQ(form().rowCount(), 2);
    EXPECT_EQ(RowOf(form(), 1), (QStringList{"", "", "", "", ""}));
    EXPECT_TRUE(snapshot().rows().empty());
    ASSERT_TRUE(WaitUntil([&] { return !snapshot().running(); }));
    Drain();
    EXPECT_EQ(PlayedMids(), std::vector<int>{kEnableTool});
}

// Repeat keeps playback running, so only the disconnect can end it.
TEST_F(Schedule, PlaybackEndsWithTheConnection) {
    Connect();
    Record({{"enableTool", "20"}, {"disableTool", "20"}});
    Box("SeqExeRepeat")->setChecked(true);
    Click("ExecuteSeq");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(kDisableTool) >= 2; }));
    Click("disconn");
    EXPECT_TRUE(WaitUntil([&] { return !window->engine() && !snapshot().running(); }));
    // The schedule survives the connection.
    EXPECT_EQ(form().rowCount(), 4);
}

TEST_F(Schedule, HandTypedRowsPlayAsTheyStand) {
    Connect();
    Click("OpenSchedule");
    // Row 1 is the trailing empty row, so the editing starts there.
    QTableWidget* grid = form().grid();
    // Typing into the empty last row makes a telegram row of it.
    const char* typed[] = {"0018", "001", "005", "20", "5"};
    for (int column = 0; column < 5; ++column) {
        grid->setCurrentCell(1, column);
        // This opens an in-place editor on the current cell. The visible QLineEdit in the viewport
        // is taken as that editor.
        form().Modifydata1Click();
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) editor = open;
        ASSERT_NE(editor, nullptr) << "column " << column;
        QTest::keyClicks(editor, typed[column]);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits on its next turn of the event loop.
        ASSERT_TRUE(WaitUntil([&] { return form().cell(1, column) == typed[column]; })) << "column " << column;
    }
    EXPECT_EQ(RowOf(form(), 1), (QStringList{"0018", "001", "005", "20", "5"}));
    // Filling row 1 adds a new trailing empty row, so the grid has three rows.
    EXPECT_EQ(form().rowCount(), 3);
    // The MID and revision are read as numbers ("0018" becomes 18, "001" becomes 1). The data and
    // pause are kept as text.
    EXPECT_EQ(snapshot().rows(), (std::vector<PlaybackRow>{{18, 1, "005", "20", 5}}));
    Click("ExecuteSeq");
    ASSERT_TRUE(WaitUntil([&] { return controller->receivedCount(18) == 1 && !snapshot().running(); }));
    for (const sim::ReceivedTelegram& telegram : controller->received()) {
        if (telegram.mid != 18) continue;
        EXPECT_EQ(telegram.revision, 1);
        // Past the first 20 bytes, the telegram carries the data exactly as typed, followed by a
        // NUL.
        EXPECT_EQ(telegram.bytes.substr(20), std::string("005") + '\0');
    }
}

TEST_F(Schedule, SavedScheduleLoadsBack) {
    Connect();
    Record({{"enableTool", "100"}, {"flashgreen", "250"}});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    prompts.saveFileName = folder.filePath("rows.sched");
    // Save writes to the file name the scripted chooser returns.
    form().Save1Click();
    const std::vector<PlaybackRow> saved = snapshot().rows();
    form().Clear1Click();
    ASSERT_TRUE(snapshot().rows().empty());

    prompts.openFileName = prompts.saveFileName;
    form().Load1Click();
    // The loaded schedule has the header, two rows and the trailing empty row.
    EXPECT_EQ(form().rowCount(), 4);
    EXPECT_EQ(RowOf(form(), 2), (QStringList{"113", "1", "", "250", "5"}));
    EXPECT_EQ(RowOf(form(), 3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(snapshot().rows(), saved);
    // The single warning comes from recording "Flash green". Saving and loading add no error of
    // their own.
    EXPECT_EQ(prompts.errors, QStringList{kNotSchedulable});  // from recording "Flash green" only
}

TEST_F(Schedule, LoadErrorShowsTheReasonAndKeepsTheRows) {
    Open();
    // Rows are added directly, with no connection, to give every failed load something to keep.
    form().AddRow(43, 1, "", "100", 5);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* file;
        QByteArray content;  // null: no such file
        const char* reason;
    };
    for (const Case& bad : {Case{"columns.sched", "43\t1\t\t100\n", "line 1"},
                            Case{"mid.sched", "43\t1\t\t100\t5\nabc\t1\t\t100\t5\n", "line 2"},
                            Case{"missing.sched", QByteArray(), ""}}) {
        SCOPED_TRACE(bad.file);
        const QString path = folder.filePath(bad.file);
        // A null content means no file is written, which leaves the path missing.
        if (!bad.content.isNull()) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bad.content);
        }
        prompts.errors.clear();
        prompts.openFileName = path;
        form().Load1Click();
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].contains(bad.reason)) << prompts.errors[0].toStdString();
        // Every failed load leaves the earlier row untouched.
        EXPECT_EQ(snapshot().rows(), (std::vector<PlaybackRow>{{43, 1, "", "100", 5}}));
    }
    // Cancelled choosers change nothing.
    prompts.errors.clear();
    // Empty file names stand for cancelled choosers. Neither load nor save then reports anything
    // or changes the grid.
    prompts.openFileName.clear();
    form().Load1Click();
    prompts.saveFileName.clear();
    form().Save1Click();
    EXPECT_TRUE(prompts.errors.isEmpty());
    // The header, one row and the trailing empty row make three rows.
    EXPECT_EQ(form().rowCount(), 3);
}

TEST_F(Schedule, AutoExecuteRunsTheScheduleOnTheDebugTimer) {
    Connect();
    Record({{"enableTool", "20"}});
    TDebugForm& debug = *window->debugOptions();
    // The box is ticked before the options dialog opens, and the scripted prompt accepts that
    // dialog.
    Child<QCheckBox>(&debug, "CAutoExecuteAfterReboot")->setChecked(true);
    prompts.answerDialog = [](QDialog*) { return QDialog::Accepted; };
    QAction* options = nullptr;
    // The item is found by walking the menu bar's "Debug" menu for "Options".
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == "Debug")
            for (QAction* item : menu->menu()->actions())
                if (item->text() == "Options") options = item;
    ASSERT_NE(options, nullptr);
    options->trigger();
    // The enable request was only recorded, never sent. At least two arrivals therefore mean the
    // debug timer ran the schedule at least twice.
    EXPECT_TRUE(WaitUntil([&] { return controller->receivedCount(kEnableTool) >= 2; }, 15s));
}

// Only whole decimal text counts: leading zeros and surrounding spaces are accepted. Trailing
// junk, no digits or a value past the int range (99999999999 is above 2147483647) all give 0.
TEST(ScheduleCells, NumberCellsReadAsDecimalWithNoNumberAsZero) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& cell : {Case{"43", 43}, Case{"0043", 43}, Case{" 7 ", 7}, Case{"", 0}, Case{"abc", 0},
                             Case{"43abc", 0}, Case{"99999999999", 0}}) {
        EXPECT_EQ(CellNumber(cell.text), cell.value) << cell.text;
    }
}

}  // namespace
}  // namespace vantrel::testing
