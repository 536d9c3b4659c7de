/*
 * Turns device statuses into lamp states and formats the entries of the device list.
 */
#include "monitors/windows/io_status_view.h"

namespace vantrel {
namespace {

std::array<IoLamp, kEightLamps> Lamps(const EightStatuses& statuses) {
    std::array<IoLamp, kEightLamps> lamps{};
    // A true status becomes On and a false one Off; Unknown comes only from UnknownLamps.
    for (std::size_t k = 0; k < kEightLamps; ++k) lamps[k] = statuses[k] ? IoLamp::On : IoLamp::Off;
    return lamps;
}

}  // namespace

std::string IoDeviceEntry(int device) {
    // For example, device 3 gives "3.   IOexpander 3" and device 12 gives "12. IOexpander 12".
    const std::string number = std::to_string(device) + (device < 10 ? ".   " : ". ");
    return device == 0 ? number + "Internal IO" : number + "IOexpander " + std::to_string(device);
}

IoStatusLamps LampsOf(const IoDeviceStatus& status) { return {Lamps(status.relays), Lamps(status.digins)}; }

IoStatusLamps UnknownLamps() {
    IoStatusLamps lamps;
    lamps.relays.fill(IoLamp::Unknown);
    lamps.digins.fill(IoLamp::Unknown);
    return lamps;
}

}  // namespace vantrel
