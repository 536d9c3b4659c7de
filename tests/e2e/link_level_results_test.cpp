// Results the controller pushes, through the real engine against the
// simulator: with link level on, traces, plot limits, sync results, operation
// results and the station and bolt results of a multi-spindle system are
// answered with MID 9997 alone; without it, each station and bolt result gets its MID 0108, no
// sooner than 200 ms after the telegram.
#include <gtest/gtest.h>

#include "e2e/session_fixture.h"
#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"
#include "results/multi_spindle.h"
#include "sim/multi_spindle_data.h"
#include "sim/sync_result_data.h"

namespace vantrel::testing {
namespace {

class PushedResults : public SessionFixture {
protected:
    // Accepted, and every telegram of the controller so far answered at link
    // level, before anything else may take a number.
    void Subscribe(const char* key, const std::vector<std::string>& arguments, int mid) {
        const int accepted = ReceivedCount("Command Accepted");
        const int sent = simulator->receivedCount(mid);
        session->SendCatalogueRequest(*FindRequest(key), arguments, 1, false, false);
        ASSERT_TRUE(WaitUntil([&] {
            return simulator->receivedCount(mid) == sent + 1 && ReceivedCount("Command Accepted") == accepted + 1 &&
                   simulator->receivedCount(kLinkAckMid) == SentCount("Link Accepted Acknowledged");
        })) << key;
    }
    void SubscribeToMultiSpindleResults() { Subscribe("multi-spindle-result-subscribe", {}, 105); }
};

TEST_F(PushedResults, WithLinkLevelOnlyLinkAcknowledgesGoBack) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    ASSERT_TRUE(session->engine()->linkLevelActive());
    Subscribe("generic-data-subscribe", {"900", "1", "01,02"}, 8);
    const std::string withObjects = std::string(30, '0') + '1';  // a named text: GCC 12 warns falsely on a temporary
    Subscribe("generic-data-subscribe", {"1201", "1", withObjects}, 8);  // with object results
    Subscribe("sync-result-subscribe", {"0"}, 100);
    SubscribeToMultiSpindleResults();
    const int linkAcks = simulator->receivedCount(kLinkAckMid);

    simulator->PushTracePair();
    simulator->PushEvent(101, 1, sim::SyncResultData(sim::SyncResultSample{}));
    simulator->PushMultiSpindleBurst();
    simulator->PushOperation();
    constexpr int kPushed = 2 + 1 + 1 + 1 + 2 + 3;  // traces, plot limits, sync result, station, bolts, operation
    ASSERT_TRUE(WaitUntil([&] {
        return ReceivedCount("Trace curve") == 2 && ReceivedCount("Trace plot") == 1 &&
               ReceivedCount("Sync Result") == 1 && ReceivedCount("Last Multrax tightening data result") == 1 &&
               ReceivedCount("Last Multrax tightening BOLT result") == 2 &&
               ReceivedCount("Last operation result Overall data") == 1 &&
               ReceivedCount("Last operation result Object data") == 2 &&
               simulator->receivedCount(kLinkAckMid) >= linkAcks + kPushed;
    }));

    for (const int application : {5, 102, 108, 1203}) EXPECT_EQ(simulator->receivedCount(application), 0) << application;
    EXPECT_TRUE(simulator->multiSpindleAnswers().empty());
    EXPECT_EQ(simulator->sequenceErrors(), 0);
    EXPECT_EQ(SentCount("Link Error Acknowledged"), 0);
}

TEST_F(PushedResults, WithoutLinkLevelStationAndBoltsAreAnsweredAfterThePause) {
    ConnectAndSettle();
    SubscribeToMultiSpindleResults();
    session->SetAckMid108(true);
    simulator->PushMultiSpindleBurst();
    ASSERT_TRUE(WaitUntil([&] { return simulator->multiSpindleAnswers().size() == 3; }));

    const std::vector<sim::MultiSpindleAnswer> answers = simulator->multiSpindleAnswers();
    const int answered[][2] = {{kStationResultMid, 1}, {kBoltResultMid, 2}, {kBoltResultMid, 3}};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].answeredMid, answered[i][0]);
        EXPECT_EQ(answers[i].messageNumber, answered[i][1]);
        EXPECT_EQ(answers[i].data, "1");  // ACKMID108 ticked
        EXPECT_TRUE(answers[i].pausedEnough()) << answers[i].after.count() << " ms";
    }
    EXPECT_EQ(simulator->receivedCount(kLinkAckMid), 0);
}

}  // namespace
}  // namespace vantrel::testing
