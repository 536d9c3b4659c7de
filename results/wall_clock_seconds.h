#pragma once
// Result times as the subscriptions carry them: seconds since 1970-01-01 00:00
// of a wall-clock date and time, with no time zone applied either way. A time
// picked in the result subscription dialog and a time the controller reports
// (oldest and latest result) therefore read the same, wherever the program runs.
#include <string>
#include <string_view>

namespace vantrel {

struct WallClock {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

long long SecondsSince1970(const WallClock& time);
WallClock WallClockAt(long long seconds);
// "YYYY-MM-DD HH:MM:SS"
std::string WallClockText(const WallClock& time);
// A time field the controller sent (seconds as decimal text), as a wall-clock text.
std::string ResultTimeText(std::string_view seconds);

}  // namespace vantrel
