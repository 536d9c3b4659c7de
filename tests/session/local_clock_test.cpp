#include "session/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace vantrel {
namespace {

// Puts the process in a time zone for the test's duration.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) before_ = before, hadBefore_ = true;
        Set(zone);
    }
    ~TimeZone() {
        if (hadBefore_) Set(before_.c_str());
        else {
            ::unsetenv("TZ");
            ::tzset();
        }
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    static void Set(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    std::string before_;
    bool hadBefore_ = false;
};

// The stamp shows the same wall-clock time as the time-zone database gives,
// in zones ahead of, at and behind UTC, and off by half an hour.
TEST(LocalClock, GivesTheLocalWallClockTime) {
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30"}) {
        SCOPED_TRACE(zone);
        TimeZone inZone(zone);
        LocalClock clock;
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime stamp = clock.Now();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_GE(stamp.toMSecsSinceEpoch(), before.toMSecsSinceEpoch());
        EXPECT_LE(stamp.toMSecsSinceEpoch(), after.toMSecsSinceEpoch());
        EXPECT_EQ(stamp.offsetFromUtc(), after.offsetFromUtc());
        // Wall-clock fields as the log shows them.
        const QDateTime local = stamp.toLocalTime();
        EXPECT_EQ(stamp.date(), local.date());
        EXPECT_EQ(stamp.time(), local.time());
    }
}

}  // namespace
}  // namespace vantrel
