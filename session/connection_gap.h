#pragma once
// The marker lines of a gap in a session: an unplanned end, and the restart
// that closes it. Pure texts, written to the log file, the viewer and the
// headless client's output alike.
#include <string>

namespace vantrel {

enum class GapReason {
    ClosedByController,  // the far end closed the line
    LinkTimeout,         // a telegram left unanswered after all retries
    CommandError,        // a command error that drops the connection (16, 35)
    SerialLineError,     // the serial device went away or failed
};

// "Connection lost: <reason>"; detail (the command error's text) follows the
// reason after a colon when given.
std::string ConnectionLostText(GapReason reason, const std::string& detail = {});

// "Connection restored after N.N s, K subscriptions restored"; the seconds
// rounded to one decimal, never negative.
std::string ConnectionRestoredText(double seconds, int restoredSubscriptions);

}  // namespace vantrel
