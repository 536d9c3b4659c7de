/*
 * Checks that TcpCutter splits a byte stream into the same telegrams however the bytes arrive: fed
 * all at once, fed one byte at a time, or written straight into its own buffer in reads of various
 * sizes. Every case in Cases() goes through both paths, and each cut telegram's text and binary
 * part are compared with the expected ones. The tests after them cover a long stream that makes
 * the buffer move and grow, a tail kept across feeds, several views held at once, and a trace that
 * has no NUL.
 */
#include "transport/tcp_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

std::string Telegram(int mid, std::string_view data = {}) { return BuildTelegram({mid, 1, false, 0}, data); }

// A MID 0900: text fields, NUL, binary samples; Length counts every byte and no NUL follows.
std::string Trace(std::string_view text, std::string_view samples) {
    // The header is 20 bytes: four Length digits plus the 16 characters appended below. For the
    // trace in Cases(), the 8 text bytes and 25 sample bytes give 20 + 8 + 1 + 25 = 54, written as
    // "0054".
    const std::size_t length = 20 + text.size() + 1 + samples.size();
    std::string telegram = ZeroPadded(static_cast<long long>(length), 4) + "09000010    00  ";
    telegram += text;
    telegram += '\0';
    telegram += samples;
    return telegram;
}

// Drains the cutter: Next() yields telegrams until it returns an empty optional, and any
// incomplete rest stays buffered.
std::vector<CutTelegram> CutAll(TcpCutter& cutter) {
    std::vector<CutTelegram> cut;
    while (auto telegram = cutter.Next()) cut.push_back(*telegram);
    return cut;
}

// As the engine reads: straight into the cutter's buffer, in reads of a few
// bytes, each telegram copied out of its view before the next read.
std::vector<CutTelegram> CutReadingIntoTheBuffer(const std::string& stream, std::size_t readSize) {
    TcpCutter cutter;
    std::vector<CutTelegram> cut;
    for (std::size_t at = 0; at < stream.size(); at += readSize) {
        const std::size_t size = std::min(readSize, stream.size() - at);
        // Only the bytes of this read are copied into the area, and Commit then makes exactly that
        // many of them count as received.
        stream.copy(cutter.WriteArea(size), size, at);
        cutter.Commit(size);
        while (const auto view = cutter.NextView()) cut.push_back({std::string(view->text), std::string(view->binary)});
    }
    return cut;
}

// Every case runs twice: all bytes at once, and one byte at a time.
std::vector<CutTelegram> Cut(const std::string& stream, bool byteByByte) {
    TcpCutter cutter;
    std::vector<CutTelegram> cut;
    if (!byteByByte) {
        cutter.Feed(stream);
        return CutAll(cutter);
    }
    // After every byte the cutter is drained, so each telegram comes out at the byte that
    // completes it and partial headers must wait in the buffer.
    for (char byte : stream) {
        cutter.Feed(std::string_view(&byte, 1));
        for (auto& telegram : CutAll(cutter)) cut.push_back(telegram);
    }
    return cut;
}

struct CutCase {
    const char* name;
    std::string stream;
    std::vector<CutTelegram> expected;
    std::size_t leftOver;
};

std::vector<CutCase> Cases() {
    const std::string keepAlive = Telegram(9999);
    const std::string accepted = Telegram(5, "0060");
    // The length 14 is given explicitly because the literal holds NULs, and constructing from a
    // plain char pointer would stop at the first one.
    std::string samples("\0\0\x01" "00200061001", 14);  // NULs and header-like digits inside the samples
    // A bare "\0" literal would add nothing, so the NUL is built as a one-character string.
    samples += std::string(1, '\0') + "0021000500";
    const std::string trace = Trace("01000102", samples);
    // The expected trace text is its first 28 bytes (20 header bytes and 8 text bytes) followed by
    // the NUL. Everything after that NUL is the binary part, even when it contains NULs or digits
    // that look like a header.
    return {
        {"one keep-alive", keepAlive, {{keepAlive, {}}}, 0},
        {"back to back", keepAlive + accepted + keepAlive, {{keepAlive, {}}, {accepted, {}}, {keepAlive, {}}}, 0},
        {"incomplete tail kept", keepAlive + accepted.substr(0, 11), {{keepAlive, {}}}, 11},
        {"fewer than eight bytes", std::string("0020"), {}, 4},
        {"trace taken by its Length", trace + keepAlive,
         {{trace.substr(0, 28) + std::string(1, '\0'), samples}, {keepAlive, {}}}, 0},
        {"Length that is no number takes one byte", std::string("xxxxyyyy") + keepAlive,
         {{"x", {}}, {"x", {}}, {"x", {}}, {"x", {}}, {"y", {}}, {"y", {}}, {"y", {}}, {"y", {}}, {keepAlive, {}}}, 0},
    };
}

TEST(TcpCutter, CutsTelegramsWhateverTheReadSizes) {
    for (const CutCase& c : Cases()) {
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? " (byte by byte)" : " (at once)"));
            const std::vector<CutTelegram> cut = Cut(c.stream, byteByByte);
            ASSERT_EQ(cut.size(), c.expected.size());
            for (std::size_t i = 0; i < cut.size(); ++i) {
                EXPECT_EQ(cut[i].text, c.expected[i].text) << "telegram " << i;
                EXPECT_EQ(cut[i].binary, c.expected[i].binary) << "telegram " << i;
            }
        }
    }
}

TEST(TcpCutter, CutsTheSameWhenReadIntoItsBuffer) {
    for (const CutCase& c : Cases()) {
        // Reads of 7 split headers and Length fields mid-way, while 65536 takes every case's
        // stream in a single read.
        for (std::size_t readSize : {std::size_t{1}, std::size_t{7}, std::size_t{65536}}) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(readSize));
            const std::vector<CutTelegram> cut = CutReadingIntoTheBuffer(c.stream, readSize);
            ASSERT_EQ(cut.size(), c.expected.size());
            for (std::size_t i = 0; i < cut.size(); ++i) {
                EXPECT_EQ(cut[i].text, c.expected[i].text) << "telegram " << i;
                EXPECT_EQ(cut[i].binary, c.expected[i].binary) << "telegram " << i;
            }
        }
    }
}

// Far more bytes than one buffer's worth, fed in reads that split telegrams:
// the buffer moves its pending bytes and grows, and no telegram is damaged.
TEST(TcpCutter, LongStreamThroughItsBuffer) {
    std::string stream;
    std::vector<std::string> telegrams;
    // The data lengths cycle from 0 to 399 bytes, and reads of 65533 bytes never line up with
    // telegram borders, so many telegrams are split across reads.
    for (int i = 0; i < 5000; ++i) {
        telegrams.push_back(Telegram(61, std::string(static_cast<std::size_t>(i % 400), static_cast<char>('A' + i % 26))));
        stream += telegrams.back();
    }
    const std::vector<CutTelegram> cut = CutReadingIntoTheBuffer(stream, 65536 - 3);
    ASSERT_EQ(cut.size(), telegrams.size());
    for (std::size_t i = 0; i < cut.size(); ++i) ASSERT_EQ(cut[i].text, telegrams[i]) << "telegram " << i;
}

TEST(TcpCutter, KeepsTheRestAfterACompleteTelegram) {
    TcpCutter cutter;
    const std::string accepted = Telegram(5, "0001");
    // One whole telegram and then its first 10 bytes: the 10 bytes must stay buffered until the
    // rest completes the second telegram.
    cutter.Feed(accepted + accepted.substr(0, 10));
    ASSERT_TRUE(cutter.Next());
    EXPECT_FALSE(cutter.Next());
    EXPECT_EQ(cutter.buffered(), 10u);
    cutter.Feed(accepted.substr(10));
    const auto second = cutter.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, accepted);
    EXPECT_EQ(cutter.buffered(), 0u);
}

// Views stay valid until the next read, also the text a NUL was added to.
TEST(TcpCutter, ViewsOfOneReadStayValidTogether) {
    // Lengths 0024 and 0220 are 20 header bytes plus 4 and 200 text bytes, and none of the three
    // traces has a NUL. All three views are held together before they are compared: each text
    // carries the added NUL, while whole must still equal the bytes that were fed.
    const std::string traces[] = {"0024" "09000010    00  " "ABCD", "0220" "09000010    00  " + std::string(200, 'E'),
                                  "0220" "09000010    00  " + std::string(200, 'F')};
    TcpCutter cutter;
    cutter.Feed(traces[0] + traces[1] + traces[2]);
    std::vector<TelegramView> views;
    while (auto view = cutter.NextView()) views.push_back(*view);
    ASSERT_EQ(views.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(views[i].text, traces[i] + std::string(1, '\0')) << "trace " << i;
        EXPECT_EQ(views[i].whole, traces[i]) << "trace " << i;
    }
}

// With no NUL inside its Length, the whole trace counts as text, a NUL is added, and the binary
// part is empty.
TEST(TcpCutter, TraceWithoutNulIsTakenWhole) {
    TcpCutter cutter;
    const std::string text = "0024" "09000010    00  " "ABCD";
    cutter.Feed(text);
    const auto cut = cutter.Next();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, text + std::string(1, '\0'));
    EXPECT_TRUE(cut->binary.empty());
}

}  // namespace
}  // namespace vantrel
