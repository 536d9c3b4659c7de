/*
 * Tests the byte framing used on serial lines: the ASCII frame FrameAscii builds around a
 * telegram, the deframer that cuts frames back out of a stream, and how a serial line names and
 * header-checks a received telegram compared with TCP. It also covers the 3964R tester block and
 * its exclusive-or check. Cases are tables reported through SCOPED_TRACE. Each deframing case runs
 * twice, fed whole and then byte by byte, and both runs must agree.
 */
#include "transport/serial_framing.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

std::string Telegram(int mid, std::string_view data = {}) { return BuildTelegram({mid, 1, false, 0}, data); }
// A controller's ASCII frame is only STX, telegram and ETX, without the preamble that FrameAscii
// puts in front.
std::string ControllerFrame(const std::string& telegram) { return kStx + telegram + kEtx; }

TEST(AsciiFraming, FrameCarriesPreambleStxTelegramEtx) {
    const std::string telegram = Telegram(9999);
    const std::string frame = FrameAscii(telegram);
    // FrameAscii adds six bytes: four preamble bytes and STX in front, ETX behind.
    EXPECT_EQ(frame.size(), telegram.size() + 6);
    EXPECT_EQ(frame, std::string("\x07\x09\x07\x09\x02", 5) + telegram + "\x03");
}

struct DeframeCase {
    const char* name;
    std::string stream;
    std::vector<std::string> frames;
    // Bytes the deframer must still hold, as reported by buffered(), once every complete frame has
    // been drained.
    std::size_t leftOver;
};

std::vector<DeframeCase> DeframeCases() {
    const std::string a = ControllerFrame(Telegram(2, "0100010203"));
    const std::string b = ControllerFrame(Telegram(9999));
    return {
        {"one frame", a, {a}, 0},
        {"two frames in one read, both handled", a + b, {a, b}, 0},
        {"bytes behind the second frame are kept", a + b + b.substr(0, 7), {a, b}, 7},
        {"noise before the STX is skipped, the frame behind it kept", "\x7f\x41noise" + a, {a}, 0},
        {"a stray STX with no Length is stepped over", std::string("\x02xy") + b, {b}, 0},
        {"our own preamble in front is skipped", std::string(kFramePreamble) + a, {a}, 0},
        {"incomplete frame waits", a.substr(0, 10), {}, 10},
        {"nothing but noise is dropped", "garbage", {}, 0},
    };
}

TEST(AsciiFraming, DeframerCutsEveryFrameInOrder) {
    for (const DeframeCase& c : DeframeCases()) {
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? " (byte by byte)" : " (at once)"));
            AsciiDeframer deframer;
            std::vector<std::string> frames;
            // A single Feed can complete several frames, so Next is called until it returns
            // nothing.
            auto drain = [&] {
                while (auto frame = deframer.Next()) frames.push_back(*frame);
            };
            if (byteByByte) {
                for (char byte : c.stream) {
                    deframer.Feed(std::string_view(&byte, 1));
                    drain();
                }
            } else {
                deframer.Feed(c.stream);
                drain();
            }
            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(deframer.buffered(), c.leftOver);
        }
    }
}

// A MID 0900 as a controller sends it: text fields, NUL, binary samples;
// Length counts every byte.
std::string TraceWithSamples() {
    // The text is built first and four binary sample bytes, one of them NUL, are appended. The
    // Length field is then rewritten with the new total size and a NUL is added behind it. The
    // text before the first NUL is therefore shorter than Length.
    std::string trace = Telegram(900, "01000102");
    trace += std::string_view("\x01\x7f\x00\x02", 4);
    trace.replace(0, 4, ZeroPadded(static_cast<long long>(trace.size()), 4));
    return trace + '\0';
}

// What a serial line names a received telegram by and whether it dispatches
// it, against TCP, which keeps the MID 0900 exemption.
TEST(SerialTelegrams, NamedAndCheckedAsTheSerialLinesReadThem) {
    // A MID of 0 means the telegram was rejected. Telegrams too short for their claimed header
    // fail everywhere. The sampled trace fails only on the serial line, because TCP exempts MID
    // 0900.
    struct Case {
        const char* name;
        std::string telegram;
        int named;      // SerialMid
        int serial;     // ParseHeader on a serial line
        int tcp;        // ParseHeader over TCP
    } cases[] = {
        {"a header alone", Telegram(9999), 9999, 9999, 9999},
        {"15 characters claiming MID 0061", std::string("001500610010   ") + '\0', 0, 0, 0},
        {"19 characters", std::string("0019006100100      ") + '\0', 0, 0, 0},
        {"trace text shorter than its Length", TraceWithSamples(), 900, 0, 900},
        {"trace whose text is its Length", Telegram(900, "01000102"), 900, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerialMid(c.telegram), c.named);
        EXPECT_EQ(ParseHeader(c.telegram, false).mid, c.serial);
        EXPECT_EQ(ParseHeader(c.telegram, true).mid, c.tcp);
    }
}

// The tester block is the preamble, STX, the telegram, ETX, then DLE ETX and one check byte, nine
// bytes more than the telegram. The check byte is BlockCheck over everything before it.
TEST(R3964Framing, TesterBlockEndsWithDleEtxAndTheExclusiveOr) {
    const std::string telegram = Telegram(9999);
    const std::string block = BuildTesterBlock(telegram);
    ASSERT_EQ(block.size(), telegram.size() + 9);
    EXPECT_EQ(block.substr(0, 5), std::string("\x07\x09\x07\x09\x02", 5));
    EXPECT_EQ(block.substr(block.size() - 4, 3), std::string("\x03\x10\x03", 3));
    EXPECT_EQ(block.back(), BlockCheck(std::string_view(block).substr(0, block.size() - 1)));
    EXPECT_TRUE(BlockIsGood(block));
}

// BlockIsGood must fail on any changed byte, a missing DLE ETX or empty input.
TEST(R3964Framing, BlockCheck) {
    const std::string good = BuildControllerBlock(Telegram(5, "0018"));
    struct Case {
        const char* name;
        std::string block;
        bool good;
    } cases[] = {
        {"controller block", good, true},
        {"last byte wrong", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 0x01), false},
        {"a data byte changed", good.substr(0, 6) + "X" + good.substr(7), false},
        {"no DLE ETX", Telegram(5, "0018"), false},
        {"empty", "", false},
        // A DLE ETX inside whose next byte is not the check: the real end still counts.
        {"DLE ETX inside the data", BuildControllerBlock(Telegram(5, std::string("\x10\x03" "A", 3))), true},
    };
    // In the last case, a DLE ETX inside the data is not mistaken for the block's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlockIsGood(c.block), c.good);
    }
}

}  // namespace
}  // namespace vantrel
