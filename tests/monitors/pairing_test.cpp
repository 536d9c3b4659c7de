/*
 * Checks the pairing monitor: the text for each numeric pairing status, the decoding of a pairing
 * telegram into a status and a time, and the event history that PairingHistory keeps under its two
 * check boxes. The decode tests feed raw data fields with the status digits at offset 2 and the
 * time from offset 6. The history tests drive Apply with statuses built by Status, then compare
 * the recorded events and the current indication. Box changes take effect from the next Apply on,
 * and ResetList and SetAnswer each change a single part of the state. The caption and line tests
 * pin the exact strings the user sees.
 */
#include "monitors/pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Every status built by Status carries this time, so a time-stamp entry in the history can be
// compared with it directly.
const std::string kTime = "2024-05-06:07:08:09";

// Builds a status without going through a telegram, so the history tests depend on Apply alone.
PairingStatus Status(int status) { return {status, kTime}; }

TEST(PairingStatusText, NineTextsThenUndefined) {
    struct TextCase {
        int status;
        const char* text;
    };
    // Statuses 1 to 9 each have their own text. The cases 0, 10, -1 and 99 probe both edges of
    // that range and beyond it, and all of them read "UNDEFINED STATUS".
    constexpr TextCase kCases[] = {
        {1, "ACCEPTED"}, {2, "INQUIRY"}, {3, "SENDPIN"}, {4, "PINOK"}, {5, "READY"}, {6, "ABORTED"},
        {7, "DENIED"}, {8, "FAILED"}, {9, "NOT PAIRED-NOT CONNECTED"}, {0, "UNDEFINED STATUS"},
        {10, "UNDEFINED STATUS"}, {-1, "UNDEFINED STATUS"}, {99, "UNDEFINED STATUS"},
    };
    for (const TextCase& c : kCases) EXPECT_EQ(PairingStatusText(c.status), c.text) << c.status;
}

TEST(PairingStatusDecoder, StatusAtTwoTimeAtSix) {
    struct DecodeCase {
        const char* data;
        int status;
        const char* time;
    };
    // Traced from the first case: "01" and then "05" give status 5, and "02" is followed by the
    // time from offset 6. A longer tail is cut after the 19 time characters, as "xyz" shows, while
    // a shorter tail is kept as far as it goes. The status needs both of its digits, so "010"
    // reads 0. Non-digits also read 0, but the time is still taken.
    constexpr DecodeCase kCases[] = {
        {"0105022024-05-06:07:08:09", 5, "2024-05-06:07:08:09"},
        {"0109022024-05-06:07:08:09xyz", 9, "2024-05-06:07:08:09"},
        {"0105022024-05", 5, "2024-05"},  // time cut short
        {"0105", 5, ""},
        {"010", 0, ""},                    // status cut: undefined
        {"01xx022024-05-06:07:08:09", 0, "2024-05-06:07:08:09"},
        {"", 0, ""},
    };
    for (const DecodeCase& c : kCases) {
        const PairingStatus status = DecodePairingStatus(c.data);
        EXPECT_EQ(status.status, c.status) << c.data;
        EXPECT_EQ(status.time, c.time) << c.data;
    }
}

struct HistoryCase {
    const char* name;
    bool eventChangesOnly;
    bool timeStamps;
    std::vector<int> statuses;
    std::vector<std::string> events;
    const char* indication;
};

TEST(PairingHistory, RecordsByTheCheckBoxes) {
    // In changes-only mode a status is compared with the current indication, which starts as "Not
    // Paired-Not Connected"; the upper-case text of status 9 differs, so the first 9 is recorded.
    // Undefined statuses are recorded even when they repeat with changes only, and a defined
    // status after one counts as a change.
    const HistoryCase kCases[] = {
        {"all events", false, false, {5, 5, 6}, {"READY", "READY", "ABORTED"}, "ABORTED"},
        // The window starts with "Not Paired-Not Connected": status 9 differs in case.
        {"changes only: first 9 recorded", true, false, {9, 9}, {"NOT PAIRED-NOT CONNECTED"},
         "NOT PAIRED-NOT CONNECTED"},
        {"changes only", true, false, {5, 5, 6, 5}, {"READY", "ABORTED", "READY"}, "READY"},
        {"time stamps", false, true, {1, 5}, {"ACCEPTED", kTime, "READY", kTime}, "READY"},
        {"changes and time stamps", true, true, {5, 5}, {"READY", kTime}, "READY"},
        {"undefined whatever the boxes", true, true, {0, 10, 10}, {"UNDEFINED STATUS", "UNDEFINED STATUS",
                                                                    "UNDEFINED STATUS"}, "UNDEFINED STATUS"},
        {"defined after undefined", true, false, {5, 0, 5}, {"READY", "UNDEFINED STATUS", "READY"}, "READY"},
    };
    for (const HistoryCase& c : kCases) {
        // A fresh history for each case keeps one case's events and indication from leaking into
        // the next.
        PairingHistory history;
        history.SetEventChangesOnly(c.eventChangesOnly);
        history.SetTimeStamps(c.timeStamps);
        for (const int status : c.statuses) history.Apply(Status(status));
        EXPECT_EQ(history.events(), c.events) << c.name;
        EXPECT_EQ(history.indication(), c.indication) << c.name;
    }
}

TEST(PairingHistory, StartsEmptyWithTheInitialTexts) {
    const PairingHistory history;
    EXPECT_TRUE(history.events().empty());
    EXPECT_EQ(history.indication(), "Not Paired-Not Connected");
    EXPECT_EQ(history.answer(), "No Error");
    EXPECT_FALSE(history.eventChangesOnly());
    EXPECT_FALSE(history.timeStamps());
}

// The boxes apply from the next status on; what is recorded stays.
TEST(PairingHistory, BoxesChangedBetweenStatuses) {
    // Trace: the first 5 is recorded as READY with both boxes off. The second 5 is skipped as no
    // change. The 6 adds ABORTED and its time. The last 6 repeats, but with both boxes off it is
    // recorded again, without a time.
    PairingHistory history;
    history.Apply(Status(5));
    history.SetEventChangesOnly(true);
    history.Apply(Status(5));
    history.SetTimeStamps(true);
    history.Apply(Status(6));
    history.SetEventChangesOnly(false);
    history.SetTimeStamps(false);
    history.Apply(Status(6));
    EXPECT_EQ(history.events(), (std::vector<std::string>{"READY", "ABORTED", kTime, "ABORTED"}));
}

TEST(PairingHistory, ResetListEmptiesOnlyTheHistory) {
    PairingHistory history;
    history.SetEventChangesOnly(true);
    history.Apply(Status(5));
    history.SetAnswer("Pairing handling failed");
    // The indication survives the reset, so the next 5 still matches READY and is skipped:
    // changes-only compares with the indication, not with the list.
    history.ResetList();
    EXPECT_TRUE(history.events().empty());
    EXPECT_EQ(history.indication(), "READY");
    EXPECT_EQ(history.answer(), "Pairing handling failed");
    history.Apply(Status(5));  // still no change of the status
    EXPECT_TRUE(history.events().empty());
    // Status 8 differs from READY, so it is recorded as the first entry of the emptied list.
    history.Apply(Status(8));
    EXPECT_EQ(history.events(), std::vector<std::string>{"FAILED"});
}

// A pairing answer replaces the last one and touches nothing else.
TEST(PairingHistory, AnswerReplacesAnswerOnly) {
    PairingHistory history;
    history.Apply(Status(2));
    history.SetAnswer("Pairing handling accepted or performed");
    history.SetAnswer("Pairing abortion denied");
    EXPECT_EQ(history.answer(), "Pairing abortion denied");
    EXPECT_EQ(history.indication(), "INQUIRY");
    EXPECT_EQ(history.events(), std::vector<std::string>{"INQUIRY"});
}

// A time cut short is still its own entry, so each recorded status keeps two.
TEST(PairingHistory, TimeEntryEvenWhenTheTelegramEndsEarly) {
    PairingHistory history;
    history.SetTimeStamps(true);
    // "0105" decodes to status 5 with an empty time, and the time-stamp box still adds that empty
    // entry.
    history.Apply(DecodePairingStatus("0105"));
    EXPECT_EQ(history.events(), (std::vector<std::string>{"READY", ""}));
}

TEST(PairingCaptions, NameTheBoxState) {
    // The caption at start ends with a blank that EventChangesCaption(false) does not have.
    EXPECT_EQ(kEventChangesCaptionAtStart, "All Events ");
    EXPECT_EQ(EventChangesCaption(true), "Event Changes");
    EXPECT_EQ(EventChangesCaption(false), "All Events");
    EXPECT_EQ(TimeStampCaption(true), "Time Stamp");
    EXPECT_EQ(TimeStampCaption(false), "No Time Stamp");
}

TEST(PairingLines, StatusAndAnswer) {
    // The time follows the status text after one blank, even for an undefined status; with no
    // time, as in "0109", no trailing blank is added.
    EXPECT_EQ(PairingLine(DecodePairingStatus("0105022024-05-06:07:08:09")), "pairing: READY 2024-05-06:07:08:09");
    EXPECT_EQ(PairingLine(DecodePairingStatus("0110022024-05-06:07:08:09")),
              "pairing: UNDEFINED STATUS 2024-05-06:07:08:09");
    EXPECT_EQ(PairingLine(DecodePairingStatus("0109")), "pairing: NOT PAIRED-NOT CONNECTED");
    EXPECT_EQ(PairingAnswerLine("Pairing handling failed"), "pairing answer: Pairing handling failed");
}

}  // namespace
}  // namespace vantrel
