#pragma once
#include <string>

namespace vantrel {

inline constexpr int kSerialAsciiKind = 0;
inline constexpr int kSerial3964RKind = 1;
inline constexpr int kClassicPort = 4545;
inline constexpr int kActorPort = 4546;

// What the connection dialog yields for one connection.
struct ConnectionParameters {
    int portOrKind = kClassicPort;  // 0 serial ASCII, 1 serial 3964R, else the TCP port
    std::string host;               // dotted IPv4 text or serial device
    int baudRate = 9600;
    int parityIndex = 0;
    bool keepAliveEnabled = true;
    int keepAliveTime = 10;         // seconds
    int messageTimeout = 2000;      // ms; carried, no transport uses it
    int messageRetries = 3;
    int linkAckTimeout = 1000;      // ms
    int maxOutstanding = 1;         // carried, no transport uses it
    int startRevision = 6;
};

}  // namespace vantrel
