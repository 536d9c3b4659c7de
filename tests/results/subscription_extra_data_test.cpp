/*
 * Checks the extra-data text that result and trace subscriptions send. It is built in two steps.
 * PreparedExtraData gives the text for a freshly picked subscription kind. CompletedExtraData
 * checks the typed ids and times and returns either the finished text or an error, with a flag
 * telling whether the dialog stays open. TraceTypeSelection removes each chosen trace type from
 * the offered list, and the chosen codes are appended after the subscription text. The last test
 * passes these texts through BuildRequest and BuildTelegram to check whole outgoing telegrams,
 * lengths included.
 */
#include "results/subscription_extra_data.h"

#include <gtest/gtest.h>

#include "protocol/request_catalogue.h"
#include "protocol/telegram.h"
#include "results/trace_type_selection.h"
#include "results/wall_clock_seconds.h"

namespace vantrel {
namespace {

using K = SubscriptionKind;
using M = ExtraDataMode;

// Thirty zeros open the Latest text. In Result mode one more digit, the object-result flag,
// follows, so Latest with the flag set is 31 characters long.
const std::string kThirtyZeros(30, '0');

TEST(ResultExtraData, Prepared) {
    const struct {
        M mode;
        K kind;
        bool objectResult;
        std::string text;
    } cases[] = {
        {M::Result, K::Latest, true, kThirtyZeros + "1"},
        {M::Result, K::Latest, false, kThirtyZeros + "0"},
        {M::Trace, K::Latest, true, kThirtyZeros},
        {M::Result, K::FromIdToLatest, true, "10000000000000000000"},
        {M::Trace, K::FromIdToLatest, false, "10000000000000000000"},
        {M::Result, K::FromTimeToLatest, true, "2"},
        {M::Result, K::IdToId, true, "3"},
        {M::Trace, K::TimeToTime, true, "4"},
    };
    // Only Latest in Result mode carries the flag digit here. FromIdToLatest starts as a 1 and
    // nineteen zeros in both modes shown, and the other kinds reduce to the single digits 2, 3 and
    // 4.
    for (const auto& c : cases) EXPECT_EQ(PreparedExtraData(c.mode, c.kind, c.objectResult), c.text);
}

TEST(ResultExtraData, CompletedOrRefused) {
    // The start of the year 2000 gives 946684800 seconds, which the expected texts show padded to
    // ten digits as 0946684800.
    const long long t2000 = SecondsSince1970({2000, 1, 1, 0, 0, 0});
    const long long t2026 = SecondsSince1970({2026, 5, 6, 7, 8, 9});
    const struct {
        const char* name;
        M mode;
        // kLargestResultTime appears as 9999999999 in the expected text, the last value that fits
        // ten digits; one second later is refused.
        K kind;
        // Designated initializers set only the named entries and leave the rest at their defaults.
        // That is how the empty-id case sends no first id and still gets 0000000001.
        ExtraDataEntries entries;
        // Ids and times are written as ten digits. For example, 42 becomes 0000000042 after the
        // 20-character FromIdToLatest head. Result mode ends with the flag digit and Trace mode
        // does not.
        std::string text;
        // Malformed numbers (letters, eleven digits, a minus sign, an empty second id) and
        // out-of-range times refuse with staysOpen set. Ids or times in the wrong order and a
        // blank first id refuse with it clear. Equal ids pass but equal times do not, and 9 to 10
        // passes because the ids are compared as numbers.
        std::string error;
        bool staysOpen = false;  // a number to mend in place, not an end of the dialog
    } cases[] = {
        {"latest, result", M::Result, K::Latest, {.objectResult = true}, kThirtyZeros + "1", ""},
        {"latest, trace: thirty zeros, no flag", M::Trace, K::Latest, {.objectResult = true}, kThirtyZeros, ""},
        {"from id", M::Result, K::FromIdToLatest, {.firstId = "42", .objectResult = true},
         "10000000000000000000" "0000000042" "1", ""},
        {"from id, trace", M::Trace, K::FromIdToLatest, {.firstId = "42"}, "10000000000000000000" "0000000042", ""},
        {"from an empty id", M::Result, K::FromIdToLatest, {}, "10000000000000000000" "0000000001" "0", ""},
        {"from the largest id", M::Result, K::FromIdToLatest, {.firstId = "9999999999"},
         "10000000000000000000" "9999999999" "0", ""},
        {"id with letters", M::Result, K::FromIdToLatest, {.firstId = "abc"}, "",
         "'abc' is not a valid integer value", true},
        {"id of eleven digits", M::Result, K::FromIdToLatest, {.firstId = "12345678901"}, "",
         "'12345678901' is not a valid integer value", true},
        {"negative id", M::Trace, K::FromIdToLatest, {.firstId = "-5"}, "", "'-5' is not a valid integer value", true},
        {"from time, padded to ten digits", M::Result, K::FromTimeToLatest, {.firstTime = t2000}, "20946684800" "0",
         ""},
        {"from time before 1970", M::Result, K::FromTimeToLatest, {.firstTime = -1}, "",
         "The selected Time must lie between 1970-01-01 and 2286-11-20", true},
        {"from the last ten-digit second", M::Trace, K::FromTimeToLatest, {.firstTime = kLargestResultTime},
         "29999999999", ""},
        {"from a time past ten digits", M::Trace, K::FromTimeToLatest, {.firstTime = kLargestResultTime + 1}, "",
         "The selected Time must lie between 1970-01-01 and 2286-11-20", true},
        {"id to the same id", M::Result, K::IdToId, {.firstId = "5", .secondId = "5"},
         "3" "0000000005" "0000000005" "0", ""},
        {"id to a smaller id", M::Result, K::IdToId, {.firstId = "6", .secondId = "5"}, "",
         "The second Id must be greater than the first Id"},
        {"ids compared as numbers", M::Trace, K::IdToId, {.firstId = "9", .secondId = "10"},
         "3" "0000000009" "0000000010", ""},
        {"no first id", M::Result, K::IdToId, {.secondId = "5"}, "", "Fill in the first Id"},
        {"blank first id", M::Result, K::IdToId, {.firstId = "  ", .secondId = "5"}, "", "Fill in the first Id"},
        {"no second id", M::Result, K::IdToId, {.firstId = "5"}, "", "'' is not a valid integer value", true},
        {"second id with letters", M::Result, K::IdToId, {.firstId = "5", .secondId = "5x"}, "",
         "'5x' is not a valid integer value", true},
        {"time to time", M::Result, K::TimeToTime, {.firstTime = t2000, .secondTime = t2026, .objectResult = true},
         "4" "0946684800" + std::to_string(t2026) + "1", ""},
        {"time to the same time", M::Result, K::TimeToTime, {.firstTime = t2026, .secondTime = t2026}, "",
         "The second Time must be later than the first Time"},
        {"time to an earlier time", M::Trace, K::TimeToTime, {.firstTime = t2026, .secondTime = t2000}, "",
         "The second Time must be later than the first Time"},
    };
    // Every case checks text, error, ok() and staysOpen together, so a refusal must leave the text
    // empty and ok() must match an empty error.
    for (const auto& c : cases) {
        const ExtraDataOutcome outcome = CompletedExtraData(c.mode, c.kind, c.entries);
        EXPECT_EQ(outcome.text, c.text) << c.name;
        EXPECT_EQ(outcome.error, c.error) << c.name;
        EXPECT_EQ(outcome.ok(), c.error.empty()) << c.name;
        EXPECT_EQ(outcome.staysOpen, c.staysOpen) << c.name;
    }
}

// "Ok" pressed again after a refusal writes the ids once.
TEST(ResultExtraData, OkAfterARefusalWritesTheTextOnce) {
    ExtraDataEntries entries{.firstId = "6", .secondId = "5"};
    EXPECT_FALSE(CompletedExtraData(M::Result, K::IdToId, entries).ok());
    // Only the second id changes, and the expected text holds each id once, so the refused call
    // left nothing behind to be added to.
    entries.secondId = "7";
    EXPECT_EQ(CompletedExtraData(M::Result, K::IdToId, entries).text, "3" "0000000006" "0000000007" "0");
}

TEST(ResultExtraData, KindsAndTheirFields) {
    // Index 7, past the kinds used in this test, still maps to Latest, while 3 maps to IdToId.
    EXPECT_EQ(SubscriptionKindAt(3), K::IdToId);
    EXPECT_EQ(SubscriptionKindAt(7), K::Latest);
    EXPECT_EQ(kSubscriptionKindNames[2], "From Time to Latest");
    EXPECT_EQ(ExtraDataCaption(M::Result), "Result subscription");
    EXPECT_EQ(ExtraDataCaption(M::Trace), "Trace result subscription");
    // KindFields is compared member by member in the order firstId, secondId, firstTime,
    // secondTime, which is also the brace order of the expected values. Latest uses none of them.
    const struct {
        K kind;
        KindFields fields;
    } cases[] = {{K::Latest, {}},
                 {K::FromIdToLatest, {true, false, false, false}},
                 {K::FromTimeToLatest, {false, false, true, false}},
                 {K::IdToId, {true, true, false, false}},
                 {K::TimeToTime, {false, false, true, true}}};
    for (const auto& c : cases) {
        const KindFields used = FieldsUsedBy(c.kind);
        EXPECT_EQ(used.firstId, c.fields.firstId);
        EXPECT_EQ(used.secondId, c.fields.secondId);
        EXPECT_EQ(used.firstTime, c.fields.firstTime);
        EXPECT_EQ(used.secondTime, c.fields.secondTime);
    }
}

TEST(TraceTypes, ChosenOnceEachAndOfferedAgainAfterReset) {
    TraceTypeSelection selection;
    // Six entries are offered at first, with "Not selected" at index 0. Choose refuses that index,
    // and it refuses 6, one past the end.
    ASSERT_EQ(selection.offered().size(), 6u);
    EXPECT_FALSE(selection.Choose(0));  // "Not selected"
    EXPECT_FALSE(selection.Choose(6));
    EXPECT_TRUE(selection.Choose(1));   // Angle
    // Choosing removes the entry from offered(), so Torque moves from index 2 to 1 and is picked
    // again by the same index.
    ASSERT_EQ(selection.offered().size(), 5u);
    EXPECT_EQ(selection.offered()[1].text, "Torque");
    EXPECT_TRUE(selection.Choose(1));   // Torque
    // chosenCodes keeps the order of choice: Angle 1, then Torque 2.
    EXPECT_EQ(selection.chosenCodes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(selection.chosen()[1].text, "Torque");

    // Reset empties the choice and restores offered() to kTraceTypeChoices in its original order.
    selection.Reset();
    EXPECT_TRUE(selection.chosen().empty());
    ASSERT_EQ(selection.offered().size(), 6u);
    for (std::size_t i = 0; i < kTraceTypeChoices.size(); ++i)
        EXPECT_EQ(selection.offered()[i].text, kTraceTypeChoices[i].text);
}

TEST(TraceTypes, ExtraData) {
    TraceTypeSelection selection;
    // ApplyTo refuses with an error while nothing is chosen, whatever text it is given.
    EXPECT_EQ(selection.ApplyTo(TraceDialogMode::Subscribe, "x").error, "No Trace types selected");
    selection.Choose(2);  // Torque
    selection.Choose(1);  // Angle
    // Subscribe keeps the given text and appends a two-digit count, then each code in three digits
    // in order of choice (here 02, 002, 001). Unsubscribe sends only the trace part.
    EXPECT_EQ(selection.ApplyTo(TraceDialogMode::Subscribe, kThirtyZeros).text, kThirtyZeros + "02" "002" "001");
    EXPECT_EQ(selection.ApplyTo(TraceDialogMode::Unsubscribe, kThirtyZeros).text, "02" "002" "001");
    // With Torque and Angle gone, index 1 takes the next remaining type each time, adding codes 3,
    // 4 and 5, so five codes follow.
    for (int i = 0; i < 3; ++i) selection.Choose(1);
    EXPECT_EQ(TraceExtraData(selection.chosenCodes()), "05" "002" "001" "003" "004" "005");
    EXPECT_EQ(TraceDialogCaption(TraceDialogMode::Subscribe), "Trace Subscription extra data");
    EXPECT_EQ(TraceDialogCaption(TraceDialogMode::Unsubscribe), "Trace Unsubscription extra data");
}

// The subscriptions as they go out, extra data and its length included.
TEST(SubscriptionTelegrams, TracesAndVariableResults) {
    // Builds the catalogue request named by key, frames it as a telegram and drops the closing NUL
    // so the expected strings can be written plainly.
    auto telegram = [](std::string_view key, std::vector<std::string> arguments) {
        const BuiltRequest request = BuildRequest(*FindRequest(key), arguments, 1, false);
        std::string bytes = BuildTelegram({request.mid, request.revision, request.noAck, 0}, request.data);
        bytes.pop_back();  // the closing NUL
        return bytes;
    };
    auto traces = [](std::initializer_list<int> codes) { return TraceExtraData(std::vector<int>(codes)); };
    // A trace text is the completed subscription text followed by the trace-type codes, the same
    // join ApplyTo makes.
    const std::string latestTraces = CompletedExtraData(M::Trace, K::Latest, {}).text + traces({2, 1});
    const std::string tracesFrom42 = CompletedExtraData(M::Trace, K::FromIdToLatest, {.firstId = "42"}).text +
                                     traces({2});
    const std::string resultsFrom42 =
        CompletedExtraData(M::Result, K::FromIdToLatest, {.firstId = "42", .objectResult = true}).text;
    const std::string latestResults = CompletedExtraData(M::Result, K::Latest, {.objectResult = true}).text;

    // The first four digits equal the whole string's length without the NUL, 67 here. The two
    // digits before the extra data give its length: 38 is thirty zeros plus the eight characters
    // 02002001.
    EXPECT_EQ(telegram("generic-data-subscribe", {"0900", "1", latestTraces}),
              "006700080010    00  09000013800000000000000000000000000000002002001");
    EXPECT_EQ(telegram("generic-data-subscribe", {"0900", "1", tracesFrom42}),
              "006400080010    00  09000013510000000000000000000000000004201002");
    // The unsubscribe request takes no "1" argument, and its telegram holds no three-digit field
    // before the extra-data length 05.
    EXPECT_EQ(telegram("generic-data-unsubscribe", {"0900", traces({2})}), "003100090010    00  09000501002");
    // Result extra data ends with the object-result flag: 20 head characters, the ten-digit id 42
    // and a 1 make the 31 announced before them.
    EXPECT_EQ(telegram("generic-data-subscribe", {"1201", "1", resultsFrom42}),
              "006000080010    00  1201001311000000000000000000000000000421");
    EXPECT_EQ(telegram("generic-data-subscribe", {"1201", "1", latestResults}),
              "006000080010    00  1201001310000000000000000000000000000001");
}

}  // namespace
}  // namespace vantrel
