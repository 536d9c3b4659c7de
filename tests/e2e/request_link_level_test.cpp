// Catalogue requests over a link with sequence numbers, through the real engine
// against the simulator: every telegram carries the number the controller
// expects next and is answered.
#include <set>

#include "e2e/session_fixture.h"
#include "protocol/request_catalogue.h"
#include "protocol/telegram.h"

namespace vantrel::testing {
namespace {

class RequestLinkLevel : public SessionFixture {};

std::string Line(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

TEST_F(RequestLinkLevel, CatalogueRequestsCarryConsecutiveSequenceNumbers) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    session->SetKeepAliveTime(300);  // no keep-alive may take a number between the requests
    ASSERT_TRUE(session->engine()->linkLevelActive());
    // MID 0010 and MID 0030 acknowledged at link level: the next number is free.
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Link Accepted Acknowledged") == 2; }));

    struct Step {
        const char* key;
        std::vector<std::string> arguments;
        int revision;
        const char* reply;
        std::string data;
    } steps[] = {
        {"select-pset", {"5"}, 1, "Command Accepted", "005"},
        {"pset-data-upload", {"5", "10"}, 3, "Parameter Set Data Upload Reply", "00500000010"},
        {"set-calibration", {"1", "12.345"}, 1, "Command Accepted", "01102001234"},
        {"user-text-graph", {"5", "0", "one", "two", "three", "four"}, 1, "Command Accepted",
         "01000502003" + Line("one") + "04" + Line("two") + "05" + Line("three") + "06" + Line("four")},
        {"histogram-upload", {"1", "1"}, 1, "Histogram upload request reply", "010010201"},
        {"select-mode", {"2"}, 1, "Command Accepted", "0002"},
    };
    std::set<int> requestMids;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        const RequestRow* row = FindRequest(step.key);
        ASSERT_NE(row, nullptr);
        requestMids.insert(row->mid);
        const int linkAcks = ReceivedCount("Link Accepted Acknowledged");
        const int replies = ReceivedCount(step.reply);
        session->engine()->SendCatalogueRequest(*row, step.arguments, step.revision, false, false);
        // The next request may take its number only after this one was acknowledged.
        ASSERT_TRUE(WaitUntil([&] {
            return ReceivedCount("Link Accepted Acknowledged") == linkAcks + 1 && ReceivedCount(step.reply) == replies + 1;
        }));
    }

    // Every numbered telegram of the tester other than a link acknowledge carries
    // the number after the one before it, from 1 on; the requests are among them.
    int expected = 1;
    std::size_t step = 0;
    for (const auto& t : simulator->received()) {
        if (t.mid == 9997 || t.mid == 9998 || t.mid == 1) continue;
        EXPECT_EQ(t.sequence, expected) << "MID " << t.mid;
        ++expected;
        if (requestMids.count(t.mid) == 0) continue;
        ASSERT_LT(step, std::size(steps));
        EXPECT_EQ(t.bytes.substr(20, t.bytes.size() - 21), steps[step].data) << steps[step].key;
        EXPECT_EQ(FieldNumber(t.bytes, 0, 4), static_cast<long long>(t.bytes.size() - 1));
        ++step;
    }
    EXPECT_EQ(step, std::size(steps));
    EXPECT_EQ(simulator->sequenceErrors(), 0);
    EXPECT_TRUE(session->engine()->linkLevelActive());
    EXPECT_EQ(SentCount("Link Error Acknowledged"), 0);
}

}  // namespace
}  // namespace vantrel::testing
