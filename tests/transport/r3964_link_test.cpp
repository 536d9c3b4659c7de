// The tester's side of the 3964R procedure, driven step by step.
#include "transport/r3964_link.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"
#include "transport/serial_framing.h"

namespace vantrel {
namespace {

using Clock = R3964Link::Clock;

// Every telegram in these tests differs only by MID and data; the other header fields stay fixed
// at {1, false, 0}.
std::string Telegram(int mid, std::string_view data = {}) { return BuildTelegram({mid, 1, false, 0}, data); }

// An action as a short text: "write Send STX", "log Receive DLE", "dispatch 0005" ...
std::vector<std::string> Summary(const std::vector<LinkAction>& actions) {
    std::vector<std::string> out;
    for (const LinkAction& a : actions) {
        switch (a.kind) {
            case LinkAction::Kind::Write: out.push_back("write " + a.text); break;
            case LinkAction::Kind::LogReceived: out.push_back("log " + a.text); break;
            case LinkAction::Kind::ShowBlock: out.push_back("show"); break;
            // Characters 4 to 7 of a dispatched telegram are its MID, behind the four-character
            // Length, so Telegram(5, "0018") summarises as "dispatch 0005".
            case LinkAction::Kind::Dispatch: out.push_back("dispatch " + a.bytes.substr(4, 4)); break;
            case LinkAction::Kind::BlockDropped: out.push_back("dropped " + a.text); break;
        }
    }
    return out;
}

using Lines = std::vector<std::string>;
// One-byte strings of the control characters, so tests can feed them alone or concatenate them
// with blocks and noise.
const std::string kDleByte(1, kDle), kStxByte(1, kStx), kNakByte(1, kNak);

class Link : public ::testing::Test {
protected:
    // Both helpers pass the fixture's single time point, so no deadline is ever reached here. Time
    // moves only when a test calls Tick with a later point.
    Lines Send(int mid, const std::string& name) { return Summary(link.Transmit(Telegram(mid), name, now)); }
    Lines Feed(const std::string& bytes) { return Summary(link.Receive(bytes, now)); }

    Clock::time_point now = Clock::now();
    // Members initialise in declaration order, so now must stay declared above link, which is
    // built from it.
    R3964Link link{now};
};

// After Transmit the link writes only STX. The controller's DLE releases the block, and the link
// then waits for the closing DLE. Once that arrives the link is no longer busy.
TEST_F(Link, SendingOnAnIdleLine) {
    EXPECT_EQ(Send(9999, "Keep Alive Message"), (Lines{"write Send STX"}));
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE", "write Keep Alive Message"}));
    EXPECT_EQ(link.state(), R3964Link::State::WaitingForClosingDle);
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE"}));
    EXPECT_FALSE(link.busy());
}

// The second action after the DLE is the block's Write, and its bytes equal BuildTesterBlock of
// the telegram, so the wire carries exactly the tester framing.
TEST_F(Link, WrittenBlockIsTheTesterBlock) {
    link.Transmit(Telegram(9999), "Keep Alive Message", now);
    const auto actions = link.Receive(kDleByte, now);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].bytes, BuildTesterBlock(Telegram(9999)));
}

// XOR-ing the last byte with 0x55 spoils the block check. The link answers NAK but stays in
// Receiving, so the controller's repeat is accepted without a fresh STX and leaves the link Idle.
TEST_F(Link, ReceivingAGoodBlockAndABadOne) {
    const std::string block = BuildControllerBlock(Telegram(5, "0018"));
    std::string bad = block;
    bad.back() = static_cast<char>(bad.back() ^ 0x55);
    EXPECT_EQ(Feed(kStxByte), (Lines{"log Receive STX", "write Send DLE"}));
    EXPECT_EQ(Feed(bad), (Lines{"log Receive Garbage", "write Send NAK"}));
    EXPECT_EQ(link.state(), R3964Link::State::Receiving);
    // Repeated at once and correct this time.
    EXPECT_EQ(Feed(block), (Lines{"show", "write Send DLE", "dispatch 0005"}));
    EXPECT_EQ(link.state(), R3964Link::State::Idle);
}

// Fed one byte at a time, the block must yield exactly the same three actions as when fed whole.
TEST_F(Link, ReceivedBlockByteByByte) {
    const std::string block = BuildControllerBlock(Telegram(2, "010001"));
    Feed(kStxByte);
    Lines all;
    for (char byte : block)
        for (auto& line : Feed(std::string(1, byte))) all.push_back(line);
    EXPECT_EQ(all, (Lines{"show", "write Send DLE", "dispatch 0002"}));
}

// After a NAK, a lone STX could be a new request for the line or the repeated block's first byte,
// so nothing is answered yet. Tick one millisecond before the deadline does nothing. At the
// deadline the STX counts as a request and is answered with DLE.
TEST_F(Link, AfterNakTheControllerMayAskForTheLineAgain) {
    const std::string block = BuildControllerBlock(Telegram(5, "0018"));
    std::string bad = block;
    bad.back() = static_cast<char>(bad.back() ^ 0x55);
    Feed(kStxByte);
    Feed(bad);
    EXPECT_EQ(Feed(kStxByte), Lines{});  // a request, or the repeated block's leading byte?
    ASSERT_TRUE(link.NextDeadline());
    EXPECT_EQ(Summary(link.Tick(*link.NextDeadline() - std::chrono::milliseconds(1))), Lines{});
    EXPECT_EQ(Summary(link.Tick(*link.NextDeadline())), (Lines{"log Receive STX", "write Send DLE"}));
    EXPECT_EQ(Feed(block), (Lines{"show", "write Send DLE", "dispatch 0005"}));
}

// When the repeated block does follow, its leading STX is taken as the block's start. No DLE is
// written for it, and no deadline is left pending afterwards.
TEST_F(Link, AfterNakARepeatedBlockArrivingByteByByteGetsNoStrayDle) {
    const std::string block = BuildControllerBlock(Telegram(5, "0018"));
    std::string bad = block;
    bad.back() = static_cast<char>(bad.back() ^ 0x55);
    Feed(kStxByte);
    Feed(bad);
    Lines all;
    for (char byte : block)
        for (auto& line : Feed(std::string(1, byte))) all.push_back(line);
    EXPECT_EQ(all, (Lines{"show", "write Send DLE", "dispatch 0005"}));
    EXPECT_FALSE(link.NextDeadline());
}

// Bytes other than DLE are logged as Unknown message. In "abc" plus DLE, the DLE still releases
// the block. Noise alone while waiting counts as a failed try, and STX is written again.
TEST_F(Link, NoiseWhileWaitingForTheDleCostsOneAttemptAtMost) {
    Send(18, "Select Parameter Set");
    EXPECT_EQ(Feed("abc" + kDleByte), (Lines{"log Receive Unknown message", "log Receive DLE", "write Select Parameter Set"}));
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE"}));
    Send(42, "Disable Tool");
    EXPECT_EQ(Feed("xyz"), (Lines{"log Receive Unknown message", "write Send STX"}));
}

// A controller STX that arrives in the same read as the closing DLE is logged together with it and
// answered with DLE, so the controller's block is received straight away.
TEST_F(Link, ClosingDleWithTheControllersStx) {
    Send(9999, "Keep Alive Message");
    Feed(kDleByte);
    EXPECT_EQ(Feed(kDleByte + kStxByte), (Lines{"log Receive DLE / STX", "write Send DLE"}));
    EXPECT_EQ(Feed(BuildControllerBlock(Telegram(9999))), (Lines{"show", "write Send DLE", "dispatch 9999"}));
}

// A second Transmit during an exchange writes nothing. Only after the first block's closing DLE
// does the queued telegram start with its own STX.
TEST_F(Link, TelegramsQueueWhileABlockIsOnItsWay) {
    Send(18, "Select Parameter Set");
    EXPECT_EQ(Send(42, "Disable Tool"), Lines{});  // waits, is not lost
    Feed(kDleByte);
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE", "write Send STX"}));
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE", "write Disable Tool"}));
}

// If the controller's STX comes instead of the awaited DLE, the link receives and dispatches the
// controller's block first. It then writes STX again for its own telegram in the same batch of
// actions.
TEST_F(Link, CollisionYieldsToTheControllerThenSendsAgain) {
    Send(18, "Select Parameter Set");
    EXPECT_EQ(Feed(kStxByte), (Lines{"log Receive STX", "write Send DLE"}));
    EXPECT_EQ(Feed(BuildControllerBlock(Telegram(15, "001"))),
              (Lines{"show", "write Send DLE", "dispatch 0015", "write Send STX"}));
    EXPECT_EQ(Feed(kDleByte), (Lines{"log Receive DLE", "write Select Parameter Set"}));
}

// The first kAttempts minus one NAKs each restart with STX. The NAK on the last attempt drops the
// telegram and leaves the link idle. A NAK in reply to a block is logged as Unknown message.
TEST_F(Link, RefusedBlockIsTriedAgainUpToSixTimesThenReported) {
    Send(18, "Select Parameter Set");
    for (int attempt = 1; attempt < R3964Link::kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        Feed(kDleByte);
        EXPECT_EQ(Feed(kNakByte), (Lines{"log Receive Unknown message", "write Send STX"}));
    }
    Feed(kDleByte);
    EXPECT_EQ(Feed(kNakByte), (Lines{"log Receive Unknown message", "dropped Select Parameter Set"}));
    EXPECT_FALSE(link.busy());
}

// Waiting is true from Transmit until that telegram's closing DLE. Abandon only asks for the line
// again, so the telegram stays queued.
TEST_F(Link, WaitingTellsWhichMidsAreQueuedUntilDelivered) {
    Send(9999, "Keep Alive Message");
    Send(18, "Select Parameter Set");
    EXPECT_TRUE(link.Waiting(9999));
    EXPECT_TRUE(link.Waiting(18));
    EXPECT_FALSE(link.Waiting(1));
    // Still waiting while abandoned and asked for again.
    link.Abandon(now);
    EXPECT_TRUE(link.Waiting(9999));
    Feed(kDleByte);
    Feed(kDleByte);
    EXPECT_FALSE(link.Waiting(9999));
    EXPECT_TRUE(link.Waiting(18));
}

// The limit counts the telegram in flight: the keep-alive plus kQueueLimit minus one more fill the
// queue. A further Transmit is discarded, neither written nor reported as waiting.
TEST_F(Link, QueueIsBounded) {
    Send(9999, "Keep Alive Message");  // no DLE comes: everything after it waits
    for (std::size_t i = 1; i < R3964Link::kQueueLimit; ++i) {
        ASSERT_FALSE(link.full()) << i;
        Send(80, "Read Time Upload Request");
    }
    EXPECT_TRUE(link.full());
    EXPECT_EQ(Send(18, "Select Parameter Set"), Lines{});
    EXPECT_FALSE(link.Waiting(18));
    // Once the first block is through there is room again.
    Feed(kDleByte);
    Feed(kDleByte);
    EXPECT_FALSE(link.full());
}

// Abandon while waiting for DLE repeats the request with STX. Noise in reply is another failed
// try, answered by yet another STX.
TEST_F(Link, LineThatNeverAnswersIsAbandonedAtTheIdleLimit) {
    Send(9999, "Keep Alive Message");
    EXPECT_EQ(link.state(), R3964Link::State::WaitingForDle);
    EXPECT_EQ(Summary(link.Abandon(now)), (Lines{"write Send STX"}));  // asked again
    EXPECT_EQ(Feed("x"), (Lines{"log Receive Unknown message", "write Send STX"}));
}

// Abandon during reception logs the ten partial bytes as Unknown message and returns to Idle
// without keeping them, so the next block is received on its own.
TEST_F(Link, BlockCutOffIsLoggedWhenTheIdleLimitGivesItUp) {
    const std::string block = BuildControllerBlock(Telegram(15, "007"));
    Feed(kStxByte);
    EXPECT_EQ(Feed(block.substr(0, 10)), Lines{});
    const auto actions = link.Abandon(now);
    EXPECT_EQ(Summary(actions), (Lines{"log Receive Unknown message"}));
    EXPECT_EQ(actions.front().bytes, block.substr(0, 10));
    EXPECT_EQ(link.state(), R3964Link::State::Idle);
    // Nothing held back: the next block is received on its own.
    Feed(kStxByte);
    EXPECT_EQ(Feed(block), (Lines{"show", "write Send DLE", "dispatch 0015"}));
}

// While idle, bytes before an STX are dropped without any log entry.
TEST_F(Link, NoiseWhileIdleIsIgnoredUpToAnStx) {
    EXPECT_EQ(Feed("\x55\x41"), Lines{});
    EXPECT_EQ(Feed(std::string("zz") + kStxByte), (Lines{"log Receive STX", "write Send DLE"}));
}

// A NAK where a block was expected ends the reception and returns the link to Idle.
TEST_F(Link, NakWhileReceivingEndsTheExchange) {
    Feed(kStxByte);
    EXPECT_EQ(Feed(kNakByte), (Lines{"log Receive NAK"}));
    EXPECT_EQ(link.state(), R3964Link::State::Idle);
}

}  // namespace
}  // namespace vantrel
