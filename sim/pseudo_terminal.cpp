/*
 * Opens a pseudo-terminal pair in a fixed order. The master is opened, granted and unlocked, then
 * its slave is named and opened. Both sides are put in raw mode, and the master is made
 * non-blocking. The first step that fails reports the system's reason and leaves the terminal
 * empty, with no path and no descriptors.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vantrel::sim {
namespace {

bool MakeRaw(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    ::cfmakeraw(&settings);
    // With VMIN 1 and VTIME 0, a read on the line returns as soon as one byte is there, with no
    // timer between bytes.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

bool OpenPseudoTerminal(PseudoTerminal* terminal, std::string* error) {
    auto fail = [&](const char* what) {
        // The message is built from errno before the terminal is reset, because resetting may run
        // other system calls that change errno.
        if (error != nullptr) *error = std::string(what) + ": " + std::strerror(errno);
        *terminal = PseudoTerminal{};
        return false;
    };
    terminal->master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!terminal->master.valid()) return fail("cannot open a pseudo-terminal");
    const int master = terminal->master.get();
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) return fail("cannot unlock the pseudo-terminal");
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0) return fail("cannot name the pseudo-terminal");
    terminal->path = name;
    terminal->slave = UniqueFd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!terminal->slave.valid()) return fail("cannot open the pseudo-terminal's slave");
    if (!MakeRaw(terminal->slave.get()) || !MakeRaw(master)) return fail("cannot set the pseudo-terminal raw");
    const int flags = ::fcntl(master, F_GETFL);
    if (flags < 0 || ::fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("cannot make the pseudo-terminal non-blocking");
    return true;
}

}  // namespace vantrel::sim
