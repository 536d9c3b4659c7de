#pragma once
// The discovery datagram: 0x11 0x02, the 16-bit value 1 and the 32-bit value
// 200, both in network byte order. Sending it is an opt-in of the command line.
#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

std::array<std::uint8_t, 8> DiscoveryDatagram();

// The /24 broadcast address of an IPv4 address ("10.1.2.3" gives "10.1.2.255");
// empty when the text is no IPv4 address.
std::string BroadcastAddressOf(const std::string& address);

}  // namespace vantrel
