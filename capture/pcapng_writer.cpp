/*
 * Serializes capture records into little-endian pcapng blocks. A capture is one section header
 * followed, for each record, by an enhanced packet. The first time a record's connection appears,
 * an interface description comes before its packet, and the packet refers to it by number.
 * CaptureInterfaces hands out those numbers in order of first use. RecordBlocks serves both
 * PcapngFileWriter, which keeps one CaptureInterfaces across Appends, and PcapngBytes, which
 * builds a whole capture at once.
 */
#include "capture/pcapng_writer.h"

#include "capture/pcapng_codes.h"

namespace vantrel {
namespace {

using namespace pcapng;

// Least significant byte first: 0x1234 becomes 34 12, matching the little-endian magic the section
// header carries.
void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PadTo4(std::string& out) {
    while (out.size() % 4 != 0) out += '\0';
}

// The length field holds the size before padding. PadTo4 pads the whole of out, so the option must
// start at a 4-aligned offset, as it does after the 8-byte interface fields and after the padded
// packet data.
void PutOption(std::string& out, std::uint16_t code, std::string_view value) {
    Put16(out, code);
    Put16(out, static_cast<std::uint16_t>(value.size()));
    out += value;
    PadTo4(out);
}

void EndOptions(std::string& out) {
    Put16(out, kEndOfOptions);
    Put16(out, 0);
}

// Type, total length, body, total length again.
std::string Block(std::uint32_t type, const std::string& body) {
    // Every body built here is a multiple of 4 bytes, so the total is too; the section header's
    // 20-byte body gives 32.
    const auto total = static_cast<std::uint32_t>(body.size() + 12);
    std::string block;
    block.reserve(total);
    Put32(block, type);
    Put32(block, total);
    block += body;
    Put32(block, total);
    return block;
}

// Option values carry a 16-bit length.
std::string_view OptionText(std::string_view text) { return text.substr(0, 0xFFFF); }

}  // namespace

std::string SectionHeaderBlock() {
    std::string body;
    Put32(body, kByteOrderMagic);
    Put16(body, 1);  // major version
    Put16(body, 0);  // minor version
    Put32(body, 0xFFFFFFFF);  // section length not known: the file grows as it is written
    Put32(body, 0xFFFFFFFF);
    EndOptions(body);
    return Block(kSectionHeaderType, body);
}

std::string InterfaceDescriptionBlock(std::string_view connection) {
    std::string body;
    Put16(body, kCaptureLinkType);
    Put16(body, 0);  // reserved
    Put32(body, 0);  // no snap length: every byte is kept
    PutOption(body, kInterfaceName, OptionText(connection));
    // Resolution 6 (microseconds) matches microsecondsSinceEpoch, which is written unchanged.
    PutOption(body, kTimestampResolution, std::string_view("\x06", 1));
    EndOptions(body);
    return Block(kInterfaceDescriptionType, body);
}

std::string EnhancedPacketBlock(std::uint32_t interfaceId, const CaptureRecord& record) {
    // A negative time keeps its bit pattern, and the reader returns it as is for resolution 6.
    const auto time = static_cast<std::uint64_t>(record.microsecondsSinceEpoch);
    const auto length = static_cast<std::uint32_t>(record.bytes.size());
    std::string body;
    body.reserve(record.bytes.size() + record.name.size() + 48);
    Put32(body, interfaceId);
    Put32(body, static_cast<std::uint32_t>(time >> 32));
    Put32(body, static_cast<std::uint32_t>(time & 0xFFFFFFFF));
    Put32(body, length);  // captured
    Put32(body, length);  // on the line
    body += record.bytes;
    PadTo4(body);
    std::string flags;
    Put32(flags, record.direction == TelegramDirection::Received ? kInbound : kOutbound);
    PutOption(body, kPacketFlags, flags);
    if (!record.name.empty()) PutOption(body, kComment, OptionText(record.name));
    EndOptions(body);
    return Block(kEnhancedPacketType, body);
}

std::pair<std::uint32_t, bool> CaptureInterfaces::Find(const std::string& connection) {
    // try_emplace inserts only a new connection, numbered by the map's size before insertion: the
    // first is 0 and the second is 1. A repeat returns its old number with added false.
    const auto [at, added] = ids_.try_emplace(connection, static_cast<std::uint32_t>(ids_.size()));
    return {at->second, added};
}

std::string RecordBlocks(CaptureInterfaces& interfaces, const CaptureRecord& record) {
    const auto [id, added] = interfaces.Find(record.connection);
    std::string blocks;
    // The description must come before the first packet using its number, because the reader
    // rejects an id it has not seen described.
    if (added) blocks = InterfaceDescriptionBlock(record.connection);
    blocks += EnhancedPacketBlock(id, record);
    return blocks;
}

std::string PcapngBytes(std::span<const CaptureRecord> records) {
    CaptureInterfaces interfaces;
    std::string bytes = SectionHeaderBlock();
    for (const CaptureRecord& record : records) bytes += RecordBlocks(interfaces, record);
    return bytes;
}

}  // namespace vantrel
