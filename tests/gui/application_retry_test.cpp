// Repeats of refused commands: the decisions of each tick and the two edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/windows/application_retry_state.h"

namespace vantrel {
namespace {

using Action = RetryStep::Action;

// Stands in for the window: records what it was asked to send again.
struct Resender {
    // MIDs passed to the callback in call order, including calls whose answer was false.
    std::vector<int> sent;
    // The callback's answer; false stands for a command the window cannot send again.
    bool canRepeat = true;
    // Returns a callback bound to this Resender, so the Resender must outlive each Tick it is
    // passed to.
    std::function<bool(int)> operator()() {
        return [this](int mid) {
            sent.push_back(mid);
            return canRepeat;
        };
    }
};

TEST(ApplicationRetryState, EveryRepeatableCommandGivesUpWithItsOwnMessage) {
    const struct {
        int mid;
        std::string message;
    } cases[] = {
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
    // The table has as many distinct MIDs as RepeatableCommands has entries, so it covers each of
    // them.
    EXPECT_EQ(RepeatableCommands().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mid);
        ApplicationRetryState state;
        Resender resender;
        // Limit 1: the first tick repeats and the second gives up, so each MID is sent once and
        // its own message is checked.
        state.SetLimit(1);
        state.Start(c.mid);
        const RetryStep repeat = state.Tick(true, resender());
        EXPECT_EQ(repeat.action, Action::Repeat);
        EXPECT_EQ(repeat.mid, c.mid);
        const RetryStep giveUp = state.Tick(true, resender());
        EXPECT_EQ(giveUp.action, Action::GiveUp);
        EXPECT_EQ(std::string(giveUp.message), c.message);
        EXPECT_EQ(resender.sent, std::vector<int>{c.mid});
    }
}

TEST(ApplicationRetryState, CommandsOutsideTheTableStopWithoutRepeatOrMessage) {
    // Neighbours of table entries and values far outside it; 61 is not repeatable either.
    for (const int mid : {0, 1, 17, 21, 61, 139, 2503, 2506, 9999}) {
        SCOPED_TRACE(mid);
        ApplicationRetryState state;
        Resender resender;
        state.Start(mid);
        const RetryStep step = state.Tick(true, resender());
        // Stop differs from GiveUp: no message and nothing sent.
        EXPECT_EQ(step.action, Action::Stop);
        EXPECT_TRUE(step.message.empty());
        EXPECT_TRUE(resender.sent.empty());
    }
    ApplicationRetryState idle;  // a tick with nothing refused
    Resender resender;
    EXPECT_EQ(idle.Tick(true, resender()).action, Action::Stop);
    EXPECT_TRUE(resender.sent.empty());
}

TEST(ApplicationRetryState, RepeatsUpToTheLimitThenGivesUpOnceAndStartsAfresh) {
    ApplicationRetryState state;
    Resender resender;
    // The default limit is 3.
    EXPECT_EQ(state.limit(), 3);
    state.Start(18);
    for (int repeat = 1; repeat <= 3; ++repeat) {
        EXPECT_EQ(state.Tick(true, resender()).action, Action::Repeat);
        // count rises by one with each repeat: 1, 2, 3.
        EXPECT_EQ(state.count(), repeat);
    }
    EXPECT_EQ(state.Tick(true, resender()).action, Action::GiveUp);
    // Giving up resets the count to 0.
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(resender.sent, (std::vector<int>{18, 18, 18}));
    // Used up: the next refusal has the full number again.
    state.Start(43);
    EXPECT_EQ(state.Tick(true, resender()).action, Action::Repeat);
    // After the reset, MID 0043 starts from a count of 0 again.
    EXPECT_EQ(state.count(), 1);
}

TEST(ApplicationRetryState, AnAcceptedRepeatLeavesOnlyTheRepeatsLeftForTheNextRefusal) {
    ApplicationRetryState state;
    Resender resender;
    state.Start(18);
    state.Tick(true, resender());
    state.Tick(true, resender());  // accepted: the timer stops, the count stays at 2
    state.Start(42);
    // At a count of 2 of 3, MID 0042 gets a single repeat and then gives up with its own message.
    EXPECT_EQ(state.Tick(true, resender()).action, Action::Repeat);
    const RetryStep step = state.Tick(true, resender());
    EXPECT_EQ(step.action, Action::GiveUp);
    EXPECT_EQ(step.mid, 42);
    EXPECT_EQ(std::string(step.message), "Tool not reachable for lock");
    // The accepted second repeat of 18 is still recorded; 42 was sent once.
    EXPECT_EQ(resender.sent, (std::vector<int>{18, 18, 42}));
}

TEST(ApplicationRetryState, GivesUpAtOnceWithoutEngineOrWithALimitOfZero) {
    const struct {
        const char* name;
        bool engine;
        int limit;
        int repeatsBefore;
    } cases[] = {
        {"no engine", false, 3, 0},
        {"no engine half-way", false, 3, 2},
        {"limit 0", true, 0, 0},
        {"limit lowered below the count", true, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationRetryState state;
        Resender resender;
        state.Start(20);
        // Repeats before the tick under test, cleared afterwards so only that tick's sends are
        // checked.
        for (int i = 0; i < c.repeatsBefore; ++i) state.Tick(true, resender());
        resender.sent.clear();
        // The limit is set after the repeats, so a limit of 1 under a count of 2 also gives up.
        state.SetLimit(c.limit);
        // Ticks with engine false for the no-engine cases; none of them sends, and each resets the
        // count to 0.
        const RetryStep step = state.Tick(c.engine, resender());
        EXPECT_EQ(step.action, Action::GiveUp);
        EXPECT_EQ(std::string(step.message), "Tool not reachable for Pset reset batch");
        EXPECT_EQ(state.count(), 0);
        EXPECT_TRUE(resender.sent.empty());
    }
}

TEST(ApplicationRetryState, ACommandTheWindowCannotSendStopsWithoutUsingARepeat) {
    ApplicationRetryState state;
    Resender resender;
    resender.canRepeat = false;
    state.Start(2504);
    const RetryStep step = state.Tick(true, resender());
    // Stop without using a repeat: the callback was asked once, but the count stays 0.
    EXPECT_EQ(step.action, Action::Stop);
    EXPECT_TRUE(step.message.empty());
    EXPECT_EQ(state.count(), 0);
}

TEST(ApplicationRetryEdits, RetryLimitAcceptsZeroToThirtyAndReadsNoNumberAsZero) {
    const struct {
        const char* text;
        int value;
        bool valid;
    } cases[] = {{"3", 3, true},   {"0", 0, true},     {"30", 30, true}, {"31", 31, false},
                 {"-1", -1, false}, {"", 0, true},     {"abc", 0, true}, {"3x", 0, true}};
    // Only text that is wholly a number is read: 3x and abc read 0 and count as valid, while -1
    // keeps its value but is out of range.
    for (const auto& c : cases) {
        const RetryEditValue read = ReadRetryLimit(c.text);
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(read.valid, c.valid) << '"' << c.text << '"';
    }
}

TEST(ApplicationRetryEdits, TimeoutAccepts100To60000AndFallsBackTo1000) {
    const struct {
        const char* text;
        bool valid;
        int interval;  // after the change
        int atTick;    // what a tick reloads
    } cases[] = {
        {"1000", true, 1000, 1000}, {"100", true, 100, 100},      {"60000", true, 60000, 60000},
        {"99", false, 1000, 99},    {"50", false, 1000, 50},      {"60001", false, 1000, 60001},
        {"", false, 1000, 0},       {"fast", false, 1000, 0},     {"-200", false, 1000, 0},
    };
    // Out-of-range and unreadable texts all set 1000 ms at once, but IntervalAtTick keeps an
    // out-of-range positive number as it is (99, 60001) and reads empty, non-numeric and negative
    // text as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RetryEditValue read = ReadApplicationTimeout(c.text);
        EXPECT_EQ(read.valid, c.valid);
        EXPECT_EQ(IntervalAfterTimeoutChange(read), c.interval);
        EXPECT_EQ(IntervalAtTick(c.text), c.atTick);
    }
}

}  // namespace
}  // namespace vantrel
