/*
 * Opens a serial device for exclusive use and sets it up as a raw line with the requested baud
 * rate and optional odd parity. OpenSerialPort reports any failure in SerialOpenResult, naming the
 * stage that failed and giving the system's error text, and OpenFailureText turns that stage into
 * the error-box wording. SerialPortHandle::Close gives up the exclusive claim before the
 * descriptor is closed. WriteAll pushes a whole buffer through the non-blocking descriptor,
 * waiting for room each time the device is full.
 */
#include "transport/serial_port.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vantrel {
namespace {

struct BaudRate {
    int rate;
    speed_t speed;
};
// These are the only rates accepted; any other rate makes OpenSerialPort fail at the SetStatus
// stage with the text for EINVAL.
constexpr std::array kBaudRates{
    BaudRate{1200, B1200},   BaudRate{2400, B2400},   BaudRate{4800, B4800},     BaudRate{9600, B9600},
    BaudRate{19200, B19200}, BaudRate{38400, B38400}, BaudRate{57600, B57600},   BaudRate{115200, B115200},
    BaudRate{230400, B230400},
};

bool SpeedFor(int rate, speed_t* speed) {
    for (const BaudRate& entry : kBaudRates)
        if (entry.rate == rate) {
            *speed = entry.speed;
            return true;
        }
    return false;
}

}  // namespace

void SerialPortHandle::Close() {
    // A handle that is already closed, or was moved from, does nothing here, so the destructor and
    // an explicit Close can both run.
    if (!fd_.valid()) return;
    ::ioctl(fd_.get(), TIOCNXCL);
    fd_.Reset();
}

std::string_view OpenFailureText(SerialOpenFailure failure) {
    switch (failure) {
        case SerialOpenFailure::None: return {};
        case SerialOpenFailure::Open: return "Error When Open Comm port";
        case SerialOpenFailure::GetStatus: return "Error When Getting Comm Status";
        case SerialOpenFailure::SetStatus: return "Error When Setting Comm Status";
    }
    // Reached only for a value outside the enumerators; it gives the same empty text as None.
    return {};
}

SerialOpenResult OpenSerialPort(const std::string& device, const SerialLineSettings& settings) {
    SerialOpenResult result;
    // The caller reads errno while building the arguments, before Close runs, so closing cannot
    // change the reported text. The descriptor is closed, so a device that failed halfway through
    // setup is not kept open.
    auto fail = [&](SerialOpenFailure failure, int error) {
        result.fd.Close();
        result.failure = failure;
        result.systemText = std::strerror(error);
        return std::move(result);
    };
    // O_NOCTTY keeps the device from becoming the process's controlling terminal. O_NONBLOCK makes
    // reads and writes return at once, which WriteAll's EAGAIN handling relies on.
    result.fd = SerialPortHandle(UniqueFd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)));
    if (!result.fd.valid()) return fail(SerialOpenFailure::Open, errno);
    // Exclusive: a second open of the device fails while we hold it.
    if (::ioctl(result.fd.get(), TIOCEXCL) != 0) return fail(SerialOpenFailure::Open, errno);

    termios line{};
    if (::tcgetattr(result.fd.get(), &line) != 0) return fail(SerialOpenFailure::GetStatus, errno);
    speed_t speed{};
    // An unsupported rate is checked only after tcgetattr succeeds, so it is reported as a
    // SetStatus failure.
    if (!SpeedFor(settings.baudRate, &speed)) return fail(SerialOpenFailure::SetStatus, EINVAL);
    ::cfmakeraw(&line);
    ::cfsetispeed(&line, speed);
    ::cfsetospeed(&line, speed);
    // Clearing CSTOPB gives one stop bit, clearing PARENB turns parity off unless set again below,
    // and clearing CRTSCTS turns off hardware flow control.
    line.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    // CLOCAL ignores the modem status lines and CREAD enables the receiver.
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    if (settings.oddParity) line.c_cflag |= PARENB | PARODD;
    // Software flow control is turned off so that bytes 0x11 and 0x13 in a telegram pass through
    // as data.
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    line.c_cc[VMIN] = 0;  // reads return at once with what has arrived
    line.c_cc[VTIME] = 0;
    if (::tcsetattr(result.fd.get(), TCSANOW, &line) != 0) return fail(SerialOpenFailure::SetStatus, errno);

    // DTR and RTS on. Pseudo-terminals have no modem lines; that is not an error.
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(result.fd.get(), TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        return fail(SerialOpenFailure::SetStatus, errno);
    return result;
}

bool WriteAll(int fd, std::string_view bytes, const WakeEvent& wake, std::string* systemText) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Waits up to 5000 ms for the descriptor to accept more bytes, or less if the wake
            // event fires, and then retries the write.
            const WaitResult wait = WaitForFd(fd, true, wake, 5000);
            if (wait == WaitResult::Ready) continue;
            if (systemText) *systemText = wait == WaitResult::TimedOut ? "Write timed out" : "Write interrupted";
            return false;
        }
        // A write that returns 0 sets no errno, so it is reported with the text for EIO.
        if (systemText) *systemText = std::strerror(written < 0 ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace vantrel
