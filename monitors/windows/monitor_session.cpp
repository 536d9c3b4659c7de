/*
 * Keeps the monitor state of one session window and the windows over it. Attach registers a
 * handler per record type with the router, and each feeds a Receive overload that updates the kept
 * model first and repaints a window only if one was already made. The Show methods build a window
 * on first use, render the kept state into it and bring it to front. Watches run BeginWatch, then
 * ConfirmWatch or CancelWatch, the pair PendingWatch drives, and each step is published to the
 * watched-function table.
 */
#include "monitors/windows/monitor_session.h"

#include <QDateTime>
#include <QWidget>

#include "monitors/watched_functions.h"
#include "monitors/windows/external_inputs_window.h"
#include "monitors/windows/function_monitor_window.h"
#include "monitors/windows/line_control_window.h"
#include "monitors/windows/monitor_texts.h"
#include "monitors/windows/selector_monitor_window.h"
#include "session/local_time.h"
#include "session/record_router.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// The enumerator value indexes monitors_ and monitorWindows_; monitors_ is built in Relays,
// Digins, LockAtBatchDone order, so the enum values must follow that order from zero.
std::size_t IndexOf(MonitorKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

MonitorSession::MonitorSession(UserPrompts& prompts, QWidget& sessionWindow, WatchedFunctionTable& watched)
    : QObject(&sessionWindow),
      prompts_(prompts),
      sessionWindow_(sessionWindow),
      watched_(watched),
      monitors_{FunctionMonitor(MonitorVocabulary(MonitorKind::Relays)),
                FunctionMonitor(MonitorVocabulary(MonitorKind::Digins)),
                FunctionMonitor(MonitorVocabulary(MonitorKind::LockAtBatchDone))} {
    setObjectName("MonitorSession");
}

MonitorSession::~MonitorSession() = default;

MonitorSession& MonitorSession::Attach(UserPrompts& prompts, QWidget& sessionWindow, RecordRouter& records,
                                       WatchedFunctionTable& watched) {
    auto* monitors = new MonitorSession(prompts, sessionWindow, watched);  // owned by the session window
    // Only function statuses carry the receive time, which becomes the lamp's last change in local
    // time.
    records.On<FunctionStatusRecord>(monitors, [monitors](const FunctionStatusRecord& record, const QDateTime& at) {
        monitors->Receive(record, at);
    });
    records.On<ExternalInputsRecord>(monitors,
                                     [monitors](const ExternalInputsRecord& record) { monitors->Receive(record); });
    records.On<SelectorSockets>(monitors, [monitors](const SelectorSockets& selector) { monitors->Receive(selector); });
    records.On<LineControlRecord>(monitors,
                                  [monitors](const LineControlRecord& record) { monitors->Receive(record); });
    return *monitors;
}

MonitorSession* MonitorSession::Of(QWidget& sessionWindow) {
    // Returns the first direct MonitorSession child whatever its name, so one per session window
    // is expected.
    return sessionWindow.findChild<MonitorSession*>(QString(), Qt::FindDirectChildrenOnly);
}

FunctionMonitor& MonitorSession::Model(MonitorKind kind) { return monitors_[IndexOf(kind)]; }
const FunctionMonitor& MonitorSession::monitor(MonitorKind kind) const { return monitors_[IndexOf(kind)]; }
bool MonitorSession::watching(MonitorKind kind) const { return !monitor(kind).entries().empty(); }

TRelayMonitorForm* MonitorSession::monitorWindow(MonitorKind kind) const {
    return monitorWindows_[IndexOf(kind)].get();
}

void MonitorSession::Changed(MonitorKind kind) {
    watched_.Publish(kind, Model(kind));
    // A window not yet made is skipped; it renders the model when first shown.
    if (TRelayMonitorForm* window = monitorWindow(kind)) window->Render();
}

bool MonitorSession::BeginWatch(MonitorKind kind, int function, bool noAck) {
    if (!Model(kind).Begin(function, noAck)) return false;
    watched_.Publish(kind, Model(kind));  // before the request goes out
    return true;
}

void MonitorSession::ConfirmWatch(MonitorKind kind) {
    Model(kind).Confirm();
    Changed(kind);
}

void MonitorSession::CancelWatch(MonitorKind kind) {
    Model(kind).Cancel();
    Changed(kind);
}

void MonitorSession::RemoveFunction(MonitorKind kind, int function) {
    Model(kind).Remove(function);
    Changed(kind);
}

void MonitorSession::ClearFunctions(MonitorKind kind) {
    Model(kind).Clear();
    Changed(kind);
}

// A status for a function the monitor does not watch changes nothing.
void MonitorSession::Receive(const FunctionStatusRecord& record, const QDateTime& at) {
    if (!Model(record.monitor).SetFunctionStatus(record.function, record.on, ToLocalTime(at))) return;
    if (TRelayMonitorForm* window = monitorWindow(record.monitor)) window->RenderFunction(record.function);
}

void MonitorSession::Receive(const ExternalInputsRecord& record) {
    inputs_ = record.inputs;
    if (inputsWindow_) inputsWindow_->Render(*inputs_);
}

void MonitorSession::Receive(const SelectorSockets& selector) {
    selector_ = selector;
    if (selectorWindow_) selectorWindow_->Render(*selector_);
}

void MonitorSession::Receive(const LineControlRecord& record) {
    // The new lamps derive from the old ones and the MID, so records apply in arrival order,
    // starting from kLineControlStart.
    lineLamps_ = ApplyLineControl(lineLamps_, record.mid);
    if (lineWindow_) lineWindow_->Render(lineLamps_);
}

void MonitorSession::ShowMonitor(MonitorKind kind) {
    std::unique_ptr<TRelayMonitorForm>& window = monitorWindows_[IndexOf(kind)];
    // Made once per kind over that kind's model, with the session window as Qt parent; later shows
    // reuse it.
    if (!window) window = std::make_unique<TRelayMonitorForm>(kind, monitor(kind), prompts_, &sessionWindow_);
    ShowInFront(*window);
}

void MonitorSession::HideMonitor(MonitorKind kind) {
    if (TRelayMonitorForm* window = monitorWindow(kind)) window->hide();
}

void MonitorSession::ShowSelector() {
    if (!selectorWindow_) {
        selectorWindow_ = std::make_unique<TSelectorMonitor>(&sessionWindow_);
        if (selector_) selectorWindow_->Render(*selector_);
    }
    ShowInFront(*selectorWindow_);
}

void MonitorSession::ShowExternalInputs() {
    if (!inputsWindow_) {
        inputsWindow_ = std::make_unique<TDigInForm>(&sessionWindow_);
        if (inputs_) inputsWindow_->Render(*inputs_);
    }
    ShowInFront(*inputsWindow_);
}

void MonitorSession::ShowLineControl() {
    if (!lineWindow_) {
        lineWindow_ = std::make_unique<TLineCtrlForm>(&sessionWindow_);
        // Rendered unconditionally, since the line lamps always hold a state.
        lineWindow_->Render(lineLamps_);
    }
    ShowInFront(*lineWindow_);
}

void MonitorSession::HideWindows() {
    for (MonitorKind kind : kMonitorKinds) HideMonitor(kind);
    if (selectorWindow_) selectorWindow_->hide();
    if (inputsWindow_) inputsWindow_->hide();
    if (lineWindow_) lineWindow_->hide();
}

void MonitorSession::EndSession() {
    for (MonitorKind kind : kMonitorKinds) {
        // Clearing publishes the empty monitor to the watched table and repaints the window before
        // it hides.
        ClearFunctions(kind);
        HideMonitor(kind);
    }
}

PendingWatch::PendingWatch(MonitorSession& monitors, MonitorKind kind, int function, bool noAck)
    : monitors_(monitors), kind_(kind), open_(monitors.BeginWatch(kind, function, noAck)) {}

PendingWatch::~PendingWatch() {
    // Leaving scope without Confirm, by early return or exception, cancels the begun watch.
    if (open_) monitors_.CancelWatch(kind_);
}

void PendingWatch::Confirm() {
    if (!open_) return;
    // Cleared first, so a second Confirm and the destructor do nothing more.
    open_ = false;
    monitors_.ConfirmWatch(kind_);
}

}  // namespace vantrel
