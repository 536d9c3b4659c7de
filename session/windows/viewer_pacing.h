#pragma once
// How soon a telegram viewer draws the lines that came since its last draw.
// While the view follows the end and each draw brings more than a page of new
// lines, every line scrolls away before anyone can read it: drawing them five
// times a second then costs the window's thread much and shows nothing more
// than drawing them twice a second.
#include <chrono>
#include <cstddef>

namespace vantrel {

inline constexpr std::chrono::milliseconds kViewerRefreshInterval{200};
inline constexpr std::chrono::milliseconds kViewerFloodRefreshInterval{500};

inline std::chrono::milliseconds ViewerRefreshInterval(std::size_t newLines, std::size_t pageLines, bool followsEnd) {
    return followsEnd && newLines > pageLines ? kViewerFloodRefreshInterval : kViewerRefreshInterval;
}

}  // namespace vantrel
