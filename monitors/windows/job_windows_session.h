#pragma once
// The job status, identifier, work-order and radio tool windows of one session
// window. What they show is kept here as the records arrive; each window is
// made the first time it is shown (or asked for) and renders what is kept, so
// a window never shown costs nothing and misses nothing. Showing and hiding
// keeps what they show.
#include <QObject>
#include <array>
#include <optional>
#include <string>

#include "monitors/status_presenters.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class SessionController;
class TJobStatForm;
class TRadioToolTightDataStatus;
class TVINsForm;
class TWOForm;

// The change counters the work-order window shows, one text a part.
using WorkOrderCounterTexts = std::array<std::string, kIdentifierParts>;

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

    // Made on first use, showing what was kept.
    TJobStatForm* jobStatusWindow();
    TVINsForm* identifierWindow();
    TWOForm* workOrderWindow();
    TRadioToolTightDataStatus* radioToolWindow();

private:
    SessionController& session_;
    QWidget& sessionWindow_;
    std::optional<JobStatusTexts> job_;
    ResultPartTexts parts_;  // every part as last reported
    std::optional<WorkOrderRows> workOrders_;
    WorkOrderCounterTexts counters_;
    bool radioReported_ = false;
    RadioToolLamps radioLamps_;
    // Qt children of the session window, made on first use.
    TJobStatForm* jobStatus_ = nullptr;
    TVINsForm* identifiers_ = nullptr;
    TWOForm* workOrderWindow_ = nullptr;
    TRadioToolTightDataStatus* radioTool_ = nullptr;
};

}  // namespace vantrel
