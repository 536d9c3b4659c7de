#pragma once
// Captures in the pcapng format, so that a protocol analyser opens them.
//
// Layout, all little-endian:
//   - one Section Header Block (version 1.0, section length unknown);
//   - one Interface Description Block per connection, in the order the
//     connections first appear: link type USER0 (147), no snap length,
//     if_name = the connection text ("127.0.0.1:4545" or the serial device),
//     if_tsresol = 6 (microseconds);
//   - one Enhanced Packet Block per telegram: the interface of its connection,
//     the time in microseconds since 1970-01-01 UTC, the bytes exactly as on
//     the line, epb_flags with the direction bits (01 inbound = received from
//     the controller, 10 outbound = sent to it) and, when there is one, the
//     telegram's title as the packet comment (opt_comment).
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "capture/capture_record.h"

namespace vantrel {

inline constexpr std::uint16_t kCaptureLinkType = 147;  // USER0

std::string SectionHeaderBlock();
std::string InterfaceDescriptionBlock(std::string_view connection);
std::string EnhancedPacketBlock(std::uint32_t interfaceId, const CaptureRecord& record);

// Numbers the connections in the order they first appear.
class CaptureInterfaces {
public:
    // The interface of the connection, and whether it is new (its description
    // block must go out before the packet).
    std::pair<std::uint32_t, bool> Find(const std::string& connection);

private:
    std::map<std::string, std::uint32_t> ids_;
};

// The blocks one more record adds after those of `interfaces`: a description
// block when its connection is new, then its packet block.
std::string RecordBlocks(CaptureInterfaces& interfaces, const CaptureRecord& record);

// A whole capture file.
std::string PcapngBytes(std::span<const CaptureRecord> records);

}  // namespace vantrel
