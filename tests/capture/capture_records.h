#pragma once
// Records for the capture tests: two connections, both directions, an empty
// telegram and a 3964R exchange with its control characters.
#include <string>
#include <vector>

#include "capture/capture_record.h"

namespace vantrel::testing {

inline std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

inline CaptureRecord Record(std::int64_t micros, TelegramDirection direction, std::string connection, std::string bytes,
                            std::string name = {}) {
    CaptureRecord record;
    record.microsecondsSinceEpoch = micros;
    record.direction = direction;
    record.connection = std::move(connection);
    record.bytes = std::move(bytes);
    record.name = std::move(name);
    return record;
}

inline std::vector<CaptureRecord> MixedRecords() {
    using enum TelegramDirection;
    return {
        Record(1'765'620'000'123'456, Sent, "127.0.0.1:4545", Bytes("00200001006         \0", 21),
               "Communication Start"),
        Record(1'765'620'000'124'001, Received, "127.0.0.1:4545", Bytes("00570002001         \0", 21)),
        Record(1'765'620'000'200'000, Received, "/dev/pts/7", "", "DLE"),
        // STX, telegram with its NUL, DLE ETX, block check; a DLE inside the data doubled.
        Record(1'765'620'000'300'007, Sent, "/dev/pts/7", Bytes("\x02" "00240001\x10\x10" "00          \0\x10\x03\x5a", 28),
               "Communication Start"),
        Record(1'765'620'000'300'008, Received, "/dev/pts/7", Bytes("\x10", 1), "DLE"),
        Record(1'765'620'001'000'000, Sent, "127.0.0.1:4545", Bytes("00209999001         \0", 21), "Keep Alive Message"),
    };
}

}  // namespace vantrel::testing
