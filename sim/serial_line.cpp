/*
 * Builds the controller's ASCII serial frame by wrapping a telegram, NUL included, in STX and ETX.
 */
#include "sim/serial_line.h"

#include "transport/serial_framing.h"

namespace vantrel::sim {

std::string FrameControllerAscii(std::string_view telegramWithNul) {
    std::string frame;
    frame.reserve(telegramWithNul.size() + 2);
    frame += kStx;
    frame += telegramWithNul;
    frame += kEtx;
    return frame;
}

}  // namespace vantrel::sim
