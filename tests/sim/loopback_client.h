#pragma once
// A plain blocking TCP client of the simulator on loopback, for tests that
// drive it the way a tester would, byte by byte if they like.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/telegram.h"

namespace vantrel::sim::testing {

inline constexpr std::chrono::milliseconds kWait{5000};
using SteadyClock = std::chrono::steady_clock;

class LoopbackClient {
public:
    ~LoopbackClient() { Close(); }

    bool Connect(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ASSERT_GT(sent, 0);
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    // What the socket takes without waiting: 0 when its buffer is full.
    std::size_t TrySend(std::string_view bytes) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << std::strerror(errno);
            return 0;
        }
        return static_cast<std::size_t>(sent);
    }

    // Reads whatever is there now and drops it; returns how many bytes.
    std::size_t Discard() {
        std::size_t total = 0;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0) return total;
            total += static_cast<std::size_t>(got);
        }
    }

    // Exactly count bytes, or fewer when the deadline passes first.
    std::string Read(std::size_t count, std::chrono::milliseconds within = kWait) {
        const auto deadline = SteadyClock::now() + within;
        while (inbox_.size() < count && ReadSome(deadline)) {
        }
        std::string bytes = inbox_.substr(0, count);
        inbox_.erase(0, bytes.size());
        return bytes;
    }

    // Ends a blocked Send in another thread.
    void Shutdown() { ::shutdown(fd_, SHUT_RDWR); }

    // The next whole telegram by its Length, or nothing by the deadline or the close.
    std::optional<ParsedTelegram> NextTelegram(std::chrono::milliseconds within = kWait) {
        const std::optional<std::string> telegram = NextTelegramBytes(within);
        if (!telegram) return std::nullopt;
        return ParseHeader(*telegram, true);
    }

    // The bytes of the next whole telegram. A trace curve (MID 0900) counts its
    // samples in its Length and has no NUL after them.
    std::optional<std::string> NextTelegramBytes(std::chrono::milliseconds within = kWait) {
        const auto deadline = SteadyClock::now() + within;
        for (;;) {
            if (inbox_.size() >= 8) {
                const bool trace = FieldNumber(inbox_, 4, 4) == kTraceMid;
                const auto whole = static_cast<std::size_t>(FieldNumber(inbox_, 0, 4)) + (trace ? 0 : 1);
                if (inbox_.size() >= whole) {
                    std::string telegram = inbox_.substr(0, whole);
                    inbox_.erase(0, whole);
                    return telegram;
                }
            }
            if (!ReadSome(deadline)) return std::nullopt;
        }
    }

    // Everything until the simulator closes the line; false if it stays open.
    bool ReadUntilClosed(std::string* bytes, std::chrono::milliseconds within = kWait) {
        const auto deadline = SteadyClock::now() + within;
        while (!closed_ && ReadSome(deadline)) {
        }
        *bytes = inbox_;
        return closed_;
    }

    // Whether a byte is there right now.
    bool Readable() {
        pollfd fd{fd_, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 1;
    }

private:
    bool ReadSome(SteadyClock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) return false;
        pollfd fd{fd_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) != 1) return false;
        char buffer[65536];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        inbox_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string inbox_;
    bool closed_ = false;
};

}  // namespace vantrel::sim::testing
