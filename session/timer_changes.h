#pragma once
// The changes the engine asks of one session timer while it handles a
// telegram, collapsed into the one change that leaves the timer as the whole
// sequence would: a stream restarts the same timers for every telegram, and the
// window's thread then touches each once.
#include <cstdint>

class QTimer;

namespace vantrel {

struct TimerChange {
    enum class Kind : std::uint8_t {
        None,
        Stop,         // stopped; intervalMs > 0: an interval set before the stop stays set
        StartIfIdle,  // started with its interval unless it runs already
        Start,        // started afresh with intervalMs
        Restart,      // started afresh with the interval it has
    };
    Kind kind = Kind::None;
    int intervalMs = 0;

    static TimerChange Stopped() { return {Kind::Stop, 0}; }
    // The engine's start: an interval of 0 keeps a running timer running.
    static TimerChange Started(int intervalMs) {
        return intervalMs > 0 ? TimerChange{Kind::Start, intervalMs} : TimerChange{Kind::StartIfIdle, 0};
    }
};

// The one change equal to earlier followed by later.
TimerChange Then(TimerChange earlier, TimerChange later);

void ApplyTimerChange(QTimer& timer, TimerChange change);

}  // namespace vantrel
