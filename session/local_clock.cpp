#include "session/local_clock.h"

namespace vantrel {

QDateTime LocalClock::Now() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = now >= 0 ? now / 1000 : (now - 999) / 1000;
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
