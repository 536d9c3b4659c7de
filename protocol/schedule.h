#pragma once
// The MID sequence schedule as the engine plays it: the rows the window
// publishes, read by the engine thread through this thread-safe copy, never
// from the widget.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel {

// One row of the schedule grid: MID, revision, data field, pause before it (the
// text of the grid, read as milliseconds) and the MID of the expected reply.
struct PlaybackRow {
    int mid = 0;
    int revision = 0;
    std::string data;
    std::string pause;
    int expectedReply = 5;
    bool operator==(const PlaybackRow&) const = default;
};

// The quiet time on the line before a row goes out: the pause read as a
// decimal number of milliseconds, clamped to 10 .. 60000.
int PauseMilliseconds(const std::string& pause);

class ScheduleSnapshot {
public:
    void Publish(std::vector<PlaybackRow> rows) {
        std::lock_guard lock(mutex_);
        rows_ = std::move(rows);
    }
    std::vector<PlaybackRow> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return rows_.size();
    }
    bool Row(std::size_t index, PlaybackRow* row) const {
        std::lock_guard lock(mutex_);
        if (index >= rows_.size()) return false;
        *row = rows_[index];
        return true;
    }
    // `scheduleRunning` and `SeqExeRepeat`.
    bool running() const { return running_.load(); }
    void SetRunning(bool on) { running_.store(on); }
    bool repeat() const { return repeat_.load(); }
    void SetRepeat(bool on) { repeat_.store(on); }

private:
    mutable std::mutex mutex_;
    std::vector<PlaybackRow> rows_;
    std::atomic<bool> running_{false};
    std::atomic<bool> repeat_{false};
};

// The playback position of an engine: row 0 goes out with "Execute", the loop
// sends the rows after it, and at the end starts again at row 1 while "Repeat"
// is ticked, or stops. A row's pause is the quiet time after it, before the
// next row goes out ("TimeToNextMID").
class SchedulePlayer {
public:
    void Restart() {
        next_ = 1;
        previous_ = 0;
    }
    // The row to send next, or false when the playback is over (running cleared).
    bool Next(ScheduleSnapshot& schedule, PlaybackRow* row);
    // The pause the loop waits for before the next row.
    int NextPauseMs(const ScheduleSnapshot& schedule) const;

private:
    std::size_t next_ = 1;
    std::size_t previous_ = 0;  // the row sent last, whose pause runs now
};

}  // namespace vantrel
