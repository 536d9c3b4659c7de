#pragma once
// Local time stamps for every telegram. Asking the time-zone database for each
// of thousands of telegrams a second costs more than the rest of a stamp, so
// the offset from UTC is looked up once a second and applied to the system
// clock. Safe to call from any thread.
#include <QDateTime>
#include <limits>
#include <mutex>

namespace vantrel {

class LocalClock {
public:
    QDateTime Now();
    // The system clock in microseconds since 1970 UTC.
    static qint64 NowMicroseconds();
    // That instant as local time, to the millisecond.
    QDateTime At(qint64 microsecondsSinceEpoch);

private:
    std::mutex mutex_;
    qint64 second_ = std::numeric_limits<qint64>::min();  // the second the offset was looked up in
    int offsetSeconds_ = 0;
};

}  // namespace vantrel
