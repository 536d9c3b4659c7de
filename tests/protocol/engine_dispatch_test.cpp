// The engine's receive path without a line: acknowledges, link level, reactions.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/comm_thread.h"
#include "support/recording_window.h"

namespace vantrel {
namespace {

using testing::FromController;
using testing::LineRecordingEngine;
using testing::RecordingWindow;
using Sent = std::vector<std::pair<int, int>>;

// Pairs a recording window with an engine built on it. Members initialize in declaration order, so
// window must stay declared before engine, which receives a reference to it.
struct Engine {
    RecordingWindow window;
    LineRecordingEngine engine{window};
};

// Each case feeds one telegram to a fresh engine and compares the (MID, sequence) pairs it sent.
// The case names show that FromController's fourth argument sets the no-ack flag and its fifth
// gives a sequence number. With a sequence number, the link-level MID 9997 replaces the A or C
// acknowledge. Keep-alive, MID 411 without a row, and a telegram breaking the length rule all get
// no reply.
TEST(EngineDispatch, ApplicationAcknowledgesFollowTheirCondition) {
    struct Case {
        const char* name;
        std::string telegram;
        // Value the window reports for the MID 108 flag; it becomes "0" or "1" in the data of the
        // 108 acknowledge.
        bool ackMid108;
        Sent expected;  // MID and sequence number of each sent telegram
        std::string firstData;  // data field of the first sent telegram
    } cases[] = {
        {"A sends", FromController(15, "005"), false, {{16, 0}}, ""},
        {"A respects the no-ack flag", FromController(15, "005", 1, true), false, {}, ""},
        {"B ignores the no-ack flag", FromController(26, "", 1, true), false, {{16, 0}}, ""},
        {"C sends", FromController(242), false, {{243, 0}}, ""},
        {"C respects the no-ack flag", FromController(242, "", 1, true), false, {}, ""},
        {"sequence number replaces A by the link level", FromController(35, "", 1, false, 1), false, {{9997, 2}}, ""},
        {"sequence number replaces C as well", FromController(242, "", 1, false, 1), false, {{9997, 2}}, ""},
        {"fixed acknowledge data", FromController(700, "0102"), false, {{5, 0}}, "0700"},
        {"trace plot acknowledge", FromController(901), false, {{5, 0}}, "0901"},
        {"multi-spindle flag clear", FromController(106), false, {{108, 0}}, "0"},
        {"multi-spindle flag set", FromController(107), true, {{108, 0}}, "1"},
        {"line control alert", FromController(123), false, {{125, 0}}, ""},
        {"keep-alive is not acknowledged", FromController(9999), false, {}, ""},
        {"a name without a row is garbage", FromController(411), false, {}, ""},
        {"length rule broken", std::string("0030000100100    00  ABC") + '\0', false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Engine per case, so sequence counters and window flags cannot leak from one case
        // into the next.
        Engine e;
        e.window.ackMid108Flag = c.ackMid108;
        e.engine.Receive(c.telegram);
        EXPECT_EQ(e.engine.sent, c.expected);
        if (!c.expected.empty()) {
            // Sent telegrams end in a terminating '\0'; it is cut off before reading the data
            // field, which starts at offset 20.
            const std::string& first = e.engine.sentTelegrams[0];
            EXPECT_EQ(FieldRest(std::string_view(first).substr(0, first.size() - 1), 20), c.firstData);
        }
        // After every receipt the window's unit depth must be back at 0, so no unit opened during
        // handling is left open.
        EXPECT_EQ(e.window.unitDepth, 0);
    }
}

// MID 411 has a name but no dispatch row: its name still reaches the log, the event panel reads
// Received Garbage, and nothing is sent.
TEST(EngineDispatch, GarbageIsShownAndNotAnswered) {
    Engine e;
    e.engine.Receive(FromController(411));
    EXPECT_EQ(e.window.log.front(), "received AutoDisable settings reply");
    EXPECT_EQ(e.window.statusText(kEventPanel), "Received Garbage");
    EXPECT_TRUE(e.engine.sent.empty());
}

// A received sequence number sets the window's doNotSendAck flag, so 9997 goes out in place of B's
// MID 16. The next telegram, which carries no sequence number, clears the flag again.
TEST(EngineDispatch, DoNotSendAckFollowsTheSequenceNumber) {
    Engine e;
    e.engine.Receive(FromController(26, "", 1, false, 1));
    EXPECT_TRUE(e.window.doNotSendAckFlag);
    EXPECT_EQ(e.engine.sent, (Sent{{9997, 2}}));  // B would have sent MID 0016
    e.engine.Receive(FromController(26));
    EXPECT_FALSE(e.window.doNotSendAckFlag);
}

// pausedMs records the 200 ms wait taken from MID 106's row before its acknowledge.
TEST(EngineDispatch, MultiSpindleResultsPauseFirst) {
    Engine e;
    e.engine.Receive(FromController(106));
    EXPECT_EQ(e.engine.pausedMs, 200);
}

// The log holds the received telegram's name before the "sent" entry of its acknowledge. The Pset
// number "007" is shown as 7 in both the status text and the selection.
TEST(EngineDispatch, ReceivedTelegramIsShownBeforeItsAcknowledgeInOneUnit) {
    Engine e;
    e.engine.Receive(FromController(15, "007"));
    EXPECT_EQ(e.window.log, (std::vector<std::string>{"received Parameter Set Selected", "sent "}));
    EXPECT_EQ(e.window.statusText(kEventPanel), "Pset 7 selected");
    EXPECT_EQ(e.window.selection, (std::pair<std::string, std::string>{"Pset:", "P7"}));
}

// Link-level numbering across the wrap from 99 to 1.
TEST(EngineDispatch, ReceivedSequenceNumbersWrapAndRepeat) {
    Engine e;
    // Numbers 1 through 99 arrive in order; each is acknowledged with the next number, and 99 is
    // acknowledged with 1 instead of 100.
    for (int number = 1; number <= 99; ++number) e.engine.Receive(FromController(15, "001", 1, false, number));
    EXPECT_EQ(e.engine.sent.back(), (std::pair{9997, 1}));  // 99 is acknowledged with 01
    e.engine.Receive(FromController(15, "001", 1, false, 1));
    EXPECT_EQ(e.engine.sent.back(), (std::pair{9997, 2}));
    e.engine.Receive(FromController(15, "001", 1, false, 1));  // a repetition is acknowledged again
    EXPECT_EQ(e.engine.sent.back(), (std::pair{9997, 2}));
    // 7 is neither the expected 2 nor a repeat of 1, so a link error goes out instead of a link
    // acknowledge, and the expected number stays 2.
    e.engine.Receive(FromController(15, "001", 1, false, 7));  // neither expected nor repeated
    EXPECT_EQ(e.engine.sent.back(), (std::pair{9998, 2}));
    // The link error's data is the four characters "0003" followed by the terminator.
    EXPECT_EQ(FieldRest(e.engine.sentTelegrams.back(), 20), std::string("0003") + '\0');
    // Header: length 0024, MID 9998, revision 001 and no-ack flag 1.
    EXPECT_EQ(e.engine.sentTelegrams.back().substr(0, 12), "002499980011");
    e.engine.Receive(FromController(15, "001", 1, false, 2));  // the expected one still counts
    EXPECT_EQ(e.engine.sent.back(), (std::pair{9997, 3}));
}

// Reads the identity the engine took from the last start acknowledge.
CommStartAck Identity(Engine& e) { return e.engine.identity(); }

// Builds a 201-character start-acknowledge data field padded with spaces. Parameter 01 holds cell
// id 0042, parameter 02 holds channel 07, and parameter 03 holds a name padded with spaces on both
// sides that must come out as "My Controller". Index 155 holds the sequence-support character.
std::string CommStartAckData(char sequenceSupport) {
    std::string data(201, ' ');
    data.replace(0, 6, "010042");
    data.replace(6, 4, "0207");
    data.replace(10, 27, "03  My Controller          ");
    data[155] = sequenceSupport;
    data[200] = '3';
    return data;
}

// Link level turns on only for revision 6 with support '1', and only then does the first request,
// MID 10, carry sequence number 1. With support '0', or with revision 5, it carries 0.
TEST(EngineDispatch, CommStartAckSetsIdentityLinkLevelAndAsksForPsets) {
    struct Case {
        int revision;
        char support;
        int sequenceOfFirstRequest;
    } cases[] = {{6, '1', 1}, {6, '0', 0}, {5, '1', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        Engine e;
        // Carries a sequence number itself, which never makes it acknowledged at link level.
        e.engine.Receive(FromController(2, CommStartAckData(c.support), c.revision, false, 4));
        ASSERT_EQ(e.engine.sent.size(), 1u);
        EXPECT_EQ(e.engine.sent[0], (std::pair{10, c.sequenceOfFirstRequest}));
        EXPECT_EQ(e.engine.sentTelegrams[0].substr(8, 4), "0030");  // revision 3, no-ack 0
        EXPECT_EQ(e.engine.linkLevelActive(), c.support == '1' && c.revision >= 6);
        EXPECT_EQ(e.engine.startRevisionInUse(), 999);
        EXPECT_EQ(Identity(e).controllerName, "My Controller");
        EXPECT_EQ(Identity(e).cellId, 42);
        EXPECT_EQ(Identity(e).channelId, 7);
        EXPECT_EQ(e.window.statusText(kEventPanel), "Comm Start Ack");
    }
}

// SendCommStart(3) sends MID 1 at revision 3. Each error 97 that arrives before the start
// acknowledge resends MID 1 one revision lower: 2, 1, then 0. A 97 at revision 0 sends nothing.
// After the acknowledge, a 97 for MID 18 changes nothing except the panel text.
TEST(EngineDispatch, Error97WalksTheStartRevisionDownOnlyBeforeTheAcknowledge) {
    Engine e;
    e.engine.SendCommStart(3, false);
    for (int expected : {2, 1, 0}) {
        // Command-error data is the failed MID in four digits followed by the two-digit code, here
        // MID 0001 and code 97.
        e.engine.Receive(FromController(4, "000197"));
        EXPECT_EQ(e.engine.sent.back().first, 1);
        // Characters 8 to 10 of a telegram hold its revision.
        EXPECT_EQ(FieldNumber(e.engine.sentTelegrams.back(), 8, 3), expected);
    }
    const std::size_t sentBefore = e.engine.sent.size();
    e.engine.Receive(FromController(4, "000197"));  // revision 0 was the last one
    EXPECT_EQ(e.engine.sent.size(), sentBefore);
    e.engine.Receive(FromController(2, CommStartAckData('0'), 1));
    const std::size_t afterAck = e.engine.sent.size();
    e.engine.Receive(FromController(4, "001897"));
    EXPECT_EQ(e.engine.sent.size(), afterAck);
    EXPECT_EQ(e.window.statusText(kCommandErrorPanel), "MID revision unsupported");
}

// Data is the failed MID then the code. Codes 16 and 35 drop the connection. Codes 27 and 28 retry
// the failed MID. Code 52 greys the IO indicators. Codes 61 and 99 fill the pairing window for MID
// 47, but 99 for MID 18 only sets the text. Code 57 gets the unknown text. No case sends anything.
TEST(EngineDispatch, CommandErrorReactions) {
    struct Case {
        const char* data;
        int drops;
        std::vector<int> retries;
        int ioGrey;
        std::string pairing;
        std::string text;
    } cases[] = {
        {"000116", 1, {}, 0, "", "Connection rejected, protocol busy"},
        {"000135", 1, {}, 0, "", "Other master client already connected"},
        {"004327", 0, {43}, 0, "", "Tool inaccessable"},
        {"012728", 0, {127}, 0, "", "Job abortion is in progress"},
        {"021452", 0, {}, 1, "", "IO device not connected"},
        {"004761", 0, {}, 0, "Pairing handling failed", "Pairing handling failed"},
        {"004799", 0, {}, 0, "Unknown MID", "Unknown MID"},
        {"001899", 0, {}, 0, "", "Unknown MID"},
        {"001857", 0, {}, 0, "", "CMD ERR: Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Engine e;
        e.engine.Receive(FromController(4, c.data));
        EXPECT_EQ(e.window.dropCalls, c.drops);
        EXPECT_EQ(e.window.retryMids, c.retries);
        EXPECT_EQ(e.window.ioGreyCalls, c.ioGrey);
        EXPECT_EQ(e.window.pairingText, c.pairing);
        EXPECT_EQ(e.window.statusText(kCommandErrorPanel), c.text);
        EXPECT_EQ(e.window.errorList, std::vector<std::string>{c.text});
        EXPECT_TRUE(e.engine.sent.empty());
    }
}

// The user reads why before anything follows from it: the start acknowledge's
// texts before the first upload goes out, a refusal's text before the drop.
TEST(EngineDispatch, WhatATelegramMeansIsShownBeforeWhatFollowsFromIt) {
    // True only when both events were recorded and the first one comes earlier.
    const auto before = [](const std::vector<std::string>& events, const std::string& first, const std::string& second) {
        const auto a = std::find(events.begin(), events.end(), first);
        const auto b = std::find(events.begin(), events.end(), second);
        return a != events.end() && b != events.end() && a < b;
    };
    {
        Engine e;
        e.engine.Receive(FromController(2, CommStartAckData('0'), 1));
        EXPECT_TRUE(before(e.window.events, "status Comm Start Ack", "sent 10")) << ::testing::PrintToString(e.window.events);
    }
    {
        Engine e;
        e.engine.Receive(FromController(4, "000116"));
        EXPECT_TRUE(before(e.window.events, "status Connection rejected, protocol busy", "drop"));
    }
    {
        Engine e;
        e.engine.SendCommStart(3, false);
        // Clearing the events after the start request leaves only what error 97 causes; here the
        // resent MID 1 comes before its status text, unlike the two orders checked above.
        e.window.events.clear();
        e.engine.Receive(FromController(4, "000197"));
        EXPECT_EQ(e.window.events, (std::vector<std::string>{"sent 1", "status MID revision unsupported"}));
    }
}

// Data is the accepted MID. 0060 sets the result caption to Unsub and 0063 sets it back to
// Subscribe. 0130 toggles Job Off once. 0003 closes the line, terminates the engine and clears the
// event panel. All four receipts together stop the application-command timer four times.
TEST(EngineDispatch, CommandAcceptedTextsCaptionsAndCommunicationStop) {
    Engine e;
    e.engine.Receive(FromController(5, "0060"));
    EXPECT_EQ(e.window.captions["result"], "Unsub");
    EXPECT_EQ(e.window.statusText(kEventPanel), "Result Subscription Accepted");
    e.engine.Receive(FromController(5, "0063"));
    EXPECT_EQ(e.window.captions["result"], "Subscribe");
    e.engine.Receive(FromController(5, "0130"));
    EXPECT_EQ(e.window.jobOffToggles, 1);
    EXPECT_EQ(e.window.statusText(kEventPanel), "Job off request accepted");
    e.engine.Receive(FromController(5, "0003"));
    EXPECT_EQ(e.engine.closeCalls, 1);
    EXPECT_TRUE(e.engine.terminated());
    EXPECT_EQ(e.window.statusText(kEventPanel), "");
    const int applicationTimerStops = static_cast<int>(std::count(
        e.window.timers.begin(), e.window.timers.end(), std::pair{SessionTimer::ApplicationCommand, false}));
    EXPECT_EQ(applicationTimerStops, 4);
}

// The first 9997 with number 2 is accepted, so 3 is expected next and a second 2 counts as a wrong
// number. A 9998 with number 3 counts as a link acknowledge too; code 0001 in its data maps to
// Invalid length, and the unlisted code 0042 maps to Unknown error code.
TEST(EngineDispatch, LinkAcknowledgesAndLinkErrors) {
    Engine e;
    e.engine.Receive(FromController(9997, "", 1, true, 2));
    EXPECT_EQ(e.window.statusText(kEventPanel), "Link acknowledge accepted");
    e.engine.Receive(FromController(9997, "", 1, true, 2));  // expected is 3 now
    EXPECT_EQ(e.window.statusText(kLinkErrorPanel), "Link acknowledge accepted but with wrong sequence number");
    e.engine.Receive(FromController(9998, "99990001", 1, true, 3));
    EXPECT_EQ(e.window.statusText(kEventPanel), "Link acknowledge accepted");
    EXPECT_EQ(e.window.statusText(kLinkErrorPanel), "Invalid length");
    e.engine.Receive(FromController(9998, "99990042", 1, true, 0));
    EXPECT_EQ(e.window.statusText(kLinkErrorPanel), "Unknown error code");
    EXPECT_TRUE(e.engine.sent.empty());  // link-level telegrams are never answered
}

// The MID 11 reply is kept with its revision "002" in front. The short form keeps only the count
// 003 and three three-digit ids and drops the trailing text. The reply enables the pset view and
// requests the job id list, MID 30. MID 301 is kept as received, while 2501 only shows that it is
// not supported.
TEST(EngineDispatch, UploadRepliesAreKept) {
    Engine e;
    e.engine.Receive(FromController(11, "003001002003EXTRA", 2));
    EXPECT_EQ(e.engine.kept().Get(KeptKind::PsetIdList), "002003001002003EXTRA");
    EXPECT_EQ(e.engine.kept().Get(KeptKind::PsetIdListShort), "002003001002003");
    EXPECT_EQ(e.window.enabled, std::vector<std::string>{"pview"});
    EXPECT_EQ(e.window.statusText(kEventPanel), "Pset Id Ack");
    EXPECT_EQ(e.engine.sent, (Sent{{30, 0}}));  // then the job id list
    e.engine.Receive(FromController(301, "HIST"));
    EXPECT_EQ(e.engine.kept().Get(KeptKind::HistogramData), "HIST");  // no revision tag
    e.engine.Receive(FromController(2501, "002xyz"));
    EXPECT_EQ(e.window.statusText(kEventPanel), "Program data Not supported");
    EXPECT_EQ(e.engine.kept().Get(KeptKind::ProgramData), "002xyz");
}

// SendMid sends at once. The keep-alive and the start request go to the window's schedule instead,
// each with the MID of the reply it expects, 5 and 2. So only one telegram is sent.
TEST(EngineDispatch, RequestsBuildTheirTelegramsOrScheduleRows) {
    Engine e;
    e.engine.SendMid(18, 1, false, "005", true);
    // 23 characters plus the terminator make the length 0024, followed by MID 0018, revision 001,
    // no-ack 0 and data "005" from offset 20.
    EXPECT_EQ(e.engine.sentTelegrams.back(), std::string("002400180010    00  005") + '\0');
    e.engine.SendKeepAlive(true);
    e.engine.SendCommStart(6, true);
    EXPECT_EQ(e.engine.sent.size(), 1u);
    ASSERT_EQ(e.window.schedule.size(), 2u);
    EXPECT_EQ(e.window.schedule[0].mid, 9999);
    EXPECT_EQ(e.window.schedule[0].expectedReply, 5);
    EXPECT_EQ(e.window.schedule[1].mid, 1);
    EXPECT_EQ(e.window.schedule[1].revision, 6);
    EXPECT_EQ(e.window.schedule[1].expectedReply, 2);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// MID 71 shows its alarm code E123 and adds it to the list; 74 and 76 each record an
// acknowledgement. After the inactive status from 76, the event panel reads E000. Each of the
// three alarm MIDs is answered with its own acknowledge: 72, 75 and 77.
TEST(EngineDispatch, AlarmsReachTheWindowAndAreAcknowledged) {
    Engine e;
    e.engine.Receive(testing::FromController(71, "01E12302103104" "2026-12-12:10:11:12", 1));
    e.engine.Receive(testing::FromController(74));
    std::string inactive = "01002E000";
    e.engine.Receive(testing::FromController(76, inactive));
    EXPECT_EQ(e.window.alarms, (std::vector<std::string>{"show E123",
                                                         "list Alarm Indication 2026-12-12:10:11:12 / 123",
                                                         "acknowledged", "acknowledged"}));
    EXPECT_EQ(e.window.statusText(kEventPanel), "E000");
    EXPECT_EQ(e.engine.sent, (Sent{{72, 0}, {75, 0}, {77, 0}}));
}

// Job id 5 is read from the data, shown in the status text and enables the job view; the reply is
// acknowledged with MID 36.
TEST(EngineDispatch, JobInfoShowsItsStatusAndEnablesTheView) {
    Engine e;
    e.engine.Receive(testing::FromController(35, "01050", 1));
    EXPECT_EQ(e.window.jobIds, std::vector<int>{5});
    EXPECT_EQ(e.window.statusText(kEventPanel), "job 5 info");
    EXPECT_EQ(e.window.enabled, std::vector<std::string>{"jobView"});
    EXPECT_EQ(e.engine.sent, (Sent{{36, 0}}));
}

TEST(EngineDispatch, MultipleIdentifiersCountChangesUntilTheCountersAreReset) {
    // Builds data whose first 32 characters are part 1, carrying the given identifier text,
    // followed by a part 2 that carries none.
    auto identifiers = [](std::string_view first) {
        std::string part1 = "011" "01" "01" + std::string(first);
        part1.resize(32, ' ');
        return part1 + "020000" "05" + std::string(25, ' ');  // part 2 has no identifier; 3 and 4 are cut off
    };
    Engine e;
    e.engine.Receive(testing::FromController(152, identifiers("WO-1")));
    e.engine.Receive(testing::FromController(152, identifiers("WO-2")));
    // WO-1 arriving from nothing, then WO-2, counts two changes of identifier 1.
    EXPECT_EQ(e.engine.workOrders->counter(0), 2);
    e.engine.workOrders->ResetCounters();
    EXPECT_EQ(e.engine.workOrders->counter(0), 0);
    // After the reset, the unchanged WO-2 records no change, and the window's third snapshot has
    // no change count. WO-3 then records one.
    e.engine.Receive(testing::FromController(152, identifiers("WO-2")));  // the same text: no change
    e.engine.Receive(testing::FromController(152, identifiers("WO-3")));
    ASSERT_EQ(e.window.workOrders.size(), 4u);
    EXPECT_EQ(e.window.workOrders[0][0].kind, "Work Order Identifier 1");
    EXPECT_EQ(e.window.workOrders[0][1].kind, "None");
    EXPECT_FALSE(e.window.workOrders[2][0].changeCount);
    EXPECT_EQ(e.window.workOrders[3][0].changeCount, 1);
    EXPECT_EQ(e.window.statusText(kEventPanel), "Multiple Identifiers work order upload");
    EXPECT_EQ(e.window.enabled.back(), "WOView");
    EXPECT_EQ(e.engine.sent, (Sent{{153, 0}, {153, 0}, {153, 0}, {153, 0}}));
}

// The sync result reaches the window with the three-digit revision "002" in front of its data,
// enables its view, and is acknowledged with MID 102.
TEST(EngineDispatch, SyncResultGoesToTheWindowTaggedWithItsRevision) {
    Engine e;
    e.engine.Receive(testing::FromController(101, "SYNCDATA", 2));
    EXPECT_EQ(e.window.syncResults, std::vector<std::string>{"002SYNCDATA"});
    EXPECT_EQ(e.window.statusText(kEventPanel), "New Sync Result Data");
    EXPECT_EQ(e.window.enabled, std::vector<std::string>{"BSyncResultView"});
    EXPECT_EQ(e.engine.sent, (Sent{{102, 0}}));
}

}  // namespace
}  // namespace vantrel
