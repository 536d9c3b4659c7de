#include "session/timer_changes.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// Every sequence of up to four changes, from an idle and from a running timer:
// the collapsed change leaves a timer running or not, with the interval, and
// freshly started or not, exactly as the changes one after another do.
TEST(TimerChanges, CollapsedChangeLeavesTheTimerAsTheSequenceDoes) {
    const std::vector<TimerChange> changes{TimerChange::Stopped(), TimerChange::Started(0),
                                           TimerChange::Started(100), TimerChange::Started(200)};
    std::vector<std::vector<int>> sequences{{}};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::vector<int>> longer;
        for (const auto& sequence : sequences)
            if (static_cast<int>(sequence.size()) == length - 1)
                for (int change = 0; change < static_cast<int>(changes.size()); ++change) {
                    longer.push_back(sequence);
                    longer.back().push_back(change);
                }
        sequences.insert(sequences.end(), longer.begin(), longer.end());
    }
    for (const bool runningBefore : {false, true})
        for (const auto& sequence : sequences) {
            QTimer stepwise;
            QTimer collapsed;
            for (QTimer* timer : {&stepwise, &collapsed}) {
                timer->setInterval(50);
                if (runningBefore) timer->start();
            }
            TimerChange combined;
            bool startedHere = false;  // the run the timer is in began within the sequence
            std::string trace;
            for (const int index : sequence) {
                const TimerChange change = changes[static_cast<std::size_t>(index)];
                const bool wasActive = stepwise.isActive();
                ApplyTimerChange(stepwise, change);
                if (change.kind == TimerChange::Kind::Stop) startedHere = false;
                if (change.kind == TimerChange::Kind::Start) startedHere = true;
                if (change.kind == TimerChange::Kind::StartIfIdle && !wasActive) startedHere = true;
                combined = Then(combined, change);
                trace += std::to_string(index);
            }
            ApplyTimerChange(collapsed, combined);
            SCOPED_TRACE((runningBefore ? "running, " : "idle, ") + trace);
            EXPECT_EQ(collapsed.isActive(), stepwise.isActive());
            EXPECT_EQ(collapsed.interval(), stepwise.interval());
            const bool collapsedStarts = combined.kind == TimerChange::Kind::Start ||
                                         combined.kind == TimerChange::Kind::Restart ||
                                         (combined.kind == TimerChange::Kind::StartIfIdle && !runningBefore);
            if (stepwise.isActive()) {
                EXPECT_EQ(collapsedStarts, startedHere);
            }
        }
}

}  // namespace
}  // namespace vantrel
