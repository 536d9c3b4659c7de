#pragma once
// Controllers on one line often send at the same moment. Were every session
// window to redraw on the same beat, their redraws would run back to back and
// hold up everything else the window's thread has to do; so each session's
// periodic redraws come a little later than the one before it, by its row.
#include <chrono>

namespace vantrel {

inline constexpr int kRefreshStaggerSteps = 5;
inline constexpr std::chrono::milliseconds kRefreshStaggerStep{10};

inline std::chrono::milliseconds RefreshStagger(int row) {
    const int step = row >= 0 ? row % kRefreshStaggerSteps : 0;
    return step * kRefreshStaggerStep;
}

}  // namespace vantrel
