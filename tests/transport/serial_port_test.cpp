// A serial device is held exclusively while open and given back however the
// port ends. The flag is read with TIOCGEXCL on a second open of the device:
// root, which the tests may run as, is never turned away by it.
#include "transport/serial_port.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <functional>

#include "transport/pty_pair.h"

namespace vantrel::testing {
namespace {

// 1 exclusive, 0 not, -1 unknown.
int Exclusive(const UniqueFd& observer) {
    int flag = 0;
    if (::ioctl(observer.get(), TIOCGEXCL, &flag) != 0) return -1;
    return flag != 0 ? 1 : 0;
}

struct EndCase {
    const char* name;
    int baudRate;
    SerialOpenFailure failure;
    std::function<void(SerialOpenResult&)> end;
};

TEST(SerialPort, ExclusiveWhileOpenAndGivenBackAtTheEnd) {
    const EndCase cases[] = {
        {"closed", 9600, SerialOpenFailure::None, [](SerialOpenResult& r) { r.fd.Close(); }},
        {"destroyed", 9600, SerialOpenFailure::None, [](SerialOpenResult& r) { r = SerialOpenResult{}; }},
        {"moved out and destroyed", 9600, SerialOpenFailure::None,
         [](SerialOpenResult& r) { [[maybe_unused]] SerialPortHandle taken = std::move(r.fd); }},
        // The speed is refused after the device was opened and marked.
        {"refused speed", 12345, SerialOpenFailure::SetStatus, [](SerialOpenResult&) {}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        ASSERT_TRUE(pty.valid());
        const UniqueFd observer = pty.OpenSlave();
        ASSERT_TRUE(observer.valid());
        ASSERT_EQ(Exclusive(observer), 0);

        SerialOpenResult opened = OpenSerialPort(pty.path, {c.baudRate, false});
        ASSERT_EQ(opened.failure, c.failure) << opened.systemText;
        if (c.failure == SerialOpenFailure::None) {
            EXPECT_EQ(Exclusive(observer), 1);
        }
        c.end(opened);
        EXPECT_EQ(Exclusive(observer), 0);
    }
}

}  // namespace
}  // namespace vantrel::testing
