#pragma once
// The pure part of the I/O status window: the entries of its device list and
// what its sixteen indicators show. White until a device reports, then red for
// on and white for off; grey once the controller said the device is missing or
// faulty, until the next status arrives.
#include <array>
#include <string>

#include "monitors/io_decoders.h"

namespace vantrel {

inline constexpr int kIoDeviceCount = 16;  // the internal I/O and fifteen expanders

// "0.   Internal IO", "1.   IOexpander 1" .. "15. IOexpander 15": the
// numbers of one digit take three blanks, those of two one.
std::string IoDeviceEntry(int device);

enum class IoLamp { Off, On, Unknown };

struct IoStatusLamps {
    std::array<IoLamp, kEightLamps> relays{};  // relay 1 first
    std::array<IoLamp, kEightLamps> digins{};  // input 1 first
};

IoStatusLamps LampsOf(const IoDeviceStatus& status);
IoStatusLamps UnknownLamps();

}  // namespace vantrel
