/*
 * Merges the timer requests made while one telegram is handled into a single TimerChange, folding
 * left with Then. ApplyTimerChange then carries out that change on a QTimer.
 */
#include "session/timer_changes.h"

#include <QTimer>

namespace vantrel {

TimerChange Then(TimerChange earlier, TimerChange later) {
    using Kind = TimerChange::Kind;
    switch (later.kind) {
        case Kind::None: return earlier;
        case Kind::Start: return later;
        // A start already sets the interval afresh, so a restart after it changes nothing. After
        // anything else, a restart with the current interval wins.
        case Kind::Restart: return earlier.kind == Kind::Start ? earlier : later;
        case Kind::Stop:
            // A start with an interval before the stop left that interval set.
            return {Kind::Stop, earlier.kind == Kind::Start || earlier.kind == Kind::Stop ? earlier.intervalMs : 0};
        case Kind::StartIfIdle:
            switch (earlier.kind) {
                case Kind::None: case Kind::StartIfIdle: return later;
                case Kind::Start: case Kind::Restart: return earlier;  // running already
                case Kind::Stop:
                    // Stop followed by start-if-idle starts the timer: with the interval the stop
                    // kept, or with the one the timer has.
                    return earlier.intervalMs > 0 ? TimerChange{Kind::Start, earlier.intervalMs}
                                                  : TimerChange{Kind::Restart, 0};
            }
    }
    return later;
}

void ApplyTimerChange(QTimer& timer, TimerChange change) {
    using Kind = TimerChange::Kind;
    switch (change.kind) {
        case Kind::None: return;
        case Kind::Stop:
            // The interval is set before stopping so a later plain start uses it.
            if (change.intervalMs > 0) timer.setInterval(change.intervalMs);
            timer.stop();
            return;
        case Kind::StartIfIdle:
            if (!timer.isActive()) timer.start();
            return;
        case Kind::Start: timer.start(change.intervalMs); return;
        case Kind::Restart: timer.start(); return;
    }
}

}  // namespace vantrel
