// One connection's I/O requests through the simulated controller, without a
// line: request data in, the controller's telegrams out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "protocol/telegram.h"
#include "sim/simulated_controller.h"

namespace vantrel::sim {
namespace {

// A fixed time for every Receive and TakeOutgoing call, so no case depends on the clock.
const auto kNow = std::chrono::system_clock::from_time_t(1'700'000'000);

std::string Telegram(int mid, std::string_view data = "") { return BuildTelegram({mid, 1, false, 0}, data); }

// One outgoing telegram reduced to what the cases compare; the defaulted == lets whole answer
// lists be compared, and operator<< prints them on failure.
struct Sent {
    int mid = 0;
    std::string data;
    bool noAck = false;
    bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    return out << "MID " << sent.mid << " \"" << sent.data << "\"";
}

class IoRequests : public ::testing::Test {
protected:
    void SetUp() { Begin(); }
    // Rebuilds the I/O state and the controller from config, dropping subscriptions and watched
    // functions; a case that changes config must call it again.
    void Begin() {
        io = std::make_shared<ControllerIo>(config.selectorSockets);
        controller.emplace(config, nullptr, io);
    }

    // Keeps the receive report so a test can look at the events meant for other connections, then
    // drains what this connection was sent.
    std::vector<Sent> Exchange(int mid, std::string_view data = "") {
        report = controller->Receive(Telegram(mid, data), {}, kNow);
        return Take();
    }

    std::vector<Sent> Take() {
        std::vector<Sent> sent;
        for (const Outgoing& out : controller->TakeOutgoing({}, kNow)) {
            // Every outgoing telegram must parse to a nonzero MID at revision 1; noAck is kept so
            // acknowledge handling shows in comparisons.
            const ParsedTelegram telegram = ParseHeader(out.bytes, true);
            EXPECT_NE(telegram.mid, 0) << out.bytes;
            EXPECT_EQ(telegram.revision, 1);
            sent.push_back({telegram.mid, telegram.data, telegram.noAck});
        }
        return sent;
    }

    SimulatorConfig config;
    std::shared_ptr<ControllerIo> io;
    std::optional<SimulatedController> controller;
    ReceiveReport report;
};

struct RequestCase {
    int mid;
    const char* data;
    std::vector<Sent> answer;
};

TEST_F(IoRequests, RequestDataDecidesTheAnswer) {
    // Well-formed requests get MID 0005 echoing the request, plus the current state where they
    // subscribe; a well-formed device number with no device gets error 53, and a malformed request
    // gets error 01 alone.
    const RequestCase cases[] = {
        // Well formed.
        {200, "1200000003", {{5, "0200"}}},
        {214, "00", {{215, "010002001000200030004000500060007000800300100020003000400050006000700080"}}},
        {214, "15", {{215, "011502001000200030004000500060007000800300100020003000400050006000700080"}}},
        {214, "16", {{4, "021453"}}},
        {214, "99", {{4, "021453"}}},
        {216, "001", {{5, "0216"}, {217, "01001020"}}},
        {220, "151", {{5, "0220"}, {221, "01151020"}}},
        {219, "001", {{5, "0219"}}},
        {223, "001", {{5, "0223"}}},
        {224, "010", {{5, "0224"}}},  // the 0221 it raises reaches subscribers only
        {225, "010", {{5, "0225"}}},
        {254, "01010212000000", {{5, "0254"}}},
        {255, "01150210000000", {{5, "0255"}}},
        {131, "", {{5, "0131"}}},
        {210, "", {{5, "0210"}, {211, "00000000"}}},
        {250, "", {{5, "0250"}, {251, "010102080310101010"}}},
        {21, "", {{5, "0021"}, {22, "0"}}},
        {120, "", {{5, "0120"}}},
        // Malformed: command error 01, and nothing else happens.
        {200, "120000000", {{4, "020001"}}},
        {200, "1200000004", {{4, "020001"}}},
        {214, "0", {{4, "021401"}}},
        {214, "000", {{4, "021401"}}},
        {214, "1a", {{4, "021401"}}},
        {216, "01", {{4, "021601"}}},
        {216, "1000", {{4, "021601"}}},
        {219, "-05", {{4, "021901"}}},
        {220, "", {{4, "022001"}}},
        {223, "12x", {{4, "022301"}}},
        {224, "10", {{4, "022401"}}},
        {225, "0100", {{4, "022501"}}},
        {254, "0101021200000", {{4, "025401"}}},
        {254, "01010212000004", {{4, "025401"}}},
        {255, "02150210000000", {{4, "025501"}}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MID " << c.mid << " \"" << c.data << "\"");
        // A fresh controller per case, so a subscription made by one case cannot add a status to
        // another's answer.
        Begin();
        EXPECT_EQ(Exchange(c.mid, c.data), c.answer);
    }
}

// States set before subscribing show in the first status: relay 7 and input 7 read on, while input
// 8, never set, reads off.
TEST_F(IoRequests, ASubscribedFunctionGetsItsCurrentStateAtOnce) {
    io->SetFunction(FunctionKind::Relay, 7, true);
    EXPECT_EQ(Exchange(216, "007"), (std::vector<Sent>{{5, "0216"}, {217, "01007021"}}));
    io->SetFunction(FunctionKind::Digin, 7, true);
    EXPECT_EQ(Exchange(220, "007"), (std::vector<Sent>{{5, "0220"}, {221, "01007021"}}));
    EXPECT_EQ(Exchange(220, "008"), (std::vector<Sent>{{5, "0220"}, {221, "01008020"}}));
}

// Only relay 1 and input 10 are watched, so two of the four pushed statuses pass; kind and number
// must both match.
TEST_F(IoRequests, FunctionStatusesReachOnlyTheFunctionsWatched) {
    Exchange(216, "001");
    Exchange(220, "010");
    controller->PushEvent(217, 1, FunctionStatusData(1, true));
    controller->PushEvent(217, 1, FunctionStatusData(2, true));   // not watched
    controller->PushEvent(221, 1, FunctionStatusData(1, true));   // a relay's number, but an input
    controller->PushEvent(221, 1, FunctionStatusData(10, true));
    EXPECT_EQ(Take(), (std::vector<Sent>{{217, "01001021"}, {221, "01010021"}}));

    // After this exchange, relay 1's status no longer gets through and the relay drops out of the
    // watched set, while input 10 stays.
    Exchange(219, "001");
    controller->PushEvent(217, 1, FunctionStatusData(1, false));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(controller->watchedFunctions().Of(FunctionKind::Digin), std::set<int>{10});
    EXPECT_TRUE(controller->watchedFunctions().Of(FunctionKind::Relay).empty());
}

TEST_F(IoRequests, SettingAWatchedInputFunctionReportsItAfterTheAccept) {
    Exchange(220, "010");
    // The accept comes first, then the status; report.events carries the change once, whether or
    // not this connection watches it.
    EXPECT_EQ(Exchange(224, "010"), (std::vector<Sent>{{5, "0224"}, {221, "01010021"}}));
    EXPECT_EQ(report.events.size(), 1u);  // for the other connections
    EXPECT_EQ(Exchange(225, "010"), (std::vector<Sent>{{5, "0225"}, {221, "01010020"}}));
    EXPECT_EQ(Exchange(224, "011"), (std::vector<Sent>{{5, "0224"}}));  // not watched here
    EXPECT_EQ(report.events.size(), 1u);
    EXPECT_TRUE(io->FunctionOn(FunctionKind::Digin, 11));
}

TEST_F(IoRequests, LineControlGoesToTheLineControlSubscribers) {
    // A line control request is accepted and handed on as an event even with no subscriber here;
    // after 120, each report follows its accept at once.
    EXPECT_EQ(Exchange(132), (std::vector<Sent>{{5, "0132"}}));
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].mid, 122);
    Exchange(120);
    EXPECT_EQ(Exchange(131), (std::vector<Sent>{{5, "0131"}, {121, ""}}));
    EXPECT_EQ(Exchange(133), (std::vector<Sent>{{5, "0133"}, {123, ""}}));
    controller->PushEvent(124, 1, "");
    EXPECT_EQ(Take(), (std::vector<Sent>{{124, ""}}));
    // After 126, a pushed 124 no longer reaches this connection.
    Exchange(126);
    controller->PushEvent(124, 1, "");
    EXPECT_TRUE(Take().empty());
}

TEST_F(IoRequests, StateEventsGoToTheirSubscribersOnly) {
    // Pushed before any subscription, the events are dropped; four subscriptions then let all five
    // through, 121 and 124 both resting on 120.
    for (const int mid : {22, 211, 251, 121, 124}) controller->PushEvent(mid, 1, "");
    EXPECT_TRUE(Take().empty());
    for (const int mid : {21, 210, 250, 120}) Exchange(mid);
    for (const int mid : {22, 211, 251, 121, 124}) controller->PushEvent(mid, 1, "");
    EXPECT_EQ(Take().size(), 5u);
}

TEST_F(IoRequests, ADeviceSwitchedOffIsNotConnected) {
    // A known device switched off gives error 52 rather than 53, and only that device is refused.
    io->SetDeviceConnected(2, false);
    EXPECT_EQ(Exchange(214, "02"), (std::vector<Sent>{{4, "021452"}}));
    EXPECT_EQ(Exchange(214, "03")[0].mid, 215);
    io->SetDeviceConnected(2, true);
    EXPECT_EQ(Exchange(214, "02")[0].mid, 215);
}

TEST_F(IoRequests, AGenericRequestForTheDeviceStatusIsCheckedAlike) {
    // MID 0006: requested MID 0215, revision 001, extra data "07" of length 02.
    EXPECT_EQ(Exchange(6, "02150010207")[0].mid, 215);
    // The device named in the extra data, 07, comes back at offset 2.
    EXPECT_EQ(Exchange(6, "02150010207")[0].data.substr(0, 4), "0107");
    // Length 02 with "17" names a device that does not exist, so error 53 as for MID 0214; length
    // 01 with "7" is a one-digit device, malformed, so error 01.
    EXPECT_EQ(Exchange(6, "02150010217"), (std::vector<Sent>{{4, "000653"}}));
    EXPECT_EQ(Exchange(6, "0215001017"), (std::vector<Sent>{{4, "000601"}}));
}

TEST_F(IoRequests, AGenericSubscriptionToAStatusWatchesTheFunctionItNames) {
    // MID 0008: MID 0217, wanted revision 001, extra data "5" of length 01.
    EXPECT_EQ(Exchange(8, "0217001015")[0].mid, 5);
    // The function in the extra data joins the relay watch set, so only function 5's status
    // passes.
    EXPECT_EQ(controller->watchedFunctions().Of(FunctionKind::Relay), std::set<int>{5});
    controller->PushEvent(217, 1, FunctionStatusData(5, true));
    controller->PushEvent(217, 1, FunctionStatusData(6, true));
    EXPECT_EQ(Take(), (std::vector<Sent>{{217, "01005021"}}));

    // Naming none, it takes every input function.
    Exchange(8, "022100100");
    controller->PushEvent(221, 1, FunctionStatusData(6, true));
    controller->PushEvent(221, 1, FunctionStatusData(60, true));
    EXPECT_EQ(Take().size(), 2u);
    // After this MID 0009 for 0221, no input status reaches this connection.
    Exchange(9, "022100");
    controller->PushEvent(221, 1, FunctionStatusData(6, true));
    EXPECT_TRUE(Take().empty());
}

TEST_F(IoRequests, ConfiguredReplyDataReplacesTheCurrentStateOnSubscribing) {
    // Configured reply data is read when the controller is built, hence Begin again; it replaces
    // the computed 251 data as given.
    config.replyData = {{251, "0101021203101010101010"}};
    Begin();
    EXPECT_EQ(Exchange(250), (std::vector<Sent>{{5, "0250"}, {251, "0101021203101010101010"}}));
}

TEST_F(IoRequests, TheResultThatCompletesABatchLocksTheTool) {
    Exchange(1);
    Exchange(60);
    Exchange(21);
    controller->PushResults(10);
    std::vector<Sent> sent = Take();
    for (int result = 1; result < 10; ++result) {
        ASSERT_EQ(sent.size(), 1u) << result;
        EXPECT_EQ(sent[0].mid, 61);
        sent = Exchange(62);  // the acknowledge lets the next one go
    }
    // What follows the ninth acknowledge holds the tenth result together with the lock status, and
    // the shared I/O state shows the lock too.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mid, 61);
    EXPECT_EQ(sent[1], (Sent{22, "1"}));
    EXPECT_EQ(io->LockAtBatchDone(), "1");
}

}  // namespace
}  // namespace vantrel::sim
