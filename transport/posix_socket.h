#pragma once
// Small RAII pieces over POSIX sockets for the engines: an owned descriptor, a
// wake-up event that interrupts a blocked wait, and waits that honour it.
#include <string>
#include <string_view>

namespace vantrel {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// An eventfd: Signal from any thread wakes every wait that watches it.
class WakeEvent {
public:
    WakeEvent();
    void Signal();
    void Clear();
    int fd() const { return fd_.get(); }

private:
    UniqueFd fd_;
};

enum class WaitResult { Ready, TimedOut, Woken, Failed };

// Waits until fd is readable (or writable), the wake event fires or timeoutMs
// passes (-1: no limit).
WaitResult WaitForFd(int fd, bool forWrite, const WakeEvent& wake, int timeoutMs);

// Connects a non-blocking TCP socket to an IPv4 address given as dotted text;
// no name lookup. Returns the socket, or an invalid one with error set.
UniqueFd ConnectTcp(std::string_view address, int port, const WakeEvent& wake, std::string* error);

enum class SendResult {
    Sent,
    Failed,   // the connection broke or was shut down
    Stalled,  // the peer took nothing for stallLimitMs
};

// Writes every byte, waiting at most stallLimitMs (-1: no limit) for the peer
// to make room each time its receive window is full. Nothing but the peer and
// a shutdown of the socket ends it early: a send broken off halfway would leave
// half a telegram on the line.
SendResult SendAll(int fd, std::string_view bytes, int stallLimitMs);

}  // namespace vantrel
