// The simulator's relays, inputs, selector, devices and line control over
// loopback TCP, driven from its library calls and from other connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "protocol/telegram.h"
#include "sim/io_data.h"
#include "sim/simulator_exchange.h"

namespace vantrel::sim {
namespace {

using testing::LoopbackClient;
using testing::SimulatorExchange;

constexpr int kKeepAliveMid = 9999;

class IoSimulator : public SimulatorExchange {
protected:
    // Sends a telegram and expects these MIDs back, in order; returns them.
    std::vector<ParsedTelegram> Expect(LoopbackClient& line, int mid, std::string_view data,
                                       const std::vector<int>& mids) {
        line.Send(BuildTelegram({mid, 1, false, 0}, data));
        return Next(line, mids);
    }

    std::vector<ParsedTelegram> Next(LoopbackClient& line, const std::vector<int>& mids) {
        std::vector<ParsedTelegram> got;
        for (const int expected : mids) {
            const auto telegram = line.NextTelegram();
            EXPECT_TRUE(telegram) << "waiting for MID " << expected;
            if (!telegram) break;
            EXPECT_EQ(telegram->mid, expected);
            got.push_back(*telegram);
        }
        return got;
    }

    // A keep-alive pushed to every connection marks a point on each line; the
    // MIDs that came before it, line by line. Proves what did not come without
    // waiting for it. The lines are all the simulator's connections.
    std::vector<std::vector<int>> BeforeMarker(const std::vector<LoopbackClient*>& lines) {
        sim->PushEvent(kKeepAliveMid, 1, "");
        std::vector<std::vector<int>> before(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (;;) {
                const auto telegram = lines[i]->NextTelegram();
                EXPECT_TRUE(telegram) << "the marker never came on line " << i;
                if (!telegram || telegram->mid == kKeepAliveMid) break;
                before[i].push_back(telegram->mid);
            }
        }
        return before;
    }

    bool Quiet(const std::vector<LoopbackClient*>& lines) {
        const auto before = BeforeMarker(lines);
        return std::all_of(before.begin(), before.end(), [](const auto& mids) { return mids.empty(); });
    }
};

TEST_F(IoSimulator, RelaySubscriptionAnswersWithTheStateAndThenReportsChanges) {
    Start();
    const auto subscribed = Expect(client, 216, "001", {5, 217});
    ASSERT_EQ(subscribed.size(), 2u);
    EXPECT_EQ(subscribed[1].data, "01001020");
    EXPECT_FALSE(subscribed[1].noAck);  // the tester decides on its own acknowledge

    sim->SetRelayFunction(1, true);
    sim->SetRelayFunction(2, true);  // not watched
    const auto change = Next(client, {217});
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].data, "01001021");
    EXPECT_FALSE(change[0].noAck);
    EXPECT_TRUE(Quiet({&client}));

    // Relay 2 was set while nobody watched it: its subscriber learns the state at once.
    EXPECT_EQ(Expect(client, 216, "002", {5, 217}).at(1).data, "01002021");
    Expect(client, 219, "001", {5});
    sim->SetRelayFunction(1, false);
    EXPECT_TRUE(Quiet({&client}));
}

TEST_F(IoSimulator, SetDiginOnOneConnectionReachesTheWatchersOfAnother) {
    Start();
    LoopbackClient other;
    ASSERT_TRUE(other.Connect(sim->port()));
    Expect(client, 220, "010", {5, 221});
    sim->SetDiginFunction(10, false);  // no change to report, and still reported
    Next(client, {221});

    Expect(other, 224, "010", {5});
    const auto set = Next(client, {221});
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].data, "01010021");
    EXPECT_TRUE(Quiet({&client, &other}));

    Expect(other, 225, "010", {5});
    EXPECT_EQ(Next(client, {221}).at(0).data, "01010020");
    // The other connection now watches the same function and hears the library too.
    Expect(other, 220, "010", {5, 221});
    sim->SetDiginFunction(10, true);
    EXPECT_EQ(Next(client, {221}).at(0).data, "01010021");
    EXPECT_EQ(Next(other, {221}).at(0).data, "01010021");
}

TEST_F(IoSimulator, LineControlRoundTrip) {
    Start();
    LoopbackClient sender;
    ASSERT_TRUE(sender.Connect(sim->port()));
    Expect(client, 120, "", {5});
    const std::pair<int, int> signals[] = {{131, 121}, {132, 122}, {133, 123}};
    for (const auto& [request, report] : signals) {
        SCOPED_TRACE(request);
        Expect(sender, request, "", {5});
        const auto reported = Next(client, {report});
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].data, "");
    }
    sim->PushLineControlDone();
    Next(client, {124});
    EXPECT_TRUE(Quiet({&client, &sender}));  // the sender never subscribed
    Expect(client, 126, "", {5});
    sim->PushLineControlDone();
    EXPECT_TRUE(Quiet({&client, &sender}));
}

TEST_F(IoSimulator, DeviceStatusByDevice) {
    Start();
    sim->SetRelayFunction(8, true);
    const auto internal = Expect(client, 214, "00", {215});
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0].data.size(), 72u);
    EXPECT_EQ(FieldNumber(internal[0].data, 34, 3), 8);
    EXPECT_EQ(FieldNumber(internal[0].data, 37, 1), 1);
    EXPECT_EQ(Expect(client, 214, "15", {215}).at(0).data.substr(2, 2), "15");
    EXPECT_EQ(Expect(client, 214, "16", {4}).at(0).data, "021453");

    sim->SetIoDeviceConnected(15, false);
    EXPECT_EQ(Expect(client, 214, "15", {4}).at(0).data, "021452");
    EXPECT_EQ(Expect(client, 214, "00", {215}).size(), 1u);
    sim->SetIoDeviceConnected(15, true);
    EXPECT_EQ(Expect(client, 214, "15", {215}).size(), 1u);
}

TEST_F(IoSimulator, SelectorInputsAndLockPushTheirStateToSubscribers) {
    SimulatorConfig config;
    config.selectorSockets = 0;
    Start(config);
    EXPECT_EQ(Expect(client, 250, "", {5, 251}).at(1).data, "0101020003");
    EXPECT_EQ(Expect(client, 210, "", {5, 211}).at(1).data, "00000000");
    EXPECT_EQ(Expect(client, 21, "", {5, 22}).at(1).data, "0");

    sim->PushSelectorSockets(12);
    const auto twelve = Next(client, {251});
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(FieldNumber(twelve[0].data, 6, 2), 12);
    EXPECT_EQ(twelve[0].data.size(), 22u);
    sim->SetExternalInputs({true, false, true, false, false, false, false, false});
    EXPECT_EQ(Next(client, {211}).at(0).data, "10100000");
    sim->SetLockedAtBatchDone(true);
    EXPECT_EQ(Next(client, {22}).at(0).data, "1");

    // A later subscriber sees what was left.
    LoopbackClient later;
    ASSERT_TRUE(later.Connect(sim->port()));
    EXPECT_EQ(FieldNumber(Expect(later, 250, "", {5, 251}).at(1).data, 6, 2), 12);
    EXPECT_EQ(Expect(later, 210, "", {5, 211}).at(1).data, "10100000");
    EXPECT_EQ(Expect(later, 21, "", {5, 22}).at(1).data, "1");
}

// The demo cycle reaches every kind of I/O event, to subscribers only: each
// state is seen to change, so no answer to a subscription passes for the demo.
TEST_F(IoSimulator, TheDemoCycleFlipsWatchedFunctionsAndMovesTheLights) {
    SimulatorConfig config;
    config.eventIntervalMs = 5;
    Start(config);
    LoopbackClient bystander;
    ASSERT_TRUE(bystander.Connect(sim->port()));
    client.Send(BuildTelegram({216, 1, false, 0}, "003"));
    client.Send(BuildTelegram({220, 1, false, 0}, "004"));
    for (const int subscribe : {210, 250, 120, 21}) client.Send(BuildTelegram({subscribe, 1, false, 0}, ""));

    const std::map<int, std::size_t> wanted{{217, 2}, {221, 2}, {211, 2}, {251, 2},
                                            {22, 2},  {121, 1}, {122, 1}, {124, 1}};
    std::map<int, std::set<std::string>> seen;
    auto done = [&] {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const auto& want) { return seen[want.first].size() >= want.second; });
    };
    const auto deadline = testing::SteadyClock::now() + testing::kWait;
    while (!done()) {
        const auto telegram = client.NextTelegram();
        ASSERT_TRUE(telegram && testing::SteadyClock::now() < deadline) << "the cycle stopped short";
        if (telegram->mid == 217) {
            EXPECT_EQ(FunctionOfStatusData(telegram->data), 3);
        }
        if (telegram->mid == 221) {
            EXPECT_EQ(FunctionOfStatusData(telegram->data), 4);
        }
        seen[telegram->mid].insert(telegram->data);
    }
    const auto before = BeforeMarker({&bystander, &client});
    for (const int mid : before[0]) EXPECT_EQ(wanted.count(mid), 0u) << mid;
}

}  // namespace
}  // namespace vantrel::sim
