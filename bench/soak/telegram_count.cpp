/*
 * Counts a telegram log file's entries per line type so the totals can be set against the
 * simulator's own counts. CountLogFile reads the file and passes every entry to CountEntry, which
 * decides by line and direction whether the entry is a telegram, garbage, or not counted.
 */
#include "bench/soak/telegram_count.h"

#include "e2e/log_file_reader.h"
#include "protocol/telegram.h"
#include "transport/serial_framing.h"

namespace vantrel::soak {
namespace {

constexpr int kKeepAliveMid = 9999;
// Preamble and STX in front of the tester's telegram on both serial lines.
constexpr std::size_t kSerialHead = kFramePreamble.size() + 1;

}  // namespace

const char* LineName(SoakLine line) {
    switch (line) {
        case SoakLine::Tcp: return "tcp";
        case SoakLine::Ascii: return "ascii";
        case SoakLine::R3964: return "3964r";
    }
    // Reached only for a value outside the three enumerators; it gives an empty name.
    return "";
}

void CountEntry(SoakLine line, bool received, std::string_view name, std::string_view bytes, TelegramCounts& counts) {
    if (received) {
        bool telegram = false;
        switch (line) {
            // A TCP entry no longer than the header is counted as garbage instead.
            case SoakLine::Tcp: telegram = bytes.size() > kHeaderLength; break;
            case SoakLine::Ascii: telegram = true; break;  // only whole frames are logged
            case SoakLine::R3964:
                // Control characters and bad blocks are logged as "Receive ...".
                telegram = name.substr(0, 8) != "Receive ";
                // Other "Receive ..." entries on 3964R are counted neither as telegrams nor as
                // garbage.
                if (name == "Receive Garbage") ++counts.garbage;
                break;
        }
        if (telegram) ++counts.received;
        else if (line == SoakLine::Tcp) ++counts.garbage;
        return;
    }
    std::string_view telegram = bytes;
    if (line != SoakLine::Tcp) {
        if (bytes.size() <= kSerialHead) return;  // STX, DLE or NAK
        // The head is stripped so that ReadMid sees the tester's telegram itself.
        telegram = bytes.substr(kSerialHead);
    }
    ++counts.sent;
    const int mid = ReadMid(telegram);
    counts.sentMids.insert(mid);
    if (mid == kKeepAliveMid) ++counts.keepAlives;
}

LogFileCounts CountLogFile(SoakLine line, const std::string& path) {
    LogFileCounts result;
    const testing::LogFileContents log = testing::ReadLogFile(path);
    result.error = log.error;
    // Session lines are only counted; they add nothing to the telegram counts.
    result.sessionLines = static_cast<long long>(log.sessionLines.size());
    for (const testing::LogFileEntry& entry : log.entries)
        CountEntry(line, entry.direction == TelegramDirection::Received, entry.name, entry.bytes, result.counts);
    return result;
}

}  // namespace vantrel::soak
