#pragma once
// --fields: the field view of one telegram as text lines, printed after its
// log entry.
#include <string>
#include <string_view>
#include <vector>

#include "session/telegram_log_format.h"

namespace vantrel::cli {

// One line a field: four blanks, the name (padded so that the columns line
// up), "@OFFSET+WIDTH" in the bytes of the telegram, the raw characters in
// double quotes (a byte outside printable ASCII as \xNN, a quote or backslash
// with a backslash), then the decoded value, escaped alike, when it differs
// from the raw text:
//     torque              @183+6  "002510"  25.10
std::vector<std::string> TelegramFieldLines(std::string_view bytes,
                                            TelegramDirection direction = TelegramDirection::Received);

}  // namespace vantrel::cli
