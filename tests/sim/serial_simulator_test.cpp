// The simulator on a real pseudo-terminal, driven by a plain client that opens
// the device in raw mode and speaks each line's framing by hand.
#include "support/poll_wait.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "protocol/telegram.h"
#include "sim/controller_simulator.h"
#include "sim/line_bytes.h"

namespace vantrel::sim {
namespace {

using namespace std::chrono_literals;
using namespace vantrel::sim::testing;
using SteadyClock = std::chrono::steady_clock;

// Default deadline for every Read, so a missing reply fails after five seconds instead of hanging
// the test.
constexpr std::chrono::milliseconds kWait = 5s;
// Bytes behind the Length characters: NUL and ETX on the ASCII line; NUL, DLE,
// ETX and BCC in a 3964R block.
constexpr std::size_t kAsciiTail = 2;
// ReadFrame adds the tail to the characters Length announces; a wrong tail leaves bytes in the
// inbox for the next read or makes the read wait out its deadline.
constexpr std::size_t kBlockTail = 4;

using vantrel::testing::WaitFor;

// Builds a tester telegram with the given MID and revision, the other two header values false and
// 0, and empty data unless given.
std::string Telegram(int mid, int revision = 1, std::string_view data = "") {
    return BuildTelegram({mid, revision, false, 0}, data);
}

// Holds the tester's end of the device. Bytes read beyond what a call asked for stay in inbox_ for
// later calls, so frames that arrive in one read are not lost; the destructor closes the
// descriptor.
class LineClient {
public:
    ~LineClient() { Close(); }

    // makeRaw false: the device is used with the settings it has.
    bool Open(const std::string& path, bool makeRaw = true) {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // fd_ keeps the descriptor even when tcgetattr fails, and Close or the destructor releases
        // it.
        if (fd_ < 0 || ::tcgetattr(fd_, &settings_) != 0) return false;
        // Otherwise cfmakeraw turns off line editing, echo and character translation, so control
        // bytes and NULs pass both ways unchanged.
        if (!makeRaw) return true;
        ::cfmakeraw(&settings_);
        return ::tcsetattr(fd_, TCSANOW, &settings_) == 0;
    }

    const termios& settings() const { return settings_; }

    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // Loops over partial writes; a failed write fails the test and returns from Write, leaving the
    // rest unwritten.
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            ASSERT_GT(written, 0);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // What the line takes without waiting: 0 when its buffer is full.
    std::size_t TryWrite(std::string_view bytes) {
        // The descriptor is made non-blocking for this one write only and its old flags are
        // restored afterwards.
        const int flags = ::fcntl(fd_, F_GETFL);
        ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        // errno is saved before the fcntl call that follows, which could overwrite it.
        const int error = errno;
        ::fcntl(fd_, F_SETFL, flags);
        if (written < 0) {
            // Only EAGAIN or EWOULDBLOCK mean a full buffer; another error fails the test but
            // still returns 0.
            EXPECT_TRUE(error == EAGAIN || error == EWOULDBLOCK) << std::strerror(error);
            return 0;
        }
        return static_cast<std::size_t>(written);
    }

    // Exactly count bytes, or fewer when the deadline passes first.
    std::string Read(std::size_t count, std::chrono::milliseconds within = kWait) {
        // Reads until count bytes are buffered or the deadline passes, then hands out at most
        // count bytes and removes them from the inbox.
        const auto deadline = SteadyClock::now() + within;
        while (inbox_.size() < count && ReadSome(deadline)) {
        }
        const std::string bytes = inbox_.substr(0, count);
        inbox_.erase(0, bytes.size());
        return bytes;
    }

    // A frame or block of the controller: leading STX, the Length characters,
    // then tail bytes. Empty when it does not come whole in time.
    std::string ReadFrame(std::size_t tail) {
        // Five bytes: STX and the four Length characters. Length counts itself, so a Length of 20
        // means 16 more characters plus the tail: with the ASCII tail of 2, 18 more bytes and a
        // frame of 23.
        std::string frame = Read(5);
        if (frame.size() < 5 || frame[0] != kStxByte[0]) return {};
        const auto length = static_cast<std::size_t>(FieldNumber(frame, 1, 4));
        // Below 4, the unsigned subtraction that follows would wrap.
        if (length < 4) return {};
        const std::size_t rest = length - 4 + tail;
        const std::string more = Read(rest);
        // A frame cut short returns empty, but the bytes already read are gone from the inbox.
        return more.size() == rest ? frame + more : std::string();
    }

    // Drops STXs that another STX follows: asked again before the DLE arrived.
    void DropRepeatedStx() {
        // Leaves one STX at the front. With a single byte buffered it waits up to kWait for a
        // second before returning.
        const auto deadline = SteadyClock::now() + kWait;
        for (;;) {
            while (inbox_.size() < 2 && ReadSome(deadline)) {
            }
            if (inbox_.size() < 2 || inbox_[0] != kStxByte[0] || inbox_[1] != kStxByte[0]) return;
            inbox_.erase(0, 1);
        }
    }

private:
    bool ReadSome(SteadyClock::time_point deadline) {
        // The remaining time is truncated to whole milliseconds, so less than one millisecond left
        // counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) return false;
        pollfd fd{fd_, POLLIN, 0};
        // A timeout or poll error returns false, as does a read of 0 bytes or an error, so callers
        // stop waiting.
        if (::poll(&fd, 1, static_cast<int>(left.count())) != 1) return false;
        char buffer[4096];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) return false;
        inbox_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    // The settings read at Open, made raw there unless makeRaw is false; settings() returns them.
    termios settings_{};
    std::string inbox_;
};

class SerialTest : public ::testing::Test {
protected:
    // The framing argument overrides config.serial, and the tester's side opens the simulator's
    // device in raw mode right after the start, so each test begins with an open line.
    void Start(SerialFraming framing, SimulatorConfig config = {}) {
        config.serial = framing;
        sim = std::make_unique<ControllerSimulator>(std::move(config));
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        ASSERT_TRUE(line.Open(sim->serialDevice())) << sim->serialDevice();
    }

    // --- ASCII ---
    std::optional<ParsedTelegram> AsciiReply() {
        // An ASCII frame ends in NUL and ETX; the view passed on drops the STX and the ETX but
        // keeps the NUL.
        const std::string frame = line.ReadFrame(kAsciiTail);
        if (frame.empty() || frame.back() != kEtxByte[0]) return std::nullopt;
        return ParseHeader(std::string_view(frame).substr(1, frame.size() - 2), true);
    }

    // --- 3964R, the tester's side by hand ---
    void TesterSendsBlock(const std::string& telegram) {
        // The tester's side of a 3964R send: STX, wait for DLE, block, then the DLE that accepts
        // the block; a NAK or silence instead fails the test here.
        line.Write(kStxByte);
        ASSERT_EQ(line.Read(1), kDleByte);
        line.Write(TesterBlock(telegram));
        ASSERT_EQ(line.Read(1), kDleByte);
    }

    // The controller's STX, answered; its block, checked. Empty when something is missing.
    std::string ControllerBlockAfterStx() {
        // Only the DLE written back lets the controller send its block.
        if (line.Read(1) != kStxByte) return {};
        line.Write(kDleByte);
        return line.ReadFrame(kBlockTail);
    }

    static bool BlockCheckIsRight(const std::string& block) {
        // The last three bytes must be DLE, ETX and the BCC, and the BCC must equal the XOR of
        // every byte before it, the leading STX included.
        return block.size() >= 4 && block.substr(block.size() - 3, 2) == kDleByte + kEtxByte &&
               Xor(std::string_view(block).substr(0, block.size() - 1)) == block.back();
    }

    static ParsedTelegram BlockTelegram(const std::string& block) {
        // Drops the STX at the front and DLE, ETX and BCC at the back, leaving the telegram text.
        return ParseHeader(std::string_view(block).substr(1, block.size() - 4), true);
    }

    // The whole reply: STX, block, closing DLE.
    std::optional<ParsedTelegram> BlockReply() {
        const std::string block = ControllerBlockAfterStx();
        if (block.empty() || !BlockCheckIsRight(block)) return std::nullopt;
        // The closing DLE accepts the block; the simulator counts the telegram as sent only after
        // it.
        line.Write(kDleByte);
        return BlockTelegram(block);
    }

    std::unique_ptr<ControllerSimulator> sim;
    LineClient line;
};

// --- ASCII line -----------------------------------------------------------------

TEST_F(SerialTest, AsciiAnswersCommunicationStartWithAnUnprefixedFrame) {
    Start(SerialFraming::Ascii);
    EXPECT_EQ(sim->serialDevice().rfind("/dev/", 0), 0u) << sim->serialDevice();
    EXPECT_TRUE(sim->ports().empty());
    // Communication start is MID 1, asked in revision 5 here; the acknowledgement comes as MID 2
    // in the same revision.
    line.Write(TesterAsciiFrame(Telegram(1, 5)));

    const std::string frame = line.ReadFrame(kAsciiTail);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.substr(frame.size() - 2), std::string("\0\x03", 2));
    const ParsedTelegram ack = ParseHeader(std::string_view(frame).substr(1, frame.size() - 2), true);
    EXPECT_EQ(ack.mid, 2);
    EXPECT_EQ(ack.revision, 5);

    // The sent count may trail the bytes already read, so it is polled.
    ASSERT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
    const auto received = sim->received();
    ASSERT_EQ(received.size(), 1u);
    // The serial line is reported as connection 1 and counts as one accepted and one open
    // connection.
    EXPECT_EQ(received[0].connection, 1);
    EXPECT_EQ(received[0].bytes, Telegram(1, 5));
    EXPECT_EQ(sim->acceptedConnections(), 1);
    EXPECT_EQ(sim->openConnections(), 1);
}

TEST_F(SerialTest, AsciiFramesArrivingTogetherAreAllAnswered) {
    Start(SerialFraming::Ascii);
    const std::string first = TesterAsciiFrame(Telegram(10));
    // The first frame is cut after 7 bytes and its rest sent glued to the next frame, so the
    // simulator must join a frame across reads and split one read that holds two.
    line.Write(first.substr(0, 7));
    line.Write(first.substr(7) + TesterAsciiFrame(Telegram(9999)));
    const auto parameterSets = AsciiReply();
    ASSERT_TRUE(parameterSets);
    EXPECT_EQ(parameterSets->mid, 11);
    const auto keepAlive = AsciiReply();
    ASSERT_TRUE(keepAlive);
    EXPECT_EQ(keepAlive->mid, 9999);
}

TEST_F(SerialTest, SerialLinesCarryNoLinkLevelNumbering) {
    SimulatorConfig config;
    // Sequence numbering is switched on, yet replies on a serial line carry sequence 0.
    config.sequenceNumberSupport = true;
    Start(SerialFraming::Ascii, config);
    line.Write(TesterAsciiFrame(Telegram(1, 6)));
    const auto ack = AsciiReply();
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->mid, 2);
    EXPECT_EQ(ack->sequence, 0);
    line.Write(TesterAsciiFrame(Telegram(10, 1)));
    const auto reply = AsciiReply();  // no 9997 in front of it
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->mid, 11);
    EXPECT_EQ(reply->sequence, 0);
}

TEST_F(SerialTest, AsciiNoiseGoesBeforeTheNextFrameOnly) {
    Start(SerialFraming::Ascii);
    // The noise comes once, before the next reply's STX; the second exchange must come without it,
    // else AsciiReply would not find the STX first.
    sim->InjectSerialFault(SerialFault::NoiseBeforeStx);
    line.Write(TesterAsciiFrame(Telegram(9999)));
    EXPECT_EQ(line.Read(kLineNoise.size()), kLineNoise);
    ASSERT_TRUE(AsciiReply());
    line.Write(TesterAsciiFrame(Telegram(9999)));
    ASSERT_TRUE(AsciiReply());
}

TEST_F(SerialTest, TheDeviceServesAgainAfterTheTesterClosedIt) {
    Start(SerialFraming::Ascii);
    line.Write(TesterAsciiFrame(Telegram(9999)));
    ASSERT_TRUE(AsciiReply());
    // The same device, reopened, must be served again: the count of 9999 covers both openings and
    // one connection is open.
    line.Close();
    LineClient again;
    ASSERT_TRUE(again.Open(sim->serialDevice()));
    again.Write(TesterAsciiFrame(Telegram(9999)));
    const std::string frame = again.ReadFrame(kAsciiTail);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(ReadMid(std::string_view(frame).substr(1)), 9999);
    EXPECT_EQ(sim->receivedCount(9999), 2);
    EXPECT_EQ(sim->openConnections(), 1);
}

TEST(SerialSimulator, TheDeviceIsRawBeforeTheTesterSetsItUp) {
    SimulatorConfig config;
    config.serial = SerialFraming::R3964;
    ControllerSimulator sim(config);
    ASSERT_TRUE(sim.Start());
    LineClient asIs;
    // Opened without cfmakeraw, so the settings read are those the simulator left on the device.
    ASSERT_TRUE(asIs.Open(sim.serialDevice(), false));
    const termios& t = asIs.settings();
    // No canonical mode, echo, signals or extended processing; no CR/NL translation, software flow
    // control or bit stripping on input; no output processing; 8-bit characters.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
}

TEST_F(SerialTest, SendRawPutsBytesOnTheLineAsTheyAre) {
    Start(SerialFraming::R3964);
    // Control bytes and a NUL, read back exactly, with no framing or handshake added, even on a
    // 3964R line.
    const std::string garbage("\x10\x02zz\0", 5);
    sim->SendRaw(garbage);
    EXPECT_EQ(line.Read(garbage.size()), garbage);
}

// --- 3964R line -----------------------------------------------------------------

TEST_F(SerialTest, R3964HandshakeForCommunicationStart) {
    // Both directions of 3964R: the tester sends communication start, then answers the
    // controller's STX to receive the acknowledgement.
    Start(SerialFraming::R3964);
    line.Write(kStxByte);
    ASSERT_EQ(line.Read(1), kDleByte);
    line.Write(TesterBlock(Telegram(1, 6)));
    ASSERT_EQ(line.Read(1), kDleByte);  // the block is good

    ASSERT_EQ(line.Read(1), kStxByte);  // the controller asks for the line
    line.Write(kDleByte);
    const std::string block = line.ReadFrame(kBlockTail);
    ASSERT_FALSE(block.empty());
    EXPECT_TRUE(BlockCheckIsRight(block));
    const ParsedTelegram ack = BlockTelegram(block);
    EXPECT_EQ(ack.mid, 2);
    EXPECT_EQ(ack.revision, 6);
    EXPECT_EQ(ack.sequence, 0);
    // Until the tester's closing DLE, the acknowledgement is not counted as sent.
    EXPECT_EQ(sim->telegramsSent(), 0u);  // not before the closing DLE
    line.Write(kDleByte);
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));

    const auto received = sim->received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, Telegram(1, 6));
}

TEST_F(SerialTest, R3964BadTesterBlockIsRefusedAndNotHandled) {
    Start(SerialFraming::R3964);
    line.Write(kStxByte);
    ASSERT_EQ(line.Read(1), kDleByte);
    // A block with a wrong check gets a NAK and is not handled; the whole exchange from STX on
    // then succeeds, and the NAK is counted once.
    line.Write(WithWrongCheck(TesterBlock(Telegram(9999))));
    ASSERT_EQ(line.Read(1), kNakByte);
    EXPECT_EQ(sim->receivedCount(9999), 0);
    TesterSendsBlock(Telegram(9999));
    const auto reply = BlockReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->mid, 9999);
    EXPECT_EQ(sim->receivedCount(9999), 1);
    EXPECT_EQ(sim->serialStats().naksSent, 1);
}

// How the controller repeats a block the tester refused: Block sends it again straight after the
// NAK, Stx first sends STX and waits for a DLE.
struct RepeatCase {
    const char* name;
    SerialRepeat repeat;
    std::string before;  // what comes after the NAK before the block again
};

class SerialRepeatTest : public SerialTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SerialRepeatTest, NakedBlockIsRepeated) {
    SimulatorConfig config;
    config.serialRepeat = GetParam().repeat;
    Start(SerialFraming::R3964, config);
    TesterSendsBlock(Telegram(9999));
    const std::string block = ControllerBlockAfterStx();
    ASSERT_FALSE(block.empty());
    line.Write(kNakByte);
    // An empty before means no STX is expected, so no DLE is written.
    if (!GetParam().before.empty()) {
        ASSERT_EQ(line.Read(GetParam().before.size()), GetParam().before);
        line.Write(kDleByte);
    }
    // The repeated block must be byte for byte the first one.
    EXPECT_EQ(line.ReadFrame(kBlockTail), block);
    line.Write(kDleByte);
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
    EXPECT_EQ(sim->serialStats().naksReceived, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SerialRepeatTest,
                         ::testing::Values(RepeatCase{"Block", SerialRepeat::Block, ""},
                                           RepeatCase{"Stx", SerialRepeat::Stx, kStxByte}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialTest, R3964BadBccFaultIsRepeatedCorrectly) {
    Start(SerialFraming::R3964);
    sim->InjectSerialFault(SerialFault::BadBcc);
    TesterSendsBlock(Telegram(9999));
    // The injected fault corrupts the BCC; after the NAK the repeat carries the right check and
    // otherwise equals the first block.
    const std::string bad = ControllerBlockAfterStx();
    ASSERT_FALSE(bad.empty());
    EXPECT_FALSE(BlockCheckIsRight(bad));
    line.Write(kNakByte);
    const std::string good = line.ReadFrame(kBlockTail);
    EXPECT_TRUE(BlockCheckIsRight(good));
    EXPECT_EQ(good.substr(0, good.size() - 1), bad.substr(0, bad.size() - 1));
    line.Write(kDleByte);
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
}

TEST_F(SerialTest, R3964NakNextBlockRefusesAGoodBlockOnce) {
    Start(SerialFraming::R3964);
    // The fault refuses one good block; the tester's second attempt is accepted and handled once.
    sim->InjectSerialFault(SerialFault::NakNextBlock);
    line.Write(kStxByte);
    ASSERT_EQ(line.Read(1), kDleByte);
    line.Write(TesterBlock(Telegram(9999)));
    ASSERT_EQ(line.Read(1), kNakByte);
    TesterSendsBlock(Telegram(9999));
    ASSERT_TRUE(BlockReply());
    EXPECT_EQ(sim->receivedCount(9999), 1);
}

TEST_F(SerialTest, R3964MissingDleLeavesTheFirstStxUnanswered) {
    Start(SerialFraming::R3964);
    sim->InjectSerialFault(SerialFault::MissingDle);
    // Had the first STX been answered, the second would open the block and the
    // block below would be refused.
    line.Write(kStxByte + kStxByte);
    // One DLE comes for the two STXs.
    ASSERT_EQ(line.Read(1), kDleByte);
    line.Write(TesterBlock(Telegram(9999)));
    ASSERT_EQ(line.Read(1), kDleByte);
    ASSERT_TRUE(BlockReply());
}

TEST_F(SerialTest, R3964ProvokedCollisionSendsTheControllersStxFirst) {
    Start(SerialFraming::R3964);
    // With the fault, the controller answers the tester's STX with an STX of its own instead of a
    // DLE.
    sim->InjectSerialFault(SerialFault::StxCollision);
    line.Write(kStxByte);
    ASSERT_EQ(line.Read(1), kStxByte);
    line.Write(kDleByte);  // the tester yields
    const std::string block = line.ReadFrame(kBlockTail);
    ASSERT_TRUE(BlockCheckIsRight(block));
    // The block the controller sends on the collision carries MID 9999.
    EXPECT_EQ(BlockTelegram(block).mid, 9999);
    line.Write(kDleByte);
    TesterSendsBlock(Telegram(10));
    const auto reply = BlockReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->mid, 11);
    // Two telegrams are sent, that block and the reply to MID 10, and the collision is counted
    // once.
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 2; }));
    EXPECT_EQ(sim->serialStats().collisions, 1);
}

TEST_F(SerialTest, R3964StxIsRepeatedWhenTheDleStaysAway) {
    SimulatorConfig config;
    // A short timeout makes the controller ask again well inside kWait.
    config.serialTimeoutMs = 250;
    Start(SerialFraming::R3964, config);
    TesterSendsBlock(Telegram(9999));
    ASSERT_EQ(line.Read(1), kStxByte);
    ASSERT_EQ(line.Read(1), kStxByte);  // no DLE from here: asked again
    line.Write(kDleByte);
    line.DropRepeatedStx();  // a slow test may see one more before its DLE arrived
    ASSERT_TRUE(BlockCheckIsRight(line.ReadFrame(kBlockTail)));
    line.Write(kDleByte);
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 1; }));
    // At least one timeout, since a slow run may see more.
    EXPECT_GE(sim->serialStats().timeouts, 1);
}

TEST_F(SerialTest, R3964NoiseBeforeStx) {
    Start(SerialFraming::R3964);
    sim->InjectSerialFault(SerialFault::NoiseBeforeStx);
    TesterSendsBlock(Telegram(9999));
    EXPECT_EQ(line.Read(kLineNoise.size()), kLineNoise);
    ASSERT_TRUE(BlockReply());
}

TEST_F(SerialTest, R3964PushedResultsGoThroughTheLink) {
    Start(SerialFraming::R3964);
    // MID 60 is answered, then one pushed result arrives as MID 61 over the same link, and the
    // tester's MID 62 is counted as its acknowledgement.
    TesterSendsBlock(Telegram(60));
    const auto accepted = BlockReply();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->data, "0060");
    sim->PushResults(1);
    const auto result = BlockReply();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->mid, 61);
    TesterSendsBlock(Telegram(62));
    EXPECT_TRUE(WaitFor([&] { return sim->resultsAcknowledged() == 1; }));
}

// Stop reading: the tester's writes fill the line until one would block;
// switched off, every frame written is read.
TEST_F(SerialTest, AsciiStopReadingBlocksTheTesterUntilSwitchedOff) {
    Start(SerialFraming::Ascii);
    sim->SetStopReading(true);
    // Waiting until the connection is held back makes sure no frame is read before stopping takes
    // effect.
    ASSERT_TRUE(WaitFor([&] { return sim->heldBackConnections() == 1; }));
    const std::string frame = TesterAsciiFrame(Telegram(9999));
    std::string stream;
    for (int i = 0; i < 100; ++i) stream += frame;
    std::size_t written = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Each try starts at written % frame.size(), the rest of the frame the last write cut
            // short, followed by whole frames; the loop ends when a write takes nothing. With
            // 22-byte frames, after 4100 bytes it resumes at byte 8 of a frame.
            const std::size_t took = line.TryWrite(std::string_view(stream).substr(written % frame.size()));
            written += took;
            return took == 0;
        },
        30s));
    // Nothing may be read while stopped.
    EXPECT_EQ(sim->bytesRead(), 0u);

    sim->SetStopReading(false);
    // Completes the frame cut short so it can be counted.
    if (written % frame.size() != 0) line.Write(frame.substr(written % frame.size()));
    // Rounds up: with 22-byte frames and 4100 bytes written, 186 whole frames plus the completed
    // one give 187.
    const auto whole = static_cast<int>((written + frame.size() - 1) / frame.size());
    EXPECT_TRUE(WaitFor([&] { return sim->receivedCount(9999) == whole; }))
        << sim->receivedCount(9999) << " of " << whole;
    EXPECT_EQ(sim->heldBackConnections(), 0);
}

// A dead 3964R line: the tester's STX gets no DLE, and the link takes up
// again where it stood when the line comes back.
TEST_F(SerialTest, R3964DeadLineLeavesTheTesterStxUnanswered) {
    Start(SerialFraming::R3964);
    sim->SetDeadLine(true);
    line.Write(kStxByte);
    // Waits until the STX has been read, so the dead line really swallowed it rather than it
    // arriving after the line came back.
    ASSERT_TRUE(WaitFor([&] { return sim->bytesRead() == 1; }));
    // The event is queued while the line is dead and goes out first once it is alive again.
    sim->PushEvent(411, 1, "");
    sim->SetDeadLine(false);
    // Had the STX been answered, its DLE would come before the controller's own STX.
    const auto event = BlockReply();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->mid, 411);
    TesterSendsBlock(Telegram(9999));
    const auto reply = BlockReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->mid, 9999);
    // No NAK is sent for the swallowed STX.
    EXPECT_EQ(sim->serialStats().naksSent, 0);
}

// --- Either serial line -----------------------------------------------------------

class EachSerialLine : public SerialTest, public ::testing::WithParamInterface<SerialFraming> {
protected:
    // Starts the framing the test is parameterized with; SendTelegram and Reply pick the matching
    // framing the same way.
    void StartLine() { Start(GetParam()); }

    void SendTelegram(const std::string& telegram) {
        if (GetParam() == SerialFraming::Ascii)
            line.Write(TesterAsciiFrame(telegram));
        else
            TesterSendsBlock(telegram);
    }

    std::optional<ParsedTelegram> Reply() {
        return GetParam() == SerialFraming::Ascii ? AsciiReply() : BlockReply();
    }
};

// Silent answers nothing; a 3964R line stays alive meanwhile (every STX and
// block of the tester gets its DLE, as TesterSendsBlock checks).
TEST_P(EachSerialLine, SilentReadsButAnswersNothing) {
    StartLine();
    sim->SetSilent(true);
    SendTelegram(Telegram(10));
    // The request is read while silent, so its count rises although no reply comes.
    ASSERT_TRUE(WaitFor([&] { return sim->receivedCount(10) == 1; }));
    sim->SetSilent(false);
    SendTelegram(Telegram(9999));
    const auto first = Reply();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mid, 9999);  // the request made while silent stays unanswered
}

// Texts no telegram of the controller would be, framed as they are.
TEST_P(EachSerialLine, SendRawFrameFramesTheTextAsItIs) {
    StartLine();
    std::string trace = BuildTelegram({kTraceMid, 1, false, 0}, "0123456789");
    // The first four characters, the Length, are replaced so that Length claims more than the text
    // holds.
    trace.replace(0, 4, "0040");                             // Length beyond the text
    const std::string shortResult("001500610010000\0", 16);  // 15 characters claiming MID 0061
    for (const std::string& text : {trace, shortResult}) {
        // The expected bytes are the text framed unchanged: ControllerAsciiFrame on the ASCII
        // line, and on 3964R, after STX and DLE, ControllerBlock.
        sim->SendRawFrame(text);
        if (GetParam() == SerialFraming::Ascii) {
            EXPECT_EQ(line.Read(ControllerAsciiFrame(text).size()), ControllerAsciiFrame(text));
        } else {
            ASSERT_EQ(line.Read(1), kStxByte);
            line.Write(kDleByte);
            EXPECT_EQ(line.Read(ControllerBlock(text).size()), ControllerBlock(text));
            line.Write(kDleByte);
        }
    }
    // Both raw frames count as sent telegrams.
    EXPECT_TRUE(WaitFor([&] { return sim->telegramsSent() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Lines, EachSerialLine, ::testing::Values(SerialFraming::Ascii, SerialFraming::R3964),
                         [](const auto& info) {
                             // Names the instances by framing instead of index.
                             return std::string(info.param == SerialFraming::Ascii ? "Ascii" : "R3964");
                         });

TEST(SerialSimulator, TcpHasNoSerialDevice) {
    // The default configuration opens no serial device, so serialDevice is empty.
    ControllerSimulator sim;
    ASSERT_TRUE(sim.Start());
    EXPECT_TRUE(sim.serialDevice().empty());
}

}  // namespace
}  // namespace vantrel::sim
