/*
 * Keeps one session window's multi-spindle results and the two windows over them. Attach makes the
 * object as a Qt child of the session window and routes station and bolt records to Receive.
 * Receive stores each record and repaints only a window that exists and is visible. The Show
 * methods make a window on first use and render the stored data into it before it appears.
 */
#include "results/windows/multi_spindle_session.h"

#include <QString>
#include <QWidget>

#include "results/windows/bolt_result_window.h"
#include "results/windows/station_result_window.h"
#include "session/record_router.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

MultiSpindleSession::MultiSpindleSession(QWidget& sessionWindow)
    : QObject(&sessionWindow), sessionWindow_(sessionWindow) {
    setObjectName("MultiSpindleSession");
}

MultiSpindleSession::~MultiSpindleSession() = default;

MultiSpindleSession& MultiSpindleSession::Attach(QWidget& sessionWindow, RecordRouter& records) {
    auto* session = new MultiSpindleSession(sessionWindow);  // owned by the session window
    records.On<StationResult>(session, [session](const StationResult& station) { session->Receive(station); });
    records.On<BoltDataReceived>(session, [session](const BoltDataReceived& bolt) { session->Receive(bolt); });
    return *session;
}

MultiSpindleSession* MultiSpindleSession::Of(QWidget& sessionWindow) {
    // Only direct children are searched, so a session made for another widget under this one is
    // not found.
    return sessionWindow.findChild<MultiSpindleSession*>(QString(), Qt::FindDirectChildrenOnly);
}

void MultiSpindleSession::Receive(const StationResult& station) {
    station_ = station;
    if (stationWindow_ && stationWindow_->isVisible()) stationWindow_->Render(*station_);
}

void MultiSpindleSession::Receive(const BoltDataReceived& bolt) {
    // Store answers false when it keeps nothing, and then no window is touched.
    if (!bolts_.Store(bolt.data)) return;
    // Fields and grids of the shown slot stay in step with the store.
    if (boltWindow_ && boltWindow_->isVisible()) boltWindow_->Refresh();
}

void MultiSpindleSession::ShowStationWindow() {
    if (!stationWindow_) stationWindow_ = std::make_unique<TMXResultsStationForm>(&sessionWindow_);
    // Before any station result arrives, the window renders an empty StationResult.
    stationWindow_->Render(station_.value_or(StationResult{}));
    ShowInFront(*stationWindow_);
}

void MultiSpindleSession::ShowBoltWindow() {
    if (!boltWindow_) boltWindow_ = std::make_unique<TMXResultBoltForm>(bolts_, &sessionWindow_);
    boltWindow_->Refresh();
    ShowInFront(*boltWindow_);
}

}  // namespace vantrel
