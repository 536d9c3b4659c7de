// The headless client's function subscriptions enter its session's watched
// functions, as the engine reads them to decide on MID 0218 and 0222.
#include "cli/watched_subscriptions.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

// 216 and 220 add a relay or an input, and 219 and 223 remove one. The function is a three-digit
// number from 001 to 999. "000", four digits, a sign, letters and empty data give no change. 21
// always watches function 284 with no-ack false, even when no-ack is asked for, and 24 clears it.
// 224 and 60 watch nothing.
TEST(WatchChangeFor, SubscriptionsAndWhatTheyChange) {
    const struct {
        const char* name;
        int mid;
        bool noAck;
        const char* data;
        std::optional<WatchChange> change;
    } cases[] = {
        {"relay, no-ack", 216, true, "001", WatchChange{MonitorKind::Relays, WatchAction::Add, 1, true}},
        {"relay, ack", 216, false, "320", WatchChange{MonitorKind::Relays, WatchAction::Add, 320, false}},
        {"relay unsubscribe", 219, false, "001", WatchChange{MonitorKind::Relays, WatchAction::Remove, 1, false}},
        {"input, no-ack", 220, true, "010", WatchChange{MonitorKind::Digins, WatchAction::Add, 10, true}},
        {"input unsubscribe", 223, false, "010", WatchChange{MonitorKind::Digins, WatchAction::Remove, 10, false}},
        {"lock at batch done: 284, never no-ack", 21, true, "",
         WatchChange{MonitorKind::LockAtBatchDone, WatchAction::Add, 284, false}},
        {"lock at batch done unsubscribe", 24, false, "",
         WatchChange{MonitorKind::LockAtBatchDone, WatchAction::Clear, 0, false}},
        {"function 0 is none", 216, false, "000", std::nullopt},
        {"four digits do not fit", 216, false, "1000", std::nullopt},
        {"a sign does not fit", 220, false, "-05", std::nullopt},
        {"no number", 216, false, "abc", std::nullopt},
        {"no data", 216, false, "", std::nullopt},
        {"setting an input watches nothing", 224, false, "010", std::nullopt},
        {"another subscription", 60, false, "", std::nullopt},
    };
    // The expected value std::nullopt means that the request leaves the watched functions as they
    // were.
    for (const auto& c : cases) EXPECT_EQ(WatchChangeFor(c.mid, c.noAck, c.data), c.change) << c.name;
}

// BeforeSending updates the table as each request is about to go out. NoAck then answers
// std::nullopt for a function that is not watched, and otherwise the no-ack choice stored for it.
TEST(WatchedSubscriptions, PublishedBeforeTheRequestGoesOut) {
    WatchedFunctionTable table;
    WatchedSubscriptions watched(table);
    watched.BeforeSending(216, true, "001");
    watched.BeforeSending(216, false, "003");
    watched.BeforeSending(220, true, "010");
    watched.BeforeSending(21, false, "");
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 1), true);
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 3), false);
    // Relays and inputs are kept apart: input 10 is watched, but relay 10 is not.
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 10), std::nullopt);
    EXPECT_EQ(table.NoAck(MonitorKind::Digins, 10), true);
    EXPECT_EQ(table.NoAck(MonitorKind::LockAtBatchDone, 284), false);

    // A second subscription keeps the first choice.
    watched.BeforeSending(216, false, "001");
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 1), true);

    // Unsubscribing one function leaves the others watched.
    watched.BeforeSending(219, false, "001");
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 1), std::nullopt);
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 3), false);
    watched.BeforeSending(223, false, "010");
    EXPECT_EQ(table.NoAck(MonitorKind::Digins, 10), std::nullopt);
    watched.BeforeSending(24, false, "");
    EXPECT_EQ(table.NoAck(MonitorKind::LockAtBatchDone, 284), std::nullopt);

    // Subscribed again after the unsubscription: the new choice counts.
    watched.BeforeSending(216, false, "001");
    EXPECT_EQ(table.NoAck(MonitorKind::Relays, 1), false);
}

}  // namespace
}  // namespace vantrel::cli
