#pragma once
// Opening a serial device with POSIX termios: exclusive, raw, 8 data bits, one
// stop bit, odd or no parity, no hardware flow control, DTR and RTS on.
#include <string>

#include "transport/posix_socket.h"

namespace vantrel {

struct SerialLineSettings {
    int baudRate = 9600;
    bool oddParity = false;
};

enum class SerialOpenFailure { None, Open, GetStatus, SetStatus };

struct SerialOpenResult {
    UniqueFd fd;
    SerialOpenFailure failure = SerialOpenFailure::None;
    std::string systemText;  // the operating system's words for the failure
};

SerialOpenResult OpenSerialPort(const std::string& device, const SerialLineSettings& settings);

// Writes every byte to a non-blocking descriptor; false with the system's text on failure.
bool WriteAll(int fd, std::string_view bytes, const WakeEvent& wake, std::string* systemText);

}  // namespace vantrel
