#pragma once
// The forms the controller insists on in the data fields of the I/O requests,
// so that a tester's format faults come back as command error 01 instead of
// passing unnoticed. Pure.
#include <string_view>

namespace vantrel::sim {

inline constexpr int kInvalidDataError = 1;
inline constexpr int kIoDeviceNotConnectedError = 52;
inline constexpr int kFaultyIoDeviceError = 53;

// MID 0200: ten relay positions, each 0 off, 1 on, 2 flash or 3 do not care.
bool RelayPositionsWellFormed(std::string_view data);
// MID 0214: the device as two digits.
bool DeviceNumberWellFormed(std::string_view data);
// MID 0216, 0219, 0220, 0223, 0224, 0225: the function as three digits.
bool FunctionNumberWellFormed(std::string_view data);
// MID 0254, 0255: "01", the device as two digits, "02", eight lamp commands 0 to 3.
bool SelectorLampsWellFormed(std::string_view data);

}  // namespace vantrel::sim
