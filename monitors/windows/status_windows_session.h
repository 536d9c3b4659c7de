#pragma once
// The status windows of one session window: the multi-spindle status (MID
// 0091), the radio tool pairing (MID 0048 and the answers to the pairing
// commands) and the user data dialog. The records are kept as they arrive; a
// window is made the first time it is shown and then renders what was kept.
#include <QObject>
#include <memory>
#include <optional>

#include "monitors/pairing.h"
#include "monitors/sync_status.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class TPairingStat;
class TSyncStatForm;
class TUserDataForm;
struct PairingText;

class StatusWindowsSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its windows are the session window's too.
    explicit StatusWindowsSession(QWidget& sessionWindow);
    ~StatusWindowsSession() override;

    // Made for the session window, taking the session's status records from now on.
    static StatusWindowsSession& Attach(QWidget& sessionWindow, RecordRouter& records);
    // The one of this session window, or nullptr.
    static StatusWindowsSession* Of(QWidget& sessionWindow);

    void Receive(const SyncStatus& status);
    void Receive(const PairingStatus& status);
    void Receive(const PairingText& answer);
    const std::optional<SyncStatus>& syncStatus() const { return sync_; }
    const PairingHistory& pairing() const { return pairing_; }

    // Shown without blocking, made on first use.
    void ShowSyncStatus();
    void ShowPairing();
    // Made on first use; kept for the entries it holds.
    TUserDataForm& userDataForm();
    // Null until first shown.
    TSyncStatForm* syncWindow() const { return syncWindow_.get(); }
    TPairingStat* pairingWindow() const { return pairingWindow_.get(); }

    // Disconnect, or the engine dropped the line: the windows hide and keep what they show.
    void HideWindows();
    // The engine ended: pairing cannot go on.
    void HidePairing();

private:
    QWidget& sessionWindow_;
    std::optional<SyncStatus> sync_;
    PairingHistory pairing_;
    // Also Qt children of the session window; they go before what they show.
    std::unique_ptr<TSyncStatForm> syncWindow_;
    std::unique_ptr<TPairingStat> pairingWindow_;
    std::unique_ptr<TUserDataForm> userData_;
};

}  // namespace vantrel
