/*
 * Tests FunctionMonitor, which keeps the watched functions of one kind as lamps in numbered slots,
 * paints them from reported statuses and logs each report to a bounded history. A watch takes two
 * calls: Begin opens a pending subscription, then Confirm turns it into an entry or Cancel drops
 * it, and the helpers here wrap that order. The tests cover how slots are packed after removals
 * and how names are looked up per kind. They also check lamp colours and change times, the
 * three-digit number rule, and how the no-ack choice lasts through pending, repeated and cancelled
 * subscriptions. The last tests check the CSV text of the history and its size limit.
 */
#include "monitors/function_monitor.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace vantrel {
namespace {

// The date and minute are fixed and only the second and millisecond are chosen, so history times
// differ only in their last two fields, as the CSV expectations below show.
LocalTime At(int second, int millisecond = 0) { return {2026, 12, 13, 9, 5, second, millisecond}; }

// A subscription that went out.
void Watch(FunctionMonitor& monitor, int function, bool noAck = false) {
    // An ASSERT inside a void helper returns only from this helper, so a refused Begin skips
    // Confirm while the calling test goes on with the failure recorded.
    ASSERT_TRUE(monitor.Begin(function, noAck));
    monitor.Confirm();
}

// Maps each watched function to its slot; std::map makes the comparison independent of the order
// in which entries() lists them.
std::map<int, int> Slots(const FunctionMonitor& monitor) {
    std::map<int, int> slots;
    for (const WatchedFunction& entry : monitor.entries()) slots[entry.function] = entry.slot;
    return slots;
}

struct SlotCase {
    const char* what;
    std::vector<std::pair<char, int>> steps;  // '+' watch, '-' remove
    std::map<int, int> slots;                 // function -> slot
};

// Removals leave the other lamps in place; a new lamp takes the first gap, so no
// two lamps ever share a slot.
TEST(FunctionMonitorSlots, PackedWithoutOverlapsAfterRemovals) {
    // Each case replays its steps on a fresh relay monitor. In "first removed, two added",
    // removing 1 frees slot 1, so 5 takes it and 6 goes past 2 into slot 3. Watching 4 twice keeps
    // one entry, and removing 7, which was never watched, changes nothing.
    const SlotCase cases[] = {
        {"in order", {{'+', 1}, {'+', 2}, {'+', 3}}, {{1, 1}, {2, 2}, {3, 3}}},
        {"middle removed", {{'+', 1}, {'+', 2}, {'+', 3}, {'-', 2}}, {{1, 1}, {3, 3}}},
        {"gap filled", {{'+', 1}, {'+', 2}, {'+', 3}, {'-', 2}, {'+', 9}}, {{1, 1}, {9, 2}, {3, 3}}},
        {"first removed, two added", {{'+', 1}, {'+', 2}, {'-', 1}, {'+', 5}, {'+', 6}}, {{5, 1}, {2, 2}, {6, 3}}},
        {"twice the same", {{'+', 4}, {'+', 4}}, {{4, 1}}},
        {"removing the unwatched", {{'+', 4}, {'-', 7}}, {{4, 1}}},
        {"all removed", {{'+', 1}, {'+', 2}, {'-', 1}, {'-', 2}, {'+', 3}}, {{3, 1}}},
    };
    for (const SlotCase& c : cases) {
        FunctionMonitor monitor(FunctionKind::Relay);
        for (const auto& [op, function] : c.steps) {
            if (op == '+') Watch(monitor, function);
            else monitor.Remove(function);
        }
        EXPECT_EQ(Slots(monitor), c.slots) << c.what;
    }
    // LampTop turns a slot into the lamp's vertical position; these two values pin that mapping,
    // so any change to the spacing fails here.
    EXPECT_EQ(LampTop(1), 100);
    EXPECT_EQ(LampTop(3), 200);
}

TEST(FunctionMonitorSlots, EntriesCarryTheirNames) {
    FunctionMonitor relays(FunctionKind::Relay);
    Watch(relays, 284);
    Watch(relays, 500);
    // Names come from the list for the monitor's kind. 500 lies past the relay list, so its name
    // is empty, and 10 is looked up among inputs, not relays.
    EXPECT_EQ(relays.Find(284)->name, "LOCK_AT_BATCH_OK");
    EXPECT_EQ(relays.Find(500)->name, "");
    FunctionMonitor digins(FunctionKind::Digin);
    Watch(digins, 10);
    EXPECT_EQ(digins.Find(10)->name, "BATCH_INCREMENT");
}

class FunctionMonitorTest : public ::testing::Test {
protected:
    FunctionMonitor monitor{FunctionKind::Relay};
};

// Only the function reported is painted; the others stay white, not "off".
TEST_F(FunctionMonitorTest, UnreportedLampsStayWhite) {
    Watch(monitor, 1);
    Watch(monitor, 2);
    // SetFunctionStatus returns true for a watched function; false paints the lamp red, true
    // paints it lime, and a lamp that was never reported stays white.
    EXPECT_TRUE(monitor.SetFunctionStatus(1, false, At(1)));
    EXPECT_EQ(LampColourOf(*monitor.Find(1)), LampColour::Red);
    EXPECT_EQ(LampColourOf(*monitor.Find(2)), LampColour::White);
    EXPECT_TRUE(monitor.SetFunctionStatus(2, true, At(2)));
    EXPECT_EQ(LampColourOf(*monitor.Find(2)), LampColour::Lime);
}

TEST_F(FunctionMonitorTest, StatusOfAnUnwatchedFunctionChangesNothing) {
    Watch(monitor, 1);
    // An unwatched number is refused without marking any entry as reported and without adding a
    // history line.
    EXPECT_FALSE(monitor.SetFunctionStatus(7, true, At(1)));
    EXPECT_FALSE(monitor.Find(1)->reported);
    EXPECT_TRUE(monitor.history().entries().empty());
}

TEST_F(FunctionMonitorTest, LastChangeMovesOnlyWhenTheColourChanges) {
    Watch(monitor, 1);
    // The three reports give three history lines, but the second keeps the lamp lime, so
    // lastChange stays at second 1 until the red at second 3.
    monitor.SetFunctionStatus(1, true, At(1));
    monitor.SetFunctionStatus(1, true, At(2));
    EXPECT_EQ(monitor.Find(1)->lastChange->second, 1);
    monitor.SetFunctionStatus(1, false, At(3));
    EXPECT_EQ(monitor.Find(1)->lastChange->second, 3);
    EXPECT_EQ(monitor.history().entries().size(), 3u);
}

// Numbers that do not fit "%03d" are never watched, nor subscribed.
TEST_F(FunctionMonitorTest, NumbersOutsideThreeDigitsRefused) {
    // 0 and negatives fall below the range, and 1000 and INT_MAX need more than three digits.
    // Confirm after each refusal must add no entry, while 999, the top of the range, is accepted.
    for (const int function : {0, -5, 1000, 2147483647}) {
        EXPECT_FALSE(monitor.Begin(function, false)) << function;
        monitor.Confirm();
    }
    EXPECT_TRUE(monitor.entries().empty());
    EXPECT_TRUE(monitor.Begin(999, false));
}

// A subscription that never went out leaves no entry and no no-ack choice.
TEST_F(FunctionMonitorTest, CancelledSubscriptionLeavesNothing) {
    ASSERT_TRUE(monitor.Begin(5, true));
    EXPECT_EQ(monitor.FunctionNoAck(5), true);  // the engine already answers as asked
    EXPECT_TRUE(monitor.entries().empty());     // but no lamp yet
    monitor.Cancel();
    EXPECT_EQ(monitor.FunctionNoAck(5), std::nullopt);
    EXPECT_TRUE(monitor.entries().empty());
    monitor.Confirm();  // nothing pending any more
    EXPECT_TRUE(monitor.entries().empty());
}

TEST_F(FunctionMonitorTest, SecondSubscriptionKeepsTheFirstNoAckChoice) {
    Watch(monitor, 3, true);
    // A second Begin for a function already watched reports the existing choice, not the new
    // false, both while pending and after Confirm, and Confirm adds no second entry.
    ASSERT_TRUE(monitor.Begin(3, false));
    EXPECT_EQ(monitor.FunctionNoAck(3), true);
    monitor.Confirm();
    EXPECT_EQ(monitor.entries().size(), 1u);
    EXPECT_EQ(monitor.FunctionNoAck(3), true);
    // Cancelling a second subscription keeps the first entry.
    ASSERT_TRUE(monitor.Begin(3, false));
    monitor.Cancel();
    EXPECT_EQ(monitor.FunctionNoAck(3), true);
}

TEST_F(FunctionMonitorTest, NoAckChoiceOnlyForWatchedFunctions) {
    Watch(monitor, 1, true);
    Watch(monitor, 2, false);
    EXPECT_EQ(monitor.FunctionNoAck(1), true);
    EXPECT_EQ(monitor.FunctionNoAck(2), false);
    EXPECT_EQ(monitor.FunctionNoAck(3), std::nullopt);
    // Remove drops the choice together with the entry, so nothing is answered by it any more.
    monitor.Remove(1);
    EXPECT_EQ(monitor.FunctionNoAck(1), std::nullopt);
}

TEST_F(FunctionMonitorTest, ClearEmptiesEntriesButKeepsTheHistory) {
    Watch(monitor, 1);
    monitor.SetFunctionStatus(1, true, At(1));
    ASSERT_TRUE(monitor.Begin(2, true));
    // Clear drops both the watched entry and the pending subscription for 2, but the history line
    // of the one report stays until ClearHistory.
    monitor.Clear();
    EXPECT_TRUE(monitor.entries().empty());
    EXPECT_FALSE(monitor.pending());
    EXPECT_EQ(monitor.FunctionNoAck(2), std::nullopt);
    EXPECT_EQ(monitor.history().entries().size(), 1u);
    monitor.ClearHistory();
    EXPECT_TRUE(monitor.history().entries().empty());
}

TEST(MonitorHistory, CsvNamesEachSwitchWithItsTime) {
    FunctionMonitor monitor(FunctionKind::Digin);
    Watch(monitor, 10);
    Watch(monitor, 137);
    monitor.SetFunctionStatus(10, true, At(7, 45));
    monitor.SetFunctionStatus(137, false, At(8));
    monitor.SetFunctionStatus(10, false, At(9, 5));
    // Time is written as the date, then the unpadded hour, minute, second and millisecond, so
    // At(8) ends in :8:0. Names are written exactly as the list has them, spaces included.
    EXPECT_EQ(monitor.HistoryText(),
              "Time,Function,Name,State\n"
              "2026-12-13:9:5:7:45,10,BATCH_INCREMENT,On\n"
              "2026-12-13:9:5:8:0,137,TOOL_IN_ PARK_ POSITION,Off\n"
              "2026-12-13:9:5:9:5,10,BATCH_INCREMENT,Off\n");
    // With no entries only the header line is produced.
    EXPECT_EQ(HistoryCsv(FunctionKind::Relay, {}), "Time,Function,Name,State\n");
}

TEST(MonitorHistory, KeepsTheLatestEntriesUpToItsLimit) {
    MonitorHistory history;
    // Appending kLimit+3 entries overflows by three. The three oldest, functions 0 to 2, are
    // dropped, so the front is function 3, and dropped() counts them until Clear resets it to
    // zero.
    for (std::size_t k = 0; k < MonitorHistory::kLimit + 3; ++k)
        history.Append({At(0), static_cast<int>(k), false});
    EXPECT_EQ(history.entries().size(), MonitorHistory::kLimit);
    EXPECT_EQ(history.entries().front().function, 3);
    EXPECT_EQ(history.dropped(), 3u);
    history.Clear();
    EXPECT_EQ(history.dropped(), 0u);
}

}  // namespace
}  // namespace vantrel
