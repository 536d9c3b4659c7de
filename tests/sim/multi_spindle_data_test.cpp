// The simulator's multi-spindle results: a station and its bolts as the
// tester's own decoders read them, the fault switches, and the check that
// each MID 0108 came no sooner than 200 ms after its telegram.
#include <gtest/gtest.h>

#include "protocol/telegram.h"
#include "results/multi_spindle.h"
#include "sim/multi_spindle_data.h"
#include "sim/simulator_exchange.h"

namespace vantrel::sim::testing {
namespace {

using namespace std::chrono_literals;

// A default burst is three telegrams, the station first and then one per bolt; each is read back
// through the tester's own decoders, so the field names checked here are theirs, and none may come
// out cut short.
TEST(MultiSpindleData, StationAndBoltsReadAsTheTesterReadsThem) {
    const std::vector<MultiSpindleTelegram> telegrams = MultiSpindleBurstTelegrams({});
    ASSERT_EQ(telegrams.size(), 3u);
    EXPECT_EQ(telegrams[0].mid, kStationDataMid);
    const StationResult station = DecodeStationResult(telegrams[0].data);
    EXPECT_FALSE(station.cutShort);
    EXPECT_EQ(station.Text("ETotalNoOfMessages"), "03");
    EXPECT_EQ(station.Text("EMsgNumber"), "01");
    EXPECT_EQ(station.Text("ETime"), "2026-12-12:10:00:00");
    EXPECT_EQ(station.bolts.size(), 2u);
    EXPECT_EQ(station.values.size(), 2u);
    // Bolt n sits in telegram n: BoltSlotOf counts from zero while EBoltNr counts from one, so
    // bolt 1 is slot 0 and reads "0001".
    for (int bolt = 1; bolt <= 2; ++bolt) {
        SCOPED_TRACE(bolt);
        const std::string& data = telegrams[static_cast<std::size_t>(bolt)].data;
        EXPECT_EQ(telegrams[static_cast<std::size_t>(bolt)].mid, kBoltDataMid);
        EXPECT_EQ(BoltSlotOf(data), bolt - 1);
        const BoltResult decoded = DecodeBoltResult(data);
        EXPECT_FALSE(decoded.cutShort);
        EXPECT_EQ(decoded.Text("EBoltNr"), ZeroPadded(bolt, 4));
        EXPECT_EQ(decoded.results.size(), 2u);
        EXPECT_EQ(decoded.steps.size(), 2u);
        EXPECT_EQ(decoded.values.size(), 1u);
    }
}

// The message number written into a bolt telegram can be forced and is read back as the two digits
// at offset 6; 0 and 99 are the two ends of a two-digit field.
TEST(MultiSpindleData, FaultSwitchesShapeTheBoltTelegrams) {
    MultiSpindleBurst burst;
    for (const int message : {0, 1, 99}) {
        burst.boltMessageNumber = message;
        EXPECT_EQ(FieldNumber(BoltData(burst, 1), 6, 2), message);
    }
    // The override is cleared first so the cut telegram is checked on its own: it must stay under
    // 100 bytes, decode as cut short and still give slot 0.
    burst.boltMessageNumber.reset();
    burst.shortBoltData = true;
    const std::string cut = BoltData(burst, 1);
    EXPECT_LT(cut.size(), 100u);
    EXPECT_TRUE(DecodeBoltResult(cut).cutShort);
    EXPECT_EQ(BoltSlotOf(cut), 0);
    // With no bolts, only the station telegram is left.
    burst.bolts = 0;
    EXPECT_EQ(MultiSpindleBurstTelegrams(burst).size(), 1u);
}

// Answers are matched first in, first out against the telegrams that wait for one, and after is
// the answer's time minus that telegram's send time.
TEST(MultiSpindleAnswers, EachAnswerIsMatchedWithTheOldestWaitingTelegramAndTimed) {
    const MultiSpindleAnswers::TimePoint start{};
    MultiSpindleAnswers answers;
    answers.Sent(kStationDataMid, StationData({}), start);
    answers.Sent(5, "0900", start);  // waits for nothing
    answers.Sent(kBoltDataMid, BoltData({}, 1), start + 10ms);
    answers.Sent(kBoltDataMid, BoltData({}, 2), start + 20ms);

    // The station went at start, so 199 ms is one short of the pause.
    const MultiSpindleAnswer early = answers.Answered("0", start + 199ms);
    EXPECT_EQ(early.answeredMid, kStationDataMid);
    EXPECT_EQ(early.messageNumber, 1);
    EXPECT_EQ(early.after, 199ms);
    EXPECT_FALSE(early.pausedEnough());

    // Bolt 1 went at 10 ms, so this answer comes 200 ms after it and passes: exactly 200 ms counts
    // as enough.
    const MultiSpindleAnswer onTime = answers.Answered("1", start + 210ms);
    EXPECT_EQ(onTime.answeredMid, kBoltDataMid);
    EXPECT_EQ(onTime.messageNumber, 2);
    EXPECT_EQ(onTime.data, "1");
    EXPECT_TRUE(onTime.pausedEnough());

    EXPECT_EQ(answers.Answered("0", start + 900ms).messageNumber, 3);
    // With nothing left waiting, an answer matches no MID and never counts as paused enough.
    const MultiSpindleAnswer unasked = answers.Answered("0", start + 1s);
    EXPECT_EQ(unasked.answeredMid, 0);
    EXPECT_FALSE(unasked.pausedEnough());
}

class MultiSpindleBursts : public SimulatorExchange {};

// Only a MID 0105 subscriber gets the burst; each answer is matched with the
// telegram it answers (its timing is checked by the pure tracker above).
TEST_F(MultiSpindleBursts, SentAfterTheSubscriptionAndAnswersChecked) {
    Start();
    sim->PushMultiSpindleBurst();
    // Nothing came before the keep-alive's answer: no subscription yet.
    EXPECT_EQ(Answer(9999, 1, "").mid, 9999);
    // Subscribing is accepted with MID 0005; only after it does a pushed burst go out.
    const ParsedTelegram accepted = Answer(kMultiSpindleSubscribeMid, 1, "");
    EXPECT_EQ(accepted.mid, 5);

    sim->PushMultiSpindleBurst();
    std::vector<int> mids;
    for (int i = 0; i < 3; ++i) {
        const auto telegram = client.NextTelegram();
        ASSERT_TRUE(telegram);
        mids.push_back(telegram->mid);
        // Each telegram is acknowledged with data "0" before the next is read, and that data comes
        // back in the recorded answer.
        client.Send(BuildTelegram({kMultiSpindleAckMid, 1, false, 0}, "0"));
    }
    EXPECT_EQ(mids, (std::vector<int>{kStationDataMid, kBoltDataMid, kBoltDataMid}));
    // This keep-alive round trip follows the last acknowledgement on the same connection, so by
    // its answer the simulator has handled all three.
    EXPECT_EQ(Answer(9999, 1, "").mid, 9999);
    const std::vector<MultiSpindleAnswer> answers = sim->multiSpindleAnswers();
    ASSERT_EQ(answers.size(), 3u);
    // Answers line up with the telegrams in the order they came, numbered from 1.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].answeredMid, mids[i]);
        EXPECT_EQ(answers[i].messageNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(answers[i].data, "0");
    }
}

}  // namespace
}  // namespace vantrel::sim::testing
