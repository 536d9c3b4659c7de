/*
 * Tests LinkSequence, the per-link numbering of telegrams. The tests drive it through three calls:
 * CheckRx for received telegrams, AcceptLinkAck for link acknowledges, and SequenceForSend for
 * outgoing telegrams. They then compare its five counters through Read and ExpectCounters. The
 * helpers ReceiveInOrder and AcceptAcksInOrder move a fresh link to a known position before each
 * check. The expectations show several rules. Numbers run 1 to 99 and then wrap to 1. An inactive
 * link sends 0. A repeated telegram is acknowledged again without advancing. A wrong number or an
 * ignored telegram leaves every counter as it was.
 */
#include "protocol/link_sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vantrel {
namespace {

using RxAnswer = LinkSequence::RxAnswer;

// Snapshot of the five counters in the order Read fills them, so two snapshots can be compared
// field by field.
struct Counters {
    int tx;
    int expectedAck;
    int ack;
    int expectedRx;
    int lastRx;
};

Counters Read(const LinkSequence& link) {
    return {link.txSequence(), link.expectedAckSequence(), link.ackSequence(),
            link.expectedRxSequence(), link.lastRxSequence()};
}

void ExpectCounters(const LinkSequence& link, const Counters& want) {
    const Counters got = Read(link);
    EXPECT_EQ(got.tx, want.tx);
    EXPECT_EQ(got.expectedAck, want.expectedAck);
    EXPECT_EQ(got.ack, want.ack);
    EXPECT_EQ(got.expectedRx, want.expectedRx);
    EXPECT_EQ(got.lastRx, want.lastRx);
}

// Counters after Reset, and those an active link shows before any checked telegram arrives: tx 1,
// expectedAck 2, ack 2, expectedRx 1, lastRx 1.
constexpr Counters kStart{1, 2, 2, 1, 1};

// Receives telegrams numbered 1 .. last in order, as a controller sends them.
void ReceiveInOrder(LinkSequence& link, int last) {
    // MID 61 stands for an ordinary checked telegram. An ASSERT inside a helper returns only from
    // the helper, so the calling test goes on after a failure.
    for (int n = 1; n <= last; ++n) ASSERT_EQ(link.CheckRx(61, n), RxAnswer::Ack) << n;
}

// Accepts link acknowledges numbered 2 .. last in order.
void AcceptAcksInOrder(LinkSequence& link, int last) {
    // Starts at 2 because a fresh link expects acknowledge 2 (kStart.expectedAck).
    for (int n = 2; n <= last; ++n) ASSERT_TRUE(link.AcceptLinkAck(n)) << n;
}

TEST(NextSequenceTest, CountsUpAndWrapsFrom99To1) {
    // 99 wraps to 1, and 0, though outside the range, also gives 1.
    const struct { int in, out; } cases[] = {{1, 2}, {50, 51}, {98, 99}, {99, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(NextSequence(c.in), c.out) << c.in;
}

TEST(LinkSequenceTest, SendsZeroWhileInactive) {
    LinkSequence link;
    EXPECT_FALSE(link.active());
    // While the link is inactive, every MID gets 0, the link acknowledge and error MIDs included.
    for (int mid : {1, 61, kLinkAckMid, kLinkErrorMid, 9999}) EXPECT_EQ(link.SequenceForSend(mid), 0) << mid;
}

TEST(LinkSequenceTest, ActiveLinkAcksCarryAckSequenceOthersTxSequence) {
    LinkSequence link;
    link.SetActive(true);
    ReceiveInOrder(link, 4);      // AckSequence 5
    AcceptAcksInOrder(link, 3);   // TxSequence 3
    // Link acknowledge and link error MIDs carry the acknowledge sequence, here 5 after receiving
    // 1 to 4. All other MIDs carry the tx sequence, here 3 after accepting acknowledges 2 and 3.
    EXPECT_EQ(link.SequenceForSend(kLinkAckMid), 5);
    EXPECT_EQ(link.SequenceForSend(kLinkErrorMid), 5);
    EXPECT_EQ(link.SequenceForSend(18), 3);
    EXPECT_EQ(link.SequenceForSend(9999), 3);
    // Sending changes nothing.
    EXPECT_EQ(link.SequenceForSend(18), 3);
    EXPECT_EQ(link.txSequence(), 3);
}

TEST(LinkSequenceTest, ResetRestoresStartValuesAndTurnsLinkLevelOff) {
    LinkSequence link;
    link.SetActive(true);
    ReceiveInOrder(link, 10);
    AcceptAcksInOrder(link, 7);
    // Both counter groups have moved before the reset, so ExpectCounters shows that Reset restores
    // all five of them.
    link.Reset();
    EXPECT_FALSE(link.active());
    ExpectCounters(link, kStart);
}

// One received telegram and what the receive check must make of it.
struct RxStep {
    int mid;
    int sequence;
    RxAnswer answer;
    int ackAfter;  // AckSequence afterwards
};

struct RxScenario {
    const char* name;
    int receivedBefore;  // telegrams 1 .. n already received in order
    std::vector<RxStep> steps;
};

// Lets gtest print a failing parameter by its scenario name rather than as raw bytes.
void PrintTo(const RxScenario& scenario, std::ostream* os) { *os << scenario.name; }

class CheckRxTest : public ::testing::TestWithParam<RxScenario> {};

// Each scenario starts on a fresh active link, receives receivedBefore telegrams in order, and
// then checks each step's answer and the acknowledge sequence after it.
TEST_P(CheckRxTest, AnswersAndAckSequence) {
    const RxScenario& s = GetParam();
    LinkSequence link;
    link.SetActive(true);
    ReceiveInOrder(link, s.receivedBefore);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const RxStep& step = s.steps[i];
        EXPECT_EQ(link.CheckRx(step.mid, step.sequence), step.answer) << "step " << i;
        EXPECT_EQ(link.ackSequence(), step.ackAfter) << "step " << i;
    }
}

// Worked examples. After 1 to 3 the acknowledge sequence is 4. Then 7 and 2 both get Error and it
// stays 4, while 4 gets Ack and moves it to 5. After 1 to 99, a repeat of 99 is acknowledged again
// with sequence 1, but 98 is refused. MID 0, MID 2, the link MIDs and sequence numbers of 0 or
// less get None. The scenario name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, CheckRxTest,
    ::testing::Values(
        RxScenario{"FirstTelegramAckedWithTwo", 0, {{61, 1, RxAnswer::Ack, 2}}},
        RxScenario{"RepetitionReackedUnchanged", 0,
                   {{61, 1, RxAnswer::Ack, 2}, {61, 1, RxAnswer::Ack, 2}, {15, 2, RxAnswer::Ack, 3}}},
        RxScenario{"WrongNumberIsAnError", 3,
                   {{61, 7, RxAnswer::Error, 4}, {61, 2, RxAnswer::Error, 4}, {61, 4, RxAnswer::Ack, 5}}},
        RxScenario{"AfterNinetyNineComesOne", 98,
                   {{61, 99, RxAnswer::Ack, 1}, {61, 1, RxAnswer::Ack, 2}, {61, 1, RxAnswer::Ack, 2}}},
        RxScenario{"RepeatOfNinetyNineAckedOlderNumberRefused", 99,
                   {{61, 99, RxAnswer::Ack, 1}, {61, 98, RxAnswer::Error, 1}}},
        RxScenario{"LinkTelegramsAndCommStartAckAreNotChecked", 0,
                   {{kLinkAckMid, 1, RxAnswer::None, 2}, {kLinkErrorMid, 1, RxAnswer::None, 2},
                    {2, 1, RxAnswer::None, 2}}},
        RxScenario{"GarbageAndUnnumberedAreNotChecked", 0,
                   {{0, 1, RxAnswer::None, 2}, {61, 0, RxAnswer::None, 2}, {61, -3, RxAnswer::None, 2}}}),
    [](const ::testing::TestParamInfo<RxScenario>& info) { return info.param.name; });

// Counters are compared against kStart, so an ignored telegram must not move even expectedRx or
// lastRx.
TEST(CheckRxCountersTest, IgnoredTelegramsLeaveEveryCounterAlone) {
    LinkSequence link;
    link.SetActive(true);
    for (int mid : {0, 2, kLinkAckMid, kLinkErrorMid}) link.CheckRx(mid, 1);
    link.CheckRx(61, 0);
    ExpectCounters(link, kStart);
}

TEST(CheckRxCountersTest, ErrorLeavesEveryCounterAlone) {
    LinkSequence link;
    link.SetActive(true);
    ReceiveInOrder(link, 5);
    // Snapshot taken after 1 to 5; 9 is neither the next number nor a repeat.
    const Counters before = Read(link);
    EXPECT_EQ(link.CheckRx(61, 9), RxAnswer::Error);
    ExpectCounters(link, before);
}

TEST(AcceptLinkAckTest, ExpectedNumberAdvancesTxAndExpectation) {
    LinkSequence link;
    // Works without SetActive. The accepted number becomes the tx sequence, and the expectation
    // moves one step on.
    EXPECT_TRUE(link.AcceptLinkAck(2));
    EXPECT_EQ(link.txSequence(), 2);
    EXPECT_EQ(link.expectedAckSequence(), 3);
}

TEST(AcceptLinkAckTest, OtherNumbersChangeNothing) {
    LinkSequence link;
    AcceptAcksInOrder(link, 4);
    const Counters before = Read(link);
    // After acknowledges 2 to 4 only 5 is expected. A repeat (4), an older number, a skipped
    // number and numbers outside 1 to 99 are each refused against the same snapshot.
    for (int wrong : {4, 2, 6, 0, -1, 100}) {
        EXPECT_FALSE(link.AcceptLinkAck(wrong)) << wrong;
        ExpectCounters(link, before);
    }
}

TEST(AcceptLinkAckTest, AfterAckNinetyNineOneIsExpected) {
    LinkSequence link;
    // 98 acknowledges, 2 to 99, bring tx to 99, after which the expectation wraps to 1 and 100 is
    // refused.
    AcceptAcksInOrder(link, 99);
    EXPECT_EQ(link.txSequence(), 99);
    EXPECT_EQ(link.expectedAckSequence(), 1);
    EXPECT_FALSE(link.AcceptLinkAck(100));
    EXPECT_TRUE(link.AcceptLinkAck(1));
    EXPECT_EQ(link.txSequence(), 1);
    EXPECT_EQ(link.expectedAckSequence(), 2);
}

TEST(LinkSequenceTest, CountersNeverTakeZeroOrHundred) {
    LinkSequence link;
    link.SetActive(true);
    int nextRx = 1;
    int nextAck = 2;
    // 250 rounds take both numbers through the wrap twice; after each round every counter and both
    // send sequences must stay within 1 to 99.
    for (int round = 0; round < 250; ++round) {
        ASSERT_EQ(link.CheckRx(61, nextRx), RxAnswer::Ack);
        ASSERT_TRUE(link.AcceptLinkAck(nextAck));
        nextRx = NextSequence(nextRx);
        nextAck = NextSequence(nextAck);
        const Counters c = Read(link);
        for (int value : {c.tx, c.expectedAck, c.ack, c.expectedRx, c.lastRx}) {
            ASSERT_GE(value, 1) << "round " << round;
            ASSERT_LE(value, 99) << "round " << round;
        }
        ASSERT_GE(link.SequenceForSend(61), 1);
        ASSERT_GE(link.SequenceForSend(kLinkAckMid), 1);
    }
}

}  // namespace
}  // namespace vantrel
