#pragma once
// A pseudo-terminal standing in for a serial device: the test keeps the master
// side (the far end of the cable) and hands the slave's path to the code under
// test.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "transport/posix_socket.h"

namespace vantrel::testing {

struct PtyPair {
    PtyPair() {
        master.Reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        char name[128] = {};
        if (!master.valid() || ::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
            ::ptsname_r(master.get(), name, sizeof name) != 0) {
            master.Reset();
            return;
        }
        path = name;
    }
    bool valid() const { return master.valid(); }
    // Another open of the device: the tty and its flags live as long as one is open.
    UniqueFd OpenSlave() const { return UniqueFd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)); }

    UniqueFd master;
    std::string path;
};

}  // namespace vantrel::testing
