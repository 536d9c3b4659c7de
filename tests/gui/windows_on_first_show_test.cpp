// The auxiliary windows of a session window are made the first time they are
// shown; what the session reported before is kept and shown complete then.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <functional>
#include <memory>

#include "lists/alarm_handlers.h"
#include "lists/windows/event_lists.h"
#include "monitors/windows/identifier_window.h"
#include "monitors/windows/job_status_window.h"
#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/radio_tool_window.h"
#include "monitors/windows/work_order_window.h"
#include "protocol/session_records.h"
#include "protocol/status_decoders.h"
#include "session/windows/debug_options.h"
#include "session/windows/indicator.h"
#include "session/windows/multrax_options.h"
#include "session/windows/release_window.h"
#include "session/windows/session_window.h"
#include "session/windows/telegram_viewer.h"
#include "sim/event_data.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// Every record in these tests is delivered with this one time.
const QDateTime kAt(QDate(2026, 12, 12), QTime(10, 0, 0));

class WindowsOnFirstShow : public ::testing::Test {
protected:
    // Reaches the job windows through the session window. Their accessors make each window on its
    // first call.
    JobWindowsSession& Jobs() { return *JobWindowsSession::Of(window); }
    template <class Record>
    void Deliver(const Record& record) {
        // Goes through the session's records, the same path reports take whether or not a window
        // exists yet.
        window.session().records().Deliver(record, kAt);
    }
    template <class Widget>
    static Widget* In(QWidget* form, const char* name) {
        auto* widget = form->findChild<Widget*>(name);
        // A missing child is recorded as a failure and nullptr is returned, so the test continues.
        if (!widget) ADD_FAILURE() << "no " << name;
        return widget;
    }

    ScriptedPrompts prompts;
    // Built with nullptr for its three other arguments; none of these tests connects.
    TSVForm window{prompts, nullptr, nullptr, nullptr};
};

TEST_F(WindowsOnFirstShow, NoAuxiliaryWindowIsMadeWithTheSessionWindow) {
    const struct {
        const char* window;
        std::function<bool(const TSVForm&)> made;
    } cases[] = {
        {"telegram viewer", [](const TSVForm& w) { return w.findChild<TViewTelegram*>() != nullptr; }},
        {"debug options", [](const TSVForm& w) { return w.findChild<TDebugForm*>() != nullptr; }},
        {"multi-spindle options", [](const TSVForm& w) { return w.findChild<TMultraxOptionsForm*>() != nullptr; }},
        {"alarm/event list", [](const TSVForm& w) { return w.findChild<TAlarmEventList*>() != nullptr; }},
        {"error code list", [](const TSVForm& w) { return w.findChild<TComndErrorCodeList*>() != nullptr; }},
        {"release window", [](const TSVForm& w) { return w.findChild<TVitarRel*>() != nullptr; }},
        {"job status", [](const TSVForm& w) { return w.findChild<TJobStatForm*>() != nullptr; }},
        {"identifiers", [](const TSVForm& w) { return w.findChild<TVINsForm*>() != nullptr; }},
        {"work orders", [](const TSVForm& w) { return w.findChild<TWOForm*>() != nullptr; }},
        {"radio tool", [](const TSVForm& w) { return w.findChild<TRadioToolTightDataStatus*>() != nullptr; }},
    };
    // findChild searches all descendants, so none of these windows may exist anywhere under the
    // session window yet.
    for (const auto& c : cases) EXPECT_FALSE(c.made(window)) << c.window;
}

TEST_F(WindowsOnFirstShow, TheListsAndTheViewerShowWhatCameBefore) {
    // Delivered before any list or viewer exists. The lists must later hold these entries after
    // their first lines.
    Deliver(AlarmEventEntry{"Alarm Indication2026-12-12:10:00:00 Tool overheated", "1234"});
    Deliver(CommandErrorEntry{" Tool inaccessable"});
    emit window.session().telegramShown(true, kAt, "Keep Alive Message", "00209999001         ");
    emit window.session().telegramShown(false, kAt, "Time Upload Request", "00200080001         ");

    const QString event = "Alarm Indication2026-12-12:10:00:00 Tool overheated EventNumber: 1234";
    TAlarmEventList* events = window.alarmEventList();
    // Reading alarmEventList makes the list. Its two fixed lines come first, and the event number
    // is appended to the kept text.
    EXPECT_EQ(events->lines(), (QStringList{"No error", "TestError", event}));
    EXPECT_EQ(events->latest(), event);
    TComndErrorCodeList* errors = window.errorCodeList();
    ASSERT_EQ(errors->lines().size(), 3);
    EXPECT_TRUE(errors->lines().last().endsWith(" Tool inaccessable"));
    EXPECT_EQ(errors->latest(), errors->lines().last());

    TViewTelegram* viewer = window.telegramViewer();
    // The viewer's text is read only after Flush.
    viewer->Flush();
    EXPECT_TRUE(viewer->text().contains("Keep Alive Message"));
    EXPECT_TRUE(viewer->text().contains("Time Upload Request"));
    // Both telegrams count, the sent one and the received one.
    EXPECT_EQ(viewer->countLabel()->text(), "2 telegrams");

    // Once made, a window takes what comes straight away.
    Deliver(AlarmEventEntry{"Second", "5"});
    emit window.session().telegramShown(true, kAt, "Alarm", "00200071001         ");
    viewer->Flush();
    EXPECT_EQ(events->latest(), "Second EventNumber: 5");
    EXPECT_TRUE(viewer->text().contains("Alarm"));
    // Later calls return the same window instead of making a new one.
    EXPECT_EQ(window.alarmEventList(), events);
    EXPECT_EQ(window.telegramViewer(), viewer);
}

// Every text and lamp of a window, in the order of its children.
QStringList Shown(QWidget* form) {
    // Line edits, lamps and table cells are read as name=value, so two windows of the same kind
    // compare as plain lists. A missing cell reads as empty.
    QStringList shown;
    for (auto* edit : form->findChildren<QLineEdit*>()) shown << edit->objectName() + "=" + edit->text();
    for (auto* lamp : form->findChildren<Indicator*>()) shown << lamp->objectName() + "=" + lamp->color().name();
    for (auto* grid : form->findChildren<QTableWidget*>())
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                shown << grid->objectName() + "=" + (grid->item(row, column) ? grid->item(row, column)->text() : "");
    return shown;
}

TEST_F(WindowsOnFirstShow, TheJobWindowsShowWhatCameBefore) {
    // The same reports to a session window whose job windows are there from the start.
    TSVForm eager{prompts, nullptr, nullptr, nullptr};
    JobWindowsSession& eagerJobs = *JobWindowsSession::Of(eager);
    eagerJobs.jobStatusWindow();
    eagerJobs.identifierWindow();
    eagerJobs.workOrderWindow();
    eagerJobs.radioToolWindow();
    // Each record is built once and given to both session windows, window first.
    const auto both = [&](const auto& record) {
        Deliver(record);
        eager.session().records().Deliver(record, kAt);
    };
    sim::JobInfoSample job;
    job.jobId = 7;
    job.status = 1;
    both(DecodeJobInfo(sim::JobInfoData(job, 4), 4));
    both(DecodeVehicleId(sim::VehicleIdData({"FIRST", "PART-B", "", ""}, 2), 2));
    // A later report without the second part keeps it.
    both(DecodeVehicleId(sim::VehicleIdData({"NEWVIN", "", "", ""}, 1), 1));
    WorkOrderState orders;
    std::array<sim::IdentifierSample, 4> parts{};
    parts[0] = {'1', true, 1, "WO-1"};
    parts[1] = {'2', false, 1, "OPT-1"};
    parts[2] = {'0', false, 0, ""};
    parts[3] = {'0', false, 0, ""};
    both(orders.Apply(sim::MultipleIdentifiersData(parts)));
    // Only the first identifier changes in the second report.
    parts[0].identifier = "WO-2";
    both(orders.Apply(sim::MultipleIdentifiersData(parts)));
    both(DecodeRadioToolStatus(sim::RadioToolStatusData({{4001, "0"}})));

    TJobStatForm* status = Jobs().jobStatusWindow();
    EXPECT_EQ(In<QLineEdit>(status, "id")->text(), "J7");
    TVINsForm* identifiers = Jobs().identifierWindow();
    EXPECT_EQ(In<QLineEdit>(identifiers, "Resultpart1")->text(), "NEWVIN");
    EXPECT_EQ(In<QLineEdit>(identifiers, "Resultpart2")->text().trimmed(), "PART-B");
    TWOForm* workOrders = Jobs().workOrderWindow();
    auto* grid = In<QTableWidget>(workOrders, "StringGrid2");
    // The newer work order shows in column 1 and the earlier one in column 2, with 2 in column 3.
    EXPECT_EQ(grid->item(1, 1)->text().trimmed(), "WO-2");
    EXPECT_EQ(grid->item(1, 2)->text().trimmed(), "WO-1");
    EXPECT_EQ(grid->item(1, 3)->text(), "2");
    TRadioToolTightDataStatus* radio = Jobs().radioToolWindow();
    // The identifier lamp turns red, while the Pset/Job lamp keeps its face color.
    EXPECT_EQ(In<Indicator>(radio, "IdentifierStatus")->color(), QColor(Qt::red));
    EXPECT_EQ(In<Indicator>(radio, "PsetJobStatus")->color(), Indicator::FaceColor());

    EXPECT_EQ(Shown(status), Shown(eagerJobs.jobStatusWindow()));
    EXPECT_EQ(Shown(identifiers), Shown(eagerJobs.identifierWindow()));
    EXPECT_EQ(Shown(workOrders), Shown(eagerJobs.workOrderWindow()));
    EXPECT_EQ(Shown(radio), Shown(eagerJobs.radioToolWindow()));
}

TEST_F(WindowsOnFirstShow, TheOptionsDialogsShowTheSettingsKeptWithoutThem) {
    // The change arrives before the options dialog exists. The session window keeps it in
    // debugSettings, and the dialog shows it when made.
    emit window.session().doNotSendAckChanged(true);
    EXPECT_TRUE(window.debugSettings().doNotSendAck);
    TDebugForm* options = window.debugOptions();
    EXPECT_TRUE(In<QCheckBox>(options, "DoNotSendAck")->isChecked());

    // The dialog's controls are what the session window reads.
    In<QCheckBox>(options, "CAutoConnect")->setChecked(true);
    In<QCheckBox>(options, "CDisconnectIfEvent")->setChecked(true);
    In<QLineEdit>(options, "EEventNr")->setText("42");
    EXPECT_TRUE(window.debugSettings().autoReconnect);
    EXPECT_TRUE(window.debugSettings().disconnectIfEvent);
    EXPECT_EQ(window.debugSettings().eventNumber, 42);
    // The watched event clears "Auto Reconnect" in the settings and in the dialog.
    Deliver(AlarmEventEntry{"Alarm", "42"});
    EXPECT_FALSE(window.debugSettings().autoReconnect);
    EXPECT_FALSE(In<QCheckBox>(options, "CAutoConnect")->isChecked());

    // The setting reaches the multi-spindle options both ways: from the session to the checkbox,
    // and from the checkbox back to the session.
    window.session().SetAckMid108(true);
    EXPECT_TRUE(window.multraxOptions().ACKMID108()->isChecked());
    window.multraxOptions().ACKMID108()->setChecked(false);
    EXPECT_FALSE(window.session().ackMid108());
}

}  // namespace
}  // namespace vantrel::testing
