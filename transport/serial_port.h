#pragma once
// Opening a serial device with POSIX termios: exclusive, raw, 8 data bits, one
// stop bit, odd or no parity, no hardware flow control, DTR and RTS on.
#include <string>
#include <string_view>
#include <utility>

#include "transport/posix_socket.h"

namespace vantrel {

struct SerialLineSettings {
    int baudRate = 9600;
    bool oddParity = false;
};

// An open serial device, held exclusively while it is open. Closing gives the
// exclusivity up first: Linux keeps it for as long as anyone else still holds
// the device open, and it would turn away every later open but root's.
class SerialPortHandle {
public:
    SerialPortHandle() = default;
    explicit SerialPortHandle(UniqueFd fd) : fd_(std::move(fd)) {}
    ~SerialPortHandle() { Close(); }
    SerialPortHandle(SerialPortHandle&&) noexcept = default;
    SerialPortHandle& operator=(SerialPortHandle&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::move(other.fd_);
        }
        return *this;
    }

    int get() const { return fd_.get(); }
    bool valid() const { return fd_.valid(); }
    void Close();

private:
    UniqueFd fd_;
};

enum class SerialOpenFailure { None, Open, GetStatus, SetStatus };

// What went wrong, in the words of the error box ("Error When Open Comm port").
std::string_view OpenFailureText(SerialOpenFailure failure);

struct SerialOpenResult {
    SerialPortHandle fd;
    SerialOpenFailure failure = SerialOpenFailure::None;
    std::string systemText;  // the operating system's words for the failure
};

SerialOpenResult OpenSerialPort(const std::string& device, const SerialLineSettings& settings);

// Writes every byte to a non-blocking descriptor; false with the system's text on failure.
bool WriteAll(int fd, std::string_view bytes, const WakeEvent& wake, std::string* systemText);

}  // namespace vantrel
