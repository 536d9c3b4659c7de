#pragma once
// A pseudo-terminal pair for serving a serial line: the simulator keeps the
// master, the tester opens the slave by its path.
#include <string>

#include "sim/unique_fd.h"

namespace vantrel::sim {

struct PseudoTerminal {
    UniqueFd master;  // raw, non-blocking
    // Held open for the simulator's whole life: without any open slave the
    // master reads EIO and polls as hung up, before the tester opens the
    // device and between its connections. Never read from.
    UniqueFd slave;
    std::string path;  // e.g. /dev/pts/5
};

// Both sides in raw mode (no echo, no CR/LF mapping, 8 bits) before the tester
// opens the device. False with a message when the system refuses.
bool OpenPseudoTerminal(PseudoTerminal* terminal, std::string* error);

}  // namespace vantrel::sim
