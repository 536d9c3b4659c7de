#pragma once
// The job status, identifier, work-order and radio tool windows of one session
// window. They are made with it and written as the records arrive, shown or
// not; showing and hiding keeps what they show.
#include <QObject>

#include "monitors/status_presenters.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class SessionController;
class TJobStatForm;
class TRadioToolTightDataStatus;
class TVINsForm;
class TWOForm;

class JobWindowsSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its windows are the session window's too.
    JobWindowsSession(SessionController& session, QWidget& sessionWindow);

    // Made for the session window, taking the session's records from now on.
    static JobWindowsSession& Attach(SessionController& session, QWidget& sessionWindow, RecordRouter& records);
    // The one of this session window, or nullptr.
    static JobWindowsSession* Of(QWidget& sessionWindow);

    void Receive(const JobInfo& job);
    void Receive(const VehicleId& vin);
    void Receive(const WorkOrderRows& rows);
    void Receive(const RadioToolStatus& status);
    // Zeroes the engine's change counters and the shown ones; without an
    // engine there is nothing to reset.
    void ResetWorkOrderCounters();

    // Shown without blocking.
    void ShowJobStatus();
    void ShowIdentifiers();
    void ShowWorkOrders();
    void ShowRadioTool();
    void HideWindows();

    TJobStatForm* jobStatusWindow() const { return jobStatus_; }
    TVINsForm* identifierWindow() const { return identifiers_; }
    TWOForm* workOrderWindow() const { return workOrders_; }
    TRadioToolTightDataStatus* radioToolWindow() const { return radioTool_; }

private:
    SessionController& session_;
    RadioToolLamps radioLamps_;
    // Qt children of the session window.
    TJobStatForm* jobStatus_;
    TVINsForm* identifiers_;
    TWOForm* workOrders_;
    TRadioToolTightDataStatus* radioTool_;
};

}  // namespace vantrel
