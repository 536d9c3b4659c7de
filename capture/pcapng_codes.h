#pragma once
// The block types and option codes of pcapng that the writer and the reader share.
#include <cstdint>

namespace vantrel::pcapng {

inline constexpr std::uint32_t kSectionHeaderType = 0x0A0D0D0A;
inline constexpr std::uint32_t kInterfaceDescriptionType = 1;
inline constexpr std::uint32_t kEnhancedPacketType = 6;
inline constexpr std::uint32_t kByteOrderMagic = 0x1A2B3C4D;
inline constexpr std::uint16_t kEndOfOptions = 0;
inline constexpr std::uint16_t kComment = 1;
inline constexpr std::uint16_t kInterfaceName = 2;      // interface description
inline constexpr std::uint16_t kTimestampResolution = 9;  // interface description
inline constexpr std::uint16_t kPacketFlags = 2;        // enhanced packet
inline constexpr std::uint32_t kInbound = 1;            // direction bits of the packet flags
inline constexpr std::uint32_t kOutbound = 2;

}  // namespace vantrel::pcapng
