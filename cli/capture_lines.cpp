/*
 * Turns captured records back into telegram log text. CaptureRecordName picks a title for each
 * record, and CaptureLogLines drops the records the keep-alive and link-ack options would hide
 * before formatting the rest with the same log entry formatter the session log uses. PrintCapture
 * reads the file, prints the lines and turns a read or write failure into exit status 1.
 */
#include "cli/capture_lines.h"

#include "capture/pcapng_file.h"
#include "protocol/mid_names.h"
#include "protocol/telegram.h"
#include "session/local_clock.h"
#include "session/local_time.h"
#include "transport/serial_framing.h"

namespace vantrel::cli {

std::string CaptureRecordName(const CaptureRecord& record) {
    // A title stored in the capture is used as it is; the MID is only looked up when the record
    // carries none.
    if (!record.name.empty()) return record.name;
    const std::string_view bytes = record.bytes;
    // A connection text that starts with '/' is taken as a serial device. Only then is the MID
    // read behind the first STX, so a TCP record is always read from its first byte, even when it
    // contains an STX byte.
    const bool serial = !record.connection.empty() && record.connection.front() == '/';
    if (const std::size_t stx = bytes.find(kStx); serial && stx != std::string_view::npos)
        return std::string(MidName(SerialMid(bytes.substr(stx + 1))));
    return std::string(MidName(ReadMid(bytes)));
}

std::vector<std::string> CaptureLogLines(const std::vector<CaptureRecord>& records, bool logKeepAlive,
                                         bool logLinkAck, LocalClock& clock) {
    std::vector<std::string> lines;
    for (const CaptureRecord& record : records) {
        const std::string name = CaptureRecordName(record);
        if (!ShowTelegram(name, logKeepAlive, logLinkAck)) continue;
        for (std::string& line :
             FormatLogEntry(ToLocalTime(clock.At(record.microsecondsSinceEpoch)), name, record.bytes, record.direction))
            lines.push_back(std::move(line));
    }
    return lines;
}

int PrintCapture(const std::string& path, bool logKeepAlive, bool logLinkAck, std::FILE* out, std::FILE* err) {
    std::string error;
    const auto records = ReadPcapngFile(path, &error);
    if (!records) {
        std::fprintf(err, "vantrel-cli: cannot read the capture %s\n", error.c_str());
        return 1;
    }
    LocalClock clock;
    for (const std::string& line : CaptureLogLines(*records, logKeepAlive, logLinkAck, clock))
        std::fprintf(out, "%s\n", line.c_str());
    // The flush catches a write failure on out that the unchecked per-line fprintf calls would
    // hide, so a failed print still ends with status 1.
    if (std::fflush(out) != 0) {
        std::fprintf(err, "vantrel-cli: cannot print the capture\n");
        return 1;
    }
    return 0;
}

}  // namespace vantrel::cli
