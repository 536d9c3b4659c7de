// An independent reader opens our captures: tshark must see every packet with
// its length, direction, connection, time and title.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "capture/capture_records.h"
#include "capture/pcapng_file.h"
#include "capture/tshark_packets.h"

namespace vantrel::testing {
namespace {

// Writes MixedRecords to a pcapng file in a temporary directory, then reads it back with tshark
// and compares the packets to the records by index, so both the count and the order must match.
TEST(TsharkReadsCapture, EveryPacketWithLengthDirectionInterfaceAndTitle) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::string path = directory.filePath("mixed.pcapng").toStdString();
    const std::vector<CaptureRecord> records = MixedRecords();
    std::string error;
    ASSERT_TRUE(WritePcapngFile(path, records, &error)) << error;

    const TsharkResult read = TsharkPackets(path);
    // TsharkPackets sets found to false only when tshark cannot be located, so a missing tool
    // skips the test rather than failing it.
    if (!read.found) GTEST_SKIP() << "tshark is not on PATH (scripts/setup installs it)";
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.packets.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("packet " + std::to_string(i));
        const CaptureRecord& record = records[i];
        const TsharkPacket& packet = read.packets[i];
        EXPECT_EQ(packet.length, record.bytes.size());
        // Both lengths must equal the record's byte count, so the writer stores every record
        // whole.
        EXPECT_EQ(packet.capturedLength, record.bytes.size());
        // tshark's direction flag is 1 for inbound and 2 for outbound, so Received maps to 1 and
        // Sent to 2.
        EXPECT_EQ(packet.direction, record.direction == TelegramDirection::Received ? 1u : 2u);
        EXPECT_EQ(packet.interfaceName, record.connection);
        // tshark's epoch fraction is cut or padded to six digits, so the time must match to the
        // microsecond.
        EXPECT_EQ(packet.microseconds, record.microsecondsSinceEpoch);
        EXPECT_EQ(packet.comment, record.name);
    }
}

}  // namespace
}  // namespace vantrel::testing
