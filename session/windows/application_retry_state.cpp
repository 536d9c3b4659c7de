/*
 * Holds the table of commands that are repeated after a refusal, the single-tick logic of
 * ApplicationRetryState and the range checks of the two retry edits. Tick looks the pending MID up
 * in the table. It repeats the command through the caller's resend while an engine exists and the
 * count is under the limit, and otherwise gives up with the table's message.
 */
#include "session/windows/application_retry_state.h"

#include <algorithm>

#include "session/windows/chooser_lists.h"

namespace vantrel {
namespace {

// Only the MIDs listed here are repeated; for any other refused MID, Tick answers Stop.
constexpr RepeatableCommand kRepeatable[] = {
    {18, "Tool not reachable for Pset selection"},
    {19, "Tool not reachable for Pset batch setting"},
    {20, "Tool not reachable for Pset reset batch"},
    {38, "Tool not reachable for Job selection"},
    {39, "Tool not reachable for JOb restart"},
    {42, "Tool not reachable for lock"},
    {43, "Tool not reachable for unlock"},
    {50, "Tool not reachable for Vin selected"},
    {127, "Tool not reachable for Job abortion"},
    {128, "Tool not reachable for batch increment"},
    {129, "Tool not reachable for batch decrement"},
    {140, "Tool not reachable for Dynamic Job"},
    {150, "Tool not reachable for Ident request"},
    {2504, "Tool not reachable for Pset in Dynamic Job"},
    {2505, "Tool not reachable for Dynamic Pset selection"},
};

constexpr int kMaxRetryLimit = 30;
constexpr int kMinTimeoutMs = 100;
constexpr int kMaxTimeoutMs = 60000;
constexpr int kFallbackTimeoutMs = 1000;

// Both bounds are inclusive: with 0 to 30, "30" is valid and "31" is not.
RetryEditValue Read(std::string_view text, int minimum, int maximum) {
    const int value = IntegerOrZero(text);
    return {value, value >= minimum && value <= maximum};
}

}  // namespace

std::span<const RepeatableCommand> RepeatableCommands() { return kRepeatable; }

const RepeatableCommand* FindRepeatableCommand(int mid) {
    const auto found = std::find_if(std::begin(kRepeatable), std::end(kRepeatable),
                                    [mid](const RepeatableCommand& command) { return command.mid == mid; });
    return found == std::end(kRepeatable) ? nullptr : found;
}

RetryStep ApplicationRetryState::Tick(bool engineExists, const std::function<bool(int mid)>& resend) {
    const RepeatableCommand* command = pending_ ? FindRepeatableCommand(*pending_) : nullptr;
    // Stop carries the pending MID, or 0 when nothing has been refused yet.
    if (!command) return {RetryStep::Action::Stop, pending_.value_or(0), {}};
    if (engineExists && count_ < limit_) {
        // A failed resend stops without counting and without resetting the count, so the next
        // refusal continues from the same count.
        if (!resend(command->mid)) return {RetryStep::Action::Stop, command->mid, {}};
        ++count_;
        return {RetryStep::Action::Repeat, command->mid, {}};
    }
    // With the limit 3, three ticks repeat and the fourth gives up, setting the count back to 0;
    // with the limit 0, the first tick gives up.
    count_ = 0;
    return {RetryStep::Action::GiveUp, command->mid, command->giveUpMessage};
}

// No number reads as 0, which is a valid limit: no repeats at all.
RetryEditValue ReadRetryLimit(std::string_view text) { return Read(text, 0, kMaxRetryLimit); }

RetryEditValue ReadApplicationTimeout(std::string_view text) { return Read(text, kMinTimeoutMs, kMaxTimeoutMs); }

int IntervalAfterTimeoutChange(RetryEditValue timeout) { return timeout.valid ? timeout.value : kFallbackTimeoutMs; }

// A negative number reads as 0.
int IntervalAtTick(std::string_view timeoutText) { return std::max(IntegerOrZero(timeoutText), 0); }

}  // namespace vantrel
