/*
 * Gives tests a session window and a transport-free engine that only record what happens.
 * RecordingWindow implements SessionWindow by storing each call in public fields that tests then
 * read. LineRecordingEngine is a commThread built with the program's handler set, but its
 * transport hooks only record. A test builds the window, builds the engine on it, feeds it
 * controller telegrams made by FromController through Receive, and then inspects the engine's sent
 * list and the window's fields. The engine keeps a reference to the window, so the window must
 * outlive it.
 */
#pragma once
// A headless session window that records what the engine asks of it, and an
// engine whose line is a list of sent telegrams: the engine's decisions tested
// without sockets or threads.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lists/alarm_handlers.h"
#include "protocol/comm_thread.h"
#include "protocol/session_records.h"
#include "protocol/telegram.h"
#include "results/result_handlers.h"
#include "session/handler_set.h"

namespace vantrel::testing {

class RecordingWindow : public SessionWindow {
public:
    void ShowConnected(const RoleTexts&, bool, bool) override { ++connectedCalls; }
    void ShowErrorBox(const std::string& text) override { errorBoxes.push_back(text); }
    void ShowClosed(const RoleTexts&, bool) override { ++closedCalls; }
    void ShowTitle(const std::string& title, const std::string&) override { this->title = title; }
    // BeginUnit and EndUnit only count, so after a balanced run of handler work unitDepth is back
    // at 0, and a missing EndUnit leaves it at 1.
    void BeginUnit() override { ++unitDepth; }
    void EndUnit() override { --unitDepth; }
    void ShowSentTelegram(std::string_view bytes, std::string_view name) override {
        log.push_back("sent " + std::string(name));
        // LineRecordingEngine passes an empty name, so for its telegrams log holds just "sent "
        // while events holds, for example, "sent 18" for MID 18.
        events.push_back("sent " + std::to_string(ReadMid(bytes)));  // names depend on the transport
        sentBytes.emplace_back(bytes);
    }
    void ShowReceivedTelegram(std::string_view, std::string_view name) override {
        log.push_back("received " + std::string(name));
    }
    void ShowStatus(StatusPanel panel, const std::string& text) override {
        // Keyed by the (bar, panel) pair, so a later text for the same panel replaces the earlier
        // one; events keeps every text in order.
        status[{panel.bar, panel.panel}] = text;
        events.push_back("status " + text);
    }
    // Starts are recorded as true and stops as false, in call order; the interval is ignored.
    void StartTimer(SessionTimer timer, int) override { timers.push_back({timer, true}); }
    void StopTimer(SessionTimer timer) override { timers.push_back({timer, false}); }
    void DropConnection() override {
        ++dropCalls;
        events.push_back("drop");
    }
    void EngineTerminated() override {}
    // The flag round-trips through SetDoNotSendAck, while ackMid108Flag changes only when a test
    // sets it directly.
    bool doNotSendAck() const override { return doNotSendAckFlag; }
    void SetDoNotSendAck(bool on) override { doNotSendAckFlag = on; }
    bool ackMid108() const override { return ackMid108Flag; }
    void EnableControl(std::string_view control) override { enabled.emplace_back(control); }
    void AddToSchedule(const ScheduleRow& row) override { schedule.push_back(row); }
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so each
    // test is independent and unknown record types are only counted in records.
    void DeliverRecord(std::any record) override {
        // A later caption for the same button replaces the earlier one.
        if (const auto* r = std::any_cast<ButtonCaption>(&record)) captions[r->button] = r->caption;
        if (std::any_cast<JobOffCaptionToggle>(&record)) ++jobOffToggles;
        if (const auto* r = std::any_cast<WorkOrderRows>(&record)) workOrders.push_back(*r);
        if (const auto* r = std::any_cast<SyncResultReceived>(&record)) syncResults.push_back(r->taggedCopy);
        // Only the newest selection is kept.
        if (const auto* r = std::any_cast<SelectionShown>(&record)) selection = {r->label, r->value};
        if (const auto* r = std::any_cast<VantrelEnabledState>(&record)) vantrelRed = r->red;
        if (const auto* r = std::any_cast<CommandErrorEntry>(&record)) errorList.push_back(r->text);
        if (const auto* r = std::any_cast<ApplicationRetryRequest>(&record)) retryMids.push_back(r->failedMid);
        if (const auto* r = std::any_cast<ControllerTime>(&record)) controllerTime = r->data;
        if (std::any_cast<IoIndicatorsGrey>(&record)) ++ioGreyCalls;
        if (const auto* r = std::any_cast<PairingText>(&record)) pairingText = r->text;
        if (const auto* r = std::any_cast<AlarmShown>(&record)) alarms.push_back("show " + r->code);
        if (const auto* r = std::any_cast<AlarmEventEntry>(&record))
            alarms.push_back("list " + r->text + " / " + r->eventNumber);
        if (std::any_cast<AlarmAcknowledgement>(&record)) alarms.push_back("acknowledged");
        if (const auto* r = std::any_cast<JobInfo>(&record)) jobIds.push_back(r->jobId);
        ++records;
    }

    // A panel that was never shown gives an empty string.
    std::string statusText(StatusPanel panel) const {
        const auto found = status.find({panel.bar, panel.panel});
        return found == status.end() ? std::string() : found->second;
    }

    int connectedCalls = 0, closedCalls = 0, dropCalls = 0, unitDepth = 0, jobOffToggles = 0, ioGreyCalls = 0, records = 0;
    bool doNotSendAckFlag = false, ackMid108Flag = false, vantrelRed = false;
    std::string title, controllerTime, pairingText;
    // events: what was sent, shown on a panel or dropped, in order.
    std::vector<std::string> log, events, sentBytes, enabled, errorList, errorBoxes;
    std::map<std::pair<int, int>, std::string> status;
    std::map<std::string, std::string> captions;
    std::vector<std::pair<SessionTimer, bool>> timers;
    std::pair<std::string, std::string> selection;
    std::vector<int> retryMids;
    std::vector<ScheduleRow> schedule;
    std::vector<std::string> alarms;
    std::vector<int> jobIds;
    std::vector<WorkOrderRows> workOrders;
    std::vector<std::string> syncResults;
};

// The engine with a line that only records: TransmitLocked logs the telegram.
class LineRecordingEngine : public commThread {
public:
    // The work-order tracker is taken from the handler set before its registry is moved into
    // SetHandlers, so tests can still reach the tracker afterwards.
    explicit LineRecordingEngine(RecordingWindow& window, ConnectionParameters parameters = {})
        : commThread(window, std::move(parameters)), window_(window) {
        HandlerSet set = BuildHandlerSet();
        workOrders = set.workOrders;
        SetHandlers(std::move(set.registry));
    }

    // HandleReceived runs synchronously on the calling thread, so the effects are visible as soon
    // as Receive returns.
    void Receive(std::string_view telegram) { HandleReceived(telegram); }
    // Start and Join do nothing, so no thread ever runs and everything happens inside the test's
    // own calls.
    void Start() override {}
    void Join() override {}
    void SetLinkParameters(int, int, int) override {}
    void CheckMessageTimeout() override {}
    // Closing the transport is only counted in closeCalls.
    void CloseTransport() override { ++closeCalls; }

    // MIDs and sequence numbers of what went on the line.
    std::vector<std::pair<int, int>> sent;
    std::vector<std::string> sentTelegrams;
    int closeCalls = 0;
    int pausedMs = 0;
    std::shared_ptr<WorkOrderTracker> workOrders;

protected:
    void TransmitLocked(std::string_view telegram) override {
        sentTelegrams.emplace_back(telegram);
        // The sequence number is the two characters at offset 16 of the telegram.
        sent.push_back({ReadMid(telegram), static_cast<int>(FieldNumber(telegram, 16, 2))});
        // Echoing to the window puts every transmitted telegram into the window's log, events and
        // sentBytes as well.
        window_.ShowSentTelegram(telegram, "");
    }
    void AfterReceive(const ParsedTelegram&) override {}
    bool ReadsSequenceNumbers() const override { return true; }
    // Waits add up instead of sleeping, so a test can check how long the engine asked to wait
    // without time passing.
    void Pause(int milliseconds) override { pausedMs += milliseconds; }
    void Wake() override {}

private:
    RecordingWindow& window_;
};

// A received telegram as a controller would send it.
inline std::string FromController(int mid, std::string_view data = {}, int revision = 1, bool noAck = false,
                                  int sequence = 0) {
    // With the defaults, the telegram has revision 1, acknowledgement requested and sequence 0.
    return BuildTelegram({mid, revision, noAck, sequence}, data);
}

}  // namespace vantrel::testing
