#pragma once
// The soak runner's command line: how long, how many connections of which
// lines, and how often results, events, reconnects and faults come.
#include <string>
#include <vector>

namespace vantrel::soak {

struct SoakOptions {
    double seconds = 30 * 60;
    int connections = 19;
    int serialConnections = 4;  // of them: half serial ASCII, half 3964R
    int resultIntervalMs = 250;
    int eventIntervalMs = 700;
    int reconnectEverySeconds = 90;  // each connection, staggered
    int faultEverySeconds = 10;      // one connection after the other
    int sampleEverySeconds = 60;     // resident memory
    std::string logFolder = "soak-logs";
};

struct ParsedOptions {
    SoakOptions options;
    bool help = false;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseSoakOptions(const std::vector<std::string>& arguments);
std::string SoakUsage();

}  // namespace vantrel::soak
