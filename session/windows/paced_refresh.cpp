/*
 * Paces refreshes. Request runs refresh_ at once when a full interval has passed since the last
 * run; otherwise it arms one single-shot timer for the rest of the interval. RefreshNow restarts
 * the clock each time it runs.
 */
#include "session/windows/paced_refresh.h"

#include <utility>

namespace vantrel {

PacedRefresh::PacedRefresh(std::chrono::milliseconds interval, std::function<void()> refresh, QObject* parent)
    : QObject(parent), interval_(interval), refresh_(std::move(refresh)) {
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &PacedRefresh::RefreshNow);
}

void PacedRefresh::Request() {
    if (!last_.isValid() || last_.elapsed() >= interval_.count()) {
        RefreshNow();
        return;
    }
    // Only the first request in an interval arms the timer. For example, with a 100 ms interval
    // and the last run 30 ms ago, the timer fires in 70 ms, and later requests fold into that run.
    if (!pending_.isActive()) pending_.start(static_cast<int>(interval_.count() - last_.elapsed()));
}

void PacedRefresh::RefreshNow() {
    // Stopping the timer keeps a direct refresh from being followed by a second one at the timer's
    // end.
    pending_.stop();
    last_.start();
    refresh_();
}

}  // namespace vantrel
