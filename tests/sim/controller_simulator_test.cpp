// The simulator over real loopback TCP, driven by a plain blocking client.
#include "support/poll_wait.h"
#include "sim/controller_simulator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kWait = 5s;

using vantrel::testing::WaitFor;

std::string Telegram(int mid, int revision = 1, std::string_view data = "", int sequence = 0) {
    return BuildTelegram({mid, revision, false, sequence}, data);
}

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

    // The next whole telegram by its Length, or nothing by the deadline or the close.
    std::optional<ParsedTelegram> NextTelegram(std::chrono::milliseconds within = kWait) {
        const auto deadline = SteadyClock::now() + within;
        for (;;) {
            if (inbox_.size() >= 8) {
                const auto whole = static_cast<std::size_t>(FieldNumber(inbox_, 0, 4)) + 1;
                if (inbox_.size() >= whole) {
                    const std::string telegram = inbox_.substr(0, whole);
                    inbox_.erase(0, whole);
                    return ParseHeader(telegram, true);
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
        char buffer[4096];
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

class SimulatorTest : public ::testing::Test {
protected:
    void Start(SimulatorConfig config = {}) {
        sim = std::make_unique<ControllerSimulator>(std::move(config));
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        ASSERT_GT(sim->port(), 0);
    }

    void Connect(LoopbackClient& client, int port = 0) {
        ASSERT_TRUE(client.Connect(port ? port : sim->port()));
    }

    std::unique_ptr<ControllerSimulator> sim;
};

TEST_F(SimulatorTest, AnswersCommunicationStart) {
    SimulatorConfig config;
    config.controllerName = "Loopback Controller";
    Start(config);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(1, 6));
    const auto ack = client.NextTelegram();
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->mid, 2);
    EXPECT_EQ(ack->revision, 6);
    EXPECT_EQ(Trimmed(FieldText(ack->data, 12, 25)), "Loopback Controller");

    ASSERT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
    EXPECT_EQ(sim->receivedCount(1), 1);
    const auto received = sim->received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].connection, 1);
    EXPECT_EQ(received[0].revision, 6);
    EXPECT_EQ(received[0].bytes, Telegram(1, 6));
    EXPECT_EQ(sim->acceptedConnections(), 1);
    EXPECT_EQ(sim->openConnections(), 1);
}

// A long run keeps only the newest telegrams, while the counts stay exact; the
// writes, when asked for, show what went on the line and when it was written.
TEST_F(SimulatorTest, ObservationsStayBoundedAndWritesAreKeptOnRequest) {
    SimulatorConfig config;
    config.keptTelegrams = 3;
    config.recordWrites = true;
    Start(config);
    LoopbackClient client;
    Connect(client);
    const auto before = SteadyClock::now();
    client.Send(Telegram(1, 1));
    ASSERT_TRUE(client.NextTelegram());
    for (int i = 0; i < 5; ++i) client.Send(Telegram(9999));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(client.NextTelegram());

    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(9999) == 5 && sim->telegramsSent() == 6; }));
    EXPECT_EQ(sim->receivedCount(1), 1);
    const auto received = sim->received();
    ASSERT_EQ(received.size(), 3u);
    for (const ReceivedTelegram& telegram : received) EXPECT_EQ(telegram.mid, 9999);
    const auto writes = sim->writes();
    ASSERT_EQ(writes.size(), 3u);
    for (const LineWrite& write : writes) {
        EXPECT_EQ(write.connection, 1);
        EXPECT_EQ(ReadMid(write.bytes), 9999);
        EXPECT_GE(write.at, before);
    }
}

TEST_F(SimulatorTest, ServesEveryConfiguredPortAndNumbersConnections) {
    SimulatorConfig config;
    config.ports = {0, 0};
    Start(config);
    const std::vector<int> ports = sim->ports();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_NE(ports[0], ports[1]);
    EXPECT_EQ(sim->port(), ports[0]);

    LoopbackClient first, second;
    Connect(first, ports[0]);
    first.Send(Telegram(9999));
    ASSERT_TRUE(first.NextTelegram());
    Connect(second, ports[1]);
    second.Send(Telegram(9999));
    const auto answer = second.NextTelegram();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->mid, 9999);

    std::set<int> connections;
    for (const ReceivedTelegram& t : sim->received()) connections.insert(t.connection);
    EXPECT_EQ(connections, (std::set<int>{1, 2}));
}

TEST_F(SimulatorTest, TelegramArrivingInPiecesIsHandledOnceWhole) {
    Start();
    LoopbackClient client;
    Connect(client);
    const std::string start = Telegram(1, 3);
    client.Send(start.substr(0, 7));
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    client.Send(start.substr(7));
    const auto ack = client.NextTelegram();
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->mid, 2);
    EXPECT_EQ(sim->receivedCount(1), 1);
}

TEST_F(SimulatorTest, TrickledTelegramArrivesWhole) {
    Start();
    sim->SetTrickle(true);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(10, 1));
    const auto reply = client.NextTelegram();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->mid, 11);
    EXPECT_EQ(reply->data, "003001002003");
}

TEST_F(SimulatorTest, SilentReadsButAnswersNothing) {
    Start();
    sim->SetSilent(true);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(10));
    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(10) == 1; }));
    sim->SetSilent(false);
    client.Send(Telegram(9999));
    const auto first = client.NextTelegram();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mid, 9999);  // the request made while silent stays unanswered
}

TEST_F(SimulatorTest, ReplyDelayHoldsTheAnswerBack) {
    Start();
    sim->SetReplyDelay(10s);
    LoopbackClient held;
    Connect(held);
    held.Send(Telegram(9999));
    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(9999) == 1; }));
    EXPECT_FALSE(held.Readable());
    sim->CloseConnections();  // not held back by the delay
    std::string bytes;
    EXPECT_TRUE(held.ReadUntilClosed(&bytes));
    EXPECT_TRUE(bytes.empty());

    sim->SetReplyDelay(20ms);
    LoopbackClient delayed;
    Connect(delayed);
    delayed.Send(Telegram(9999));
    const auto answer = delayed.NextTelegram();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->mid, 9999);
}

TEST_F(SimulatorTest, CloseConnectionsClosesEveryLine) {
    Start();
    LoopbackClient a, b;
    Connect(a);
    Connect(b);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 2; }));
    sim->CloseConnections();
    std::string bytes;
    EXPECT_TRUE(a.ReadUntilClosed(&bytes));
    EXPECT_TRUE(b.ReadUntilClosed(&bytes));
    EXPECT_TRUE(WaitFor([&] { return sim->openConnections() == 0; }));
    EXPECT_EQ(sim->acceptedConnections(), 2);
}

TEST_F(SimulatorTest, CloseMidTelegramSendsHalfAKeepAliveThenCloses) {
    Start();
    LoopbackClient client;
    Connect(client);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    sim->CloseMidTelegram();
    std::string bytes;
    ASSERT_TRUE(client.ReadUntilClosed(&bytes));
    EXPECT_EQ(bytes, Telegram(9999).substr(0, 10));
}

TEST_F(SimulatorTest, SendRawPassesBytesAsTheyAre) {
    Start();
    LoopbackClient client;
    Connect(client);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    const std::string garbage("0099zz\0\x01", 8);
    sim->SendRaw(garbage);
    sim->CloseMidTelegram();
    std::string bytes;
    ASSERT_TRUE(client.ReadUntilClosed(&bytes));
    EXPECT_EQ(bytes, garbage + Telegram(9999).substr(0, 10));
}

TEST_F(SimulatorTest, TheTesterClosingIsSeen) {
    Start();
    LoopbackClient client;
    Connect(client);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    client.Close();
    EXPECT_TRUE(WaitFor([&] { return sim->openConnections() == 0; }));
}

TEST_F(SimulatorTest, PushedResultsArePacedByTheAcknowledge) {
    Start();
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(60));
    const auto accepted = client.NextTelegram();
    ASSERT_TRUE(accepted);
    ASSERT_EQ(accepted->data, "0060");

    sim->PushResults(2);
    for (int id = 1; id <= 2; ++id) {
        const auto result = client.NextTelegram();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mid, 61);
        EXPECT_EQ(FieldNumber(result->data, 201, 10), id);
        client.Send(Telegram(62));
    }
    EXPECT_TRUE(WaitFor([&] { return sim->resultsAcknowledged() == 2; }));
}

TEST_F(SimulatorTest, ResultIntervalFeedsSubscribers) {
    SimulatorConfig config;
    config.resultIntervalMs = 10;
    config.resultRevision = 999;
    Start(config);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(60));
    ASSERT_TRUE(client.NextTelegram());
    for (int id = 1; id <= 2; ++id) {
        const auto result = client.NextTelegram();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mid, 61);
        EXPECT_EQ(result->revision, 999);
        EXPECT_EQ(FieldNumber(result->data, 91, 10), id);
        client.Send(Telegram(62));
    }
}

TEST_F(SimulatorTest, WronglyNumberedTesterTelegramsAreCounted) {
    SimulatorConfig config;
    config.sequenceNumberSupport = true;
    Start(config);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(1, 6));
    ASSERT_TRUE(client.NextTelegram());
    client.Send(Telegram(10, 3, "", 7));
    const auto error = client.NextTelegram();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->mid, 9998);
    EXPECT_TRUE(WaitFor([&] { return sim->sequenceErrors() == 1; }));
}

TEST_F(SimulatorTest, StartFailsOnABusyPortOrAnAddressOffLoopback) {
    Start();
    SimulatorConfig busy;
    busy.ports = {sim->port()};
    ControllerSimulator second(busy);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find(std::to_string(sim->port())), std::string::npos) << error;

    SimulatorConfig everywhere;
    everywhere.address = "0.0.0.0";
    ControllerSimulator third(everywhere);
    error.clear();
    EXPECT_FALSE(third.Start(&error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SimulatorTest, StopClosesOpenConnections) {
    Start();
    LoopbackClient client;
    Connect(client);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    sim->Stop();
    std::string bytes;
    EXPECT_TRUE(client.ReadUntilClosed(&bytes));
    EXPECT_EQ(sim->openConnections(), 0);
}

}  // namespace
}  // namespace vantrel::sim
