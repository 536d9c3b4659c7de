#pragma once
// A telegram taken apart field by field, for a person reading the viewer or the
// headless client's output. Reads the same field tables the decoders read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/telegram_log_format.h"

namespace vantrel {

struct TelegramField {
    std::string name;         // "torque", "angle", "tightening status", "Length", "MID", ...
    std::size_t offset = 0;   // of its first byte within the bytes given to DescribeTelegram
    std::size_t width = 0;    // bytes; offset+width never beyond the bytes given
    std::string raw;          // the characters as they stand
    std::string value;        // decoded for a person ("25.10", "OK", "P12"), with the unit where known
    std::optional<double> number;  // the decoded numeric value where the field is a number (for conditions)
};

// The header fields and the data fields of one telegram as it appears in the viewer (serial framing
// characters, if any, before the telegram are skipped; offsets still count in the bytes given).
// Unknown MIDs, short telegrams and garbage give the header fields that are there and one row
// "data" with the raw rest. Never throws, never reads beyond the bytes. The direction tells a
// telegram the tester sent from one it received where the same MID differs (the link error).
std::vector<TelegramField> DescribeTelegram(std::string_view bytes,
                                            TelegramDirection direction = TelegramDirection::Received);

// The MID of the telegram behind any serial framing; 0 when it is no number.
int TelegramMid(std::string_view bytes);

}  // namespace vantrel
