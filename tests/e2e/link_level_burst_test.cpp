// Requests sent back to back with link-level numbering on: each waits for the
// acknowledge of the one before, so that none carries the number of another
// and is taken for its repetition.
#include <gtest/gtest.h>

#include "e2e/session_fixture.h"
#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"

namespace vantrel::testing {
namespace {

class LinkLevelBurst : public SessionFixture {};

TEST_F(LinkLevelBurst, RequestsSentBackToBackAreEachAnswered) {
    sim::SimulatorConfig config;
    config.sequenceNumberSupport = true;
    ConnectAndSettle(config);
    ASSERT_TRUE(session->engine()->linkLevelActive());
    const int accepted = ReceivedCount("Command Accepted");
    for (const char* key : {"sync-result-subscribe", "multi-spindle-result-subscribe"})
        session->SendCatalogueRequest(*FindRequest(key), key[0] == 's' ? std::vector<std::string>{"0"}
                                                                        : std::vector<std::string>{},
                                      1, false, false);
    session->SendCatalogueRequest(*FindRequest("generic-data-subscribe"), {"900", "1", "01,02"}, 1, false, false);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Command Accepted") == accepted + 3; }))
        << ReceivedCount("Command Accepted") - accepted << " of 3 answered";

    // Each went with a number of its own, the next one's after the acknowledge of the one before.
    std::vector<int> numbers;
    for (const sim::ReceivedTelegram& telegram : simulator->received())
        if (telegram.mid == 100 || telegram.mid == 105 || telegram.mid == 8) numbers.push_back(telegram.sequence);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_NE(numbers[1], numbers[2]);
    EXPECT_EQ(simulator->sequenceErrors(), 0);
    EXPECT_EQ(SentCount("Link Error Acknowledged"), 0);
}

}  // namespace
}  // namespace vantrel::testing
