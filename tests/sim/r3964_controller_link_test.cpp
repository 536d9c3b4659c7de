// The controller's side of the 3964R procedure, fed by hand: every case runs with
// each received chunk whole and split into single bytes.
#include "sim/r3964_controller_link.h"

#include <gtest/gtest.h>

#include <utility>

#include "protocol/telegram.h"
#include "sim/line_bytes.h"
#include "transport/r3964_link.h"

namespace vantrel::sim {
namespace {

using namespace std::chrono_literals;
using namespace vantrel::sim::testing;
using Clock = R3964ControllerLink::Clock;
using std::chrono::milliseconds;

// Telegrams used as payloads; kFiller is also the filler handed to the links, which the controller
// sends first when it provokes a collision.
const std::string kStart = BuildTelegram({1, 6, false, 0}, "");
const std::string kAck = BuildTelegram({2, 6, false, 0}, "010001020103Simulated Controller     ");
const std::string kResult = BuildTelegram({61, 1, false, 0}, "0100010200");
const std::string kFiller = BuildTelegram({9999, 1, false, 0}, "");
// kNoise is what the NoiseBeforeStx fault puts on the line just before an STX.
const std::string kNoise{kLineNoise};

// One step of a case: bytes received, a telegram given to send, or a tick of time, with everything
// the link is expected to put out for it.
struct Step {
    enum class Kind { Receive, Send, Tick } kind;
    std::string bytes = {};      // received, or the telegram to send
    milliseconds after{0};       // time passing before the step
    std::string write = {};      // expected on the line
    std::vector<std::string> telegrams = {};
    // delivered counts the controller's telegrams the tester confirmed with its closing DLE;
    // dropped counts those given up after the last retry.
    int delivered = 0;
    int dropped = 0;
    bool wrongCheck = false;  // write is expected with its last byte (the BCC) wrong

    // The builders take the step as an rvalue so they chain onto Got, Sent or After inside the
    // case table.
    Step Yields(std::string telegram) && {
        telegrams.push_back(std::move(telegram));
        return std::move(*this);
    }
    Step Delivered(int count = 1) && {
        delivered = count;
        return std::move(*this);
    }
    Step Dropped(int count = 1) && {
        dropped = count;
        return std::move(*this);
    }
    Step WithWrongCheck() && {
        wrongCheck = true;
        return std::move(*this);
    }
};

// Time passes only for After steps, and an empty write means the link must stay silent.
Step MakeStep(Step::Kind kind, std::string bytes, milliseconds after, std::string write) {
    Step step{kind};
    step.bytes = std::move(bytes);
    step.after = after;
    step.write = std::move(write);
    return step;
}
Step Got(std::string bytes, std::string write = "") {
    return MakeStep(Step::Kind::Receive, std::move(bytes), milliseconds(0), std::move(write));
}
Step Sent(std::string telegram, std::string write = "") {
    return MakeStep(Step::Kind::Send, std::move(telegram), milliseconds(0), std::move(write));
}
Step After(milliseconds elapsed, std::string write = "") {
    return MakeStep(Step::Kind::Tick, {}, elapsed, std::move(write));
}

// once faults are armed to act a single time, persistent ones stay on for the whole case, and
// retries is the number of repeats after the first try.
struct LinkCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<SerialFault> once = {};
    std::vector<SerialFault> persistent = {};
    SerialRepeat repeat = SerialRepeat::Block;
    int retries = 6;
    bool wholeChunksOnly = false;  // the case is about what arrives together
};

// The time-out worked through: a block cut after 12 bytes gets no answer at 1999 ms and a NAK at
// 2000 ms. With two retries, a telegram whose STX meets three NAKs is dropped on the third, and
// the STX written then already belongs to the next telegram.
const LinkCase kCases[] = {
    // --- The tester sends ---------------------------------------------------
    {"GoodTesterBlockIsAnsweredAndDelivered",
     {Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kDleByte).Yields(kStart)}},
    {"BadCheckIsRefusedAndTheRepeatAccepted",
     {Got(kStxByte, kDleByte), Got(WithWrongCheck(TesterBlock(kStart)), kNakByte), Got(kStxByte, kDleByte),
      Got(TesterBlock(kStart), kDleByte).Yields(kStart)}},
    {"BlockWithAGoodCheckButNoEtxIsRefused",
     {Got(kStxByte, kDleByte),
      Got(WithCheck(kPreamble + kStxByte + kStart + kDleByte + kEtxByte), kNakByte)}},
    {"BlockWithoutItsPreambleIsRefused",
     {Got(kStxByte, kDleByte),
      Got(WithCheck(kStxByte + kStart + kEtxByte + kDleByte + kEtxByte), kNakByte)}},
    {"NoiseOnTheIdleLineIsIgnored",
     {Got("\x07\x09\x41\x15\x03\x10"), Got(kStxByte, kDleByte),
      Got(TesterBlock(kStart), kDleByte).Yields(kStart)}},
    {"BlockCutShortIsRefusedWhenTheRestDoesNotCome",
     {Got(kStxByte, kDleByte), Got(TesterBlock(kStart).substr(0, 12)), After(1999ms), After(1ms, kNakByte),
      Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kDleByte).Yields(kStart)}},

    // --- The controller sends -----------------------------------------------
    {"SendingIsStxDleBlockDle",
     {Sent(kAck, kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kDleByte).Delivered()}},
    {"TelegramsWaitForTheOneOnItsWay",
     {Sent(kAck, kStxByte), Sent(kResult), Got(kDleByte, ControllerBlock(kAck)),
      Got(kDleByte, kStxByte).Delivered(), Got(kDleByte, ControllerBlock(kResult)), Got(kDleByte).Delivered()}},
    {"NakRepeatsTheBlockAtOnce",
     {Sent(kAck, kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kNakByte, ControllerBlock(kAck)),
      Got(kDleByte).Delivered()}},
    {"NakStartsAgainWithStx",
     {Sent(kAck, kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kNakByte, kStxByte),
      Got(kDleByte, ControllerBlock(kAck)), Got(kDleByte).Delivered()},
     {}, {}, SerialRepeat::Stx},
    {"MissingDleTimesOutAndTheLineIsAskedForAgain",
     {Sent(kAck, kStxByte), After(1999ms), After(1ms, kStxByte), Got(kDleByte, ControllerBlock(kAck)),
      After(2000ms, kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kDleByte).Delivered()}},
    {"TelegramIsGivenUpAfterItsRetriesAndTheNextGoes",
     {Sent(kAck, kStxByte), Sent(kResult), Got(kNakByte, kStxByte), Got(kNakByte, kStxByte),
      Got(kNakByte, kStxByte).Dropped(), Got(kDleByte, ControllerBlock(kResult)), Got(kDleByte).Delivered()},
     {}, {}, SerialRepeat::Block, 2},
    {"ATesterBlockIsTakenWhileATelegramWaits",
     {Got(kStxByte, kDleByte), Sent(kAck), Got(TesterBlock(kStart), kDleByte + kStxByte).Yields(kStart),
      Got(kDleByte, ControllerBlock(kAck))}},

    // --- Both at once ---------------------------------------------------------
    {"TheControllerKeepsThePriorityOnACollision",
     {Sent(kAck, kStxByte), Got(kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kDleByte).Delivered(),
      Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kDleByte).Yields(kStart)}},
    {"TheTestersStxBehindTheClosingDleIsAnsweredFirst",
     {Sent(kAck, kStxByte), Sent(kResult), Got(kDleByte, ControllerBlock(kAck)),
      Got(kDleByte + kStxByte, kDleByte).Delivered(),
      Got(TesterBlock(kStart), kDleByte + kStxByte).Yields(kStart), Got(kDleByte, ControllerBlock(kResult))},
     {}, {}, SerialRepeat::Block, 6, true},

    // --- Faults ---------------------------------------------------------------
    {"NoiseGoesBeforeTheNextStxOnly",
     {Sent(kAck, kNoise + kStxByte), Got(kDleByte, ControllerBlock(kAck)), Got(kDleByte).Delivered(),
      Sent(kResult, kStxByte)},
     {SerialFault::NoiseBeforeStx}},
    {"BadBccIsRepeatedCorrectlyAfterTheNak",
     {Sent(kAck, kStxByte), Got(kDleByte, ControllerBlock(kAck)).WithWrongCheck(),
      Got(kNakByte, ControllerBlock(kAck)), Got(kDleByte).Delivered()},
     {SerialFault::BadBcc}},
    {"PersistentBadBccGivesTheTelegramUp",
     {Sent(kAck, kStxByte), Got(kDleByte, ControllerBlock(kAck)).WithWrongCheck(),
      Got(kNakByte, ControllerBlock(kAck)).WithWrongCheck(), Got(kNakByte).Dropped(), After(10s)},
     {}, {SerialFault::BadBcc}, SerialRepeat::Block, 1},
    {"NakNextBlockRefusesAGoodBlockOnce",
     {Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kNakByte), Got(kStxByte, kDleByte),
      Got(TesterBlock(kStart), kDleByte).Yields(kStart)},
     {SerialFault::NakNextBlock}},
    {"MissingDleLeavesOneStxUnanswered",
     {Got(kStxByte), Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kDleByte).Yields(kStart)},
     {SerialFault::MissingDle}},
    {"PersistentMissingDleAnswersNoStx",
     {Got(kStxByte), After(10s), Got(kStxByte), After(10s)},
     {}, {SerialFault::MissingDle}},
    {"ProvokedCollisionSendsTheFillerFirst",
     {Got(kStxByte, kStxByte), Got(kDleByte, ControllerBlock(kFiller)), Got(kDleByte).Delivered(),
      Got(kStxByte, kDleByte), Got(TesterBlock(kStart), kDleByte).Yields(kStart)},
     {SerialFault::StxCollision}},
};

// Each run is one case, paired with whether received chunks are fed byte by byte.
class ControllerLinkTest : public ::testing::TestWithParam<std::tuple<LinkCase, bool>> {};

TEST_P(ControllerLinkTest, Steps) {
    const auto& [c, byteByByte] = GetParam();
    // The link is built from its time-out, the case's retries and repeat mode, and the filler.
    R3964ControllerLink link({2000ms, c.retries, c.repeat, kFiller});
    SerialFaultSwitches faults;
    for (const SerialFault fault : c.once) faults.Arm(fault);
    for (const SerialFault fault : c.persistent) faults.SetPersistent(fault, true);
    // The clock is never read; time moves only by each step's after.
    auto now = Clock::time_point{} + 1h;

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // Time moves before the step acts, so After(1999ms) followed by After(1ms) lands exactly
        // on the 2000 ms time-out.
        now += step.after;
        R3964ControllerLink::Output got;
        // Outputs of the single-byte calls are summed, so a split chunk must produce the same
        // total as the whole one.
        auto add = [&](R3964ControllerLink::Output part) {
            got.write += part.write;
            for (std::string& t : part.telegrams) got.telegrams.push_back(std::move(t));
            got.delivered += part.delivered;
            got.dropped += part.dropped;
        };
        switch (step.kind) {
            case Step::Kind::Receive:
                if (byteByByte) {
                    for (const char byte : step.bytes) add(link.Receive(std::string_view(&byte, 1), faults, now));
                } else {
                    add(link.Receive(step.bytes, faults, now));
                }
                break;
            case Step::Kind::Send:
                add(link.Send(step.bytes, faults, now));
                break;
            case Step::Kind::Tick:
                add(link.Tick(faults, now));
                break;
        }
        // With a bad BCC only the last byte may differ, and it must.
        if (step.wrongCheck) {
            ASSERT_EQ(got.write.size(), step.write.size());
            EXPECT_EQ(got.write.substr(0, got.write.size() - 1), step.write.substr(0, step.write.size() - 1));
            EXPECT_NE(got.write.back(), step.write.back());
        } else {
            EXPECT_EQ(got.write, step.write);
        }
        EXPECT_EQ(got.telegrams, step.telegrams);
        EXPECT_EQ(got.delivered, step.delivered);
        EXPECT_EQ(got.dropped, step.dropped);
    }
}

// Every case whole; those not about bytes arriving together also byte by byte.
std::vector<std::tuple<LinkCase, bool>> LinkRuns() {
    std::vector<std::tuple<LinkCase, bool>> runs;
    for (const LinkCase& c : kCases) {
        runs.emplace_back(c, false);
        // Cases flagged wholeChunksOnly expect a result that needs their bytes to arrive in one
        // chunk, so they run whole only.
        if (!c.wholeChunksOnly) runs.emplace_back(c, true);
    }
    return runs;
}

template <typename Info>
std::string RunName(const Info& info) {
    // Names read like Plain_ByteByByte; both parameter tuples hold a name and a bool, so one
    // template serves both suites.
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_ByteByByte" : "_Whole");
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerLinkTest, ::testing::ValuesIn(LinkRuns()),
                         [](const auto& info) { return RunName(info); });

// A deadline exists only while the controller waits for an answer: 2000 ms after its STX, and none
// once the closing DLE has confirmed the block and nothing is left waiting.
TEST(ControllerLink, WaitsForNothingWhileIdle) {
    R3964ControllerLink link;
    SerialFaultSwitches faults;
    const auto now = Clock::time_point{} + 1h;
    EXPECT_FALSE(link.deadline());
    link.Send(kAck, faults, now);
    ASSERT_TRUE(link.deadline());
    EXPECT_EQ(*link.deadline(), now + 2000ms);
    link.Receive(kDleByte, faults, now + 10ms);
    link.Receive(kDleByte, faults, now + 20ms);
    EXPECT_FALSE(link.deadline());
    EXPECT_EQ(link.waiting(), 0u);
}

TEST(ControllerLink, CountsWhatTheLineWentThrough) {
    R3964ControllerLink link({2000ms, 6, SerialRepeat::Block, kFiller});
    SerialFaultSwitches faults;
    auto now = Clock::time_point{} + 1h;
    link.Send(kAck, faults, now);
    link.Receive(kStxByte, faults, now);                 // collision
    link.Receive(kNakByte, faults, now);                 // refused STX: asked again
    link.Tick(faults, now += 2s);                        // no DLE: asked again
    link.Receive(kDleByte + kDleByte, faults, now);      // block, delivered
    // The tester's STX is answered with DLE, and its block with a wrong check gets the one NAK
    // sent.
    link.Receive(kStxByte + WithWrongCheck(TesterBlock(kStart)), faults, now);
    const SerialLinkStats& stats = link.stats();
    EXPECT_EQ(stats.collisions, 1);
    EXPECT_EQ(stats.naksReceived, 1);
    EXPECT_EQ(stats.timeouts, 1);
    // The repeats are the two fresh STXs, one after the NAK and one after the time-out.
    EXPECT_EQ(stats.repeats, 2);
    EXPECT_EQ(stats.naksSent, 1);
    EXPECT_EQ(stats.dropped, 0);
}

// --- Against the tester's own link --------------------------------------------

// Both sides want to send at once; bytes go over in whole chunks or one by one,
// and time jumps past every time-out whenever the line falls quiet.
class LinkPair {
public:
    // chunk_ caps how many queued bytes go over at once, npos meaning all of them; now_ is
    // declared before both links, so it is already set when tester_ is built from it.
    explicit LinkPair(std::size_t chunk, SerialRepeat repeat)
        : chunk_(chunk), controller_({2000ms, 6, repeat, kFiller}), tester_(now_) {}

    // These faults act on the controller only.
    SerialFaultSwitches faults;
    std::vector<std::string> testerGot, controllerGot;
    int delivered = 0;
    int testerDropped = 0;

    // Sending only queues bytes; nothing crosses until Run.
    void TesterSends(const std::string& telegram) { FromTester(tester_.Transmit(telegram, "MID", now_)); }
    void ControllerSends(const std::string& telegram) { FromController(controller_.Send(telegram, faults, now_)); }

    // False when the exchange does not come to rest.
    bool Run() {
        // Each round moves one chunk, the controller's input before the tester's; only when both
        // queues are empty and a side is still busy does time jump. After 500 rounds the exchange
        // counts as stuck.
        for (int round = 0; round < 500; ++round) {
            if (!toController_.empty()) {
                const std::string bytes = Take(toController_);
                FromController(controller_.Receive(bytes, faults, now_));
            } else if (!toTester_.empty()) {
                const std::string bytes = Take(toTester_);
                FromTester(tester_.Receive(bytes, now_));
            } else if (tester_.busy() || controller_.waiting() > 0 ||
                       controller_.state() != R3964ControllerLink::State::Idle) {
                now_ += 2500ms;  // past the controller's time-out; the tester's idle limit is its engine's
                FromController(controller_.Tick(faults, now_));
                // The tester is told to give up its wait only while it is busy.
                if (tester_.busy()) FromTester(tester_.Abandon(now_));
            } else {
                return true;
            }
        }
        return false;
    }

private:
    // At most chunk_ bytes leave the front of the queue; with npos, all of them.
    std::string Take(std::string& from) {
        const std::size_t n = std::min(chunk_, from.size());
        std::string bytes = from.substr(0, n);
        from.erase(0, n);
        return bytes;
    }
    // Tester writes go to the controller, each dispatched telegram is one the tester received, and
    // dropped blocks are counted so a test can require none.
    void FromTester(const std::vector<LinkAction>& actions) {
        for (const LinkAction& action : actions) {
            if (action.kind == LinkAction::Kind::Write) toController_ += action.bytes;
            if (action.kind == LinkAction::Kind::Dispatch) testerGot.push_back(action.bytes);
            if (action.kind == LinkAction::Kind::BlockDropped) ++testerDropped;
        }
    }
    // Controller writes go to the tester, telegrams it received are kept in order, and delivered
    // sums the tester's confirmations of its telegrams.
    void FromController(R3964ControllerLink::Output output) {
        toTester_ += output.write;
        for (std::string& t : output.telegrams) controllerGot.push_back(std::move(t));
        delivered += output.delivered;
    }

    std::size_t chunk_;
    Clock::time_point now_ = Clock::time_point{} + 1h;
    R3964ControllerLink controller_;
    R3964Link tester_;
    std::string toController_, toTester_;
};

// A set of faults armed once on the controller, with its repeat mode.
struct PairCase {
    const char* name;
    std::vector<SerialFault> faults;
    SerialRepeat repeat = SerialRepeat::Block;
};

// Each set of faults runs with whole chunks and byte by byte.
const PairCase kPairCases[] = {
    {"Plain", {}},
    {"NoiseBeforeStx", {SerialFault::NoiseBeforeStx}},
    {"BadBccRepeatedAsBlock", {SerialFault::BadBcc}},
    {"BadBccRepeatedAfterStx", {SerialFault::BadBcc}, SerialRepeat::Stx},
    {"NakNextBlock", {SerialFault::NakNextBlock}},
    {"MissingDle", {SerialFault::MissingDle}},
    // Without the noise: meeting the tester's own STX, each noise byte costs
    // the tester one of its six attempts.
    {"EveryRefusalOnce", {SerialFault::BadBcc, SerialFault::NakNextBlock, SerialFault::MissingDle}},
};

class LinkPairTest : public ::testing::TestWithParam<std::tuple<PairCase, bool>> {};

// Both sides are given a telegram before Run, so each exchange begins with the two STXs crossing.
// Every telegram must reach the other side once, the controller's two must both be confirmed, and
// the tester must give up none.
TEST_P(LinkPairTest, EveryTelegramArrivesOnce) {
    const auto& [c, byteByByte] = GetParam();
    // A chunk size of 1 feeds every byte alone; npos passes each queue whole.
    LinkPair pair(byteByByte ? 1 : std::string::npos, c.repeat);
    for (const SerialFault fault : c.faults) pair.faults.Arm(fault);
    pair.TesterSends(kStart);
    pair.ControllerSends(kAck);
    ASSERT_TRUE(pair.Run());
    pair.ControllerSends(kResult);
    pair.TesterSends(kFiller);
    ASSERT_TRUE(pair.Run());
    EXPECT_EQ(pair.controllerGot, (std::vector<std::string>{kStart, kFiller}));
    EXPECT_EQ(pair.testerGot, (std::vector<std::string>{kAck, kResult}));
    EXPECT_EQ(pair.delivered, 2);
    EXPECT_EQ(pair.testerDropped, 0);
}

// Each pair case runs with both chunk sizes, named Plain_Whole, Plain_ByteByByte and so on.
INSTANTIATE_TEST_SUITE_P(Faults, LinkPairTest,
                         ::testing::Combine(::testing::ValuesIn(kPairCases), ::testing::Bool()),
                         [](const auto& info) { return RunName(info); });

// With StxCollision armed, the controller answers the tester's STX with its own and sends the
// filler first; the tester yields, takes the filler, and then gets its start telegram through.
TEST(ControllerLink, ProvokedCollisionMakesTheTesterYield) {
    LinkPair pair(std::string::npos, SerialRepeat::Block);
    pair.faults.Arm(SerialFault::StxCollision);
    pair.TesterSends(kStart);
    ASSERT_TRUE(pair.Run());
    EXPECT_EQ(pair.testerGot, std::vector<std::string>{kFiller});
    EXPECT_EQ(pair.controllerGot, std::vector<std::string>{kStart});
}

}  // namespace
}  // namespace vantrel::sim
