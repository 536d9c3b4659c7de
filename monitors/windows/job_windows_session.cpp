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
    : QObject(&sessionWindow),
      session_(session),
      jobStatus_(new TJobStatForm(&sessionWindow)),
      identifiers_(new TVINsForm(&sessionWindow)),
      workOrders_(new TWOForm(&sessionWindow)),
      radioTool_(new TRadioToolTightDataStatus(&sessionWindow)) {
    setObjectName("JobWindowsSession");
    connect(workOrders_, &TWOForm::resetCountersRequested, this, &JobWindowsSession::ResetWorkOrderCounters);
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

void JobWindowsSession::Receive(const JobInfo& job) { jobStatus_->Render(JobStatusTextsOf(job)); }
void JobWindowsSession::Receive(const VehicleId& vin) { identifiers_->Render(ResultPartTextsOf(vin)); }
void JobWindowsSession::Receive(const WorkOrderRows& rows) { workOrders_->Render(rows); }

void JobWindowsSession::Receive(const RadioToolStatus& status) {
    radioLamps_ = ApplyRadioToolStatus(radioLamps_, status);
    radioTool_->Render(radioLamps_);
}

void JobWindowsSession::ResetWorkOrderCounters() {
    if (!session_.engine()) return;
    session_.ResetWorkOrderCounters();
    workOrders_->ClearCounters();
}

void JobWindowsSession::ShowJobStatus() { ShowInFront(*jobStatus_); }
void JobWindowsSession::ShowIdentifiers() { ShowInFront(*identifiers_); }
void JobWindowsSession::ShowWorkOrders() { ShowInFront(*workOrders_); }
void JobWindowsSession::ShowRadioTool() { ShowInFront(*radioTool_); }

void JobWindowsSession::HideWindows() {
    for (QWidget* window : {static_cast<QWidget*>(jobStatus_), static_cast<QWidget*>(identifiers_),
                            static_cast<QWidget*>(workOrders_), static_cast<QWidget*>(radioTool_)})
        window->hide();
}

}  // namespace vantrel
