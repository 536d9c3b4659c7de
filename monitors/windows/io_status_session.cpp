/*
 * Holds the last I/O lamp state of one session window and passes it to its TIOForm once that
 * window exists. Attach makes the object a child of the session window and subscribes it to device
 * statuses and to greying records. Both go through Show, which stores the lamps first, so a window
 * made later by window() starts from them.
 */
#include "monitors/windows/io_status_session.h"

#include <QString>
#include <QWidget>

#include "monitors/windows/io_status_window.h"
#include "protocol/session_records.h"
#include "session/record_router.h"

namespace vantrel {

IoStatusSession::IoStatusSession(UserPrompts& prompts, QWidget& sessionWindow)
    : QObject(&sessionWindow), prompts_(prompts), sessionWindow_(sessionWindow) {
    setObjectName("IoStatusSession");
}

IoStatusSession::~IoStatusSession() = default;

IoStatusSession* IoStatusSession::Of(QWidget& sessionWindow) {
    // Only direct children are searched, so the session object of a nested window is not returned.
    return sessionWindow.findChild<IoStatusSession*>(QString(), Qt::FindDirectChildrenOnly);
}

IoStatusSession& IoStatusSession::Attach(UserPrompts& prompts, QWidget& sessionWindow, RecordRouter& records) {
    auto* session = new IoStatusSession(prompts, sessionWindow);  // owned as a child
    records.On<IoDeviceStatus>(session, [session](const IoDeviceStatus& status) { session->Receive(status); });
    records.On<IoIndicatorsGrey>(session, [session](const IoIndicatorsGrey&) { session->Grey(); });
    return *session;
}

void IoStatusSession::Receive(const IoDeviceStatus& status) { Show(LampsOf(status)); }

void IoStatusSession::Grey() { Show(UnknownLamps()); }

void IoStatusSession::Show(const IoStatusLamps& lamps) {
    lamps_ = lamps;
    // window_ is a QPointer, so it reads as null once the window is deleted, and Show then only
    // stores the lamps.
    if (window_) window_->ShowLamps(lamps_);
}

TIOForm& IoStatusSession::window() {
    if (!window_) {
        // The new window is painted at once from the stored lamps, so it never opens on a stale or
        // default state.
        window_ = new TIOForm(prompts_, &sessionWindow_);  // owned by the session window
        window_->ShowLamps(lamps_);
    }
    return *window_;
}

}  // namespace vantrel
