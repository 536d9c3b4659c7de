// The tool's telegrams and the sync status: laid out by the simulator, read
// back with the tester's own decoders; pairing, tool data by revision, sync
// status and tag over loopback TCP, and who gets their events.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tool_data.h"
#include "protocol/telegram.h"
#include "sim/event_data.h"
#include "sim/simulator_exchange.h"
#include "sim/tool_status_data.h"

namespace vantrel::sim {
namespace {

using testing::LoopbackClient;
using testing::SimulatorExchange;

// The keep-alive serves as a marker: anything that arrives on a line before it belongs to what was
// pushed ahead of it.
constexpr int kKeepAliveMid = 9999;

// As the tester keeps a MID 0041: the header revision as three digits, then the data field.
ToolDataTexts ReadToolData(int revision, std::string_view data) {
    // Revision 3 becomes "003" in front of the data, which is the same string the tester stores
    // and decodes.
    return DecodeToolData(ZeroPadded(revision, 3) + std::string(data));
}

// --- Data fields -------------------------------------------------------------

TEST(ToolStatusData, ToolDataOfRevisionThreeIsTheSampleOfTheIssue) {
    // Each field is a two-digit parameter number and a fixed-width value; the tester drops leading
    // zeros, so "0000001234" comes back as "1234", and where two decimals apply "001234" comes
    // back as "12.34".
    const std::string expected = std::string("01SIMTOOL0000001") + "020000001234" + "032024-01-01:00:00:00" +
                                 "040000000001" + "05001234" + "062024-02-02:00:00:00" + "070000000077" + "0801" +
                                 "0902" + "10003" + "11SIM 1.0            " + "12002550" + "13001000" + "14120000";
    EXPECT_EQ(ToolData({}, 3), expected);
    const ToolDataTexts tool = ReadToolData(3, expected);
    const std::pair<const char*, const char*> shown[] = {
        {"toolSer", "SIMTOOL0000001"}, {"tight", "1234"},       {"calValue", "12.34"},
        {"TightsinceServ", "77"},      {"Tooltype", "01"},      {"OpenEndData", "003"},
        {"SWVersion", "SIM 1.0"},      {"ToolMaxTorque", "25.50"}, {"GearRatio", "10.00"},
        {"ToolFullSpeed", "1200.00"},  {"PrimaryTool", "N/A"},  {"ToolModel", "N/A"},
    };
    // Revision 3 does not reach PrimaryTool or ToolModel, so both read "N/A" and not an empty
    // text.
    for (const auto& [control, text] : shown) EXPECT_EQ(tool.Text(control), text) << control;
}

// Each revision carries its own fields and no more; the tester reads every one of them.
TEST(ToolStatusData, ToolDataOfEachRevisionReadsWhole) {
    // The data grows with each revision: 61, 136, 160, 164 and 180 characters for revisions 1 to
    // 5.
    const struct {
        int revision;
        std::size_t length;
        const char* lastField;  // the control of the newest field the revision carries
        const char* lastText;
        const char* firstAbsent;  // nullptr: none
    } cases[] = {
        {1, 61, "serialNr", "0000000001", "calValue"},
        {2, 136, "SWVersion", "SIM 1.0", "ToolMaxTorque"},
        {3, 160, "ToolFullSpeed", "1200.00", "PrimaryTool"},
        {4, 164, "PrimaryTool", "01", "ToolModel"},
        {5, 180, "ToolModel", "SIM-TOOL-MODEL", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        const std::string data = ToolData({}, c.revision);
        EXPECT_EQ(data.size(), c.length);
        const ToolDataTexts tool = ReadToolData(c.revision, data);
        EXPECT_EQ(tool.Text("toolSer"), "SIMTOOL0000001");
        EXPECT_EQ(tool.Text(c.lastField), c.lastText);
        if (c.firstAbsent) {
            // The first field of the next revision is absent, and the tester shows it as
            // kToolDataNotAvailable.
            EXPECT_EQ(tool.Text(c.firstAbsent), kToolDataNotAvailable);
        }
        // Absent fields get a placeholder, so no decoded value is ever empty.
        for (const ToolDataValue& value : tool.values) EXPECT_FALSE(value.text.empty()) << value.control;
    }
    // Revisions outside 1 to 5 are clamped: 0 lays out as revision 1, and 9 lays out as revision
    // 5.
    EXPECT_EQ(ToolData({}, 0), ToolData({}, 1));
    EXPECT_EQ(ToolData({}, 9), ToolData({}, 5));
}

TEST(ToolStatusData, PairingCommandsAndTheirStatus) {
    const struct {
        const char* request;
        std::optional<PairingAction> action;
    } requests[] = {
        {"0101", PairingAction::Start}, {"0102", PairingAction::Abort}, {"0103", PairingAction::Status},
        {"0104", std::nullopt},         {"0100", std::nullopt},         {"0201", std::nullopt},
        {"01", std::nullopt},           {"", std::nullopt},             {"01011", std::nullopt},
        {"01 1", std::nullopt},
    };
    // Only an exact four characters count: "01" followed by 01, 02 or 03. A wrong prefix, an
    // unknown code, a shorter or longer text, or a space inside all give no action.
    for (const auto& r : requests) EXPECT_EQ(PairingActionOf(r.request), r.action) << '"' << r.request << '"';

    // Start makes the tool ready whatever the status was (9 here), Abort makes it aborted, and
    // Status leaves it as it was (7 stays 7).
    EXPECT_EQ(PairingStatusAfter(PairingAction::Start, 9), kPairingReady);
    EXPECT_EQ(PairingStatusAfter(PairingAction::Abort, kPairingReady), kPairingAborted);
    EXPECT_EQ(PairingStatusAfter(PairingAction::Status, 7), 7);

    const std::string data = PairingStatusData(5, "2024-05-06:07:08:09");
    // The layout is "01", the status in two digits, then "02" and the time, so status 5 gives
    // "0105" followed by "02" and the time.
    EXPECT_EQ(data, "0105022024-05-06:07:08:09");
    const PairingStatus read = DecodePairingStatus(data);
    EXPECT_EQ(read.status, 5);
    EXPECT_EQ(read.time, "2024-05-06:07:08:09");
    // PairingStatusOfData reads only the status out of the same data, and it gives the same 5.
    EXPECT_EQ(PairingStatusOfData(data), 5);
}

TEST(ToolStatusData, SyncStatusReadsAsTheGridShowsIt) {
    SyncStatusSample sample;
    sample.spindles = 3;
    sample.syncId = 12;
    sample.time = "2024-05-06:07:08:09";
    // Spindle 2 fails, which makes the overall result NOK while spindles 1 and 3 stay OK.
    sample.failedSpindles = {2};
    const SyncStatus status = DecodeSyncStatus(SyncStatusData(sample));
    EXPECT_EQ(status.announcedSpindles, 3);
    EXPECT_EQ(status.syncId, "00012");
    EXPECT_EQ(status.time, "2024-05-06:07:08:09");
    EXPECT_EQ(status.ok, false);
    // The line lists each spindle as its number over its position with its own state, after the
    // id, the time and the overall result.
    EXPECT_EQ(SyncStatusLine(status), "sync status: 00012 2024-05-06:07:08:09 NOK, 3 spindles: 1/1 OK, 2/2 NOK, 3/3 OK");

    // Every count the option allows lays out whole; the grid shows at most its rows.
    for (const int spindles : {0, 1, 5, 50, 51, 99}) {
        SCOPED_TRACE(spindles);
        sample.spindles = spindles;
        // With no failures every spindle and the overall result read OK.
        sample.failedSpindles.clear();
        const SyncStatus read = DecodeSyncStatus(SyncStatusData(sample));
        EXPECT_EQ(read.announcedSpindles, spindles);
        EXPECT_EQ(read.ok, true);
        // announcedSpindles keeps the full count, while the decoded records stop at
        // kSyncSpindleRows; at 99 spindles only the grid's rows come back.
        EXPECT_EQ(read.spindles.size(), std::min<std::size_t>(static_cast<std::size_t>(spindles), kSyncSpindleRows));
        for (std::size_t k = 0; k < read.spindles.size(); ++k) {
            EXPECT_EQ(read.spindles[k].spindle, static_cast<int>(k) + 1);
            EXPECT_TRUE(read.spindles[k].ok);
        }
    }
}

TEST(ToolStatusData, TheDemoSendsTheConfiguredSpindlesAndEveryPairingStatus) {
    std::set<int> pairing;
    // Ninety demo steps with 7 spindles: every sync status carries 7 records, tag data is 10
    // characters, and the pairing statuses seen over the run must cover 1 to 9.
    for (long long n = 0; n < 10 * 9; ++n) {
        const EventTelegram event = DemoEvent(n, 7);
        if (event.mid == 91) {
            EXPECT_EQ(DecodeSyncStatus(event.data).spindles.size(), 7u);
        }
        if (event.mid == 48) pairing.insert(DecodePairingStatus(event.data).status);
        if (event.mid == 262) {
            EXPECT_EQ(event.data.size(), 10u);
        }
    }
    EXPECT_EQ(pairing, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// --- Over loopback -----------------------------------------------------------

class ToolStatusSimulator : public SimulatorExchange {
protected:
    // The MIDs that came on each line before a keep-alive pushed to all of them.
    std::vector<std::vector<int>> BeforeMarker(const std::vector<LoopbackClient*>& lines) {
        // The marker goes to every connection. Each line is read until it shows up; a missing
        // telegram ends that line's loop with a failure rather than reading on.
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

    // A pairing command: accepted, then the status it led to.
    int Pair(std::string_view action, LoopbackClient* from = nullptr) {
        // MID 0047 is first accepted with MID 0005, whose data echoes "0047". The MID 0048 status
        // it caused then follows on the same line.
        const ParsedTelegram accepted = Answer(47, 1, action, from);
        EXPECT_EQ(accepted.mid, 5);
        EXPECT_EQ(accepted.data, "0047");
        // The status is read from the line that sent the command, and it is 0 when none came.
        const auto status = (from != nullptr ? *from : client).NextTelegram();
        EXPECT_TRUE(status && status->mid == 48) << "no pairing status after " << action;
        return status ? DecodePairingStatus(status->data).status : 0;
    }
};

TEST_F(ToolStatusSimulator, PairingCommandsMoveTheToolsStatus) {
    Start();
    LoopbackClient other;
    // A second connection shows that both lines drive and see the one tool state.
    ASSERT_TRUE(other.Connect(sim->port()));
    const struct {
        const char* action;
        int status;
        bool fromOther;
    } steps[] = {
        {"0103", kPairingNotPairedNotConnected, false},
        {"0101", kPairingReady, false},
        {"0103", kPairingReady, true},  // one tool, whichever connection asks
        {"0102", kPairingAborted, true},
        {"0103", kPairingAborted, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        EXPECT_EQ(Pair(step.action, step.fromOther ? &other : nullptr), step.status);
    }

    // Bad data and a refusal get MID 0004 and no status.
    const ParsedTelegram bad = Answer(47, 1, "0109");
    EXPECT_EQ(bad.mid, 4);
    EXPECT_EQ(bad.data, "004701");
    sim->RefuseMid(47, 61);
    const ParsedTelegram refused = Answer(47, 1, "0101");
    EXPECT_EQ(refused.mid, 4);
    EXPECT_EQ(refused.data, "004761");
    // Neither line got a pairing status after the error or the refusal: the marker is the first
    // thing to arrive on both.
    EXPECT_EQ(BeforeMarker({&client, &other}), (std::vector<std::vector<int>>{{}, {}}));
    sim->ClearRefusals();
    // The refused Start left no trace: the status is still aborted.
    EXPECT_EQ(Pair("0103"), kPairingAborted);
}

TEST_F(ToolStatusSimulator, ToolDataComesInTheNearestRevisionItHas) {
    Start();
    const struct {
        int asked;
        int answered;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {999, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const ParsedTelegram reply = Answer(40, c.asked, "");
        ASSERT_EQ(reply.mid, 41);
        EXPECT_EQ(reply.revision, c.answered);
        EXPECT_EQ(reply.data, ToolData({}, c.answered));
    }
    // Asked for through a generic data request, the same.
    const ParsedTelegram generic = Answer(6, 1, "0041003");
    EXPECT_EQ(generic.mid, 41);
    EXPECT_EQ(generic.revision, 3);
    EXPECT_EQ(ReadToolData(generic.revision, generic.data).Text("GearRatio"), "10.00");
}

TEST_F(ToolStatusSimulator, SubscriptionsAnswerWithTheCurrentState) {
    SimulatorConfig config;
    config.spindles = 5;
    Start(config);
    // A subscription is accepted and then answered at once with the current state, which here has
    // the 5 configured spindles, all OK.
    EXPECT_EQ(Answer(90, 1, "").data, "0090");
    const auto sync = client.NextTelegram();
    ASSERT_TRUE(sync && sync->mid == 91);
    const SyncStatus status = DecodeSyncStatus(sync->data);
    EXPECT_EQ(status.spindles.size(), 5u);
    EXPECT_EQ(status.ok, true);

    EXPECT_EQ(Answer(261, 1, "").data, "0261");
    const auto tag = client.NextTelegram();
    ASSERT_TRUE(tag && tag->mid == 262);
    EXPECT_EQ(tag->data, "010A1B2C3D");
}

// Sync status and tag only to their subscribers, the pairing status to everyone;
// an unsubscribed line hears no more of them.
TEST_F(ToolStatusSimulator, EventsReachTheirSubscribers) {
    Start();
    LoopbackClient bystander;
    ASSERT_TRUE(bystander.Connect(sim->port()));
    // Only the client subscribes, to sync status (90) and to tag (261); each answer is followed by
    // the current state of what was subscribed.
    for (const auto& [subscribe, current] : {std::pair{90, 91}, std::pair{261, 262}}) {
        EXPECT_EQ(Answer(subscribe, 1, "").mid, 5);
        const auto state = client.NextTelegram();
        EXPECT_TRUE(state && state->mid == current) << subscribe;
    }
    // Before anything is pushed, neither line has anything waiting ahead of the marker.
    EXPECT_EQ(BeforeMarker({&client, &bystander}), (std::vector<std::vector<int>>{{}, {}}));

    const auto pushAll = [&] {
        sim->PushEvent(91, 1, SyncStatusData({}));
        sim->PushEvent(262, 1, ToolTagData("FF000A10"));
        sim->PushEvent(48, 1, PairingStatusData(3, "2024-05-06:07:08:09"));
    };
    pushAll();
    // The client receives all three pushes in the order they were pushed, while the bystander
    // receives only the pairing status.
    EXPECT_EQ(BeforeMarker({&client, &bystander}), (std::vector<std::vector<int>>{{91, 262, 48}, {48}}));

    // MIDs 0093 and 0264 end the two subscriptions; after that both lines receive only the pairing
    // status.
    EXPECT_EQ(Answer(93, 1, "").data, "0093");
    EXPECT_EQ(Answer(264, 1, "").data, "0264");
    pushAll();
    EXPECT_EQ(BeforeMarker({&client, &bystander}), (std::vector<std::vector<int>>{{48}, {48}}));
}

// The demo reaches subscribers with the configured spindles, and every line with the pairing status.
TEST_F(ToolStatusSimulator, TheDemoCycleSendsSyncStatusPairingAndTag) {
    SimulatorConfig config;
    // A 2 ms interval lets many demo cycles run within the wait.
    config.eventIntervalMs = 2;
    config.spindles = 4;
    Start(config);
    LoopbackClient bystander;
    ASSERT_TRUE(bystander.Connect(sim->port()));
    // Both subscriptions are sent without waiting for their answers. The accepts land in seen
    // under MID 5, which the loop condition never looks at.
    client.Send(BuildTelegram({90, 1, false, 0}, ""));
    client.Send(BuildTelegram({261, 1, false, 0}, ""));

    // Three different ones of each: the answer to the subscription and at least two of the demo.
    std::map<int, std::set<std::string>> seen;
    const auto deadline = testing::SteadyClock::now() + testing::kWait;
    // Distinct data strings are counted, so the same telegram repeated does not count twice. Three
    // of each means the subscription's current state plus at least two different demo ones.
    while (seen[91].size() < 3 || seen[48].size() < 3 || seen[262].size() < 3) {
        const auto telegram = client.NextTelegram();
        // Both loops share one deadline, so a cycle that stops fails the test instead of waiting
        // forever.
        ASSERT_TRUE(telegram && testing::SteadyClock::now() < deadline) << "the cycle stopped short";
        if (telegram->mid == 91) {
            EXPECT_EQ(DecodeSyncStatus(telegram->data).spindles.size(), 4u);
        }
        seen[telegram->mid].insert(telegram->data);
    }
    // The bystander hears the pairing, never the subscribers' events.
    bool pairingHeard = false;
    while (!pairingHeard) {
        const auto telegram = bystander.NextTelegram();
        ASSERT_TRUE(telegram && testing::SteadyClock::now() < deadline) << "no pairing status on the bystander";
        // Anything that reaches the bystander before the pairing status must be neither a sync
        // status nor a tag.
        EXPECT_TRUE(telegram->mid != 91 && telegram->mid != 262) << telegram->mid;
        pairingHeard = telegram->mid == 48;
    }
}

}  // namespace
}  // namespace vantrel::sim
