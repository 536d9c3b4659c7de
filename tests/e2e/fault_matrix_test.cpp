// Faults of the controller and of the line, on every line they apply to (TCP,
// serial ASCII, serial 3964R over a pseudo-terminal): the session ends or
// recovers as its rules say, and the telegram log file holds every telegram
// that went over the line, in order, exactly once.
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/log_file_reader.h"
#include "e2e/lines.h"
#include "e2e/session_fixture.h"
#include "protocol/command_errors.h"
#include "protocol/link_sequence.h"
#include "protocol/session_records.h"
#include "protocol/telegram.h"
#include "support/poll_wait.h"
#include "transport/serial_framing.h"
#include "transport/tcp_cutter.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Short time-outs keep the matrix fast: the TCP link time-out, and the idle
// limit of the serial lines (their keep-alive time, at least a second).
constexpr auto kLinkTimeout = 300ms;
constexpr int kRetries = 2;
constexpr auto kIdleLimit = 1000ms;

constexpr int kTimeRequestMid = 80;
constexpr int kDisableToolMid = 42;
constexpr int kPsetSelectedMid = 15;
constexpr int kCommStartMid = 1;
constexpr int kKeepAliveMid = 9999;

enum class Outcome { NotApplicable, Recovers, Ends };

class FaultMatrix;
using Fault = void (*)(FaultMatrix&);
using Configure = void (*)(sim::SimulatorConfig&);

struct Scenario {
    const char* name;
    std::array<Outcome, 3> outcomes;  // on TCP, serial ASCII, serial 3964R
    Fault fault;                       // brings the fault about and checks its immediate effect
    int value = 0;                     // the scenario's number: an error code, a serial fault
    Configure configure = nullptr;     // the simulator before it starts
    // The line is cut while full: the last telegrams the log shows as sent may
    // never have left the tester's buffers, and what the controller answered
    // after that found nobody reading. The log still matches the line up to there.
    bool tailsMayBeLost = false;
};

struct Case {
    Line line;
    const Scenario* scenario;
};

void PrintTo(const Case& c, std::ostream* out) { *out << LineName(c.line) << " " << c.scenario->name; }

std::string Printable(std::string_view bytes) {
    std::ostringstream out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f && b != '\\')
            out << c;
        else
            out << "\\x" << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
    }
    return out.str();
}

// The bytes without any of the noise strings.
std::string WithoutNoise(std::string bytes, const std::vector<std::string>& noise) {
    for (const std::string& n : noise) {
        for (std::size_t at = bytes.find(n); at != std::string::npos; at = bytes.find(n, at)) bytes.erase(at, n.size());
    }
    return bytes;
}

// A piece of what the controller put on the line, as the tester's log should
// show it (a cut telegram, a frame, or a run of 3964R bytes), and when the
// write that completed it was issued.
struct LineItem {
    std::string bytes;
    Clock::time_point at;
};

class FaultMatrix : public SessionFixture, public ::testing::WithParamInterface<Case> {
public:
    // For the scenarios of the table.
    using SessionFixture::ended;
    using SessionFixture::ReceivedCount;
    using SessionFixture::SawStatus;
    using SessionFixture::SentCount;
    using SessionFixture::session;
    using SessionFixture::shown;
    using SessionFixture::simulator;

    Line line() const { return GetParam().line; }
    bool tcp() const { return line() == Line::Tcp; }
    int value() const { return GetParam().scenario->value; }

    // Connects with the log file open from the first telegram on, and waits
    // for the start-up uploads.
    void OpenSession() {
        ASSERT_TRUE(folder_.isValid());
        sim::SimulatorConfig config;
        config.recordWrites = true;
        ConnectionParameters parameters;
        switch (line()) {
            case Line::Tcp:
                parameters.linkAckTimeout = static_cast<int>(kLinkTimeout.count());
                parameters.messageRetries = kRetries;
                break;
            case Line::Ascii:
            case Line::R3964:
                OnLine(line(), config, parameters);
                parameters.keepAliveTime = static_cast<int>(kIdleLimit.count() / 1000);
                break;
        }
        if (GetParam().scenario->configure) GetParam().scenario->configure(config);
        Connect(config, parameters);
        if (HasFatalFailure()) return;
        // Nothing of the engine reaches the controller's thread before its event loop runs.
        QString error;
        ASSERT_TRUE(session->OpenLogFile(folder_.filePath("controller.log"), &error)) << error.toStdString();
        // The application retry as the session window runs it, once per refusal.
        session->records().On<ApplicationRetryRequest>(session.get(), [this](const ApplicationRetryRequest& retry) {
            retryMid_ = retry.failedMid;
            session->SetApplicationTimeout(100);
            session->StartApplicationTimer();
        });
        QObject::connect(session.get(), &SessionController::applicationCommandTick, session.get(), [this] {
            if (retryMid_ == 0 || !session->engine()) return;
            session->engine()->SendMid(std::exchange(retryMid_, 0), 1, false, {}, false);
        });
        ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    }

    // What this thread sends is logged at once, ahead of anything the engine
    // thread did before it but has not had logged yet (see the held-back
    // scenario); so it sends only once the log has caught up with the line.
    void Quiesce() {
        WaitUntil([&] { return LogMismatch().empty(); }, 5s);
    }
    void SendMid(int mid) {
        Quiesce();
        session->engine()->SendMid(mid, 1, false, {}, false);
    }
    void SendRequest(int mid) {
        Quiesce();
        session->engine()->SendRequest({mid, 1, false}, {}, false);
    }
    void SendTimeRequest() { SendMid(kTimeRequestMid); }
    int TimeReplies() const { return ReceivedCount("Time Upload Acknowledge"); }

    // A request after the fault is still answered.
    void ProveAlive() {
        const int replies = TimeReplies();
        SendTimeRequest();
        ASSERT_TRUE(WaitUntil([&] { return TimeReplies() > replies; }, 5s));
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(session->connected());
    }

    void WaitForEnd(std::chrono::milliseconds within = 5s) {
        ASSERT_TRUE(WaitUntil([&] { return ended == 1; }, within));
        EXPECT_EQ(session->caption("disconn"), "Reconnect");
        EXPECT_EQ(session->statusText(kConnectionPanel), "Disconnected");
        if (tcp()) {
            ASSERT_TRUE(WaitUntil([&] { return simulator->openConnections() == 0; }));
        }
    }

    // An event telegram with the selected parameter set, handled once it shows.
    void PushPset(int pset) {
        simulator->PushEvent(kPsetSelectedMid, 1, ZeroPadded(pset, 3));
        const std::string shown = "1.1 Pset " + std::to_string(pset) + " selected";
        ASSERT_TRUE(WaitUntil([&] { return SawStatus(shown); }, 5s)) << shown;
    }

    // Raw bytes no framing of a serial line takes for a telegram: the tester
    // drops them unlogged on an idle line, so the comparison leaves them out.
    void SendNoise(const std::string& bytes) {
        noise_.push_back(bytes);
        simulator->SendRaw(bytes);
    }

    // Raw bytes that the tester reads as a 3964R block (or its first `count`
    // bytes): the line is asked for first and the block written once the
    // tester has answered with DLE.
    void SendRawBlock(const std::string& telegram, std::size_t count = std::string::npos) {
        const int answers = SentCount("Send DLE");
        simulator->SendRaw(std::string(1, kStx));
        ASSERT_TRUE(WaitUntil([&] { return SentCount("Send DLE") > answers; }));
        simulator->SendRaw(BuildControllerBlock(telegram).substr(0, count));
    }

    // Raw bytes as a telegram of the line: as they are on TCP, in a frame on
    // the ASCII line, as a block on a 3964R line.
    void SendRawTelegram(const std::string& telegram) {
        switch (line()) {
            case Line::Tcp: simulator->SendRaw(telegram); break;
            case Line::Ascii: simulator->SendRaw(kStx + telegram + kEtx); break;
            case Line::R3964: SendRawBlock(telegram); break;
        }
    }

    // The controller's last telegram carrying a sequence number.
    std::string LastNumberedTelegram() const {
        const auto writes = simulator->writes();
        for (auto w = writes.rbegin(); w != writes.rend(); ++w) {
            const int mid = ReadMid(w->bytes);
            if (mid != kLinkAckMid && mid != kLinkErrorMid && FieldNumber(w->bytes, 16, 2) >= 1) return w->bytes;
        }
        return {};
    }

    // Empty when the log file holds the line; else what differs.
    std::string LogMismatch() const;

    void ExpectLogHoldsTheLine() {
        std::string mismatch;
        const bool same = WaitUntil([&] { return (mismatch = LogMismatch()).empty(); }, 5s);
        EXPECT_TRUE(same) << mismatch;
    }

    std::string logPath() const { return folder_.filePath("controller.log").toStdString(); }

private:
    std::vector<LineItem> ControllerItems() const;
    std::string CompareSent(const std::vector<LogFileEntry>& entries) const;
    std::string CompareReceived(const std::vector<LogFileEntry>& received) const;

    QTemporaryDir folder_;
    std::vector<std::string> noise_{std::string(sim::kLineNoise)};
    int retryMid_ = 0;
};

// The controller's writes cut as the tester's framing cuts them.
std::vector<LineItem> FaultMatrix::ControllerItems() const {
    std::vector<LineItem> items;
    TcpCutter cutter;
    AsciiDeframer deframer;
    for (const sim::LineWrite& write : simulator->writes()) {
        switch (line()) {
            case Line::Tcp:
                cutter.Feed(write.bytes);
                while (auto cut = cutter.Next()) items.push_back({cut->text, write.at});
                break;
            case Line::Ascii:
                deframer.Feed(write.bytes);
                while (auto frame = deframer.Next()) items.push_back({*frame, write.at});
                break;
            case Line::R3964:
                if (std::string bytes = WithoutNoise(write.bytes, noise_); !bytes.empty())
                    items.push_back({std::move(bytes), write.at});
                break;
        }
    }
    return items;
}

// 3964R: what a received entry asks of the tester.
enum class Answer { None, Dle, Nak };
Answer AnswerFor(const LogFileEntry& e) {
    if (e.direction != TelegramDirection::Received) return Answer::None;
    if (e.name == "Receive Garbage") return Answer::Nak;  // a block that failed its check
    if (e.name == "Receive STX" || e.name == "Receive DLE / STX") return Answer::Dle;  // the line asked for
    if (e.name.rfind("Receive ", 0) != 0) return Answer::Dle;  // a good block, under its MID's name
    return Answer::None;  // a DLE, a NAK, noise
}

// 3964R: each answer of the tester stands right behind what it answers, once,
// and its block right behind the controller's DLE.
std::string MisplacedAnswer(const std::vector<LogFileEntry>& entries) {
    auto answerOf = [](const LogFileEntry& e) {
        if (e.direction != TelegramDirection::Sent || e.bytes.size() != 1) return Answer::None;
        return e.bytes[0] == kDle ? Answer::Dle : e.bytes[0] == kNak ? Answer::Nak : Answer::None;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogFileEntry& e = entries[i];
        const std::string where = "\"" + e.name + "\" (entry " + std::to_string(i) + ")";
        if (const Answer needed = AnswerFor(e); needed != Answer::None) {
            if (i + 1 >= entries.size() || answerOf(entries[i + 1]) != needed) return "no answer right behind " + where;
        } else if (const Answer given = answerOf(e); given != Answer::None) {
            if (i == 0 || AnswerFor(entries[i - 1]) != given) return where + " answers nothing";
        } else if (e.direction == TelegramDirection::Sent && e.bytes.size() > 1) {
            const bool afterDle = i > 0 && entries[i - 1].direction == TelegramDirection::Received &&
                                  entries[i - 1].bytes == std::string(1, kDle);
            if (!afterDle) return "block " + where + " not right behind the controller's DLE";
        }
    }
    return {};
}

// Tester to controller: the telegrams of the log entries against those the
// simulator received, framing taken off; on 3964R a block the controller
// refused with NAK went over the line without being received.
std::string FaultMatrix::CompareSent(const std::vector<LogFileEntry>& entries) const {
    std::vector<std::string> logged;
    int refused = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].direction != TelegramDirection::Sent) continue;
        const std::string& bytes = entries[i].bytes;
        switch (line()) {
            case Line::Tcp:
                logged.push_back(bytes);
                break;
            case Line::Ascii: {
                const std::size_t head = kFramePreamble.size() + 1;
                if (bytes.size() < head + 2 || bytes.substr(0, head) != std::string(kFramePreamble) + kStx ||
                    bytes.back() != kEtx)
                    return "not an ASCII frame: " + Printable(bytes);
                logged.push_back(bytes.substr(head, bytes.size() - head - 1));
                break;
            }
            case Line::R3964: {
                if (bytes.size() == 1) break;  // STX, DLE or NAK
                const std::size_t head = kFramePreamble.size() + 1;
                if (bytes.size() < head + 5) return "not a 3964R block: " + Printable(bytes);
                const std::string telegram = bytes.substr(head, bytes.size() - head - 4);
                if (BuildTesterBlock(telegram) != bytes) return "not a 3964R block: " + Printable(bytes);
                // A block the controller refused is answered with NAK: the
                // next received entry starts with it.
                bool nak = false;
                for (std::size_t j = i + 1; j < entries.size(); ++j) {
                    if (entries[j].direction == TelegramDirection::Received) {
                        nak = !entries[j].bytes.empty() && entries[j].bytes.front() == kNak;
                        break;
                    }
                }
                if (nak)
                    ++refused;
                else
                    logged.push_back(telegram);
                break;
            }
        }
    }
    if (line() == Line::R3964) {
        if (std::string misplaced = MisplacedAnswer(entries); !misplaced.empty()) return misplaced;
        const int naks = simulator->serialStats().naksSent;
        if (refused != naks)
            return std::to_string(refused) + " blocks refused in the log, the controller sent " + std::to_string(naks) +
                   " NAK";
    }
    std::vector<std::string> atSimulator;
    for (const sim::ReceivedTelegram& t : simulator->received()) atSimulator.push_back(t.bytes);
    for (std::size_t i = 0; i < std::max(logged.size(), atSimulator.size()); ++i) {
        if (i >= logged.size()) return "received by the controller, not logged as sent: " + Printable(atSimulator[i]);
        if (i >= atSimulator.size()) {
            if (GetParam().scenario->tailsMayBeLost) break;
            return "logged as sent, not received by the controller: " + Printable(logged[i]);
        }
        if (logged[i] != atSimulator[i])
            return "sent telegram " + std::to_string(i) + " logged as " + Printable(logged[i]) + ", received as " +
                   Printable(atSimulator[i]);
    }
    return {};
}

// Controller to tester: what the log shows against what the simulator wrote.
// Once a serial session has ended, what the controller wrote after the
// tester's last telegram may be missing at the end: nobody read it any more.
std::string FaultMatrix::CompareReceived(const std::vector<LogFileEntry>& received) const {
    const std::vector<LineItem> items = ControllerItems();
    const std::vector<sim::ReceivedTelegram> atSimulator = simulator->received();
    // A TCP session reads until its line closes; a serial one stops reading
    // once it has sent its communication stop.
    const bool over = ended > 0 && !tcp();
    const Clock::time_point cutoff = atSimulator.empty() ? Clock::time_point{} : atSimulator.back().at;
    if (line() == Line::R3964) {
        // One stream of bytes: control characters, blocks and garbage each
        // have entries of their own, whatever the writes were.
        std::string logged;
        for (const LogFileEntry& entry : received) logged += WithoutNoise(entry.bytes, noise_);
        std::string written;
        std::size_t mustHave = 0;
        for (const LineItem& item : items) {
            written += item.bytes;
            if (item.at <= cutoff || !over) mustHave = written.size();
        }
        if (written.compare(0, logged.size(), logged) != 0 || logged.size() > written.size()) {
            std::size_t at = 0;
            while (at < logged.size() && at < written.size() && logged[at] == written[at]) ++at;
            return "received bytes differ from byte " + std::to_string(at) + ": logged " +
                   Printable(logged.substr(at, 40)) + ", written " + Printable(written.substr(at, 40));
        }
        if (logged.size() < mustHave)
            return "written, not logged as received: " + Printable(written.substr(logged.size(), 60));
        return {};
    }
    if (received.size() > items.size())
        return "logged as received, never written: " + Printable(received[items.size()].bytes);
    for (std::size_t i = 0; i < received.size(); ++i) {
        if (received[i].bytes != items[i].bytes)
            return "received telegram " + std::to_string(i) + " logged as " + Printable(received[i].bytes) +
                   ", written as " + Printable(items[i].bytes);
    }
    for (std::size_t i = received.size(); i < items.size() && !GetParam().scenario->tailsMayBeLost; ++i) {
        if (!over || items[i].at <= cutoff) return "written, not logged as received: " + Printable(items[i].bytes);
    }
    return {};
}

std::string FaultMatrix::LogMismatch() const {
    const LogFileContents log = ReadLogFile(logPath());
    if (!log.error.empty()) return "log file: " + log.error;
    std::vector<LogFileEntry> received;
    for (const LogFileEntry& entry : log.entries)
        if (entry.direction == TelegramDirection::Received) received.push_back(entry);
    if (std::string difference = CompareSent(log.entries); !difference.empty()) return difference;
    return CompareReceived(received);
}

// --- The faults -------------------------------------------------------------

void GoSilent(FaultMatrix& m) {
    m.simulator->SetSilent(true);
    m.SendTimeRequest();
    if (m.tcp()) {
        // Repeated on every link time-out, then the connection is dropped.
        m.WaitForEnd();
        EXPECT_EQ(m.simulator->receivedCount(kTimeRequestMid), 1 + kRetries);
        return;
    }
    // No link time-out on a serial line: the idle limit brings keep-alives, unanswered as well.
    const int keepAlives = m.simulator->receivedCount(kKeepAliveMid);
    ASSERT_TRUE(WaitUntil([&] { return m.simulator->receivedCount(kKeepAliveMid) > keepAlives; }));
    EXPECT_EQ(m.TimeReplies(), 0);
    EXPECT_EQ(m.simulator->receivedCount(kTimeRequestMid), 1);
    m.simulator->SetSilent(false);
}

void AnswerLate(FaultMatrix& m, bool pastTheLimit) {
    // The limit: the link time-out on TCP, the idle limit on a serial line.
    const std::chrono::milliseconds limit = m.tcp() ? kLinkTimeout : kIdleLimit;
    m.simulator->SetReplyDelay(pastTheLimit ? limit * 8 / 5 : limit / 5);
    const int keepAlives = m.simulator->receivedCount(kKeepAliveMid);
    const int linkAcks = m.ReceivedCount("Link Accepted Acknowledged");
    m.SendTimeRequest();
    ASSERT_TRUE(WaitUntil([&] { return m.TimeReplies() >= 1; }, 5s));
    if (!pastTheLimit) {
        EXPECT_EQ(m.simulator->receivedCount(kTimeRequestMid), 1);
        EXPECT_EQ(m.simulator->receivedCount(kKeepAliveMid), keepAlives);
    } else if (m.tcp() && m.session->engine()->linkLevelActive()) {
        // Repeated with its sequence number: the controller takes the copy for
        // a repetition and only acknowledges it again, after the reply.
        ASSERT_TRUE(WaitUntil([&] { return m.ReceivedCount("Link Accepted Acknowledged") >= linkAcks + 2; }));
        EXPECT_GE(m.simulator->receivedCount(kTimeRequestMid), 2);
        EXPECT_EQ(m.TimeReplies(), 1);
        EXPECT_EQ(m.simulator->sequenceErrors(), 0);
    } else if (m.tcp()) {
        // Repeated once the link time-out passed; every copy gets its answer.
        EXPECT_GE(m.simulator->receivedCount(kTimeRequestMid), 2);
        EXPECT_TRUE(WaitUntil([&] { return m.TimeReplies() == m.simulator->receivedCount(kTimeRequestMid); }));
    } else {
        // Never repeated on a serial line; the idle limit sent a keep-alive meanwhile.
        EXPECT_EQ(m.simulator->receivedCount(kTimeRequestMid), 1);
        EXPECT_GT(m.simulator->receivedCount(kKeepAliveMid), keepAlives);
    }
    m.simulator->SetReplyDelay(0ms);
}

void AnswerBeforeTheLimit(FaultMatrix& m) { AnswerLate(m, false); }
void AnswerPastTheLimit(FaultMatrix& m) { AnswerLate(m, true); }

void CloseMidTelegram(FaultMatrix& m) {
    m.simulator->CloseMidTelegram();
    // At once, not after a keep-alive went unanswered.
    m.WaitForEnd(3s);
}

void CloseBetweenTelegrams(FaultMatrix& m) {
    m.simulator->CloseConnections();
    m.WaitForEnd(3s);
}

// The controller stops reading: the tester's sends fill the line, and the
// first one that makes no progress for a link time-out drops it. Read again
// afterwards, the line shows every telegram the log has as sent.
void StopsReading(FaultMatrix& m) {
    m.Quiesce();
    m.simulator->SetStopReading(true);
    const std::string big(9000, 'A');
    const std::string reason =
        "3.1 Controller stopped reading for " + std::to_string(kLinkTimeout.count()) + " ms: connection dropped";
    for (int i = 0; i < 20000 && !m.SawStatus(reason); ++i)
        m.session->engine()->SendMid(kDisableToolMid, 1, false, big, false);
    EXPECT_TRUE(m.SawStatus(reason));
    ASSERT_TRUE(WaitUntil([&] { return m.ended == 1; }));
    // Behind the line's full buffers the controller sees the end only once it reads again.
    m.simulator->SetStopReading(false);
    m.WaitForEnd();
}

void Trickle(FaultMatrix& m) {
    m.simulator->SetTrickle(true);
    m.SendRequest(60);
    ASSERT_TRUE(WaitUntil([&] { return m.session->caption("result") == "Unsub"; }));
    m.simulator->PushResults(2);
    ASSERT_TRUE(WaitUntil([&] { return m.simulator->resultsAcknowledged() == 2; }));
    m.ProveAlive();
    m.simulator->SetTrickle(false);
}

void GarbageBetweenTelegrams(FaultMatrix& m) {
    m.PushPset(1);
    if (m.tcp())
        m.simulator->SendRaw("noise!");  // cut byte by byte, each shown as garbage
    else
        m.SendNoise("noise!");
    m.PushPset(2);
    if (m.tcp()) {
        EXPECT_TRUE(m.SawStatus("1.1 Received Garbage"));
    }
}

void ConfigureLinkLevel(sim::SimulatorConfig& config) { config.sequenceNumberSupport = true; }

void SkippedSequenceNumber(FaultMatrix& m) {
    ASSERT_TRUE(m.session->engine()->linkLevelActive());
    const int errors = m.SentCount("Link Error Acknowledged");
    m.simulator->SetWrongSequenceNumbers(true);
    m.simulator->PushEvent(kPsetSelectedMid, 1, "003");
    ASSERT_TRUE(WaitUntil([&] { return m.SentCount("Link Error Acknowledged") == errors + 1; }));
    m.simulator->SetWrongSequenceNumbers(false);
    const int acks = m.SentCount("Link Accepted Acknowledged");
    m.PushPset(4);
    ASSERT_TRUE(WaitUntil([&] { return m.SentCount("Link Accepted Acknowledged") > acks; }));
    EXPECT_EQ(m.SentCount("Link Error Acknowledged"), errors + 1);
    EXPECT_EQ(m.simulator->sequenceErrors(), 0);
}

// A well-formed telegram of a MID the tester has no row for: garbage, but it
// takes its number, and the numbering goes on.
void UnknownMidWithLinkLevel(FaultMatrix& m) {
    ASSERT_TRUE(m.session->engine()->linkLevelActive());
    const int acks = m.SentCount("Link Accepted Acknowledged");
    m.simulator->PushEvent(411, 1, "");
    ASSERT_TRUE(WaitUntil([&] { return m.SentCount("Link Accepted Acknowledged") == acks + 1; }));
    EXPECT_TRUE(m.SawStatus("1.1 Received Garbage"));
    m.PushPset(9);
    EXPECT_EQ(m.SentCount("Link Error Acknowledged"), 0);
    EXPECT_EQ(m.simulator->sequenceErrors(), 0);
}

void RepeatedSequenceNumber(FaultMatrix& m) {
    ASSERT_TRUE(m.session->engine()->linkLevelActive());
    // The controller's last numbered telegram once more, as after a lost acknowledge.
    const std::string last = m.LastNumberedTelegram();
    ASSERT_FALSE(last.empty());
    const int acks = m.SentCount("Link Accepted Acknowledged");
    m.simulator->SendRaw(last);
    ASSERT_TRUE(WaitUntil([&] { return m.SentCount("Link Accepted Acknowledged") == acks + 1; }));
    // Acknowledged again with the number of the first acknowledge.
    std::vector<std::string> linkAcks;
    for (const ShownTelegram& t : m.shown)
        if (!t.received && t.name == "Link Accepted Acknowledged") linkAcks.push_back(t.bytes);
    ASSERT_GE(linkAcks.size(), 2u);
    EXPECT_EQ(linkAcks.back(), linkAcks[linkAcks.size() - 2]);
    EXPECT_EQ(m.SentCount("Link Error Acknowledged"), 0);
    EXPECT_EQ(m.simulator->sequenceErrors(), 0);
}

// The engine thread's acknowledge goes out, and right behind it a request
// from the controller's own thread while its event loop has not run yet.
void RequestRightBehindAnAcknowledge(FaultMatrix& m) {
    m.simulator->PushEvent(kPsetSelectedMid, 1, "008");
    ASSERT_TRUE(WaitFor([&] { return m.simulator->receivedCount(16) == 1; }));  // no event loop meanwhile
    m.session->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
    ASSERT_TRUE(WaitUntil([&] { return m.TimeReplies() == 1 && m.SawStatus("1.1 Pset 8 selected"); }));
}

// A telegram whose Length field says fewer characters than it has, then a good one.
void LengthShorterThanTheTelegram(FaultMatrix& m) {
    std::string corrupt = BuildTelegram({kPsetSelectedMid, 1, false, 0}, "00XABCDEFG");
    corrupt.replace(0, 4, "0023");
    m.SendRawTelegram(corrupt);
    m.PushPset(5);
    // A 3964R block cut short by its Length fails its check and is refused.
    if (m.line() == Line::R3964)
        EXPECT_GE(m.ReceivedCount("Receive Garbage"), 1);
    else
        EXPECT_TRUE(m.SawStatus("1.1 Received Garbage"));
}

// A telegram whose text ends before its Length says, then a good one.
void LengthLongerThanTheText(FaultMatrix& m) {
    std::string corrupt = BuildTelegram({kPsetSelectedMid, 1, false, 0}, "00XXXXXX");
    corrupt[24] = '\0';
    m.SendRawTelegram(corrupt);
    m.PushPset(6);
    EXPECT_TRUE(m.SawStatus("1.1 Received Garbage"));
}

// The controller stops in the middle of a block: the idle limit gives it up.
void StopsMidBlock(FaultMatrix& m) {
    m.SendRawBlock(BuildTelegram({kPsetSelectedMid, 1, false, 0}, "007"), 15);
    if (m.HasFatalFailure()) return;
    const int keepAlives = m.simulator->receivedCount(kKeepAliveMid);
    ASSERT_TRUE(WaitUntil([&] { return m.simulator->receivedCount(kKeepAliveMid) > keepAlives; }));
    EXPECT_FALSE(m.SawStatus("1.1 Pset 7 selected"));
}

void SerialFaultOnce(FaultMatrix& m) {
    m.simulator->InjectSerialFault(static_cast<sim::SerialFault>(m.value()));
    m.ProveAlive();
    EXPECT_EQ(m.simulator->receivedCount(kTimeRequestMid), 1);
}

// Every block of the controller spoilt: it gives the reply up after its repeats.
void BadBccEveryTime(FaultMatrix& m) {
    m.simulator->SetSerialFault(sim::SerialFault::BadBcc, true);
    m.SendTimeRequest();
    ASSERT_TRUE(WaitUntil([&] { return m.simulator->serialStats().dropped == 1; }));
    m.simulator->SetSerialFault(sim::SerialFault::BadBcc, false);
    // The simulator gives up as it reads the last NAK; the tester's own log
    // of the spoilt blocks may still be on its way to this thread.
    const int tries = 1 + sim::SimulatorConfig{}.serialRetries;
    WaitUntil([&] { return m.ReceivedCount("Receive Garbage") >= tries && m.SentCount("Send NAK") >= tries; });
    EXPECT_EQ(m.ReceivedCount("Receive Garbage"), tries);
    EXPECT_EQ(m.SentCount("Send NAK"), tries);
    EXPECT_EQ(m.TimeReplies(), 0);
}

void ExpectCommandErrorShown(FaultMatrix& m, int code) {
    const std::string text = "3.0 " + std::string(CommandErrorText(code));
    EXPECT_TRUE(WaitUntil([&] { return m.SawStatus(text); })) << text;
}

// 16 and 35 end the session.
void RefusedAndDropped(FaultMatrix& m) {
    m.simulator->RefuseMid(kDisableToolMid, m.value());
    m.SendMid(kDisableToolMid);
    m.WaitForEnd();
    ExpectCommandErrorShown(m, m.value());
}

// 27 and 28 start the application retry: the request goes out again and is accepted.
void RefusedAndRepeated(FaultMatrix& m) {
    m.simulator->RefuseMid(kDisableToolMid, m.value());
    m.SendMid(kDisableToolMid);
    ASSERT_TRUE(WaitUntil([&] { return m.ReceivedCount("Command Error") == 1; }));
    m.simulator->ClearRefusals();
    ASSERT_TRUE(WaitUntil([&] { return m.ReceivedCount("Command Accepted") >= 1; }));
    EXPECT_EQ(m.simulator->receivedCount(kDisableToolMid), 2);
    // The accept stops the application timer.
    EXPECT_TRUE(WaitUntil([&] { return !m.session->applicationTimerActive(); }));
    ExpectCommandErrorShown(m, m.value());
}

// Codes whose further reactions belong to windows: the session goes on.
void RefusedAndShown(FaultMatrix& m) {
    m.simulator->RefuseMid(kDisableToolMid, m.value());
    m.SendMid(kDisableToolMid);
    ExpectCommandErrorShown(m, m.value());
    EXPECT_EQ(m.simulator->receivedCount(kDisableToolMid), 1);
    m.simulator->ClearRefusals();
}

void ConfigureStartRevision3(sim::SimulatorConfig& config) { config.maxStartRevision = 3; }

// 97 makes the communication start fall back a revision at a time; once
// acknowledged, a later 97 starts nothing.
void RevisionFallback(FaultMatrix& m) {
    std::vector<int> revisions;
    for (const sim::ReceivedTelegram& t : m.simulator->received())
        if (t.mid == kCommStartMid) revisions.push_back(t.revision);
    const std::vector<int> expected =
        m.line() == Line::Ascii ? std::vector<int>{5, 4, 3} : std::vector<int>{6, 5, 4, 3};
    EXPECT_EQ(revisions, expected);
    m.simulator->RefuseMid(kDisableToolMid, 97);
    m.SendMid(kDisableToolMid);
    ExpectCommandErrorShown(m, 97);
    EXPECT_EQ(m.simulator->receivedCount(kCommStartMid), static_cast<int>(expected.size()));
    m.simulator->ClearRefusals();
}

constexpr Outcome R = Outcome::Recovers;
constexpr Outcome E = Outcome::Ends;
constexpr Outcome N = Outcome::NotApplicable;

constexpr int Number(sim::SerialFault fault) { return static_cast<int>(fault); }

const Scenario kScenarios[] = {
    {"Silent", {E, R, R}, GoSilent},
    {"AnswersBeforeTheLimit", {R, R, R}, AnswerBeforeTheLimit},
    {"AnswersPastTheLimit", {R, R, R}, AnswerPastTheLimit},
    {"SilentWithLinkLevel", {E, N, N}, GoSilent, 0, ConfigureLinkLevel},
    {"AnswersPastTheLimitWithLinkLevel", {R, N, N}, AnswerPastTheLimit, 0, ConfigureLinkLevel},
    {"ClosesMidTelegram", {E, N, N}, CloseMidTelegram},
    {"StopsMidBlock", {N, N, R}, StopsMidBlock},
    {"ClosesBetweenTelegrams", {E, N, N}, CloseBetweenTelegrams},
    {"StopsReading", {E, N, N}, StopsReading, 0, nullptr, true},
    {"TricklesBytes", {R, R, R}, Trickle},
    {"TricklesBytesWithLinkLevel", {R, N, N}, Trickle, 0, ConfigureLinkLevel},
    {"GarbageBetweenTelegrams", {R, R, R}, GarbageBetweenTelegrams},
    {"RequestRightBehindAnAcknowledge", {R, R, R}, RequestRightBehindAnAcknowledge},
    {"SkipsASequenceNumber", {R, N, N}, SkippedSequenceNumber, 0, ConfigureLinkLevel},
    {"RepeatsASequenceNumber", {R, N, N}, RepeatedSequenceNumber, 0, ConfigureLinkLevel},
    {"UnknownMidWithLinkLevel", {R, N, N}, UnknownMidWithLinkLevel, 0, ConfigureLinkLevel},
    {"LengthShorterThanTheTelegram", {R, R, R}, LengthShorterThanTheTelegram},
    {"LengthLongerThanTheText", {R, R, R}, LengthLongerThanTheText},
    {"BadBcc", {N, N, R}, SerialFaultOnce, Number(sim::SerialFault::BadBcc)},
    {"BadBccEveryTime", {N, N, R}, BadBccEveryTime},
    {"NakToTheTesterBlock", {N, N, R}, SerialFaultOnce, Number(sim::SerialFault::NakNextBlock)},
    {"MissingDle", {N, N, R}, SerialFaultOnce, Number(sim::SerialFault::MissingDle)},
    {"StxCollision", {N, N, R}, SerialFaultOnce, Number(sim::SerialFault::StxCollision)},
    {"NoiseBeforeStx", {N, R, R}, SerialFaultOnce, Number(sim::SerialFault::NoiseBeforeStx)},
    {"Refused16", {E, E, E}, RefusedAndDropped, 16},
    {"Refused35", {E, E, E}, RefusedAndDropped, 35},
    {"Refused27", {R, R, R}, RefusedAndRepeated, 27},
    {"Refused28", {R, R, R}, RefusedAndRepeated, 28},
    {"Refused52", {R, R, R}, RefusedAndShown, 52},
    {"Refused61", {R, R, R}, RefusedAndShown, 61},
    {"Refused97", {R, R, R}, RevisionFallback, 0, ConfigureStartRevision3},
};

TEST_P(FaultMatrix, EndsOrRecoversAndTheLogHoldsTheLine) {
    const Case& c = GetParam();
    const Outcome outcome = c.scenario->outcomes[static_cast<std::size_t>(c.line)];
    OpenSession();
    if (HasFatalFailure()) return;
    c.scenario->fault(*this);
    if (HasFatalFailure()) return;
    if (outcome == Outcome::Recovers) {
        ProveAlive();
    } else {
        WaitForEnd();
        EXPECT_EQ(ended, 1);
    }
    ExpectLogHoldsTheLine();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Scenario& scenario : kScenarios)
        for (const Line line : kLines)
            if (scenario.outcomes[static_cast<std::size_t>(line)] != Outcome::NotApplicable)
                cases.push_back({line, &scenario});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(LineName(info.param.line)) + "_" + info.param.scenario->name;
});

}  // namespace
}  // namespace vantrel::testing
