/*
 * Turns a gap reason and optional detail into the lost-connection line, and an elapsed time and
 * restored-subscription count into the restored line.
 */
#include "session/connection_gap.h"

#include <algorithm>
#include <cstdio>

namespace vantrel {
namespace {

const char* ReasonText(GapReason reason) {
    switch (reason) {
        case GapReason::ClosedByController: return "closed by the controller";
        case GapReason::LinkTimeout: return "link time-out";
        case GapReason::CommandError: return "command error";
        case GapReason::SerialLineError: return "serial line error";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return "unknown";
}

}  // namespace

std::string ConnectionLostText(GapReason reason, const std::string& detail) {
    std::string text = std::string("Connection lost: ") + ReasonText(reason);
    if (!detail.empty()) text += ": " + detail;
    return text;
}

std::string ConnectionRestoredText(double seconds, int restoredSubscriptions) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "Connection restored after %.1f s, %d subscriptions restored",
                  std::max(0.0, seconds), std::max(0, restoredSubscriptions));
    return buffer;
}

}  // namespace vantrel
