/*
 * Keeps the status records of one session window and owns its status windows. Attach creates the
 * object as a QObject child of the session window and subscribes it to three record types through
 * the RecordRouter. Each Receive stores the record first, then renders it only if that window
 * already exists. A window is made when it is first shown, and a new sync window renders the kept
 * status straight away. Of finds the object again from the session window.
 */
#include "monitors/windows/status_windows_session.h"

#include <QWidget>

#include "monitors/windows/pairing_window.h"
#include "monitors/windows/sync_status_window.h"
#include "monitors/windows/user_data_dialog.h"
#include "protocol/session_records.h"
#include "session/record_router.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

StatusWindowsSession::StatusWindowsSession(QWidget& sessionWindow)
    : QObject(&sessionWindow), sessionWindow_(sessionWindow) {
    setObjectName("StatusWindowsSession");
}

StatusWindowsSession::~StatusWindowsSession() = default;

StatusWindowsSession& StatusWindowsSession::Attach(QWidget& sessionWindow, RecordRouter& records) {
    auto* windows = new StatusWindowsSession(sessionWindow);  // owned by the session window
    // The object itself is passed with each handler as context, alongside the lambda that forwards
    // to Receive.
    records.On<SyncStatus>(windows, [windows](const SyncStatus& status) { windows->Receive(status); });
    records.On<PairingStatus>(windows, [windows](const PairingStatus& status) { windows->Receive(status); });
    records.On<PairingText>(windows, [windows](const PairingText& answer) { windows->Receive(answer); });
    return *windows;
}

StatusWindowsSession* StatusWindowsSession::Of(QWidget& sessionWindow) {
    // Only direct children are searched, so an object attached to a nested widget is not found.
    return sessionWindow.findChild<StatusWindowsSession*>(QString(), Qt::FindDirectChildrenOnly);
}

void StatusWindowsSession::Receive(const SyncStatus& status) {
    sync_ = status;
    if (syncWindow_) syncWindow_->Render(*sync_);
}

void StatusWindowsSession::Receive(const PairingStatus& status) {
    // The history is updated even while the window is hidden or absent. The pairing window reads
    // pairing_, which it was given at creation, so Render needs no argument.
    pairing_.Apply(status);
    if (pairingWindow_) pairingWindow_->Render();
}

void StatusWindowsSession::Receive(const PairingText& answer) {
    pairing_.SetAnswer(answer.text);
    if (pairingWindow_) pairingWindow_->Render();
}

void StatusWindowsSession::ShowSyncStatus() {
    if (!syncWindow_) {
        syncWindow_ = std::make_unique<TSyncStatForm>(&sessionWindow_);
        // A status that arrived before the window existed is shown now, rather than waiting for
        // the next record.
        if (sync_) syncWindow_->Render(*sync_);
    }
    ShowInFront(*syncWindow_);
}

void StatusWindowsSession::ShowPairing() {
    if (!pairingWindow_) pairingWindow_ = std::make_unique<TPairingStat>(pairing_, &sessionWindow_);
    ShowInFront(*pairingWindow_);
}

TUserDataForm& StatusWindowsSession::userDataForm() {
    if (!userData_) userData_ = std::make_unique<TUserDataForm>(&sessionWindow_);
    return *userData_;
}

void StatusWindowsSession::HideWindows() {
    if (syncWindow_) syncWindow_->hide();
    // The user data form is not hidden here; only the sync and pairing windows are.
    HidePairing();
}

void StatusWindowsSession::HidePairing() {
    if (pairingWindow_) pairingWindow_->hide();
}

}  // namespace vantrel
