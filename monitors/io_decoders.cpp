#include "monitors/io_decoders.h"

#include <algorithm>

#include "monitors/function_names.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

// MID 0215: groups of function number (3) and status (1).
constexpr std::size_t kRelayGroupsOffset = 6;
constexpr std::size_t kDiginGroupsOffset = 40;
constexpr std::size_t kGroupWidth = 4;
constexpr std::size_t kFunctionWidth = 3;

// MID 0251.
constexpr std::size_t kSocketCountOffset = 6;
constexpr std::size_t kSocketStatusOffset = 10;

int Number(std::string_view data, std::size_t offset, std::size_t width) {
    return static_cast<int>(FieldNumber(data, offset, width));
}

void ReadGroups(std::string_view data, std::size_t offset, std::array<int, kEightLamps>& functions,
                EightStatuses& statuses) {
    for (std::size_t k = 0; k < kEightLamps; ++k) {
        const std::size_t group = offset + k * kGroupWidth;
        functions[k] = Number(data, group, kFunctionWidth);
        statuses[k] = StatusOn(data, group + kFunctionWidth);
    }
}

}  // namespace

bool StatusOn(std::string_view data, std::size_t offset) { return FieldNumber(data, offset, 1) != 0; }

EightStatuses DecodeExternalInputs(std::string_view data) {
    EightStatuses inputs{};
    for (std::size_t k = 0; k < kEightLamps; ++k) inputs[k] = StatusOn(data, k);
    return inputs;
}

IoDeviceStatus DecodeIoDeviceStatus(std::string_view data) {
    IoDeviceStatus status;
    status.device = Number(data, 2, 2);
    ReadGroups(data, kRelayGroupsOffset, status.relayFunctions, status.relays);
    ReadGroups(data, kDiginGroupsOffset, status.diginFunctions, status.digins);
    return status;
}

FunctionStatus DecodeFunctionStatus(std::string_view data) { return {Number(data, 2, 3), StatusOn(data, 7)}; }

FunctionStatus DecodeLockAtBatchDone(std::string_view data) { return {kLockAtBatchOkFunction, StatusOn(data, 0)}; }

std::size_t SelectorSockets::ShownSockets() const { return std::min(statuses.size(), kEightLamps); }

SelectorSockets DecodeSelectorSockets(std::string_view data) {
    SelectorSockets selector;
    selector.device = Number(data, 2, 2);
    selector.announced = Number(data, kSocketCountOffset, 2);
    const std::string_view present = FieldText(data, kSocketStatusOffset, static_cast<std::size_t>(selector.announced));
    for (std::size_t k = 0; k < present.size(); ++k) selector.statuses.push_back(StatusOn(present, k));
    return selector;
}

}  // namespace vantrel
