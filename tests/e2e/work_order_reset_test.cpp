// "Reset Counters" of the work-order window against the real engine and the
// simulator: it resets the change counters of the running connection, and
// without an engine it changes nothing and tells nobody.
#include <gtest/gtest.h>

#include <string>

#include "e2e/session_fixture.h"

namespace vantrel::testing {
namespace {

class WorkOrderReset : public SessionFixture {
protected:
    // MID 0152 with the first part a work order identifier, accepted.
    void SendIdentifier(const std::string& identifier) {
        std::string data = "011" "01" "01" + identifier;
        data.resize(32, ' ');
        simulator->SendRaw("005201520010    00  " + data + '\0');
    }
};

TEST_F(WorkOrderReset, CountersResetOnlyWhileTheEngineRuns) {
    ConnectAndSettle();
    int resets = 0;
    QObject::connect(session.get(), &SessionController::workOrderCountersReset, session.get(), [&] { ++resets; });

    SendIdentifier("ORDER-1");
    SendIdentifier("ORDER-2");
    ASSERT_TRUE(WaitUntil([&] { return session->workOrderCounter(0) == 2; }));
    session->ResetWorkOrderCounters();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(session->workOrderCounter(0), 0);

    SendIdentifier("ORDER-3");
    ASSERT_TRUE(WaitUntil([&] { return session->workOrderCounter(0) == 1; }));
    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return session->engine() == nullptr; }));
    session->ResetWorkOrderCounters();
    EXPECT_EQ(resets, 1) << "no engine, yet the window was told to clear its counters";
    EXPECT_EQ(session->workOrderCounter(0), 1);
}

TEST_F(WorkOrderReset, NothingHappensBeforeAnySession) {
    SessionController idle;
    int resets = 0;
    QObject::connect(&idle, &SessionController::workOrderCountersReset, &idle, [&] { ++resets; });
    idle.ResetWorkOrderCounters();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(idle.workOrderCounter(0), 0);
}

}  // namespace
}  // namespace vantrel::testing
