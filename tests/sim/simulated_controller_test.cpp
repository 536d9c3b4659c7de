/*
 * Drives SimulatedController through the fixture, which builds telegrams with BuildTelegram and
 * feeds them to Receive. It then drains TakeOutgoing and parses each header so tests can assert on
 * MID, revision, sequence number and data. config and faults are fixture members, and tests adjust
 * them before Begin builds a controller from config. Exchange builds one only if none exists, and
 * it records the ReceiveReport of its call in report. faults is passed on every Receive and
 * TakeOutgoing, so changing it takes effect without a rebuild. Sections cover communication start,
 * replies to requests, link-level sequence numbers, and result and event subscriptions.
 */
#include "sim/simulated_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "protocol/link_sequence.h"
#include "protocol/parameter_entry.h"
#include "sim/comm_start_ack.h"
#include "sim/reply_table.h"

namespace vantrel::sim {
namespace {

// A fixed instant, so time-dependent replies such as the MID 80 time text are reproducible.
const auto kNow = std::chrono::system_clock::from_time_t(1'700'000'000);

// The defaults give revision 1, no data and sequence 0, the number every telegram carries while
// link level is off.
std::string Telegram(int mid, int revision = 1, std::string_view data = "", int sequence = 0) {
    return BuildTelegram({mid, revision, false, sequence}, data);
}

std::vector<int> Mids(const std::vector<ParsedTelegram>& telegrams) {
    std::vector<int> mids;
    for (const ParsedTelegram& t : telegrams) mids.push_back(t.mid);
    return mids;
}

class ControllerTest : public ::testing::Test {
protected:
    // emplace destroys any earlier controller first, so calling Begin inside a loop gives each
    // case a fresh controller.
    void Begin() { controller.emplace(config); }

    std::vector<ParsedTelegram> Exchange(const std::string& telegram) {
        if (!controller) Begin();
        // The report is overwritten on every call, so checks on it describe only the most recent
        // telegram.
        report = controller->Receive(telegram, faults, kNow);
        return Take();
    }

    std::vector<ParsedTelegram> Take() {
        std::vector<ParsedTelegram> parsed;
        for (const Outgoing& out : controller->TakeOutgoing(faults, kNow)) {
            // A parsed MID of 0 marks a telegram whose length field does not fit its bytes, as
            // GarbageGetsNoAnswer shows, so the check below catches malformed output.
            parsed.push_back(ParseHeader(out.bytes, true));
            EXPECT_NE(parsed.back().mid, 0) << "a telegram that breaks the length rule: " << out.bytes;
        }
        return parsed;
    }

    // Communication start with sequence number support: link level from here on.
    void StartLinked() {
        // Set before Begin so that the controller being built sees it.
        config.sequenceNumberSupport = true;
        Begin();
        // Only a start at revision 6 switches link level on; SequenceSupportNeedsRevisionSix shows
        // that revision 5 does not.
        ASSERT_EQ(Mids(Exchange(Telegram(1, 6))), std::vector<int>{2});
        ASSERT_TRUE(controller->linkLevelActive());
    }

    SimulatorConfig config;
    ControllerFaults faults;
    std::optional<SimulatedController> controller;
    ReceiveReport report;
};

// --- Communication start ---------------------------------------------------

struct CommStartCase {
    // The revision the tester requests in MID 1.
    int asked;
    // The highest start revision the controller accepts.
    int maxStart;
    int ackRevision;  // configured; 0 answers with the revision asked for
    int mid;
    int revision;
    const char* data;  // nullptr: the acknowledge layout of `revision`
};

// A request above maxStart (7 over 6, or 4 over 3) is refused with MID 4 at revision 1 rather than
// answered at a lower revision. A configured acknowledge revision of 5 overrides a request for 3,
// and a request for 0 is answered at 0.
constexpr CommStartCase kCommStarts[] = {
    {6, 6, 0, 2, 6, nullptr},
    {3, 6, 0, 2, 3, nullptr},
    {0, 6, 0, 2, 0, nullptr},
    {3, 6, 5, 2, 5, nullptr},
    {7, 6, 0, 4, 1, "000197"},
    {4, 3, 0, 4, 1, "000197"},
};

TEST_F(ControllerTest, CommunicationStartByRevision) {
    for (const CommStartCase& c : kCommStarts) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked << ", max " << c.maxStart);
        config.maxStartRevision = c.maxStart;
        config.commStartAckRevision = c.ackRevision;
        Begin();
        const auto out = Exchange(Telegram(1, c.asked));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].mid, c.mid);
        EXPECT_EQ(out[0].revision, c.revision);
        EXPECT_EQ(out[0].sequence, 0);
        // Without fixed data, the acknowledge must match CommStartAckData for the revision
        // actually answered.
        EXPECT_EQ(out[0].data, c.data ? std::string(c.data) : CommStartAckData(c.revision, config));
    }
}

// One controller is used for every attempt. Trace: revisions 6, 5 and 4 are refused with identical
// data, which makes three refusals, and 3 gets MID 2 and ends the loop.
TEST_F(ControllerTest, FallbackWalksDownToTheHighestSupportedRevision) {
    config.maxStartRevision = 3;
    int revision = 6;
    int refusals = 0;
    for (;; --revision) {
        const auto out = Exchange(Telegram(1, revision));
        ASSERT_EQ(out.size(), 1u);
        if (out[0].mid == 2) break;
        ASSERT_EQ(out[0].data, "000197");
        ++refusals;
    }
    EXPECT_EQ(revision, 3);
    EXPECT_EQ(refusals, 3);
}

// --- Replies to requests ---------------------------------------------------

struct Expected {
    int mid = 0;
    // When data is nullptr, only the MID is checked.
    const char* data = nullptr;  // nullptr: not compared here
};

struct ReplyCase {
    int request;
    Expected first;
    Expected second{};  // mid 0: nothing more
};

// Commands are accepted with MID 5 carrying the request MID as four digits. Some commands also
// queue a second telegram, such as 14 then 15, 420 then 421, and 261 then 262. MID 9999 is echoed
// with empty data, and 260 is answered directly by 262. MIDs 411, 1234 and 2 get MID 4 with the
// request MID followed by the same code, 99.
const ReplyCase kReplies[] = {
    {3, {5, "0003"}},
    {9999, {9999, ""}},
    {10, {11, "003001002003"}},
    {30, {31, "03010203"}},
    {32, {33}},
    {12, {13}},
    {40, {41}},
    {64, {65}},
    {260, {262, "010A1B2C3D"}},
    {300, {301}},
    {2600, {2601, "003000100020003"}},
    {2602, {2603}},
    {6, {5, "0006"}},
    {18, {5, "0018"}},
    {42, {5, "0042"}},
    {43, {5, "0043"}},
    {82, {5, "0082"}},
    {2606, {5, "2606"}},
    {14, {5, "0014"}, {15, "001"}},
    {420, {5, "0420"}, {421, "0"}},
    {90, {5, "0090"}, {91}},
    {261, {5, "0261"}, {262, "010A1B2C3D"}},
    {47, {4, "004701"}},  // a pairing command that names no action
    {60, {5, "0060"}},
    {63, {5, "0063"}},
    {17, {5, "0017"}},
    {8, {4, "000801"}},  // a generic subscription that names no MID
    {1201, {5, "1201"}},
    {411, {4, "041199"}},   // known by name, unknown to a controller
    {1234, {4, "123499"}},
    {2, {4, "000299"}},
};

TEST_F(ControllerTest, RequestsGetTheirReplies) {
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(testing::Message() << "MID " << c.request);
        Begin();
        const auto out = Exchange(Telegram(c.request));
        // The reply count must match exactly, so an unexpected extra telegram fails the case.
        ASSERT_EQ(out.size(), c.second.mid ? 2u : 1u);
        EXPECT_EQ(out[0].mid, c.first.mid);
        if (c.first.data) {
            EXPECT_EQ(out[0].data, c.first.data);
        }
        if (c.second.mid) {
            EXPECT_EQ(out[1].mid, c.second.mid);
            if (c.second.data) {
                EXPECT_EQ(out[1].data, c.second.data);
            }
        }
    }
}

// Checks fields at fixed offsets and widths inside upload replies, so any change to a reply layout
// must move these numbers with it. The configured serialNumber must appear at offset 51 of the
// tool reply.
TEST_F(ControllerTest, UploadRepliesAreReadableWhereTheViewsReadThem) {
    config.serialNumber = "CTRL000042";
    const auto tool = Exchange(Telegram(40));
    EXPECT_EQ(FieldText(tool[0].data, 2, 14), "SIMTOOL0000001");
    EXPECT_EQ(FieldNumber(tool[0].data, 18, 10), 1234);
    EXPECT_EQ(FieldText(tool[0].data, 51, 10), "CTRL000042");

    const auto pset = Exchange(Telegram(12, 1, "001"));
    EXPECT_EQ(FieldNumber(pset[0].data, 2, 3), 1);
    EXPECT_EQ(FieldNumber(pset[0].data, 41, 6), 3050);
    EXPECT_EQ(FieldNumber(pset[0].data, 79, 5), 180);

    const auto histogram = Exchange(Telegram(300, 1, "010010201"));
    EXPECT_EQ(FieldNumber(histogram[0].data, 19, 6), 1234);
    // The histogram reply is read in six-character steps from offset 35; entries 4 and 8 are
    // checked.
    EXPECT_EQ(FieldNumber(histogram[0].data, 35 + 6 * 4, 4), 20);
    EXPECT_EQ(FieldNumber(histogram[0].data, 35 + 6 * 8, 4), 1);

    const auto job = Exchange(Telegram(32, 1, "01"));
    EXPECT_EQ(FieldNumber(job[0].data, 2, 2), 1);
    EXPECT_EQ(FieldText(job[0].data, 6, 13), "Simulated job");
    EXPECT_EQ(FieldNumber(job[0].data, 67, 2), 3);
    EXPECT_EQ(job[0].data.substr(71), "01:001:1:05;01:002:0:10;01:003:0:02;");

    const auto time = Exchange(Telegram(80));
    EXPECT_EQ(time[0].data, ControllerTime(kNow));
    // The time reply is exactly the 19-character ControllerTime text of kNow.
    EXPECT_EQ(time[0].data.size(), 19u);
}

TEST_F(ControllerTest, GenericDataRequestIsAnsweredAsTheUploadItNames) {
    // In MID 6 data, the first four digits name the upload. Known uploads are answered with that
    // upload's reply MID. Extra data that names no set and type gets MID 4, while 9999, two digits
    // or empty data get a plain MID 5.
    const struct {
        const char* data;
        int reply;
    } cases[] = {
        {"0041001", 41},
        {"0011001", 11},
        {"2601001", 2601},
        {"0033001020101", 33},
        {"0262001", 262},
        {"2501001070002001", 2501},
        {"2501001070002003", 2501},  // job data: an empty program of that type
        {"2501001020001", 4},        // the extra data names no set and type
        {"9999001", 5},        // the keep-alive is no upload
        {"00", 5},
        {"", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Begin();
        const auto out = Exchange(Telegram(6, 1, c.data));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].mid, c.reply);
    }
    Begin();
    // Both calls run on the same controller, and the generic request must yield byte-for-byte the
    // data of a direct MID 10.
    EXPECT_EQ(Exchange(Telegram(6, 1, "0011001"))[0].data, Exchange(Telegram(10))[0].data);
}

// One controller's programs, whichever connection writes them; each simulator its own.
TEST_F(ControllerTest, ProgramsAreTheControllersNotTheConnections) {
    const std::string upload = Telegram(6, 1, "2501001070001001");
    const std::string download = Telegram(2500, 1,
                                          "001002" + ParameterEntryText({1000, "01", "000", 0}, "1") +
                                              ParameterEntryText({2000, "03", "001", 0}, "30"));
    // first and second share one store from NewProgramStore, while elsewhere builds its own. A
    // download through first must therefore be visible to an upload through second but not through
    // elsewhere.
    const auto programs = NewProgramStore(config);
    SimulatedController first(config, programs);
    SimulatedController second(config, programs);
    SimulatedController elsewhere(config);
    // Exactly one reply is expected. With none, a default ParsedTelegram is returned so that the
    // checks fail instead of indexing an empty vector.
    auto answer = [&](SimulatedController& controller, const std::string& telegram) {
        controller.Receive(telegram, faults, kNow);
        const auto out = controller.TakeOutgoing(faults, kNow);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? ParsedTelegram{} : ParseHeader(out[0].bytes, true);
    };
    EXPECT_EQ(answer(first, download).data, "2500");
    // The searched text is the downloaded parameter entry as it appears in the upload reply; the
    // elsewhere store must lack it.
    EXPECT_NE(answer(second, upload).data.find("02000002030010000" "30"), std::string::npos);
    EXPECT_EQ(answer(elsewhere, upload).data.find("02000002030010000" "30"), std::string::npos);
}

TEST_F(ControllerTest, FullProgramsOnRequest) {
    config.fullPrograms = true;
    const auto out = Exchange(Telegram(6, 1, "2501001070003001"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mid, 2501);
    // With fullPrograms set, the upload starts with different leading digits than a default reply
    // would.
    EXPECT_EQ(out[0].data.substr(0, 6), "001111");
}

TEST_F(ControllerTest, AcknowledgesOfTheTesterAreConsumedSilently) {
    // These MIDs and a MID 5 from the tester are taken as acknowledges, and nothing is sent back.
    for (const int mid : {16, 62, 72, 2605}) {
        EXPECT_TRUE(Exchange(Telegram(mid)).empty()) << mid;
    }
    EXPECT_TRUE(Exchange(Telegram(5, 1, "0900")).empty());
}

TEST_F(ControllerTest, RefusedMidsGetTheirErrorCode) {
    // Refusals map a MID to a code, and the reply data is the request MID as four digits followed
    // by that code, so 18 with 25 gives 001825. A refusal for MID 1 overrides communication start,
    // and clearing the map restores acceptance on the same controller.
    faults.refusals = {{18, 25}, {1, 96}};
    EXPECT_EQ(Exchange(Telegram(18, 1, "001"))[0].data, "001825");
    const auto start = Exchange(Telegram(1, 6));
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].mid, 4);
    EXPECT_EQ(start[0].data, "000196");
    faults.refusals.clear();
    EXPECT_EQ(Exchange(Telegram(18, 1, "001"))[0].mid, 5);
}

TEST_F(ControllerTest, ConfiguredReplyDataReplacesTheBuiltInOne) {
    // replyData is keyed by the reply MID: 11 replaces the answer to MID 10, and 2 replaces the
    // start acknowledge. MID 31, which has no entry, keeps its built-in data.
    config.replyData = {{11, "003001002003"}, {2, "custom"}};
    EXPECT_EQ(Exchange(Telegram(10, 3))[0].data, "003001002003");
    EXPECT_EQ(Exchange(Telegram(1, 6))[0].data, "custom");
    EXPECT_EQ(Exchange(Telegram(30))[0].data, "03010203");
}

TEST_F(ControllerTest, GarbageGetsNoAnswer) {
    std::string shortened = Telegram(10);
    // Writing a larger length into the first four characters makes the telegram unparseable, so
    // the header MID stays 0 and nothing is answered.
    shortened.replace(0, 4, "0030");  // Length says more than there is
    EXPECT_TRUE(Exchange(shortened).empty());
    EXPECT_EQ(report.header.mid, 0);
}

// --- Link level --------------------------------------------------------------

TEST_F(ControllerTest, WithoutLinkLevelEveryTelegramCarriesZero) {
    // sequenceNumberSupport is left unset, so even a revision 6 start keeps link level off.
    Begin();
    Exchange(Telegram(1, 6));
    EXPECT_FALSE(controller->linkLevelActive());
    const auto out = Exchange(Telegram(10, 3));
    ASSERT_EQ(Mids(out), std::vector<int>{11});
    EXPECT_EQ(out[0].sequence, 0);
}

TEST_F(ControllerTest, SequenceSupportNeedsRevisionSix) {
    config.sequenceNumberSupport = true;
    Begin();
    Exchange(Telegram(1, 5));
    EXPECT_FALSE(controller->linkLevelActive());
    // Index 1 is the MID 15 that follows the MID 5 accept.
    EXPECT_EQ(Exchange(Telegram(14))[1].sequence, 0);
}

TEST_F(ControllerTest, ExpectedNumberIsAcknowledgedWithTheNextOne) {
    StartLinked();
    // The tester's number 1 is the expected one. The controller first sends 9997 with the next
    // number, 2, as a noAck telegram of length 20. Then it sends its reply numbered from its own
    // counter.
    auto out = Exchange(Telegram(10, 3, "", 1));
    ASSERT_EQ(Mids(out), (std::vector<int>{9997, 11}));
    EXPECT_EQ(out[0].sequence, 2);
    EXPECT_EQ(out[0].length, 20);
    EXPECT_TRUE(out[0].noAck);
    EXPECT_EQ(out[1].sequence, 1);  // its own counter

    // The tester's 9997 with 2 acknowledges the controller's telegram 1 and draws no reply. It
    // does not use up a tester number, so 2 is still expected next.
    EXPECT_TRUE(Exchange(Telegram(9997, 1, "", 2)).empty());
    out = Exchange(Telegram(9999, 1, "", 2));
    ASSERT_EQ(Mids(out), (std::vector<int>{9997, 9999}));
    EXPECT_EQ(out[0].sequence, 3);
    EXPECT_EQ(out[1].sequence, 2);  // advanced by the acknowledge
}

// Telegram 1 is sent again after it was handled. It is acknowledged with 2 once more, but MID 11
// is not produced again and no sequence error is reported.
TEST_F(ControllerTest, RepetitionIsAcknowledgedAgainButNotHandledTwice) {
    StartLinked();
    Exchange(Telegram(10, 3, "", 1));
    Exchange(Telegram(9997, 1, "", 2));
    const auto out = Exchange(Telegram(10, 3, "", 1));
    ASSERT_EQ(Mids(out), std::vector<int>{9997});
    EXPECT_EQ(out[0].sequence, 2);
    EXPECT_FALSE(report.sequenceError);
}

TEST_F(ControllerTest, WrongNumberIsALinkErrorThree) {
    StartLinked();
    // Number 5 arrives while 1 is expected, so MID 9998 is sent alone. Its data holds the refused
    // MID at offset 0 and error code 3 at offset 4.
    auto out = Exchange(Telegram(10, 3, "", 5));
    ASSERT_EQ(Mids(out), std::vector<int>{9998});
    EXPECT_TRUE(report.sequenceError);
    EXPECT_EQ(out[0].sequence, 2);
    EXPECT_TRUE(out[0].noAck);
    EXPECT_EQ(FieldNumber(out[0].data, 0, 4), 10);
    EXPECT_EQ(FieldNumber(out[0].data, 4, 4), 3);  // where the tester reads the error code

    // Nothing moved: the expected number still is 1.
    out = Exchange(Telegram(10, 3, "", 1));
    EXPECT_EQ(Mids(out), (std::vector<int>{9997, 11}));
}

TEST_F(ControllerTest, BothSidesNumbersWrapFrom99To1) {
    StartLinked();
    int testerNumber = 1;
    int ownNumber = 1;
    // 150 rounds carry both counters past 99, so each must wrap back to 1 and stay within 1 to 99.
    for (int round = 0; round < 150; ++round) {
        const auto out = Exchange(Telegram(9999, 1, "", testerNumber));
        ASSERT_EQ(Mids(out), (std::vector<int>{9997, 9999})) << round;
        ASSERT_EQ(out[0].sequence, NextSequence(testerNumber)) << round;
        ASSERT_EQ(out[1].sequence, ownNumber) << round;
        ASSERT_GE(ownNumber, 1);
        ASSERT_LE(ownNumber, 99);
        // The acknowledge carries the next number after the controller's own, as in the
        // single-step test above.
        Exchange(Telegram(9997, 1, "", NextSequence(ownNumber)));
        testerNumber = NextSequence(testerNumber);
        ownNumber = NextSequence(ownNumber);
    }
}

TEST_F(ControllerTest, ATelegramWaitsForTheLinkAnswerToTheOneBefore) {
    StartLinked();
    // MID 5 is sent at once, but MID 15 is held until the tester's 9997 for telegram 1 arrives. It
    // then goes out numbered 2.
    auto out = Exchange(Telegram(14, 1, "", 1));
    ASSERT_EQ(Mids(out), (std::vector<int>{9997, 5}));
    EXPECT_TRUE(Take().empty());
    out = Exchange(Telegram(9997, 1, "", 2));
    ASSERT_EQ(Mids(out), std::vector<int>{15});
    EXPECT_EQ(out[0].sequence, 2);
}

TEST_F(ControllerTest, WrongNumbersFaultMisnumbersOwnTelegramsOnly) {
    StartLinked();
    faults.wrongSequenceNumbers = true;
    // The controller's own telegram carries 2 where 1 was due, while its acknowledge of the
    // tester's number stays correct.
    auto out = Exchange(Telegram(9999, 1, "", 1));
    ASSERT_EQ(Mids(out), (std::vector<int>{9997, 9999}));
    EXPECT_EQ(out[0].sequence, 2);  // the acknowledge stays right
    EXPECT_EQ(out[1].sequence, 2);  // 1 was due

    // The tester's link error releases the next telegram; it stays misnumbered.
    EXPECT_EQ(Mids(Exchange(Telegram(18, 1, "001", 2))), std::vector<int>{9997});
    // A 9998 naming 9999 with code 3 releases the held MID 5, which again carries 2.
    out = Exchange(Telegram(9998, 1, "99990003", 3));
    ASSERT_EQ(Mids(out), std::vector<int>{5});
    EXPECT_EQ(out[0].sequence, 2);
}

TEST_F(ControllerTest, NumberedTelegramTurnsLinkLevelOnLikeOnTheTesterSide) {
    Begin();
    Exchange(Telegram(1, 6));
    // Without sequenceNumberSupport, a tester telegram carrying a nonzero number still switches
    // link level on, and the reply is numbered from 1.
    const auto out = Exchange(Telegram(9999, 1, "", 1));
    ASSERT_EQ(Mids(out), (std::vector<int>{9997, 9999}));
    EXPECT_EQ(out[1].sequence, 1);
}

// --- Results -----------------------------------------------------------------

TEST_F(ControllerTest, EachResultWaitsForTheAcknowledgeOfTheOneBefore) {
    // resultRevision sets the revision of MID 61. The field at offset 283, width 10, counts 1 and
    // then 2 across pushed results.
    config.resultRevision = 2;
    Exchange(Telegram(1, 6));
    Exchange(Telegram(60));
    controller->PushResults(2);
    auto out = Take();
    ASSERT_EQ(Mids(out), std::vector<int>{61});
    EXPECT_EQ(out[0].revision, 2);
    EXPECT_EQ(FieldNumber(out[0].data, 283, 10), 1);
    // The second result is held until MID 62 acknowledges the first.
    EXPECT_TRUE(Take().empty());

    out = Exchange(Telegram(62));
    EXPECT_EQ(report.resultsAcknowledged, 1);
    ASSERT_EQ(Mids(out), std::vector<int>{61});
    EXPECT_EQ(FieldNumber(out[0].data, 283, 10), 2);

    // This acknowledges the second result, and nothing remains to send. The next MID 62 has
    // nothing outstanding, so it counts 0.
    EXPECT_TRUE(Exchange(Telegram(62)).empty());
    EXPECT_EQ(report.resultsAcknowledged, 1);
    Exchange(Telegram(62));
    EXPECT_EQ(report.resultsAcknowledged, 0);  // nothing was waiting
    EXPECT_EQ(controller->resultsWaiting(), 0);
}

// A serial line keeps its controller from one session to the next: a result
// sent in the session that ended unacknowledged does not stall the next one.
TEST_F(ControllerTest, ANewSessionIsNotHeldBackByAResultTheLastOneLeftUnacknowledged) {
    Exchange(Telegram(1, 6));
    Exchange(Telegram(60));
    controller->PushResults(3);
    ASSERT_EQ(Mids(Take()), std::vector<int>{61});
    // The tester started anew: the acknowledge, and the next result right behind it.
    EXPECT_EQ(Mids(Exchange(Telegram(1, 6))), (std::vector<int>{2, 61}));
    Exchange(Telegram(62));
    EXPECT_EQ(report.resultsAcknowledged, 1);
}

TEST_F(ControllerTest, ResultsGoOnlyToSubscribersAndStopWithTheUnsubscribe) {
    Begin();
    // Results pushed before MID 60 are not queued for later.
    controller->PushResults(1);
    Exchange(Telegram(60));
    EXPECT_TRUE(Take().empty());  // pushed before the subscription

    controller->PushResults(3);
    EXPECT_EQ(Mids(Take()), std::vector<int>{61});
    // Unsubscribing with 63 is accepted with MID 5. The MID 62 that follows acknowledges the
    // result already sent, and the two still waiting are dropped, leaving zero waiting.
    EXPECT_EQ(Mids(Exchange(Telegram(63))), std::vector<int>{5});
    EXPECT_TRUE(Exchange(Telegram(62)).empty());
    EXPECT_EQ(report.resultsAcknowledged, 1);
    EXPECT_EQ(controller->resultsWaiting(), 0);
}

TEST_F(ControllerTest, WithLinkLevelTheLinkAcknowledgeCountsForTheResult) {
    StartLinked();
    // The 9997 acknowledges the MID 5 reply to the subscription, so the first result goes out
    // numbered 2.
    Exchange(Telegram(60, 1, "", 1));
    Exchange(Telegram(9997, 1, "", 2));
    controller->PushResults(2);
    auto out = Take();
    ASSERT_EQ(Mids(out), std::vector<int>{61});
    EXPECT_EQ(out[0].sequence, 2);
    // With link level on, the link acknowledge of a result's number counts as its result
    // acknowledge and releases the next one, numbered 3.
    out = Exchange(Telegram(9997, 1, "", 3));
    EXPECT_EQ(report.resultsAcknowledged, 1);
    ASSERT_EQ(Mids(out), std::vector<int>{61});
    EXPECT_EQ(out[0].sequence, 3);
    Exchange(Telegram(9997, 1, "", 4));
    EXPECT_EQ(report.resultsAcknowledged, 1);
}

TEST_F(ControllerTest, EventsGoOnlyToSubscribersOfTheirTopic) {
    Begin();
    // MID 71 needs the subscription made by MID 70, while 9999 goes out without any subscription.
    // Revision and data pass through unchanged.
    controller->PushEvent(71, 2, "alarm");
    EXPECT_TRUE(Take().empty());  // no alarm subscription yet
    EXPECT_EQ(Mids(Exchange(Telegram(70))), std::vector<int>{5});
    controller->PushEvent(71, 2, "alarm");
    controller->PushEvent(152, 1, "identifiers");  // not subscribed
    controller->PushEvent(9999, 1, "");           // needs no subscription
    const std::vector<ParsedTelegram> sent = Take();
    EXPECT_EQ(Mids(sent), (std::vector<int>{71, 9999}));
    EXPECT_EQ(sent[0].revision, 2);
    EXPECT_EQ(sent[0].data, "alarm");
    // After unsubscribing with 73, a pushed MID 74 is not sent.
    EXPECT_EQ(Mids(Exchange(Telegram(73))), std::vector<int>{5});
    controller->PushEvent(74, 1, "");
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace vantrel::sim
