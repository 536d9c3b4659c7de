/*
 * Converts system-clock instants to local times. It looks up the UTC offset only when the whole
 * second changes, and shares that second/offset pair across threads under a mutex.
 */
#include "session/local_clock.h"

#include <chrono>

namespace vantrel {
namespace {

qint64 FloorDivide(qint64 value, qint64 divisor) {
    // Rounds toward minus infinity: -1500 / 1000 gives -2, where plain division gives -1, so
    // instants before 1970 fall into the right second.
    return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

}  // namespace

QDateTime LocalClock::Now() { return At(NowMicroseconds()); }

qint64 LocalClock::NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

QDateTime LocalClock::At(qint64 microsecondsSinceEpoch) {
    const qint64 now = FloorDivide(microsecondsSinceEpoch, 1000);
    const qint64 second = FloorDivide(now, 1000);
    int offset = 0;
    {
        std::lock_guard lock(mutex_);
        if (second != second_) {
            second_ = second;
            offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc();
        }
        offset = offsetSeconds_;
    }
    return QDateTime::fromMSecsSinceEpoch(now, Qt::OffsetFromUTC, offset);
}

}  // namespace vantrel
