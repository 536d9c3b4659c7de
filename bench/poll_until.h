#pragma once
// Waits without an event loop until a condition that other threads change
// holds or a deadline passes, looking every 100 microseconds or as often as asked.
#include <chrono>
#include <thread>

namespace vantrel::bench {

template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds deadline,
               std::chrono::microseconds interval = std::chrono::microseconds(100)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return condition();
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace vantrel::bench
