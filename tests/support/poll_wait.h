#pragma once
// Waiting for a condition with a deadline, for tests without an event loop:
// the condition is polled, giving the other threads the processor between
// polls, until it holds or the deadline passes.
#include <chrono>
#include <thread>

namespace vantrel::testing {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace vantrel::testing
