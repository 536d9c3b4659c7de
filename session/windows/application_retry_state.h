#pragma once
// Repeating a command the controller refused for a passing reason (tool not
// reachable, job abortion in progress): which commands are repeated, how often,
// and what the user is told when the repeats are used up. No widgets here.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vantrel {

struct RepeatableCommand {
    int mid = 0;
    std::string_view giveUpMessage;  // error box once the repeats are used up
};

std::span<const RepeatableCommand> RepeatableCommands();
const RepeatableCommand* FindRepeatableCommand(int mid);

struct RetryStep {
    enum class Action {
        Repeat,  // the pending command went out again
        GiveUp,  // repeats used up (or no engine): stop the timer, show message
        Stop,    // not repeatable here: stop the timer, nothing to tell
    };
    Action action = Action::Stop;
    int mid = 0;
    std::string_view message;
};

class ApplicationRetryState {
public:
    static constexpr int kInitialLimit = 3;

    // A refusal: the command the next ticks repeat.
    void Start(int mid) { pending_ = mid; }
    // One tick of the time-out. resend sends mid again with the values the
    // dialogs hold now and answers false when this window cannot repeat it.
    RetryStep Tick(bool engineExists, const std::function<bool(int mid)>& resend);

    void SetLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }
    int count() const { return count_; }
    std::optional<int> pending() const { return pending_; }

private:
    std::optional<int> pending_;
    int count_ = 0;  // back to 0 only when the repeats are used up
    int limit_ = kInitialLimit;
};

// The two edits of the repeats. A text that is no integer reads as 0.
struct RetryEditValue {
    int value = 0;
    bool valid = false;
};
// "Number of application command  retries:", 0 to 30.
RetryEditValue ReadRetryLimit(std::string_view text);
// "Application command timeout mS:", 100 to 60000.
RetryEditValue ReadApplicationTimeout(std::string_view text);
// The timer's interval after the time-out edit changed.
int IntervalAfterTimeoutChange(RetryEditValue timeout);
// The interval a tick takes from the time-out edit: unchecked, never negative.
int IntervalAtTick(std::string_view timeoutText);

}  // namespace vantrel
