// Faults on the serial lines, against the simulator over a pseudo-terminal
// (TCP alongside where a rule differs between the lines): telegrams too short
// for their frame, a 3964R controller that stops taking the line and comes
// back, the exclusive hold on the device, a device that cannot be opened.
#include <QTemporaryDir>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>

#include "e2e/log_file_reader.h"
#include "e2e/lines.h"
#include "e2e/session_fixture.h"
#include "protocol/telegram.h"
#include "transport/posix_socket.h"
#include "transport/r3964_link.h"
#include "transport/serial_framing.h"

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;
using sim::SerialFault;

[[maybe_unused]] void PrintTo(Line line, std::ostream* out) { *out << LineName(line); }

constexpr int kTimeRequestMid = 80;
constexpr int kPsetSelectedMid = 15;

class SerialFaults : public SessionFixture {
protected:
    void ConnectOn(Line line, ConnectionParameters parameters = {}) {
        sim::SimulatorConfig config;
        OnLine(line, config, parameters);
        Connect(config, parameters);
    }

    // As Connect, with the simulator already misbehaving when the session
    // sends its first byte.
    void ConnectToFaultySimulator(Line line, ConnectionParameters parameters,
                                  const std::function<void(sim::ControllerSimulator&)>& fault) {
        sim::SimulatorConfig config;
        OnLine(line, config, parameters);
        simulator = std::make_unique<sim::ControllerSimulator>(config);
        std::string error;
        ASSERT_TRUE(simulator->Start(&error)) << error;
        fault(*simulator);
        session = std::make_unique<SessionController>();
        QObject::connect(session.get(), &SessionController::telegramShown, session.get(),
                         [this](bool received, const QDateTime&, const QString& name, const QByteArray& bytes) {
                             shown.push_back({received, name.toStdString(), bytes.toStdString()});
                         });
        QObject::connect(session.get(), &SessionController::statusChanged, session.get(),
                         [this](int bar, int panel, const QString& text) {
                             statuses.push_back(std::to_string(bar) + "." + std::to_string(panel) + " " +
                                                text.toStdString());
                         });
        session->SetShowKeepAlive(true);
        parameters.host = simulator->serialDevice();
        session->StartSession(parameters, 1);
    }

    void Settle() {
        ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Job Numbers Upload Reply") == 1; }));
    }

    void OpenLog() {
        ASSERT_TRUE(folder_.isValid());
        QString error;
        ASSERT_TRUE(session->OpenLogFile(folder_.filePath("session.log"), &error)) << error.toStdString();
    }
    // How many of the log file's session lines read so.
    int LogLines(const std::string& text) const {
        const LogFileContents log = ReadLogFile(folder_.filePath("session.log").toStdString());
        return static_cast<int>(std::count(log.sessionLines.begin(), log.sessionLines.end(), text));
    }

    bool Logged(const std::string& name) const { return ReceivedCount(name) > 0; }
    int StatusCount(const std::string& entry) const {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), entry));
    }

    // Length characters as the controller's telegram on the line, whatever they
    // hold: as they are on TCP, in a frame on the ASCII line, as a block on a
    // 3964R line once the tester has answered the controller's STX.
    void SendText(Line line, const std::string& text) {
        switch (line) {
            case Line::Tcp:
                // Over TCP a trace's Length counts every byte and no NUL follows it.
                simulator->SendRaw(ReadMid(text) == 900 ? text : text + '\0');
                return;
            case Line::Ascii: simulator->SendRaw(kStx + text + '\0' + kEtx); return;
            case Line::R3964: {
                const int answers = SentCount("Send DLE");
                simulator->SendRaw(std::string(1, kStx));
                ASSERT_TRUE(WaitUntil([&] { return SentCount("Send DLE") > answers; }));
                simulator->SendRaw(BuildControllerBlock(text + '\0'));
                return;
            }
        }
    }

    // Everything handled before it has been answered once the controller has
    // the acknowledge of this event.
    void PushPsetAndWait(int pset) {
        const int acknowledges = simulator->receivedCount(16);
        simulator->PushEvent(kPsetSelectedMid, 1, ZeroPadded(pset, 3));
        ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(16) > acknowledges; }));
        ASSERT_TRUE(WaitUntil([&] { return SawStatus("1.1 Pset " + std::to_string(pset) + " selected"); }));
    }

    // A request queued behind whatever waits, answered.
    void RequestTimeAndWait() {
        const int replies = ReceivedCount("Time Upload Acknowledge");
        session->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
        ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Time Upload Acknowledge") > replies; }, 15s));
    }

    QTemporaryDir folder_;
};

// --- Telegrams too short for what their frame says ---------------------------

// A MID 0900 as the controller sends it: text fields, NUL, binary samples,
// Length counting every byte and no NUL behind it.
std::string TraceWithSamples() {
    std::string trace = BuildTelegram({900, 1, false, 0}, "01000102");
    trace += "\x01\x7f\x05\x02";
    trace.replace(0, 4, ZeroPadded(static_cast<long long>(trace.size()), 4));
    return trace;
}

// 15 characters, claiming MID 0061 at offset 4.
std::string ShortFrame() { return "001500610010   "; }

struct TextCase {
    const char* name;
    Line line;
    std::string (*text)();
    const char* loggedAs;
    bool garbage;
    int acknowledges;  // MID 0005 the controller gets for it
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << LineName(c.line) << " " << c.name; }

class ShortTexts : public SerialFaults, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ShortTexts, AreNamedAndCheckedAsTheLineReadsThem) {
    const TextCase& c = GetParam();
    ConnectOn(c.line);
    Settle();
    if (HasFatalFailure()) return;
    SendText(c.line, c.text());
    if (HasFatalFailure()) return;
    PushPsetAndWait(7);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Logged(c.loggedAs)) << c.loggedAs;
    EXPECT_EQ(SawStatus("1.1 Received Garbage"), c.garbage);
    EXPECT_EQ(simulator->receivedCount(5), c.acknowledges);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShortTexts,
    ::testing::Values(
        // Only TCP takes binary samples behind the text of a trace.
        TextCase{"TraceWithSamples", Line::Tcp, TraceWithSamples, "Trace curve", false, 1},
        TextCase{"TraceWithSamples", Line::Ascii, TraceWithSamples, "Trace curve", true, 0},
        TextCase{"TraceWithSamples", Line::R3964, TraceWithSamples, "Trace curve", true, 0},
        // A serial line names a frame too short for a header by no MID.
        TextCase{"ShortFrame", Line::Tcp, ShortFrame, "Last Tightening Result Upload Reply", true, 0},
        TextCase{"ShortFrame", Line::Ascii, ShortFrame, "Unknown Message Id", true, 0},
        TextCase{"ShortFrame", Line::R3964, ShortFrame, "Unknown Message Id", true, 0}),
    [](const auto& info) { return std::string(LineName(info.param.line)) + "_" + info.param.name; });

// --- A 3964R controller that stops taking the line ----------------------------

// MIDs the controller received from the index on, up to the first time request.
std::vector<int> MidsBeforeTimeRequest(const std::vector<int>& mids, std::size_t from) {
    const auto begin = mids.begin() + static_cast<std::ptrdiff_t>(std::min(from, mids.size()));
    return {begin, std::find(begin, mids.end(), kTimeRequestMid)};
}

struct SilenceCase {
    const char* name;
    bool silentFromTheStart;
    int periodicMid;  // what the idle limit sends meanwhile
};

void PrintTo(const SilenceCase& c, std::ostream* out) { *out << c.name; }

class R3964Silence : public SerialFaults, public ::testing::WithParamInterface<SilenceCase> {};

// Each idle limit asks for the line again; one communication start or
// keep-alive waits for it meanwhile, and only that one goes out when the
// controller answers again.
TEST_P(R3964Silence, OnePeriodicTelegramWaitsForTheControllerToComeBack) {
    const SilenceCase& c = GetParam();
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;
    const auto ignoreStx = [](sim::ControllerSimulator& s) { s.SetSerialFault(SerialFault::MissingDle, true); };
    std::size_t from = 0;
    if (c.silentFromTheStart) {
        ConnectToFaultySimulator(Line::R3964, parameters, ignoreStx);
    } else {
        ConnectOn(Line::R3964, parameters);
        Settle();
        if (HasFatalFailure()) return;
        from = MidsAtSimulator().size();
        ignoreStx(*simulator);
    }
    if (HasFatalFailure()) return;
    const int requests = SentCount("Send STX");
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Send STX") >= requests + 5; }, 15s));
    simulator->SetSerialFault(SerialFault::MissingDle, false);
    RequestTimeAndWait();
    if (HasFatalFailure()) return;

    const std::vector<int> meanwhile = MidsBeforeTimeRequest(MidsAtSimulator(), from);
    EXPECT_EQ(std::count(meanwhile.begin(), meanwhile.end(), c.periodicMid), 1);
    EXPECT_EQ(ReceivedCount("Communication Start Acknowledge"), 1);
    EXPECT_EQ(simulator->receivedCount(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Periods, R3964Silence,
                         ::testing::Values(SilenceCase{"BeforeTheSessionStarted", true, 1},
                                           SilenceCase{"AfterTheSessionStarted", false, 9999}),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests made while the controller does not take the line wait, up to a
// bound; each one past it is reported, and every other one is delivered.
TEST_F(SerialFaults, R3964QueueIsBoundedAndWhatItRefusesIsReported) {
    ConnectionParameters parameters;
    parameters.keepAliveTime = 1;
    ConnectOn(Line::R3964, parameters);
    Settle();
    OpenLog();
    if (HasFatalFailure()) return;
    simulator->SetSerialFault(SerialFault::MissingDle, true);
    // The next keep-alive asks for the line: the controller ignores it by then.
    const int asked = SentCount("Send STX");
    ASSERT_TRUE(WaitUntil([&] { return SentCount("Send STX") > asked; }));
    const int requests = static_cast<int>(R3964Link::kQueueLimit) + 1;
    for (int i = 0; i < requests; ++i) session->engine()->SendMid(kTimeRequestMid, 1, false, {}, false);
    const std::string refusal =
        "Not sent, " + std::to_string(R3964Link::kQueueLimit) + " telegrams already waiting: Read Time Upload Request";
    ASSERT_TRUE(WaitUntil([&] { return SawStatus("3.1 " + refusal) && LogLines(refusal) >= 1; }));
    simulator->SetSerialFault(SerialFault::MissingDle, false);

    const int refused = LogLines(refusal);
    EXPECT_EQ(StatusCount("3.1 " + refusal), refused);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Time Upload Acknowledge") == requests - refused; }, 30s));
    EXPECT_EQ(simulator->receivedCount(kTimeRequestMid), requests - refused);
}

// --- The device ---------------------------------------------------------------

// 1 exclusive, 0 not, -1 unknown.
int Exclusive(const UniqueFd& observer) {
    int flag = 0;
    if (::ioctl(observer.get(), TIOCGEXCL, &flag) != 0) return -1;
    return flag != 0 ? 1 : 0;
}

UniqueFd OpenDevice(const std::string& path) {
    return UniqueFd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
}

// Opens the device as a user other than root: 0, or the errno of the failure.
// Root is never turned away by an exclusive device, so a test run as root
// opens it from a child process that has given root up.
int OpenAsOrdinaryUser(const std::string& path) {
    if (::geteuid() != 0) {
        const UniqueFd fd = OpenDevice(path);
        return fd.valid() ? 0 : errno;
    }
    constexpr uid_t kNobody = 65534;
    if (::chmod(path.c_str(), 0666) != 0) return errno;  // the simulator's own pseudo-terminal
    const pid_t child = ::fork();
    if (child < 0) return errno;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ::_exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class DeviceAfterTheSession : public SerialFaults, public ::testing::WithParamInterface<Line> {};

TEST_P(DeviceAfterTheSession, IsNoLongerExclusiveAndOpensForAnyone) {
    ConnectOn(GetParam());
    Settle();
    if (HasFatalFailure()) return;
    const std::string device = simulator->serialDevice();
    // Opened here while the session holds the device only when running as root.
    UniqueFd observer = OpenDevice(device);
    if (observer.valid()) {
        EXPECT_EQ(Exclusive(observer), 1);
    }
    EXPECT_NE(OpenAsOrdinaryUser(device), 0);

    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    if (!observer.valid()) observer = OpenDevice(device);
    ASSERT_TRUE(observer.valid()) << std::strerror(errno);
    EXPECT_EQ(Exclusive(observer), 0);
    const int opened = OpenAsOrdinaryUser(device);
    EXPECT_EQ(opened, 0) << std::strerror(opened);

    session->disconnClick();  // Reconnect
    ASSERT_TRUE(WaitUntil([&] { return ReceivedCount("Communication Start Acknowledge") == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceAfterTheSession, ::testing::Values(Line::Ascii, Line::R3964),
                         [](const auto& info) { return std::string(LineName(info.param)); });

struct OpenFailureCase {
    Line line;
    QStringList boxes;
};

void PrintTo(const OpenFailureCase& c, std::ostream* out) { *out << LineName(c.line); }

class DeviceThatCannotBeOpened : public SerialFaults, public ::testing::WithParamInterface<OpenFailureCase> {};

// Both lines say why in the status bar and the log; 3964R adds its error box.
TEST_P(DeviceThatCannotBeOpened, IsReported) {
    const OpenFailureCase& c = GetParam();
    session = std::make_unique<SessionController>();
    QStringList boxes;
    QObject::connect(session.get(), &SessionController::errorBoxShown, [&](const QString& text) { boxes << text; });
    QObject::connect(session.get(), &SessionController::sessionEnded, [&] { ++ended; });
    QObject::connect(session.get(), &SessionController::statusChanged, [&](int bar, int panel, const QString& text) {
        statuses.push_back(std::to_string(bar) + "." + std::to_string(panel) + " " + text.toStdString());
    });
    OpenLog();
    if (HasFatalFailure()) return;
    ConnectionParameters parameters;
    parameters.portOrKind = c.line == Line::Ascii ? kSerialAsciiKind : kSerial3964RKind;
    parameters.host = "/nonexistent/tty";
    session->StartSession(parameters, 1);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));

    const std::string why = "Error When Open Comm port /nonexistent/tty: No such file or directory";
    EXPECT_TRUE(SawStatus("3.1 " + why));
    EXPECT_EQ(session->statusText(kLinkErrorPanel).toStdString(), why);
    EXPECT_EQ(LogLines(why), 1);
    EXPECT_EQ(boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeviceThatCannotBeOpened,
    ::testing::Values(OpenFailureCase{Line::Ascii, {}},
                      OpenFailureCase{Line::R3964, {"Error When Open Comm port\nTry to reconnect"}}),
    [](const auto& info) { return std::string(LineName(info.param.line)); });

}  // namespace
}  // namespace vantrel::testing
