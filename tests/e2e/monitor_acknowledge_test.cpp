// Relay and input function states through the real engine against the
// simulator: a function watched with its no-ack option gets no MID 0218/0222,
// one watched with the acknowledge and one not watched at all get theirs, and
// with link level on a numbered status gets MID 9997 alone.
#include <gtest/gtest.h>

#include "e2e/session_fixture.h"
#include "monitors/function_monitor.h"
#include "monitors/monitor_records.h"
#include "protocol/comm_thread.h"
#include "protocol/link_sequence.h"
#include "protocol/request_catalogue.h"
#include "protocol/telegram.h"

namespace vantrel::testing {
namespace {

constexpr int kPsetSelectedMid = 15;
constexpr int kPsetSelectedAckMid = 16;

class MonitorAcknowledges : public SessionFixture {
protected:
    // As the monitors do it: published to the engine before the subscription goes out.
    void Watch(MonitorKind kind, int function, bool noAck) {
        FunctionMonitor& monitor = kind == MonitorKind::Digins ? digins_ : relays_;
        ASSERT_TRUE(monitor.Begin(function, noAck));
        monitor.Confirm();
        session->watchedFunctions().Publish(kind, monitor);
    }
    void RecordStatuses() {
        session->records().On<FunctionStatusRecord>(session.get(), [this](const FunctionStatusRecord& status) {
            statuses_.push_back(status);
        });
    }
    // A telegram that is always acknowledged, sent behind the one under test:
    // once its MID 0016 is in, anything the engine sent for the one before is in too.
    void SendAndWaitForTheNext(const std::string& telegram) {
        const int before = simulator->receivedCount(kPsetSelectedAckMid);
        simulator->SendRaw(telegram + BuildTelegram({kPsetSelectedMid, 1, false, 0}, "001"));
        ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(kPsetSelectedAckMid) == before + 1; }));
    }
    // The controller holds the subscription, so that its pushed states reach us.
    void SubscribeAtController(const char* key, const char* function, int mid) {
        const int accepted = ReceivedCount("Command Accepted");
        session->SendCatalogueRequest(*FindRequest(key), {function}, 1, false, false);
        ASSERT_TRUE(WaitUntil([&] {
            return simulator->receivedCount(mid) == 1 && ReceivedCount("Command Accepted") == accepted + 1;
        })) << key;
    }
    // Received telegrams the link level answers: numbered, and neither the
    // communication start acknowledge nor a link answer.
    int NumberedReceived() const {
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [](const ShownTelegram& t) {
            const int mid = ReadMid(t.bytes);
            return t.received && FieldNumber(t.bytes, 16, 2) >= 1 && mid != 2 && mid != kLinkAckMid && mid != 9998;
        }));
    }
    bool ReceivedWithData(int mid, const std::string& data) const {
        return std::any_of(shown.begin(), shown.end(), [&](const ShownTelegram& t) {
            return t.received && ReadMid(t.bytes) == mid && t.bytes.find(data) == kHeaderLength;
        });
    }

    FunctionMonitor relays_{FunctionKind::Relay};
    FunctionMonitor digins_{FunctionKind::Digin};
    std::vector<FunctionStatusRecord> statuses_;
};

TEST_F(MonitorAcknowledges, OnlyAFunctionWatchedWithNoAckGoesUnacknowledged) {
    ConnectAndSettle();
    Watch(MonitorKind::Relays, 1, true);
    Watch(MonitorKind::Relays, 3, false);
    Watch(MonitorKind::Digins, 10, true);
    RecordStatuses();
    const struct {
        const char* name;
        int mid;
        const char* data;
        int ackMid;
        bool acknowledged;
        bool watched;
    } cases[] = {
        {"relay watched with no-ack", 217, "01001021", 218, false, true},
        {"relay watched with the acknowledge", 217, "01003021", 218, true, true},
        {"relay not watched", 217, "01002021", 218, true, false},
        {"input watched with no-ack", 221, "01010021", 222, false, true},
        {"input not watched", 221, "01011021", 222, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int acks = simulator->receivedCount(c.ackMid);
        const std::size_t records = statuses_.size();
        SendAndWaitForTheNext(BuildTelegram({c.mid, 1, false, 0}, c.data));
        EXPECT_EQ(simulator->receivedCount(c.ackMid), acks + (c.acknowledged ? 1 : 0));
        ASSERT_TRUE(WaitUntil([&] { return statuses_.size() == records + 1; }));
        EXPECT_EQ(statuses_.back().watched, c.watched);
        EXPECT_TRUE(statuses_.back().on);
    }
    EXPECT_EQ(simulator->receivedCount(kLinkAckMid), 0);
}

TEST_F(MonitorAcknowledges, WithLinkLevelANumberedStatusGetsOnlyTheLinkAcknowledge) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    ASSERT_TRUE(session->engine()->linkLevelActive());
    // Watched with the acknowledge: without link level each would get its own.
    Watch(MonitorKind::Relays, 1, false);
    Watch(MonitorKind::Digins, 10, false);
    SubscribeAtController("relay-function-subscribe", "1", 216);
    SubscribeAtController("digin-function-subscribe", "10", 220);

    simulator->PushEvent(217, 1, "01001021");
    simulator->PushEvent(221, 1, "01010021");
    // Every numbered telegram, the pushed ones among them, answered at link
    // level, and those answers at the controller: an application acknowledge
    // would have gone out before them.
    ASSERT_TRUE(WaitUntil([&] {
        const int linkAcks = SentCount("Link Accepted Acknowledged");
        return ReceivedWithData(217, "01001021") && ReceivedWithData(221, "01010021") &&
               linkAcks == NumberedReceived() && simulator->receivedCount(kLinkAckMid) == linkAcks;
    }));
    EXPECT_EQ(simulator->receivedCount(218), 0);
    EXPECT_EQ(simulator->receivedCount(222), 0);
    EXPECT_EQ(simulator->sequenceErrors(), 0);
    EXPECT_EQ(SentCount("Link Error Acknowledged"), 0);
}

}  // namespace
}  // namespace vantrel::testing
