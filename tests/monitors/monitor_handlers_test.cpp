// The monitor telegrams through their handlers: what each shows, the record it
// delivers, and when the acknowledge of a function status is left out.
#include "monitors/monitor_handlers.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "monitors/monitor_records.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"

namespace vantrel {
namespace {

// Records every call a handler makes on its output, so tests can compare statuses, enabled
// controls, delivered records and a withheld acknowledge; a status sent to any panel other than
// the event panel fails the test.
struct Delivered : HandlerOutput {
    void Status(StatusPanel panel, const std::string& text) override {
        EXPECT_EQ(panel, kEventPanel);
        statuses.push_back(text);
    }
    void Enable(std::string_view control) override { enabled.emplace_back(control); }
    void Deliver(std::any record) override { records.push_back(std::move(record)); }
    void WithholdAcknowledge() override { acknowledgeWithheld = true; }
    bool acknowledgeWithheld = false;
    std::vector<std::string> statuses, enabled;
    std::vector<std::any> records;
};

// The session's three monitors as the windows keep them, published to the
// table the handlers read.
class MonitorHandlers : public ::testing::Test {
protected:
    // The handlers hold the shared table, so a later Publish from the fixture is what they read
    // when the next telegram is handled, with no need to register again.
    MonitorHandlers() { RegisterMonitorHandlers(registry_, table_); }

    // Builds a revision-1 telegram for the MID and runs its registered handler. A missing handler
    // is a failure that returns an empty output, and every handled telegram must deliver exactly
    // one record.
    Delivered Handle(int mid, std::string data) const {
        ParsedTelegram telegram;
        telegram.mid = mid;
        telegram.revision = 1;
        telegram.data = std::move(data);
        Delivered out;
        const TelegramHandler* handler = registry_.Find(mid);
        if (handler == nullptr) {
            ADD_FAILURE() << "no handler for MID " << mid;
            return out;
        }
        (*handler)(telegram, out);
        EXPECT_EQ(out.records.size(), 1u) << "MID " << mid;
        return out;
    }
    // The function status a telegram delivered.
    FunctionStatusRecord StatusRecord(const Delivered& out) const {
        // any_cast on a pointer gives null for a record of another type, so a record of the wrong
        // type and no record at all both end in a default record and a failure.
        const auto* record = out.records.empty() ? nullptr : std::any_cast<FunctionStatusRecord>(&out.records.front());
        if (record == nullptr) {
            ADD_FAILURE() << "no FunctionStatusRecord";
            return {};
        }
        return *record;
    }

    // The lock monitor is a separate relay-kind monitor. The return after the switch only covers a
    // value outside the enum.
    FunctionMonitor& Monitor(MonitorKind kind) {
        switch (kind) {
            case MonitorKind::Relays: return relays_;
            case MonitorKind::Digins: return digins_;
            case MonitorKind::LockAtBatchDone: return lock_;
        }
        return relays_;
    }
    // Publish follows Confirm, so the table holds the confirmed entry; the handlers read only what
    // was last published.
    void Watch(MonitorKind kind, int function, bool noAck) {
        ASSERT_TRUE(Monitor(kind).Begin(function, noAck));
        Monitor(kind).Confirm();
        table_->Publish(kind, Monitor(kind));
    }
    // A subscription on its way out: published, not yet confirmed.
    void Subscribing(MonitorKind kind, int function, bool noAck) {
        // Publishing before Confirm lets a handler see the pending no-ack choice, as when a status
        // arrives ahead of its subscription's confirmation.
        ASSERT_TRUE(Monitor(kind).Begin(function, noAck));
        table_->Publish(kind, Monitor(kind));
    }
    // Remove changes only the monitor; the publish is what makes the handlers stop treating the
    // function as watched.
    void Unwatch(MonitorKind kind, int function) {
        Monitor(kind).Remove(function);
        table_->Publish(kind, Monitor(kind));
    }

    // Shared between the fixture and the handlers registered in the constructor; each Publish
    // updates what the handlers read for that monitor kind.
    std::shared_ptr<WatchedFunctionTable> table_ = std::make_shared<WatchedFunctionTable>();
    FunctionMonitor relays_{FunctionKind::Relay};
    FunctionMonitor digins_{FunctionKind::Digin};
    FunctionMonitor lock_{FunctionKind::Relay};
    HandlerRegistry registry_;
};

struct ShownCase {
    int mid;
    const char* data;
    std::vector<std::string> statuses;
    std::vector<std::string> enabled;
};

TEST_F(MonitorHandlers, EachTelegramShowsItsTextAndEnablesItsControl) {
    const std::string line = "New Job Line Control Status";
    // An empty list means the telegram shows no text or enables no control. MIDs 121 to 124 share
    // one text and one control, and the relay, input and lock statuses show nothing.
    const ShownCase cases[] = {
        {22, "1", {}, {}},
        {121, "", {line}, {"lineCtrlView"}},
        {122, "", {line}, {"lineCtrlView"}},
        {123, "", {line}, {"lineCtrlView"}},
        {124, "", {line}, {"lineCtrlView"}},
        {211, "10100000", {"New external monitored DigIn Status"}, {"DigInView"}},
        {215, "", {"IO Status"}, {}},
        {217, "01001021", {}, {}},
        {221, "01010021", {}, {}},
        {251, "010102080310100000", {}, {"Selector"}},
        // The engine shows the tool and tag statuses with the copies it keeps.
        {41, "01SIMTOOL0000001", {}, {}},
        {48, "0105022024-05-06:07:08:09", {}, {}},
        {91, "01030200012032024-05-06:07:08:0904105010110202203031", {}, {"syncView"}},
        {262, "01FF000A10", {}, {}},
        {263, "01FF000A10", {}, {}},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.mid);
        const Delivered out = Handle(c.mid, c.data);
        EXPECT_EQ(out.statuses, c.statuses);
        EXPECT_EQ(out.enabled, c.enabled);
        // None of these telegrams withholds the acknowledge, since no function is watched in this
        // test.
        EXPECT_FALSE(out.acknowledgeWithheld);
    }
    // Nothing else of the monitors' telegrams has a handler here.
    EXPECT_EQ(registry_.mids(), (std::vector<int>{22, 41, 48, 91, 121, 122, 123, 124, 211, 215, 217, 221, 251, 262, 263}));
}

TEST_F(MonitorHandlers, RecordsCarryWhatTheTelegramSaid) {
    const Delivered inputs = Handle(211, "10100000");
    ASSERT_NE(std::any_cast<ExternalInputsRecord>(&inputs.records.front()), nullptr);
    EXPECT_EQ(std::any_cast<ExternalInputsRecord>(inputs.records.front()).inputs,
              (EightStatuses{true, false, true, false, false, false, false, false}));

    // This data stops after the relay groups, so relays 1 and 8 read on and every input reads off.
    const Delivered io = Handle(215, "0100  0011002000300040005000600070008110");
    ASSERT_NE(std::any_cast<IoDeviceStatus>(&io.records.front()), nullptr);
    const IoDeviceStatus status = std::any_cast<IoDeviceStatus>(io.records.front());
    EXPECT_EQ(status.relays, (EightStatuses{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(status.digins, EightStatuses{});  // the inputs' groups are missing: off

    const Delivered selector = Handle(251, "010102080310100000");
    ASSERT_NE(std::any_cast<SelectorSockets>(&selector.records.front()), nullptr);
    const SelectorSockets sockets = std::any_cast<SelectorSockets>(selector.records.front());
    EXPECT_EQ(sockets.device, 1);
    EXPECT_EQ(sockets.announced, 8);
    EXPECT_EQ(sockets.statuses, (std::vector<bool>{true, false, true, false, false, false, false, false}));

    // Each line-control MID delivers a record that carries its own MID.
    for (const int mid : {121, 122, 123, 124}) {
        const Delivered line = Handle(mid, "");
        ASSERT_NE(std::any_cast<LineControlRecord>(&line.records.front()), nullptr) << mid;
        EXPECT_EQ(std::any_cast<LineControlRecord>(line.records.front()).mid, mid);
    }

    // MID 22 is delivered as a status of function 284 for the lock monitor.
    const FunctionStatusRecord lock = StatusRecord(Handle(22, "1"));
    EXPECT_EQ(lock.monitor, MonitorKind::LockAtBatchDone);
    EXPECT_EQ(lock.function, 284);
    EXPECT_TRUE(lock.on);

    // The MID chooses the monitor: 217 reports relays and 221 reports inputs, each with the
    // function and on state taken from the data.
    const FunctionStatusRecord relay = StatusRecord(Handle(217, "01320022"));  // "2" is on
    EXPECT_EQ(relay.monitor, MonitorKind::Relays);
    EXPECT_EQ(relay.function, 320);
    EXPECT_TRUE(relay.on);
    const FunctionStatusRecord digin = StatusRecord(Handle(221, "01010020"));
    EXPECT_EQ(digin.monitor, MonitorKind::Digins);
    EXPECT_EQ(digin.function, 10);
    EXPECT_FALSE(digin.on);
}

// The status-window telegrams decode with the pure decoders; the revision
// of the tool data comes from the header, as the kept copy names it.
TEST_F(MonitorHandlers, StatusWindowRecordsCarryWhatTheTelegramSaid) {
    // The sync line is the text form of the decoded record, so one string compares the whole
    // decode.
    const Delivered sync = Handle(91, "01030200012032024-05-06:07:08:0904105010110202203031");
    ASSERT_NE(std::any_cast<SyncStatus>(&sync.records.front()), nullptr);
    EXPECT_EQ(SyncStatusLine(std::any_cast<SyncStatus>(sync.records.front())),
              "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles: 1/1 OK, 2/2 NOK, 3/3 OK");

    const Delivered pairing = Handle(48, "0105022024-05-06:07:08:09");
    ASSERT_NE(std::any_cast<PairingStatus>(&pairing.records.front()), nullptr);
    EXPECT_EQ(PairingLine(std::any_cast<PairingStatus>(pairing.records.front())), "pairing: READY 2024-05-06:07:08:09");
    EXPECT_FALSE(pairing.acknowledgeWithheld);  // its row has none to withhold

    for (const int mid : {262, 263}) {
        const Delivered tag = Handle(mid, "01FF000A10");
        ASSERT_NE(std::any_cast<ToolTagRecord>(&tag.records.front()), nullptr) << mid;
        EXPECT_EQ(std::any_cast<ToolTagRecord>(tag.records.front()).text, "255-000-010-016") << mid;
    }
    // Data that ends right after its first two characters gives a tag of all zeros.
    EXPECT_EQ(std::any_cast<ToolTagRecord>(Handle(262, "01").records.front()).text, "000-000-000-000");

    // Revision 1 has no primary tool; revision 5 does.
    const std::string revision5 = std::string("01SIMTOOL0000001020000001234") + std::string(250, '0');
    // The same long data is handled as revision 1 and as revision 5. The revision comes from the
    // telegram header, and only revision 1 reports the primary tool as not available, while the
    // serial and tightening fields read the same in both.
    for (const int revision : {1, 5}) {
        ParsedTelegram telegram;
        telegram.mid = 41;
        telegram.revision = revision;
        telegram.data = revision5;
        Delivered out;
        (*registry_.Find(41))(telegram, out);
        ASSERT_EQ(out.records.size(), 1u);
        const auto* tool = std::any_cast<ToolDataTexts>(&out.records.front());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->revision, revision);
        EXPECT_EQ(tool->Text("toolSer"), "SIMTOOL0000001");
        EXPECT_EQ(tool->Text("tight"), "1234");
        EXPECT_EQ(tool->Text("PrimaryTool") == kToolDataNotAvailable, revision == 1) << revision;
    }
}

struct AckCase {
    const char* name;
    int mid;
    const char* data;
    bool watched;
    bool withheld;
};

TEST_F(MonitorHandlers, AcknowledgeLeftOutOnlyForAFunctionWatchedWithNoAck) {
    // Relays 1 (no-ack) and 3 (ack), input 10 (no-ack) and lock function 284 (no-ack) are watched
    // before the cases run.
    Watch(MonitorKind::Relays, 1, true);
    Watch(MonitorKind::Relays, 3, false);
    Watch(MonitorKind::Digins, 10, true);
    Watch(MonitorKind::LockAtBatchDone, 284, true);  // a no-ack the lock monitor never asks for
    // Each MID checks only its own monitor's table, so function 10 counts as watched for 221 but
    // not for 217. A telegram cut after the function still finds relay 1 and withholds its
    // acknowledge. MID 22 is acknowledged although 284 is watched with no-ack.
    const AckCase cases[] = {
        {"relay watched with no-ack", 217, "01001021", true, true},
        {"relay watched with ack", 217, "01003021", true, false},
        {"relay not watched", 217, "01002021", false, false},
        {"input watched with no-ack", 221, "01010020", true, true},
        {"an input's number is no relay", 217, "01010021", false, false},
        {"a relay's number is no input", 221, "01001021", false, false},
        {"cut before the function: function 0", 217, "01", false, false},
        {"cut after the function: status off", 217, "01001", true, true},
        {"lock at batch done is always acknowledged", 22, "1", true, false},
    };
    for (const AckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Delivered out = Handle(c.mid, c.data);
        EXPECT_EQ(StatusRecord(out).watched, c.watched);
        EXPECT_EQ(out.acknowledgeWithheld, c.withheld);
    }
}

TEST_F(MonitorHandlers, DecisionFollowsTheTableAsItChanges) {
    // Nothing is published yet, so relay 1 is unwatched and acknowledged.
    EXPECT_FALSE(Handle(217, "01001021").acknowledgeWithheld);
    // A status that beats the confirmation of its subscription is answered as asked.
    Subscribing(MonitorKind::Relays, 1, true);
    EXPECT_TRUE(Handle(217, "01001021").acknowledgeWithheld);
    // Confirming completes the pending subscription before the second one begins; the Watch that
    // follows publishes the result.
    Monitor(MonitorKind::Relays).Confirm();
    // A second subscription asks for the acknowledge: the first choice stays.
    Watch(MonitorKind::Relays, 1, false);
    EXPECT_TRUE(Handle(217, "01001021").acknowledgeWithheld);
    // After the removal is published, the status is neither watched nor withheld.
    Unwatch(MonitorKind::Relays, 1);
    const Delivered after = Handle(217, "01001021");
    EXPECT_FALSE(after.acknowledgeWithheld);
    EXPECT_FALSE(StatusRecord(after).watched);
    // The session's engine ended: every monitor's entries go at once.
    Watch(MonitorKind::Digins, 10, true);
    // Clear on the table empties every monitor kind at once, so input 10's no-ack choice no longer
    // withholds the acknowledge.
    table_->Clear();
    EXPECT_FALSE(Handle(221, "01010021").acknowledgeWithheld);
}

}  // namespace
}  // namespace vantrel
