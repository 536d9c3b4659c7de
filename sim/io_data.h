#pragma once
// Data fields of the controller's relay, input, I/O device, selector and lock
// telegrams, laid out where the tester reads them. Pure.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sim {

enum class FunctionKind { Relay, Digin };

// The MIDs of one kind of function.
struct FunctionMids {
    FunctionKind kind;
    int subscribe;
    int status;  // the controller's report of one function
    int unsubscribe;
};
const FunctionMids& MidsOf(FunctionKind kind);
// The kind whose status MID (0217, 0221) this is.
std::optional<FunctionKind> KindOfStatusMid(int mid);

inline constexpr int kFunctionWidth = 3;
inline constexpr std::size_t kIoLamps = 8;      // relays, inputs, sockets shown per window
inline constexpr int kIoDevices = 16;           // 0 the internal I/O, 1 to 15 expanders
inline constexpr int kMostSockets = 99;         // the count has two digits

using EightLamps = std::array<bool, kIoLamps>;

// MID 0217 and 0221: "01", the function (3 digits), "02", the status (1 digit).
std::string FunctionStatusData(int function, bool on);
// The function a status data field names; 0 when it names none.
int FunctionOfStatusData(std::string_view data);

// MID 0211: eight status digits, input 1 first.
std::string ExternalInputsData(const EightLamps& inputs);

// One relay or input of an I/O device: the function it carries and its state.
struct IoPoint {
    int function = 0;
    bool on = false;
};
// MID 0215: "01" device (2) "02" eight relays (function 3, status 1) "03"
// eight inputs (function 3, status 1), 72 characters.
std::string IoDeviceStatusData(int device, const std::array<IoPoint, kIoLamps>& relays,
                               const std::array<IoPoint, kIoLamps>& inputs);

// MID 0251: "01" device (2) "02" socket count (2) "03" one status digit per socket.
std::string SelectorSocketsData(int device, const std::vector<bool>& sockets);

// MID 0022: the lock state as one digit.
std::string LockAtBatchDoneData(bool locked);

}  // namespace vantrel::sim
