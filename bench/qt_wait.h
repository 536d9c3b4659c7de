#pragma once
// Runs the Qt event loop until a condition holds or a deadline passes. The
// condition is looked at every millisecond, as other threads change it.
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vantrel::bench {

inline bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    if (condition()) return true;
    QEventLoop loop;
    bool met = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!condition()) return;
        met = true;
        loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    loop.exec();
    return met || condition();
}

}  // namespace vantrel::bench
