// A write to the serial line that fails on the window's thread: its error box
// is modal, so it must come up with the line's lock free, or everything else
// that needs the line (the engine's acknowledges, a session timer firing in
// the box's event loop) blocks on that lock until the box is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "support/poll_wait.h"
#include "support/recording_window.h"
#include "transport/pty_pair.h"
#include "transport/serial_thread.h"
#include "transport/siemens_thread.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

// The engine with its line lock in reach of the test.
template <typename Engine>
class LockVisible : public Engine {
public:
    using Engine::Engine;
    std::mutex& lineLock() { return this->transmitMutex_; }
};

// Holds the engine thread in ShowConnected, with the port open and no lock
// held, until released; an error box records whether another thread could
// take the line's lock while the box was up.
class BoxWindow : public RecordingWindow {
public:
    ~BoxWindow() override { Boxes(); }

    void ShowConnected(const RoleTexts&, bool, bool) override {
        std::unique_lock lock(mutex_);
        parked_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void ShowErrorBox(const std::string& text) override {
        auto taken = std::make_shared<std::promise<void>>();
        std::future<void> takenFuture = taken->get_future();
        // Joined by the test once every lock is given back.
        std::thread other([this, taken] {
            std::lock_guard line(*lineLock);
            taken->set_value();
        });
        const bool lockFree = takenFuture.wait_for(2s) == std::future_status::ready;
        std::lock_guard lock(mutex_);
        boxes_.push_back({text, lockFree});
        others_.push_back(std::move(other));
    }
    void EngineTerminated() override {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }

    bool WaitParked() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [this] { return parked_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool terminated() {
        std::lock_guard lock(mutex_);
        return terminated_;
    }
    // After the engine has ended.
    std::vector<std::pair<std::string, bool>> Boxes() {
        for (std::thread& other : others_) other.join();
        others_.clear();
        return boxes_;
    }

    std::mutex* lineLock = nullptr;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool parked_ = false, released_ = false, terminated_ = false;
    std::vector<std::pair<std::string, bool>> boxes_;
    std::vector<std::thread> others_;
};

template <typename Engine>
void FailedWriteIsReportedWithTheLockFree() {
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    BoxWindow window;
    ConnectionParameters parameters;
    parameters.host = pty.path;
    LockVisible<Engine> engine(window, parameters);
    window.lineLock = &engine.lineLock();
    struct ReleaseAtEnd {
        BoxWindow& window;
        ~ReleaseAtEnd() { window.Release(); }
    } releaseAtEnd{window};  // an engine held in ShowConnected could not be joined
    engine.Start();
    ASSERT_TRUE(window.WaitParked());

    pty.master.Reset();  // the far end goes away: every write now fails
    engine.SendMid(80, 1, false, {}, false);  // from this thread, as the window sends
    window.Release();
    ASSERT_TRUE(WaitFor([&] { return window.terminated(); }, 10s));
    engine.Join();

    const auto boxes = window.Boxes();
    ASSERT_FALSE(boxes.empty());
    for (const auto& [text, lockFree] : boxes) {
        EXPECT_EQ(text, "Input/output error");
        EXPECT_TRUE(lockFree) << "the box came up while the line's lock was held";
    }
}

TEST(SerialWriteFailure, AsciiLineReportsWithTheLockFree) { FailedWriteIsReportedWithTheLockFree<serialThread>(); }

TEST(SerialWriteFailure, R3964LineReportsWithTheLockFree) { FailedWriteIsReportedWithTheLockFree<siemensThread>(); }

}  // namespace
}  // namespace vantrel::testing
