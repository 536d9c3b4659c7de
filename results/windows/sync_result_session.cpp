/*
 * Keeps one session window's sync results. Attach makes the object as a child of the session
 * window and routes each SyncResultReceived record to Receive. Receive stores the record as
 * newest_ and repaints only a visible live window. Both windows are made lazily by Made; their
 * QPointer members turn null if a window is destroyed, so the next show makes a new one.
 */
#include "results/windows/sync_result_session.h"

#include <QWidget>

#include "results/result_handlers.h"
#include "results/windows/sync_result_window.h"
#include "session/record_router.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

SyncResultSession::SyncResultSession(QWidget& sessionWindow) : QObject(&sessionWindow), sessionWindow_(sessionWindow) {
    setObjectName("SyncResultSession");
}

SyncResultSession& SyncResultSession::Attach(QWidget& sessionWindow, RecordRouter& records) {
    auto* sync = new SyncResultSession(sessionWindow);  // owned by the session window
    records.On<SyncResultReceived>(sync,
                                   [sync](const SyncResultReceived& received) { sync->Receive(received.window); });
    return *sync;
}

SyncResultSession* SyncResultSession::Of(QWidget& sessionWindow) {
    // Searches direct children only; a session object deeper in the tree is not found.
    return sessionWindow.findChild<SyncResultSession*>(QString(), Qt::FindDirectChildrenOnly);
}

TsyncResForm* SyncResultSession::liveWindow() const { return live_; }
TsyncResForm* SyncResultSession::loggedWindow() const { return logged_; }

void SyncResultSession::Receive(const SyncResultTexts& texts) {
    newest_ = texts;
    // A hidden live window is not repainted here; ShowLive renders newest_ just before showing it.
    if (live_ && live_->isVisible()) live_->Render(*newest_);
}

TsyncResForm& SyncResultSession::Made(QPointer<TsyncResForm>& window) {
    // Parented to the session window, so it is destroyed along with it, and the QPointer then
    // reads null.
    if (!window) window = new TsyncResForm(&sessionWindow_);  // owned by the session window
    return *window;
}

void SyncResultSession::ShowLive() {
    TsyncResForm& window = Made(live_);
    // Before any result, the window keeps what it held: empty when newly made.
    if (newest_) window.Render(*newest_);
    ShowInFront(window);
}

void SyncResultSession::ShowLogged(std::string_view storedCopy) {
    TsyncResForm& window = Made(logged_);
    window.Render(DecodeStoredSyncResult(storedCopy));
    ShowInFront(window);
}

void SyncResultSession::HideWindows() {
    // data() is null for a window never made or already destroyed, so those are skipped.
    for (TsyncResForm* window : {live_.data(), logged_.data()})
        if (window) window->hide();
}

}  // namespace vantrel
