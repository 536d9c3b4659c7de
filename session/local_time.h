#pragma once
// A Qt time stamp as the pure log and list formats take it.
#include <QDateTime>

#include "session/telegram_log_format.h"

namespace vantrel {

inline LocalTime ToLocalTime(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

}  // namespace vantrel
