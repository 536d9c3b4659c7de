// The simulator over real loopback TCP, driven by a plain blocking client.
#include "support/poll_wait.h"
#include "sim/controller_simulator.h"
#include "sim/loopback_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

#include "protocol/link_sequence.h"
#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

using vantrel::testing::WaitFor;
using testing::LoopbackClient;

// Defaults give a revision 1 telegram with no data and sequence 0, as used for keep-alives (9999)
// and plain requests.
std::string Telegram(int mid, int revision = 1, std::string_view data = "", int sequence = 0) {
    return BuildTelegram({mid, revision, false, sequence}, data);
}

// Sends the same bytes over and over from a thread of its own, with blocking
// writes, while the test reads (or does not). Ends the send when the test ends early.
class Flood {
public:
    // thread_ is the last member, so client_ and done_ already exist when the thread starts. The
    // loop also stops once the test has a fatal failure.
    Flood(LoopbackClient& client, std::string bytes, int times)
        : client_(client), thread_([this, bytes = std::move(bytes), times] {
              for (int i = 0; i < times && !::testing::Test::HasFatalFailure(); ++i) client_.Send(bytes);
              done_ = true;
          }) {}
    // An unfinished flood may be blocked in a Send on a full line; shutting the client down lets
    // that write end, so the join cannot wait forever.
    ~Flood() {
        if (!thread_.joinable()) return;
        if (!done_) client_.Shutdown();
        thread_.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    bool done() const { return done_; }

private:
    LoopbackClient& client_;
    // Atomic because the flood thread writes it while the test thread reads it through done().
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Reserves the whole size up front; zero times gives an empty string.
std::string Repeated(const std::string& bytes, int times) {
    std::string all;
    all.reserve(bytes.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) all += bytes;
    return all;
}

class SimulatorTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns only from this helper, so the calling test goes on with a fatal
    // failure recorded.
    void Start(SimulatorConfig config = {}) {
        sim = std::make_unique<ControllerSimulator>(std::move(config));
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        // A configured port of 0 is bound to a free port, so the port actually used must be read
        // back.
        ASSERT_GT(sim->port(), 0);
    }

    // Port 0 means the simulator's first port.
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
    // The ack keeps the requested revision 6, and the name is padded to 25 characters at offset
    // 12.
    EXPECT_EQ(Trimmed(FieldText(ack->data, 12, 25)), "Loopback Controller");

    // telegramsSent may be counted only after the client has read the ack, so it is waited for
    // rather than read at once.
    ASSERT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
    EXPECT_EQ(sim->receivedCount(1), 1);
    const auto received = sim->received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].connection, 1);
    EXPECT_EQ(received[0].revision, 6);
    // The received record keeps the raw bytes as sent, along with connection number 1 for the
    // first line.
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
    // A keep-alive (9999) is answered with a keep-alive, so each send gets one reply.
    for (int i = 0; i < 5; ++i) client.Send(Telegram(9999));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(client.NextTelegram());

    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(9999) == 5 && sim->telegramsSent() == 6; }));
    // Six telegrams arrived but only the newest three are kept. The count for MID 1 still holds
    // its start telegram, though the list no longer does.
    EXPECT_EQ(sim->receivedCount(1), 1);
    const auto received = sim->received();
    ASSERT_EQ(received.size(), 3u);
    for (const ReceivedTelegram& telegram : received) EXPECT_EQ(telegram.mid, 9999);
    const auto writes = sim->writes();
    ASSERT_EQ(writes.size(), 3u);
    for (const LineWrite& write : writes) {
        EXPECT_EQ(write.connection, 1);
        EXPECT_EQ(ReadMid(write.bytes), 9999);
        // Each write time is taken from the same steady clock, so it cannot be earlier than
        // before.
        EXPECT_GE(write.at, before);
    }
}

TEST_F(SimulatorTest, ServesEveryConfiguredPortAndNumbersConnections) {
    SimulatorConfig config;
    // Each 0 binds its own free port, so the two ports differ.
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
    // Connections are numbered across all ports together: one line on each port gives 1 and 2.
    EXPECT_EQ(connections, (std::set<int>{1, 2}));
}

TEST_F(SimulatorTest, TelegramArrivingInPiecesIsHandledOnceWhole) {
    Start();
    LoopbackClient client;
    Connect(client);
    const std::string start = Telegram(1, 3);
    // The first seven bytes go alone, and the rest only after the connection is seen open. The
    // single count of MID 1 then shows the pieces were joined into one telegram.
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
    // The reply to MID 10 is reassembled by NextTelegram, so trickled bytes must still form the
    // complete data.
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
    // Waiting for the count makes sure the request was read while still silent.
    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(10) == 1; }));
    sim->SetSilent(false);
    client.Send(Telegram(9999));
    const auto first = client.NextTelegram();
    ASSERT_TRUE(first);
    // The keep-alive answer comes first, so nothing answers the silent request late.
    EXPECT_EQ(first->mid, 9999);  // the request made while silent stays unanswered
}

// A client that writes keep-alives as fast as it can and reads nothing: the
// simulator stops reading it once the answers owed pass the limit, so the
// line's flow control holds the client back; reading again, the client gets
// every answer it was owed.
TEST_F(SimulatorTest, AClientThatDoesNotReadIsHeldBackAndGetsEveryAnswerLater) {
    Start();
    const std::size_t limit = SimulatorConfig{}.backlogLimit;
    const std::string keepAlive = Telegram(9999);
    // The answers to one read of 64 KiB (and the piece of a keep-alive before
    // it) may go past the limit.
    const std::size_t allowed = limit + 64 * 1024 + keepAlive.size();
    // Far more answers than the buffers of the line and the limit together hold.
    constexpr int kBatch = 1000;
    constexpr int kBatches = 500;
    // 1000 × 500 = 500000 keep-alives, sent in batches of 1000 per Send.
    constexpr int kKeepAlives = kBatch * kBatches;
    LoopbackClient client;
    Connect(client);
    Flood flood(client, Repeated(keepAlive, kBatch), kBatches);

    // Without the limit every keep-alive would be read and answered into memory.
    ASSERT_TRUE(WaitFor([&] { return sim->heldBackConnections() == 1 || sim->receivedCount(9999) == kKeepAlives; },
                        60s));
    EXPECT_EQ(sim->heldBackConnections(), 1);
    EXPECT_LT(sim->receivedCount(9999), kKeepAlives);
    // A largest backlog of at least the limit shows holding back began only once the limit was
    // reached.
    EXPECT_GE(sim->largestBacklog(), limit);
    EXPECT_LE(sim->largestBacklog(), allowed);

    // Read again: every answer arrives, in order and whole.
    for (int done = 0; done < kKeepAlives; done += kBatch) {
        const std::string answers = client.Read(keepAlive.size() * kBatch, 60s);
        ASSERT_EQ(answers, Repeated(keepAlive, kBatch)) << "after " << done << " answers";
    }
    // The flood ends only after every Send has gone through, which needs the simulator to read
    // again.
    EXPECT_TRUE(WaitFor([&] { return flood.done(); }));
    EXPECT_EQ(sim->receivedCount(9999), kKeepAlives);
    // Counted just after the last write, so perhaps after the client read it.
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == static_cast<std::uint64_t>(kKeepAlives); }));
    EXPECT_LE(sim->largestBacklog(), allowed);
    // Once everything owed has been written, the connection is no longer held back.
    EXPECT_TRUE(WaitFor([&] { return sim->heldBackConnections() == 0; }));
}

// Stop reading: the client's writes fill the line until a send would block;
// switched off, the simulator reads and answers everything that was sent.
TEST_F(SimulatorTest, StopReadingBlocksTheClientUntilSwitchedOff) {
    Start();
    sim->SetStopReading(true);
    LoopbackClient client;
    Connect(client);
    // Holding back must already apply to this connection before it sends, or some bytes could be
    // read.
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1 && sim->heldBackConnections() == 1; }));

    const std::string keepAlive = Telegram(9999);
    const std::string stream = Repeated(keepAlive, 1000);
    std::size_t sent = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Each try resumes the stream where the last partial keep-alive stopped, and a try
            // that takes no bytes means the line is full.
            const std::size_t took = client.TrySend(std::string_view(stream).substr(sent % keepAlive.size()));
            sent += took;
            return took == 0;
        },
        30s));
    // Nothing at all was read while reading was stopped.
    EXPECT_EQ(sim->bytesRead(), 0u);
    EXPECT_EQ(sim->receivedCount(9999), 0);

    sim->SetStopReading(false);
    // Completes a keep-alive cut in the middle, then counts the started ones. Example: if a
    // keep-alive were 20 bytes and 50 were sent, 10 more go and whole = (50 + 19) / 20 = 3.
    if (sent % keepAlive.size() != 0) client.Send(keepAlive.substr(sent % keepAlive.size()));
    const std::size_t whole = (sent + keepAlive.size() - 1) / keepAlive.size();
    std::size_t answered = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Discard returns the bytes it drained; every answer is a keep-alive of the same size,
            // so a byte total checks the count.
            answered += client.Discard();
            return answered == whole * keepAlive.size();
        },
        30s))
        << answered << " of " << whole * keepAlive.size();
    EXPECT_EQ(sim->receivedCount(9999), static_cast<int>(whole));
    EXPECT_TRUE(WaitFor([&] { return sim->heldBackConnections() == 0; }));
}

// Link level: a MID without a dispatch row at the tester still takes the next
// number, and the numbering goes on after its acknowledge.
TEST_F(SimulatorTest, AnEventOfAnyMidIsNumberedAtLinkLevel) {
    SimulatorConfig config;
    config.sequenceNumberSupport = true;
    Start(config);
    LoopbackClient client;
    Connect(client);
    client.Send(Telegram(1, 6));
    // Events are pushed only after the start ack is read, so they cannot be mixed up with it.
    const auto ack = client.NextTelegram();
    ASSERT_TRUE(ack);
    ASSERT_EQ(ack->mid, 2);

    int expected = 1;
    // MID 15 gets data "004"; the 411 events go without data.
    for (const int mid : {411, 411, 15}) {
        sim->PushEvent(mid, 1, mid == 15 ? "004" : "");
        const auto event = client.NextTelegram();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->mid, mid);
        // Each event must carry the expected number, starting at 1. The link acknowledge then
        // carries the number that follows it.
        EXPECT_EQ(event->sequence, expected);
        expected = NextSequence(expected);
        client.Send(BuildTelegram({kLinkAckMid, 1, true, expected}, ""));
    }
    EXPECT_TRUE(WaitFor([&] { return sim->receivedCount(kLinkAckMid) == 3; }));
    // Three link acknowledges arrived, and none was counted as wrongly numbered.
    EXPECT_EQ(sim->sequenceErrors(), 0);
}

// A dead line drops what it reads and writes nothing: the request is never
// answered, not even after the line comes back.
TEST_F(SimulatorTest, DeadLineDropsWhatItReads) {
    Start();
    sim->SetDeadLine(true);
    LoopbackClient client;
    Connect(client);
    const std::string request = Telegram(10);
    client.Send(request);
    // Waiting until the request's bytes were read shows it reached the simulator and was dropped
    // while the line was dead.
    ASSERT_TRUE(WaitFor([&] { return sim->bytesRead() == request.size(); }));
    sim->SetDeadLine(false);
    client.Send(Telegram(9999));
    const auto first = client.NextTelegram();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mid, 9999);
    // The dropped request is not even counted as received.
    EXPECT_EQ(sim->receivedCount(10), 0);
}

TEST_F(SimulatorTest, ReplyDelayHoldsTheAnswerBack) {
    Start();
    sim->SetReplyDelay(10s);
    LoopbackClient held;
    Connect(held);
    held.Send(Telegram(9999));
    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(9999) == 1; }));
    // Checked right after the request was counted; the 10 second delay holds the answer back.
    EXPECT_FALSE(held.Readable());
    sim->CloseConnections();  // not held back by the delay
    std::string bytes;
    // Closing does not wait for the held answer, so the client sees the close with no bytes.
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
    // Both lines must be open before closing, so neither can be accepted after the close and stay
    // open.
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 2; }));
    sim->CloseConnections();
    std::string bytes;
    EXPECT_TRUE(a.ReadUntilClosed(&bytes));
    EXPECT_TRUE(b.ReadUntilClosed(&bytes));
    EXPECT_TRUE(WaitFor([&] { return sim->openConnections() == 0; }));
    // The accepted count stays 2 while the open count drops to 0.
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
    // Only the first ten bytes of a keep-alive are sent before the close.
    EXPECT_EQ(bytes, Telegram(9999).substr(0, 10));
}

TEST_F(SimulatorTest, SendRawPassesBytesAsTheyAre) {
    Start();
    LoopbackClient client;
    Connect(client);
    ASSERT_TRUE(WaitFor([&] { return sim->openConnections() == 1; }));
    // Built with an explicit length so the embedded zero byte stays part of the string.
    const std::string garbage("0099zz\0\x01", 8);
    sim->SendRaw(garbage);
    sim->CloseMidTelegram();
    std::string bytes;
    ASSERT_TRUE(client.ReadUntilClosed(&bytes));
    // The raw bytes arrive unchanged and before the half keep-alive, in the order they were sent.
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
    // MID 60 is accepted with its own number as data, "0060".
    ASSERT_EQ(accepted->data, "0060");

    sim->PushResults(2);
    for (int id = 1; id <= 2; ++id) {
        const auto result = client.NextTelegram();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mid, 61);
        // Result ids rise from 1 and are read at offset 201 with width 10. A MID 62 acknowledge
        // follows each result.
        EXPECT_EQ(FieldNumber(result->data, 201, 10), id);
        client.Send(Telegram(62));
    }
    // Both acknowledges are counted, one per result.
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
        // Results go out in the configured revision 999, where the id is read at offset 91 instead
        // of 201.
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
    // After the start ack, a telegram numbered 7 is answered with MID 9998 and counted as a
    // sequence error.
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
    // A second simulator on a port that is already bound fails, and its error names that port.
    EXPECT_NE(error.find(std::to_string(sim->port())), std::string::npos) << error;

    SimulatorConfig everywhere;
    // An address off loopback makes Start fail with an error text.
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
    // The open count is already 0 once the client has seen the close, with no wait.
    EXPECT_EQ(sim->openConnections(), 0);
}

}  // namespace
}  // namespace vantrel::sim
