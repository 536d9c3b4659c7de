/*
 * Implements the POSIX pieces the engines build on: owned descriptors, an eventfd used as a
 * wake-up, a poll over one descriptor plus that wake event, an IPv4 connect the wake event can
 * break off, and a send loop that gives up only when the peer stops taking bytes. Sockets are
 * non-blocking, so ConnectTcp and SendAll turn EINPROGRESS and EAGAIN into poll waits.
 */
#include "transport/posix_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantrel {

void UniqueFd::Reset(int fd) {
    // Closing first keeps a UniqueFd from holding two descriptors; the default -1 leaves it empty.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

// Non-blocking, so Clear on an unsignalled event returns at once; signals add up in the counter
// until one read empties it.
WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void WakeEvent::Signal() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd_.get(), &one, sizeof one);
}

void WakeEvent::Clear() {
    std::uint64_t value = 0;
    [[maybe_unused]] const auto read = ::read(fd_.get(), &value, sizeof value);
}

WaitResult WaitForFd(int fd, bool forWrite, const WakeEvent& wake, int timeoutMs) {
    pollfd fds[2] = {{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0}, {wake.fd(), POLLIN, 0}};
    // With a negative fd only the wake event is polled, turning the call into a sleep that Signal
    // can end; fds[1] holds the wake entry either way, so the check below works for both counts.
    const nfds_t count = fd >= 0 ? 2 : 1;
    pollfd* first = fd >= 0 ? fds : fds + 1;
    for (;;) {
        const int ready = ::poll(first, count, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return WaitResult::Failed;
        }
        if (ready == 0) return WaitResult::TimedOut;
        // The wake event wins over a ready fd in the same round, so a shutdown request is not
        // missed while data keeps arriving.
        if (fds[1].revents != 0) return WaitResult::Woken;
        return WaitResult::Ready;  // readable, writable, hung up or in error: the next call tells
    }
}

UniqueFd ConnectTcp(std::string_view address, int port, const WakeEvent& wake, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = what;
        return UniqueFd();
    };
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    const std::string text(address);
    // A port outside 1..65535 or text that is not dotted IPv4 fails before any socket exists; port
    // 70000 would otherwise wrap to 4464 in the 16-bit cast.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, text.c_str(), &target.sin_addr) != 1)
        return fail("invalid address");

    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid()) return fail(std::strerror(errno));
    const int on = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (errno != EINPROGRESS) return fail(std::strerror(errno));
        // No time limit: only the connect completing, a poll failure or the wake event ends the
        // wait.
        if (WaitForFd(socket.get(), true, wake, -1) != WaitResult::Ready) return fail("interrupted");
        int socketError = 0;
        socklen_t size = sizeof socketError;
        ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &socketError, &size);
        // A finished non-blocking connect reports its outcome, such as a refused connection,
        // through SO_ERROR.
        if (socketError != 0) return fail(std::strerror(socketError));
    }
    return socket;
}

SendResult SendAll(int fd, std::string_view bytes, int stallLimitMs) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The limit counts from the last progress: a peer that reads slowly is
            // waited for, one that has stopped reading is not.
            pollfd writable{fd, POLLOUT, 0};
            int ready = 0;
            do {
                ready = ::poll(&writable, 1, stallLimitMs);
            } while (ready < 0 && errno == EINTR);
            // Zero means no room opened within stallLimitMs of the last progress.
            if (ready == 0) return SendResult::Stalled;
            if (ready < 0) return SendResult::Failed;
            continue;  // writable, hung up or in error: the next send tells
        }
        return SendResult::Failed;
    }
    return SendResult::Sent;
}

}  // namespace vantrel
