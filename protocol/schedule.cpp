/*
 * Reads a row's pause and steps the player through a snapshot; NextPauseMs uses the row that Next
 * sent last.
 */
#include "protocol/schedule.h"

#include <algorithm>

namespace vantrel {

int PauseMilliseconds(const std::string& pause) {
    long long value = 0;
    std::size_t at = 0;
    while (at < pause.size() && pause[at] == ' ') ++at;
    for (; at < pause.size() && pause[at] >= '0' && pause[at] <= '9' && value < 1'000'000; ++at)
        value = value * 10 + (pause[at] - '0');
    // Reading stops at a non-digit or past a million, so "250ms" gives 250 and an empty pause
    // clamps to 10.
    return static_cast<int>(std::clamp<long long>(value, 10, 60000));
}

bool SchedulePlayer::Next(ScheduleSnapshot& schedule, PlaybackRow* row) {
    const bool sent = schedule.Row(next_, row);
    if (sent) previous_ = next_++;
    // Checked even when nothing was sent, so an empty schedule also stops unless Repeat is set.
    if (next_ >= schedule.size()) {
        next_ = 1;
        schedule.SetRunning(schedule.repeat());
    }
    return sent;
}

int SchedulePlayer::NextPauseMs(const ScheduleSnapshot& schedule) const {
    PlaybackRow row;
    return schedule.Row(previous_, &row) ? PauseMilliseconds(row.pause) : PauseMilliseconds({});
}

}  // namespace vantrel
