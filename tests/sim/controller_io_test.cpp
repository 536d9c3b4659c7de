// The simulated controller's I/O without a line: what each request answers and
// raises, the state it leaves, and the demo's turns.
#include "sim/controller_io.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

// Keeps only the MIDs, so a whole reply or event list can be compared in one expectation.
std::vector<int> Mids(const std::vector<EventTelegram>& telegrams) {
    std::vector<int> mids;
    for (const EventTelegram& t : telegrams) mids.push_back(t.mid);
    return mids;
}

struct RequestCase {
    int mid;
    const char* data;
    std::vector<int> replies;
    // The test does not read statusReply when it is null.
    const char* statusReply;  // data of the second reply, if any
    std::vector<int> events;
};

TEST(ControllerIo, EachRequestIsAcceptedAndAnswersOrRaisesWhatItShould) {
    // Subscribe requests (216, 220) answer with an accept and then the current state of the
    // function. In that state the last digit is the state, 0 before any set. Unsubscribe requests
    // (219, 223) only accept. Set and reset (224, 225) raise a state event, and 131 to 133 each
    // raise one event.
    const RequestCase cases[] = {
        {216, "001", {5, 217}, "01001020", {}},
        {220, "010", {5, 221}, "01010020", {}},
        {219, "001", {5}, nullptr, {}},
        {223, "010", {5}, nullptr, {}},
        {224, "010", {5}, nullptr, {221}},
        {225, "010", {5}, nullptr, {221}},
        {131, "", {5}, nullptr, {121}},
        {132, "", {5}, nullptr, {122}},
        {133, "", {5}, nullptr, {123}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MID " << c.mid);
        // A fresh ControllerIo and subscription set for each case, so state from one request
        // cannot leak into the next.
        ControllerIo io;
        FunctionSubscriptions subscriptions;
        const IoAnswer answer = io.Request(c.mid, c.data, subscriptions);
        EXPECT_EQ(Mids(answer.replies), c.replies);
        ASSERT_FALSE(answer.replies.empty());
        // The first reply is the accept, carrying the requesting MID as four digits; for example,
        // 216 gives "0216".
        EXPECT_EQ(answer.replies[0].data, ZeroPadded(c.mid, 4));
        if (c.statusReply) {
            EXPECT_EQ(answer.replies[1].data, c.statusReply);
        }
        EXPECT_EQ(Mids(answer.events), c.events);
        for (const EventTelegram& t : answer.replies) EXPECT_EQ(t.revision, 1);
    }
}

// Subscriptions behave as sets per kind: a repeated subscribe adds nothing, and removing a number
// that was never added is harmless.
TEST(ControllerIo, SubscriptionsAreKeptPerFunctionAndKind) {
    ControllerIo io;
    FunctionSubscriptions subscriptions;
    io.Request(216, "001", subscriptions);
    io.Request(216, "002", subscriptions);
    io.Request(216, "001", subscriptions);  // twice: still one
    io.Request(220, "002", subscriptions);
    EXPECT_EQ(subscriptions.Of(FunctionKind::Relay), (std::set<int>{1, 2}));
    EXPECT_EQ(subscriptions.Of(FunctionKind::Digin), (std::set<int>{2}));
    io.Request(219, "002", subscriptions);
    io.Request(223, "005", subscriptions);  // never subscribed: nothing to remove
    EXPECT_EQ(subscriptions.Of(FunctionKind::Relay), (std::set<int>{1}));
    EXPECT_TRUE(subscriptions.Has(FunctionKind::Digin, 2));
    EXPECT_FALSE(subscriptions.Has(FunctionKind::Relay, 2));
}

TEST(ControllerIo, SetAndResetOfAnInputFunctionChangeItsStateAndReportIt) {
    ControllerIo io;
    FunctionSubscriptions subscriptions;
    // Setting digin 10 turns its state digit to 1 ("01010021"), and only for the Digin kind.
    auto event = io.Request(224, "010", subscriptions).events;
    ASSERT_EQ(event.size(), 1u);
    EXPECT_EQ(event[0].data, "01010021");
    EXPECT_TRUE(io.FunctionOn(FunctionKind::Digin, 10));
    EXPECT_FALSE(io.FunctionOn(FunctionKind::Relay, 10));  // the kinds do not share numbers
    // A later subscription starts from that state.
    EXPECT_EQ(io.Request(220, "010", subscriptions).replies[1].data, "01010021");

    event = io.Request(225, "010", subscriptions).events;
    EXPECT_EQ(event[0].data, "01010020");
    EXPECT_FALSE(io.FunctionOn(FunctionKind::Digin, 10));
}

// Device 0 lists relays 1 to 8 after "02" and digins 1 to 8 after "03", four characters each
// (three-digit number, one state digit). So relay 9 appears nowhere. Relay 8 sits at 6 + 7 × 4 =
// 34.
TEST(ControllerIo, DeviceStatusShowsTheFunctionStates) {
    ControllerIo io;
    io.SetFunction(FunctionKind::Relay, 1, true);
    io.SetFunction(FunctionKind::Relay, 8, true);
    io.SetFunction(FunctionKind::Digin, 1, true);
    io.SetFunction(FunctionKind::Relay, 9, true);  // on no device's relay
    EXPECT_EQ(io.DeviceStatus(0), "010002001100200030004000500060007000810300110020003000400050006000700080");
    // The device number follows the leading "01" as two digits.
    EXPECT_EQ(io.DeviceStatus(15).substr(0, 6), "011502");
    io.SetFunction(FunctionKind::Relay, 8, false);
    EXPECT_EQ(io.DeviceStatus(0).substr(34, 4), "0080");
}

TEST(ControllerIo, DevicesBeyondFifteenAreFaultyAndDisconnectedOnesSaySo) {
    ControllerIo io;
    const struct {
        int device;
        int refusal;
    } cases[] = {{0, 0}, {15, 0}, {16, 53}, {99, 53}, {-1, 53}};
    // Only devices 0 to 15 exist; every number outside that range, negative ones included, is
    // refused with 53.
    for (const auto& c : cases) EXPECT_EQ(io.DeviceRefusal(c.device), c.refusal) << c.device;

    io.SetDeviceConnected(3, false);
    EXPECT_EQ(io.DeviceRefusal(3), 52);
    EXPECT_EQ(io.DeviceRefusal(4), 0);
    // The unknown-device refusal wins over the disconnected one, so device 16 stays 53.
    io.SetDeviceConnected(16, false);
    EXPECT_EQ(io.DeviceRefusal(16), 53);  // no such device, connected or not
    io.SetDeviceConnected(3, true);
    EXPECT_EQ(io.DeviceRefusal(3), 0);
}

TEST(ControllerIo, SelectorKeepsItsSocketsWhenTheCountChanges) {
    ControllerIo io;
    // The socket count sits at offsets 6 and 7, followed by one digit per socket; the default is
    // eight, alternating lit and unlit.
    EXPECT_EQ(io.SelectorSockets(), "0101020803" "10101010");
    EventTelegram twelve = io.SetSelectorSockets(12);
    EXPECT_EQ(twelve.mid, 251);
    // Growing to 12 keeps the first eight digits and adds four unlit sockets.
    EXPECT_EQ(twelve.data, "0101021203" "101010100000");
    EXPECT_EQ(io.SetSelectorSockets(0).data, "0101020003");
    // Counts above 99 are clamped to 99, and negative counts (next line) to 0, which leaves no
    // socket digits.
    EXPECT_EQ(FieldNumber(io.SetSelectorSockets(150).data, 6, 2), 99);
    EXPECT_EQ(io.SetSelectorSockets(-4).data, "0101020003");
    // A controller built with 12 sockets starts with all twelve alternating, unlike one grown to
    // 12.
    EXPECT_EQ(ControllerIo(12).SelectorSockets(), "0101021203" "101010101010");
}

TEST(ControllerIo, InputsAndLockReportTheirNewState) {
    ControllerIo io;
    EXPECT_EQ(io.ExternalInputs(), "00000000");
    EXPECT_EQ(io.LockAtBatchDone(), "0");
    // Each input maps to one digit in order, so inputs 1 and 8 on give "10000001"; the change is
    // reported as MID 211.
    const EventTelegram inputs = io.SetExternalInputs({true, false, false, false, false, false, false, true});
    EXPECT_EQ(inputs.mid, 211);
    EXPECT_EQ(inputs.data, "10000001");
    EXPECT_EQ(io.ExternalInputs(), "10000001");
    const EventTelegram lock = io.SetLockedAtBatchDone(true);
    EXPECT_EQ(lock.mid, 22);
    EXPECT_EQ(lock.data, "1");
    EXPECT_EQ(io.LockAtBatchDone(), "1");
    EXPECT_EQ(ControllerIo::LineControlDone().mid, 124);
}

TEST(ControllerIo, DemoFlipsOnlyWatchedFunctions) {
    ControllerIo io;
    FunctionSubscriptions watched;
    // With nothing watched, the relay step reports nothing.
    EXPECT_TRUE(io.Demo(IoDemoStep::RelayFlips, watched).empty());
    watched.Add(FunctionKind::Relay, 1);
    watched.Add(FunctionKind::Relay, 284);
    watched.Add(FunctionKind::Digin, 10);
    // Relay 284 is flipped too, so watched numbers are not limited to the eight shown in device
    // status.
    auto flips = io.Demo(IoDemoStep::RelayFlips, watched);
    ASSERT_EQ(Mids(flips), (std::vector<int>{217, 217}));
    EXPECT_EQ(flips[0].data, "01001021");
    EXPECT_EQ(flips[1].data, "01284021");
    // A second relay step turns the watched relays back off.
    flips = io.Demo(IoDemoStep::RelayFlips, watched);
    EXPECT_EQ(flips[0].data, "01001020");
    EXPECT_FALSE(io.FunctionOn(FunctionKind::Relay, 284));
    flips = io.Demo(IoDemoStep::DiginFlips, watched);
    ASSERT_EQ(Mids(flips), std::vector<int>{221});
    EXPECT_TRUE(io.FunctionOn(FunctionKind::Digin, 10));
}

TEST(ControllerIo, DemoMovesTheLightsAndWalksTheLine) {
    // Three selector sockets, so the lit socket wraps back to the first after three turns.
    ControllerIo io(3);
    const FunctionSubscriptions none;
    std::vector<std::string> inputs, sockets, locks;
    std::vector<int> line;
    // Each turn runs every step once. The lit input moves one place, the lit socket moves one
    // place, line control walks 121, 122, 124, and the lock alternates starting at 1.
    for (int turn = 0; turn < 4; ++turn) {
        inputs.push_back(io.Demo(IoDemoStep::ExternalInputs, none).at(0).data);
        sockets.push_back(io.Demo(IoDemoStep::Selector, none).at(0).data.substr(10));
        line.push_back(io.Demo(IoDemoStep::LineControl, none).at(0).mid);
        locks.push_back(io.Demo(IoDemoStep::LockAtBatchDone, none).at(0).data);
    }
    EXPECT_EQ(inputs, (std::vector<std::string>{"10000000", "01000000", "00100000", "00010000"}));
    EXPECT_EQ(sockets, (std::vector<std::string>{"100", "010", "001", "100"}));
    EXPECT_EQ(line, (std::vector<int>{121, 122, 124, 121}));
    EXPECT_EQ(locks, (std::vector<std::string>{"1", "0", "1", "0"}));

    ControllerIo empty(0);
    // With no sockets, the selector step still sends a telegram, with a zero count and no socket
    // digits.
    EXPECT_EQ(empty.Demo(IoDemoStep::Selector, none).at(0).data, "0101020003");
}

}  // namespace
}  // namespace vantrel::sim
