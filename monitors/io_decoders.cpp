/*
 * Turns the raw data field of each I/O status telegram into the typed results declared in
 * io_decoders.h, reading every field at the offsets and widths set in io_layouts. Two small
 * helpers narrow FieldNumber to int, and ReadGroups walks the paired function and status fields
 * that GroupFields builds, so the relay and digital-input halves of MID 0215 share one loop. Every
 * status character goes through StatusOn, so any non-zero digit counts as on. The
 * lock-at-batch-done decoder supplies function 284 itself, since its telegram carries only the
 * status.
 */
#include "monitors/io_decoders.h"

#include <algorithm>
#include <span>

#include "monitors/function_names.h"
#include "monitors/io_layouts.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

int Number(std::string_view data, std::size_t offset, std::size_t width) {
    return static_cast<int>(FieldNumber(data, offset, width));
}

int Number(std::string_view data, const LayoutField& field) { return Number(data, field.offset, field.width); }

// Group k's function is field 2k and its status is field 2k + 1, in the order GroupFields lays
// them out; only the status field's offset is used, since StatusOn reads one character.
void ReadGroups(std::string_view data, std::span<const LayoutField, 2 * io_layouts::kGroups> groups,
                std::array<int, kEightLamps>& functions, EightStatuses& statuses) {
    static_assert(io_layouts::kGroups == kEightLamps);
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        functions[k] = Number(data, groups[2 * k]);
        statuses[k] = StatusOn(data, groups[2 * k + 1].offset);
    }
}

}  // namespace

bool StatusOn(std::string_view data, std::size_t offset) { return FieldNumber(data, offset, 1) != 0; }

EightStatuses DecodeExternalInputs(std::string_view data) {
    EightStatuses inputs{};
    static_assert(io_layouts::kExternalInputs.size() == kEightLamps);
    for (std::size_t k = 0; k < kEightLamps; ++k) inputs[k] = StatusOn(data, io_layouts::kExternalInputs[k].offset);
    return inputs;
}

IoDeviceStatus DecodeIoDeviceStatus(std::string_view data) {
    IoDeviceStatus status;
    status.device = Number(data, io_layouts::kIoDevice);
    ReadGroups(data, io_layouts::kRelayGroups, status.relayFunctions, status.relays);
    ReadGroups(data, io_layouts::kDiginGroups, status.diginFunctions, status.digins);
    return status;
}

FunctionStatus DecodeFunctionStatus(std::string_view data) {
    return {Number(data, io_layouts::kFunction), StatusOn(data, io_layouts::kFunctionStatus.offset)};
}

FunctionStatus DecodeLockAtBatchDone(std::string_view data) {
    return {kLockAtBatchOkFunction, StatusOn(data, io_layouts::kLockAtBatchDone.offset)};
}

// A selector with 12 statuses still shows 8 lamps; one with 3 statuses shows 3.
std::size_t SelectorSockets::ShownSockets() const { return std::min(statuses.size(), kEightLamps); }

SelectorSockets DecodeSelectorSockets(std::string_view data) {
    SelectorSockets selector;
    selector.device = Number(data, io_layouts::kSelectorDevice);
    selector.announced = Number(data, io_layouts::kSocketCount);
    // Asks for announced × kSocketStatusWidth characters from offset 10, so an announced 3 asks
    // for offsets 10 to 12; the loop then reads one status per character that actually came back.
    const std::string_view present = FieldText(data, io_layouts::kSocketStatusOffset,
                                               static_cast<std::size_t>(selector.announced) * io_layouts::kSocketStatusWidth);
    for (std::size_t k = 0; k < present.size(); ++k) selector.statuses.push_back(StatusOn(present, k));
    return selector;
}

}  // namespace vantrel
