/*
 * Builds the fixed discovery datagram, and makes a /24 broadcast address from valid IPv4 text by
 * replacing its last dotted part with 255.
 */
#include "app/discovery.h"

#include <arpa/inet.h>

namespace vantrel {

std::array<std::uint8_t, 8> DiscoveryDatagram() { return {0x11, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC8}; }

std::string BroadcastAddressOf(const std::string& address) {
    in_addr parsed{};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) return {};
    const std::size_t lastDot = address.rfind('.');
    return address.substr(0, lastDot) + ".255";
}

}  // namespace vantrel
