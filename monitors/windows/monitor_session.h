#pragma once
// The monitors of one session window: the three function monitors (relays,
// digital inputs, lock at batch done) with what they watch, the last external
// inputs (MID 0211), the last selector report (MID 0251) and the line-control
// lamps, and the windows over them, each made the first time it is shown. A
// hidden window costs no widgets and misses nothing: it renders the model when
// it is shown.
//
// What the monitors watch is published to the session's watched-function table
// after every change, so the engine acknowledges (or not) as the user asked.
#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "monitors/function_monitor.h"
#include "monitors/line_control.h"
#include "monitors/monitor_records.h"

class QDateTime;
class QWidget;

namespace vantrel {

class RecordRouter;
class TDigInForm;
class TLineCtrlForm;
class TRelayMonitorForm;
class TSelectorMonitor;
class UserPrompts;
class WatchedFunctionTable;

inline constexpr std::array kMonitorKinds{MonitorKind::Relays, MonitorKind::Digins, MonitorKind::LockAtBatchDone};

class MonitorSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its windows are the session window's too.
    MonitorSession(UserPrompts& prompts, QWidget& sessionWindow, WatchedFunctionTable& watched);
    ~MonitorSession() override;

    // Made for the session window, taking the session's monitor records from now on.
    static MonitorSession& Attach(UserPrompts& prompts, QWidget& sessionWindow, RecordRouter& records,
                                  WatchedFunctionTable& watched);
    // The one of this session window, or nullptr.
    static MonitorSession* Of(QWidget& sessionWindow);

    // A subscription about to go out (see PendingWatch). False when the
    // number does not fit the request.
    bool BeginWatch(MonitorKind kind, int function, bool noAck);
    // It went out: the function is watched (a function watched already keeps its first no-ack choice).
    void ConfirmWatch(MonitorKind kind);
    // It did not go out: nothing is watched for it.
    void CancelWatch(MonitorKind kind);
    void RemoveFunction(MonitorKind kind, int function);
    void ClearFunctions(MonitorKind kind);
    // Whether the monitor watches any function (its button is usable then).
    bool watching(MonitorKind kind) const;
    const FunctionMonitor& monitor(MonitorKind kind) const;

    void Receive(const FunctionStatusRecord& record, const QDateTime& at);
    void Receive(const ExternalInputsRecord& record);
    void Receive(const SelectorSockets& selector);
    void Receive(const LineControlRecord& record);
    const std::optional<EightStatuses>& externalInputs() const { return inputs_; }
    const std::optional<SelectorSockets>& selector() const { return selector_; }
    const LineControlLamps& lineControl() const { return lineLamps_; }

    // The windows, made on first use and shown without blocking.
    void ShowMonitor(MonitorKind kind);
    void HideMonitor(MonitorKind kind);
    void ShowSelector();
    void ShowExternalInputs();
    void ShowLineControl();
    // Null until first shown.
    TRelayMonitorForm* monitorWindow(MonitorKind kind) const;
    TSelectorMonitor* selectorWindow() const { return selectorWindow_.get(); }
    TDigInForm* inputsWindow() const { return inputsWindow_.get(); }
    TLineCtrlForm* lineControlWindow() const { return lineWindow_.get(); }

    // Disconnect, or the engine dropped the line: every monitor window hides.
    void HideWindows();
    // The connection ended: the three monitors watch nothing and hide; the
    // other windows keep what they show.
    void EndSession();

private:
    FunctionMonitor& Model(MonitorKind kind);
    // Tells the engine, and the window, what the monitor watches now.
    void Changed(MonitorKind kind);

    UserPrompts& prompts_;
    QWidget& sessionWindow_;
    WatchedFunctionTable& watched_;
    std::array<FunctionMonitor, kMonitorKinds.size()> monitors_;
    std::optional<EightStatuses> inputs_;
    std::optional<SelectorSockets> selector_;
    LineControlLamps lineLamps_ = kLineControlStart;
    // Also Qt children of the session window; they go before the models they show.
    std::array<std::unique_ptr<TRelayMonitorForm>, kMonitorKinds.size()> monitorWindows_;
    std::unique_ptr<TSelectorMonitor> selectorWindow_;
    std::unique_ptr<TDigInForm> inputsWindow_;
    std::unique_ptr<TLineCtrlForm> lineWindow_;
};

// A subscription to a watched function on its way: from here on the engine
// answers the function's status telegrams with the subscription's no-ack
// choice, so a status that beats the confirmation is answered as asked.
// Confirm() once the request went out; otherwise, when this ends, nothing is
// watched for it.
class PendingWatch {
public:
    PendingWatch(MonitorSession& monitors, MonitorKind kind, int function, bool noAck);
    ~PendingWatch();
    PendingWatch(const PendingWatch&) = delete;
    PendingWatch& operator=(const PendingWatch&) = delete;

    void Confirm();

private:
    MonitorSession& monitors_;
    MonitorKind kind_;
    bool open_;
};

}  // namespace vantrel
