#include "monitors/monitor_handlers.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "monitors/io_decoders.h"
#include "monitors/monitor_records.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"

namespace vantrel {
namespace {

// A telegram's record, and whether its application acknowledge is left out.
struct Decoded {
    std::any record;
    bool withholdAcknowledge = false;
};
using Decoder = Decoded (*)(const ParsedTelegram& telegram, const WatchedFunctionTable& watched);

// An unwatched function is acknowledged as usual: the controller that sends it
// holds a subscription, whoever made it. The lock-at-batch-done monitor has no
// no-ack choice of its own, so its acknowledge is never left out.
Decoded FunctionStatusOf(MonitorKind monitor, FunctionStatus status, const WatchedFunctionTable& watched,
                         bool mayWithhold) {
    const std::optional<bool> noAck = watched.NoAck(monitor, status.function);
    return {FunctionStatusRecord{monitor, status.function, status.on, noAck.has_value()},
            mayWithhold && noAck.value_or(false)};
}

Decoded RelayFunction(const ParsedTelegram& telegram, const WatchedFunctionTable& watched) {
    return FunctionStatusOf(MonitorKind::Relays, DecodeFunctionStatus(telegram.data), watched, true);
}

Decoded DiginFunction(const ParsedTelegram& telegram, const WatchedFunctionTable& watched) {
    return FunctionStatusOf(MonitorKind::Digins, DecodeFunctionStatus(telegram.data), watched, true);
}

Decoded LockAtBatchDone(const ParsedTelegram& telegram, const WatchedFunctionTable& watched) {
    return FunctionStatusOf(MonitorKind::LockAtBatchDone, DecodeLockAtBatchDone(telegram.data), watched, false);
}

Decoded ExternalInputs(const ParsedTelegram& telegram, const WatchedFunctionTable&) {
    return {ExternalInputsRecord{DecodeExternalInputs(telegram.data)}};
}

Decoded IoStatus(const ParsedTelegram& telegram, const WatchedFunctionTable&) {
    return {DecodeIoDeviceStatus(telegram.data)};
}

Decoded Selector(const ParsedTelegram& telegram, const WatchedFunctionTable&) {
    return {DecodeSelectorSockets(telegram.data)};
}

Decoded LineControl(const ParsedTelegram& telegram, const WatchedFunctionTable&) {
    return {LineControlRecord{telegram.mid}};
}

// What each monitor telegram shows besides its record: the text of panel 1
// first, the control enabled last (empty: none).
struct MonitorTelegram {
    int mid;
    std::string_view status;
    std::string_view control;
    Decoder decode;
};

constexpr std::string_view kLineControlStatus = "New Job Line Control Status";
constexpr MonitorTelegram kMonitorTelegrams[] = {
    {22, {}, {}, LockAtBatchDone},
    {121, kLineControlStatus, "lineCtrlView", LineControl},
    {122, kLineControlStatus, "lineCtrlView", LineControl},
    {123, kLineControlStatus, "lineCtrlView", LineControl},
    {124, kLineControlStatus, "lineCtrlView", LineControl},
    {211, "New external monitored DigIn Status", "DigInView", ExternalInputs},
    {215, "IO Status", {}, IoStatus},
    {217, {}, {}, RelayFunction},
    {221, {}, {}, DiginFunction},
    {251, {}, "Selector", Selector},
};

// The engine has kept the copy, enabled the view button and shown the
// status already: these only decode for whoever prints them.
void ToolDataUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeToolData(RevisionTagged(telegram.revision, telegram.data)));
}

void ToolTagUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(ToolTagRecord{TagIdText(telegram.data)});
}

void SyncStatusUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeSyncStatus(telegram.data));
    out.Enable("syncView");
}

// Its row has no acknowledge to leave out.
void PairingStatusUpload(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodePairingStatus(telegram.data));
}

}  // namespace

void RegisterMonitorHandlers(HandlerRegistry& registry, std::shared_ptr<const WatchedFunctionTable> watched) {
    for (const MonitorTelegram& row : kMonitorTelegrams) {
        registry.Register(row.mid, [row, watched](const ParsedTelegram& telegram, HandlerOutput& out) {
            if (!row.status.empty()) out.Status(kEventPanel, std::string(row.status));
            Decoded decoded = row.decode(telegram, *watched);
            out.Deliver(std::move(decoded.record));
            if (decoded.withholdAcknowledge) out.WithholdAcknowledge();
            if (!row.control.empty()) out.Enable(row.control);
        });
    }
    registry.Register(41, ToolDataUpload);
    registry.Register(262, ToolTagUpload);
    registry.Register(263, ToolTagUpload);
    registry.Register(91, SyncStatusUpload);
    registry.Register(48, PairingStatusUpload);
}

}  // namespace vantrel
