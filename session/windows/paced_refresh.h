#pragma once
// Redraws a view of a stream at most once per interval: the first change at
// once, the changes that come meanwhile together at the end of the interval.
// An eye sees no more, and the window's thread stays free for the stream.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vantrel {

class PacedRefresh : public QObject {
public:
    PacedRefresh(std::chrono::milliseconds interval, std::function<void()> refresh, QObject* parent);

    // Something changed: refresh now, or at the end of the running interval.
    void Request();
    // A refresh waits for the end of the interval.
    bool pending() const { return pending_.isActive(); }

private:
    void RefreshNow();

    std::chrono::milliseconds interval_;
    std::function<void()> refresh_;
    QElapsedTimer last_;
    QTimer pending_;
};

}  // namespace vantrel
