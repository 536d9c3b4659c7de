#pragma once
// One telegram as it crossed the line, as a capture file keeps it.
#include <cstdint>
#include <string>

#include "session/telegram_log_format.h"

namespace vantrel {

struct CaptureRecord {
    std::int64_t microsecondsSinceEpoch = 0;
    TelegramDirection direction = TelegramDirection::Received;
    std::string connection;  // "127.0.0.1:4545" for TCP, the device path for a serial line
    std::string bytes;       // exactly as on the line, serial framing and 3964R control characters kept
    std::string name{};      // the title the log shows; empty: derived from the bytes when read back
};

}  // namespace vantrel
