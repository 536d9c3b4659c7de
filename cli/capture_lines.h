#pragma once
// --read-capture: a capture file printed as the telegram log shows it.
#include <cstdio>
#include <string>
#include <vector>

#include "capture/capture_record.h"

namespace vantrel {
class LocalClock;
}

namespace vantrel::cli {

// The title of a record: the one it was captured with, or else the name of
// its MID (behind the STX of a serial frame).
std::string CaptureRecordName(const CaptureRecord& record);

// The log lines of the records the log options would have logged, each at
// its own local time.
std::vector<std::string> CaptureLogLines(const std::vector<CaptureRecord>& records, bool logKeepAlive,
                                         bool logLinkAck, LocalClock& clock);

// Reads the file and prints its log lines to out; the exit status (1 with a
// message on err when the file cannot be read).
int PrintCapture(const std::string& path, bool logKeepAlive, bool logLinkAck, std::FILE* out, std::FILE* err);

}  // namespace vantrel::cli
