#pragma once
// Which entries of a telegram log are whole telegrams of the line, counted the
// way the simulator counts what it received and wrote, so that the two can be
// compared.
#include <set>
#include <string>
#include <string_view>

namespace vantrel::soak {

enum class SoakLine { Tcp, Ascii, R3964 };
const char* LineName(SoakLine line);

struct TelegramCounts {
    long long sent = 0;        // tester telegrams (3964R: blocks, refused ones too)
    long long received = 0;    // controller telegrams (3964R: good blocks)
    long long garbage = 0;     // received entries that are no telegram
    long long keepAlives = 0;  // sent MID 9999
    std::set<int> sentMids;    // the MIDs of the tester's telegrams
};

// Adds one log entry: its direction, the name it was logged under, its bytes.
void CountEntry(SoakLine line, bool received, std::string_view name, std::string_view bytes, TelegramCounts& counts);

struct LogFileCounts {
    TelegramCounts counts;
    long long sessionLines = 0;  // "Reconnect", "Connection closed", ...
    std::string error;           // the file is not the log format
};

LogFileCounts CountLogFile(SoakLine line, const std::string& path);

}  // namespace vantrel::soak
