/*
 * Keeps the latest job info, identifier parts, work order rows and radio tool lamps of one session
 * window, and makes the four windows that show them only when first asked for. Each Receive stores
 * the new data and renders it into its window if that window already exists. Each window getter
 * makes the window with the session window as parent and fills it from what is stored, so a window
 * made later opens on the current state. Attach makes the object a child of the session window and
 * routes the four record types to Receive.
 */
#include "monitors/windows/job_windows_session.h"

#include <QWidget>

#include "monitors/windows/identifier_window.h"
#include "monitors/windows/job_status_window.h"
#include "monitors/windows/radio_tool_window.h"
#include "monitors/windows/work_order_window.h"
#include "session/record_router.h"
#include "session/session_controller.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

JobWindowsSession::JobWindowsSession(SessionController& session, QWidget& sessionWindow)
    : QObject(&sessionWindow), session_(session), sessionWindow_(sessionWindow) {
    setObjectName("JobWindowsSession");
    // Every work order counter shows kNoChanges until a row reports a change count.
    counters_.fill(kNoChanges);
}

JobWindowsSession& JobWindowsSession::Attach(SessionController& session, QWidget& sessionWindow,
                                             RecordRouter& records) {
    auto* windows = new JobWindowsSession(session, sessionWindow);  // owned by the session window
    records.On<JobInfo>(windows, [windows](const JobInfo& job) { windows->Receive(job); });
    records.On<VehicleId>(windows, [windows](const VehicleId& vin) { windows->Receive(vin); });
    records.On<WorkOrderRows>(windows, [windows](const WorkOrderRows& rows) { windows->Receive(rows); });
    records.On<RadioToolStatus>(windows, [windows](const RadioToolStatus& status) { windows->Receive(status); });
    return *windows;
}

JobWindowsSession* JobWindowsSession::Of(QWidget& sessionWindow) {
    return sessionWindow.findChild<JobWindowsSession*>(QString(), Qt::FindDirectChildrenOnly);
}

void JobWindowsSession::Receive(const JobInfo& job) {
    job_ = JobStatusTextsOf(job);
    if (jobStatus_) jobStatus_->Render(*job_);
}

// A part the telegram does not carry keeps what it showed.
void JobWindowsSession::Receive(const VehicleId& vin) {
    // parts_ keeps the merged set for a window made later; an open window gets only the reported
    // parts, and its Render skips the rest.
    const ResultPartTexts reported = ResultPartTextsOf(vin);
    for (std::size_t part = 0; part < kIdentifierParts; ++part)
        if (reported[part]) parts_[part] = reported[part];
    if (identifiers_) identifiers_->Render(reported);
}

void JobWindowsSession::Receive(const WorkOrderRows& rows) {
    workOrders_ = rows;
    for (std::size_t part = 0; part < kIdentifierParts; ++part)
        if (rows[part].changeCount) counters_[part] = std::to_string(*rows[part].changeCount);
    if (workOrderWindow_) workOrderWindow_->Render(rows);
}

void JobWindowsSession::Receive(const RadioToolStatus& status) {
    // The new lamps are worked out from the previous ones and the status, not from the status
    // alone.
    radioLamps_ = ApplyRadioToolStatus(radioLamps_, status);
    // Marks that a report came, so a radio tool window made later is rendered; until then a new
    // window keeps its initial look.
    radioReported_ = true;
    if (radioTool_) radioTool_->Render(radioLamps_);
}

void JobWindowsSession::ResetWorkOrderCounters() {
    // Without an engine nothing is reset, neither in the session nor in the window.
    if (!session_.engine()) return;
    session_.ResetWorkOrderCounters();
    // Reset counters show empty text, not kNoChanges.
    counters_.fill(std::string());
    if (workOrderWindow_) workOrderWindow_->ClearCounters();
}

TJobStatForm* JobWindowsSession::jobStatusWindow() {
    if (jobStatus_) return jobStatus_;
    jobStatus_ = new TJobStatForm(&sessionWindow_);
    if (job_) jobStatus_->Render(*job_);
    return jobStatus_;
}

TVINsForm* JobWindowsSession::identifierWindow() {
    if (identifiers_) return identifiers_;
    identifiers_ = new TVINsForm(&sessionWindow_);
    // Always rendered: parts with no value are skipped by Render, so the edits stay empty.
    identifiers_->Render(parts_);
    return identifiers_;
}

TWOForm* JobWindowsSession::workOrderWindow() {
    if (workOrderWindow_) return workOrderWindow_;
    workOrderWindow_ = new TWOForm(&sessionWindow_);
    if (workOrders_) workOrderWindow_->Render(*workOrders_);
    // Counters are shown even before any work order rows come, and the reset request is connected
    // once, when the window is made.
    workOrderWindow_->ShowCounters(counters_);
    connect(workOrderWindow_, &TWOForm::resetCountersRequested, this, &JobWindowsSession::ResetWorkOrderCounters);
    return workOrderWindow_;
}

TRadioToolTightDataStatus* JobWindowsSession::radioToolWindow() {
    if (radioTool_) return radioTool_;
    radioTool_ = new TRadioToolTightDataStatus(&sessionWindow_);
    if (radioReported_) radioTool_->Render(radioLamps_);
    return radioTool_;
}

// Each Show makes the window if needed before bringing it to the front.
void JobWindowsSession::ShowJobStatus() { ShowInFront(*jobStatusWindow()); }
void JobWindowsSession::ShowIdentifiers() { ShowInFront(*identifierWindow()); }
void JobWindowsSession::ShowWorkOrders() { ShowInFront(*workOrderWindow()); }
void JobWindowsSession::ShowRadioTool() { ShowInFront(*radioToolWindow()); }

void JobWindowsSession::HideWindows() {
    // Hides whichever of the four windows exist; none is deleted, so each keeps its state for the
    // next Show.
    for (QWidget* window : {static_cast<QWidget*>(jobStatus_), static_cast<QWidget*>(identifiers_),
                            static_cast<QWidget*>(workOrderWindow_), static_cast<QWidget*>(radioTool_)})
        if (window) window->hide();
}

}  // namespace vantrel
