/*
 * Registers one handler each for MIDs 71, 74 and 76. Each handler decodes the telegram data and
 * delivers alarm-panel events, alarm/event-list entries and event-panel status text through
 * HandlerOutput.
 */
#include "lists/alarm_handlers.h"

#include "protocol/status_decoders.h"

namespace vantrel {
namespace {

void AlarmIndicated(const ParsedTelegram& telegram, HandlerOutput& out) {
    // The alarm indication is decoded according to the telegram's revision.
    const AlarmIndication alarm = DecodeAlarmIndication(telegram.data, telegram.revision);
    out.Deliver(AlarmShown{alarm.code, alarm.controllerReady, alarm.toolReady});
    out.Status(kEventPanel, alarm.statusText);
    out.Deliver(AlarmEventEntry{alarm.listText, alarm.eventNumber});
}

void AlarmAcknowledged(const ParsedTelegram&, HandlerOutput& out) {
    out.Deliver(AlarmAcknowledgement{});
    out.Status(kEventPanel, "Alarm Acknowledge");
}

void AlarmStatusReported(const ParsedTelegram& telegram, HandlerOutput& out) {
    const AlarmStatus status = DecodeAlarmStatus(telegram.data);
    // An active alarm in a status report is shown like an indicated alarm. An inactive one is
    // delivered as the same acknowledgement MID 0074 produces.
    if (status.active)
        out.Deliver(AlarmShown{status.code, status.controllerReady, status.toolReady});
    else
        out.Deliver(AlarmAcknowledgement{});
    out.Status(kEventPanel, status.statusText);
}

}  // namespace

void RegisterAlarmHandlers(HandlerRegistry& registry) {
    registry.Register(71, AlarmIndicated);
    registry.Register(74, AlarmAcknowledged);
    registry.Register(76, AlarmStatusReported);
}

}  // namespace vantrel
