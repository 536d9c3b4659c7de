/*
 * Converts between a civil date and time and a count of seconds through the proleptic Gregorian
 * calendar of std::chrono, treating the wall clock as if it were UTC, and formats it as text.
 */
#include "results/wall_clock_seconds.h"

#include <chrono>
#include <cstdio>

#include "protocol/request_format.h"

namespace vantrel {
namespace {

using namespace std::chrono;

// Far enough for any ten-digit count, near enough that the calendar holds it.
constexpr long long kLimit = 100'000'000'000LL;

}  // namespace

long long SecondsSince1970(const WallClock& time) {
    const sys_days date = year{time.year} / month{static_cast<unsigned>(time.month)} /
                          day{static_cast<unsigned>(time.day)};
    // Whole days since 1970-01-01 times 86400, plus the time of day: 1970-01-02 00:00:01 gives
    // 86401.
    return date.time_since_epoch().count() * 86400LL + time.hour * 3600LL + time.minute * 60LL + time.second;
}

WallClock WallClockAt(long long seconds) {
    seconds = seconds < -kLimit ? -kLimit : seconds > kLimit ? kLimit : seconds;
    const sys_seconds instant{std::chrono::seconds{seconds}};
    // floor rather than truncation, so -1 gives 1969-12-31 and a time of 23:59:59 within that day.
    const sys_days date = floor<days>(instant);
    const year_month_day ymd{date};
    const hh_mm_ss clock{instant - date};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

std::string WallClockText(const WallClock& time) {
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                                     time.day, time.hour, time.minute, time.second);
    // A failed format yields an empty string.
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::string ResultTimeText(std::string_view seconds) { return WallClockText(WallClockAt(ReadInteger(seconds))); }

}  // namespace vantrel
