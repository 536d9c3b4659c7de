/*
 * Builds the Monitor tab from a fixed table of buttons, placed two per row in a grid. Each button
 * calls an opener that looks up the matching per-window session object (traces, results, monitors,
 * job or status windows) for the context's window and, when one exists, asks it to show its
 * window. Buttons marked as waiting for the controller start disabled. They are enabled by object
 * name when the SessionController emits controlEnabled, so each button's name is what the
 * controller's signal has to carry.
 */
#include "session/windows/monitor_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/monitor_session.h"
#include "monitors/windows/status_windows_session.h"
#include "results/windows/multi_spindle_session.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/sync_result_session.h"
#include "results/windows/trace_session.h"
#include "session/session_controller.h"
#include "session/windows/session_context.h"

namespace vantrel {
namespace {

// Shows the window of the session window (non-modal).
using WindowOpener = void (*)(SessionContext&);

// Kind is fixed at compile time, so each trace button gets its own plain function matching
// WindowOpener. When the window has no TraceSession, the click does nothing.
template <TraceKind Kind>
void ShowTraceWindow(SessionContext& context) {
    if (TraceSession* traces = TraceSession::Of(*context.window())) traces->ShowWindow(Kind);
}

template <TraceKind Kind>
void ShowTraceTable(SessionContext& context) {
    if (TraceSession* traces = TraceSession::Of(*context.window())) traces->ShowTableWindow(Kind);
}

// Like every opener here, this does nothing when the window has no such session object.
void ShowSyncResult(SessionContext& context) {
    if (SyncResultSession* sync = SyncResultSession::Of(*context.window())) sync->ShowLive();
}

void ShowStationResult(SessionContext& context) {
    if (MultiSpindleSession* results = MultiSpindleSession::Of(*context.window())) results->ShowStationWindow();
}

void ShowOperationResult(SessionContext& context) {
    if (OperationResultSession* operations = OperationResultSession::Of(*context.window())) operations->ShowWindow();
}

// This opener shares MultiSpindleSession with the station opener; only the window it shows
// differs.
void ShowBoltResult(SessionContext& context) {
    if (MultiSpindleSession* results = MultiSpindleSession::Of(*context.window())) results->ShowBoltWindow();
}

template <MonitorKind Kind>
void ShowFunctionMonitor(SessionContext& context) {
    if (MonitorSession* monitors = MonitorSession::Of(*context.window())) monitors->ShowMonitor(Kind);
}

void ShowSelector(SessionContext& context) {
    if (MonitorSession* monitors = MonitorSession::Of(*context.window())) monitors->ShowSelector();
}

void ShowExternalInputs(SessionContext& context) {
    if (MonitorSession* monitors = MonitorSession::Of(*context.window())) monitors->ShowExternalInputs();
}

void ShowLineControl(SessionContext& context) {
    if (MonitorSession* monitors = MonitorSession::Of(*context.window())) monitors->ShowLineControl();
}

// The member function is a template argument, so the job-window buttons share one body while each
// stays a captureless function usable as a WindowOpener.
template <void (JobWindowsSession::*Show)()>
void ShowJobWindow(SessionContext& context) {
    if (JobWindowsSession* windows = JobWindowsSession::Of(*context.window())) (windows->*Show)();
}

void ShowSyncStatus(SessionContext& context) {
    if (StatusWindowsSession* windows = StatusWindowsSession::Of(*context.window())) windows->ShowSyncStatus();
}

// A row without an opener waits for its window and is not put on the tab.
// A button that waits for the controller is enabled by the telegram or the
// subscription that gives its window something to show.
struct MonitorButton {
    // The button's object name; controlEnabled finds the button by this name.
    const char* name;
    const char* caption;
    // The tooltip text; an empty string means the button gets no tooltip.
    const char* hint;
    WindowOpener show;
    // True starts the button disabled until controlEnabled names it.
    bool waitsForController = false;
};

// Table order decides grid position, since every row has an opener. The first ten entries wait for
// the controller and the rest are enabled at once. For example, the eleventh entry, "Sync Result",
// has place 10 and lands at row 5, column 0.
constexpr std::array kButtons{
    MonitorButton{"syncView", "Sync Status", "MID 0091 Multi-spindle status", ShowSyncStatus, true},
    MonitorButton{"jobView", "Job Status", "MID 0035 Job info", ShowJobWindow<&JobWindowsSession::ShowJobStatus>,
                  true},
    MonitorButton{"lineCtrlView", "Line Control", "MID = 121/2/3/4", ShowLineControl, true},
    MonitorButton{"DigInView", "ExtDigIn Status", "MID 0211 Status externally monitored inputs", ShowExternalInputs,
                  true},
    MonitorButton{"WOView", "Multi Id", "MID 0152 Multiple identifier and result parts",
                  ShowJobWindow<&JobWindowsSession::ShowWorkOrders>, true},
    MonitorButton{"VINsView", "VINs", "", ShowJobWindow<&JobWindowsSession::ShowIdentifiers>, true},
    MonitorButton{"Relays", "Relays", "", ShowFunctionMonitor<MonitorKind::Relays>, true},
    MonitorButton{"Selector", "Selector", "MID 0251 Selector socket info", ShowSelector, true},
    MonitorButton{"Digins", "Digins", "", ShowFunctionMonitor<MonitorKind::Digins>, true},
    MonitorButton{"Lock", "Lock Batch", "Lock at Batch Done Monitor", ShowFunctionMonitor<MonitorKind::LockAtBatchDone>,
                  true},
    MonitorButton{"BSyncResultView", "Sync Result", "MID = 101", ShowSyncResult},
    MonitorButton{"BMXStationResultsView", "MX Station", "MID 0106 Last Multrax tightening result Station data",
                  ShowStationResult},
    MonitorButton{"BMXBoltResultView", "MX Bolt", "MID 0107 Last Multrax tightening result Bolt data",
                  ShowBoltResult},
    MonitorButton{"VariableResult", "Variable Result", "", ShowOperationResult},
    MonitorButton{"AngleTrace", "Angle Trace", "", ShowTraceWindow<TraceKind::Angle>},
    MonitorButton{"TorqueTrace", "Torque Trace", "", ShowTraceWindow<TraceKind::Torque>},
    MonitorButton{"AngleTraceTable", "Angle Trace Table", "", ShowTraceTable<TraceKind::Angle>},
    MonitorButton{"TorqueTraceTable", "Torque Trace Table", "", ShowTraceTable<TraceKind::Torque>},
    MonitorButton{"RadioToolTightDataLoadStatus", "RadioToolTightDataLoadStatus", "",
                  ShowJobWindow<&JobWindowsSession::ShowRadioTool>},
};

// A button with place p goes to row p / 2, column p % 2.
constexpr int kColumns = 2;

}  // namespace

MonitorTab::MonitorTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Monitor", this);
    auto* grid = new QGridLayout(group);
    // Only placed buttons are counted, so a row skipped for lacking an opener leaves no gap in the
    // grid.
    int placed = 0;
    for (const MonitorButton& entry : kButtons) {
        if (!entry.show) continue;
        auto* button = new QPushButton(entry.caption, group);
        button->setObjectName(entry.name);
        // Every hint in the table is a string literal, so checking its first character is enough
        // to tell an empty hint.
        if (*entry.hint) button->setToolTip(entry.hint);
        button->setEnabled(!entry.waitsForController);
        grid->addWidget(button, placed / kColumns, placed % kColumns);
        ++placed;
        // The opener is copied out so the lambda captures a plain function pointer by value.
        const WindowOpener show = entry.show;
        // With this as the context object, the connection ends when the tab is destroyed.
        connect(button, &QPushButton::clicked, this, [this, show] { show(context_); });
    }
    layout->addWidget(group);
    layout->addStretch();
    // The engine enables a button when its window has something to show.
    connect(&context_.session(), &SessionController::controlEnabled, this, [this](const QString& control) {
        // findChild searches the tab's whole child tree, which reaches buttons parented to the
        // group box. A name that matches no button is ignored, and enabling a button that is
        // already enabled changes nothing.
        if (auto* button = findChild<QPushButton*>(control)) button->setEnabled(true);
    });
}

}  // namespace vantrel
