#pragma once
// Plain loopback TCP sockets for the benchmarks' own ends of a line.
#include "transport/posix_socket.h"

namespace vantrel::bench {

// A listening socket on 127.0.0.1 and a free port.
struct Listener {
    UniqueFd socket;
    int port = 0;
};
Listener ListenLoopback();
// Blocking accept, with TCP_NODELAY.
UniqueFd AcceptOne(const Listener& listener);
// Blocking connect to 127.0.0.1:port, with TCP_NODELAY.
UniqueFd ConnectLoopback(int port);

// Blocking: every byte, or false when the line broke.
bool WriteAll(int fd, const char* data, std::size_t size);
bool ReadExactly(int fd, char* data, std::size_t size);

}  // namespace vantrel::bench
