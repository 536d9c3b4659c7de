/*
 * Tests the pcapng capture writer, reader and file helpers against the shared MixedRecords set.
 * The writer tests read block fields at fixed offsets with U32At and walk the block lengths with
 * BlockTypes. The reader tests round-trip written bytes, read a hand-built big-endian capture, and
 * corrupt single words of a good file to check each error message. A QTemporaryDir fixture covers
 * streaming, whole-file and failing-path file cases.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <fstream>

#include "capture/pcapng_file.h"
#include "capture/pcapng_reader.h"
#include "capture/pcapng_writer.h"
#include "capture/capture_records.h"

namespace vantrel::testing {
namespace {

// Reads a little-endian 32-bit word at `at`. The caller must keep at + 4 within the string.
std::uint32_t U32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
    return value;
}

// The block types of a file, walking its lengths.
std::vector<std::uint32_t> BlockTypes(const std::string& bytes) {
    std::vector<std::uint32_t> types;
    // The next block starts at this block's total length, which sits at offset 4. The walk stops
    // once fewer than 8 bytes remain.
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += U32At(bytes, at + 4)) {
        types.push_back(U32At(bytes, at));
        // A zero length would leave `at` in place and loop forever.
        if (U32At(bytes, at + 4) == 0) break;
    }
    return types;
}

void ExpectSameRecords(const std::vector<CaptureRecord>& read, const std::vector<CaptureRecord>& written) {
    // A size mismatch returns from this helper at once, so the loop below never indexes past
    // either vector.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(read[i].microsecondsSinceEpoch, written[i].microsecondsSinceEpoch);
        EXPECT_EQ(read[i].direction, written[i].direction);
        EXPECT_EQ(read[i].connection, written[i].connection);
        EXPECT_EQ(read[i].bytes, written[i].bytes);
        EXPECT_EQ(read[i].name, written[i].name);
    }
}

TEST(PcapngWriter, BlocksAreLittleEndianWithOneInterfacePerConnection) {
    const std::vector<CaptureRecord> records = MixedRecords();
    const std::string file = PcapngBytes(records);
    // Section header, interface 0 (TCP), two packets, interface 1 (serial), three packets, one packet.
    EXPECT_EQ(BlockTypes(file), (std::vector<std::uint32_t>{0x0A0D0D0A, 1, 6, 6, 1, 6, 6, 6, 6}));
    // The magic sits after the section header's type and length words.
    EXPECT_EQ(file.substr(8, 4), std::string("\x4d\x3c\x2b\x1a", 4));  // byte-order magic
    EXPECT_EQ(file.size() % 4, 0u);

    const std::string interface = InterfaceDescriptionBlock("/dev/ttyUSB0");
    // The link type is the low 16 bits of the interface block's first body word.
    EXPECT_EQ(U32At(interface, 8) & 0xFFFF, 147u);  // USER0
    // Option code 2 with length 12, which is the length of "/dev/ttyUSB0", followed by the name.
    EXPECT_NE(interface.find(std::string("\x02\x00\x0c\x00/dev/ttyUSB0", 16)), std::string::npos);  // if_name
    // if_tsresol 6 means time stamps in units of 10^-6 s, that is microseconds.
    EXPECT_NE(interface.find(std::string("\x09\x00\x01\x00\x06", 5)), std::string::npos);           // if_tsresol 6
}

TEST(PcapngWriter, PacketCarriesTimeLengthsDirectionAndTheBytesUnchanged) {
    struct Case {
        const char* what;
        TelegramDirection direction;
        std::string bytes;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"received telegram", TelegramDirection::Received, Bytes("00570002001         \0", 21), 1},
        {"sent 3964R block", TelegramDirection::Sent, Bytes("\x02" "0020\x10\x10" "\0\x10\x03\x11", 11), 2},
        {"empty", TelegramDirection::Sent, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string block =
            EnhancedPacketBlock(3, Record(0x0001020304050607, c.direction, "x", c.bytes));
        EXPECT_EQ(U32At(block, 8), 3u);              // interface
        // The 64-bit time is split into two words: 0x0001020304050607 becomes 0x00010203 and
        // 0x04050607.
        EXPECT_EQ(U32At(block, 12), 0x00010203u);    // time, high word
        EXPECT_EQ(U32At(block, 16), 0x04050607u);    // time, low word
        EXPECT_EQ(U32At(block, 20), c.bytes.size());  // captured
        EXPECT_EQ(U32At(block, 24), c.bytes.size());  // on the line
        EXPECT_EQ(block.substr(28, c.bytes.size()), c.bytes);
        // The data is padded to 4 bytes. Options start at 28+24 for 21 bytes, 28+12 for 11 bytes
        // and 28 when the data is empty.
        const std::size_t options = 28 + (c.bytes.size() + 3) / 4 * 4;
        EXPECT_EQ(block.substr(options, 4), std::string("\x02\x00\x04\x00", 4));  // epb_flags
        // The low bits of epb_flags give the direction: 1 for inbound (received) and 2 for
        // outbound (sent).
        EXPECT_EQ(U32At(block, options + 4), c.flags);
        // A block ends with its own total length repeated.
        EXPECT_EQ(U32At(block, block.size() - 4), block.size());
    }
}

TEST(PcapngReader, ReadsBackWhatWasWritten) {
    const std::vector<CaptureRecord> records = MixedRecords();
    std::string error;
    const auto read = ReadPcapng(PcapngBytes(records), &error);
    ASSERT_TRUE(read) << error;
    ExpectSameRecords(*read, records);

    // An empty record list still writes a valid file that reads back as no records.
    const auto none = ReadPcapng(PcapngBytes({}), &error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());

    // Times before 1970 and far ahead survive as well.
    const std::vector<CaptureRecord> edges{Record(-1, TelegramDirection::Sent, "a", "x"),
                                           Record(INT64_MAX, TelegramDirection::Received, "a", "y")};
    const auto edgesRead = ReadPcapng(PcapngBytes(edges), &error);
    ASSERT_TRUE(edgesRead) << error;
    ExpectSameRecords(*edgesRead, edges);
}

// A capture from elsewhere: big-endian, a block of an unknown kind, nanosecond
// time stamps, a second section that numbers its interfaces afresh.
TEST(PcapngReader, ReadsBigEndianSectionsAndSkipsUnknownBlocks) {
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto be16 = [](std::uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; };
    auto block = [&](std::uint32_t type, const std::string& body) {
        // A block's total length is its body plus 12 bytes: the type, the length and the trailing
        // length.
        const auto total = static_cast<std::uint32_t>(body.size() + 12);
        return be32(type) + be32(total) + body + be32(total);
    };
    // The byte-order magic is written big-endian, then version 1.0 and a section length of all
    // 0xff bytes.
    const std::string section = block(0x0A0D0D0A, be32(0x1A2B3C4D) + be16(1) + be16(0) + std::string(8, '\xff'));
    // Link type 147, snap length 0, if_name "tty0" and if_tsresol 9 (nanoseconds), padded to 4
    // bytes, then the end of options.
    const std::string interface =
        block(1, be16(147) + be16(0) + be32(0) + be16(2) + be16(4) + "tty0" + be16(9) + be16(1) + "\x09" +
                     std::string(3, '\0') + be16(0) + be16(0));
    // Nanoseconds are cut to microseconds, so the 789 is dropped in the expected time.
    const std::uint64_t nanos = 1'500'000'000'123'456'789ull;
    // Interface 0, three bytes of data padded to four, then epb_flags 2, which marks the packet as
    // sent.
    const std::string packet = block(6, be32(0) + be32(static_cast<std::uint32_t>(nanos >> 32)) +
                                            be32(static_cast<std::uint32_t>(nanos)) + be32(3) + be32(3) + "abc" +
                                            std::string(1, '\0') + be16(2) + be16(4) + be32(2) + be16(0) + be16(0));
    // The unknown block comes before the interface and must be skipped without losing the section.
    const std::string unknown = block(0x0BAD, "whatever");
    // A second section that is little-endian. Its interface numbering restarts, so "b" is
    // interface 0 again.
    const std::string little = PcapngBytes(std::vector<CaptureRecord>{Record(7, TelegramDirection::Received, "b", "z")});

    std::string error;
    const auto read = ReadPcapng(section + unknown + interface + packet + little, &error);
    ASSERT_TRUE(read) << error;
    ExpectSameRecords(*read, {Record(1'500'000'000'123'456, TelegramDirection::Sent, "tty0", "abc"),
                              Record(7, TelegramDirection::Received, "b", "z")});
}

TEST(PcapngReader, MalformedFilesGiveMessagesNotCrashes) {
    const std::string good = PcapngBytes(MixedRecords());
    // The first block is the section header, so the first interface starts at its length and the
    // first packet right after that interface.
    const std::size_t firstInterface = U32At(good, 4);
    const std::size_t firstPacket = firstInterface + U32At(good, firstInterface + 4);
    // Overwrites one little-endian word of a copy of the good file.
    auto with = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // part of the error
    };
    // The first packet holds 21 bytes padded to 24, so its options start at firstPacket+52. There
    // 0xFFF00002 reads as option code 2 with length 0xFFF0, and the next word is the flags value.
    const Case cases[] = {
        {"empty file", "", "not a pcapng capture"},
        {"another format", std::string("\xd4\xc3\xb2\xa1", 4) + std::string(20, '\0'), "not a pcapng capture"},
        {"cut in the middle of a packet", good.substr(0, good.size() - 10), "truncated"},
        {"cut inside a block header", good.substr(0, firstPacket + 6), "truncated"},
        {"bad byte-order magic", with(8, 0x12345678), "byte-order magic"},
        {"block length beyond the file", with(firstPacket + 4, 0x7FFFFFF0), "truncated"},
        {"block length too small", with(firstPacket + 4, 8), "not a valid block length"},
        {"block length not a multiple of 4", with(firstPacket + 4, 45), "not a valid block length"},
        {"trailing length differs", with(firstPacket + U32At(good, firstPacket + 4) - 4, 12), "differs"},
        {"packet of an undescribed interface", with(firstPacket + 8, 9), "interface 9"},
        {"captured length beyond the block", with(firstPacket + 20, 0xFFFFFFFF), "run past"},
        {"packet cut short", with(firstPacket + 24, 500), "cut to"},
        {"option beyond the block", with(firstPacket + 28 + 24, 0xFFF00002), "option"},
        {"no direction", with(firstPacket + 28 + 24 + 4, 0), "received or sent"},
        {"other link type", with(firstInterface + 8, 1), "link type 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ReadPcapng(c.bytes, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Every prefix of a good file is either a complete capture or an error.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::string error;
        const auto read = ReadPcapng(good.substr(0, size), &error);
        EXPECT_TRUE(read || !error.empty()) << size;
    }
}

class PcapngFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) { return directory_.filePath(name).toStdString(); }
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened yields an empty string.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    QTemporaryDir directory_;
};

TEST_F(PcapngFileTest, StreamingWriterHasEveryRecordOnDiskAsItGoes) {
    const std::vector<CaptureRecord> records = MixedRecords();
    const std::string path = Path("line.pcapng");
    PcapngFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, &error)) << error;
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(writer.Append(records[i], &error)) << error;
        // Readable while still open: each record is flushed, new interfaces on the fly.
        const auto sofar = ReadPcapng(Contents(path), &error);
        ASSERT_TRUE(sofar) << error;
        ExpectSameRecords(*sofar, std::vector<CaptureRecord>(records.begin(), records.begin() + i + 1));
    }
    ASSERT_TRUE(writer.Close(&error)) << error;
    // Streaming the records gives exactly the bytes the whole-list writer produces.
    EXPECT_EQ(Contents(path), PcapngBytes(records));
}

TEST_F(PcapngFileTest, WholeFileRoundTrip) {
    const std::vector<CaptureRecord> records = MixedRecords();
    const std::string path = Path("saved.pcapng");
    std::string error;
    ASSERT_TRUE(WritePcapngFile(path, records, &error)) << error;
    const auto read = ReadPcapngFile(path, &error);
    ASSERT_TRUE(read) << error;
    ExpectSameRecords(*read, records);
}

TEST_F(PcapngFileTest, FilesThatCannotBeWrittenOrReadAreReported) {
    std::string error;
    // The directory does not exist, so the file cannot be created.
    EXPECT_FALSE(WritePcapngFile(Path("missing/dir/x.pcapng"), MixedRecords(), &error));
    EXPECT_NE(error.find("missing/dir/x.pcapng"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(ReadPcapngFile(Path("absent.pcapng"), &error));
    EXPECT_NE(error.find("absent.pcapng"), std::string::npos) << error;

    // A full disk: the write of a record fails, and says so.
    PcapngFileWriter writer;
    // Writes to /dev/full fail for lack of space, while opening it may succeed. Either way, the
    // error must name the path.
    if (!writer.Open("/dev/full", &error)) {
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    } else {
        EXPECT_FALSE(writer.Append(MixedRecords().front(), &error));
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    }
    // Whether the open or the earlier append failed, a further append is expected to fail too.
    EXPECT_FALSE(writer.Append(MixedRecords().front(), &error));
}

}  // namespace
}  // namespace vantrel::testing
