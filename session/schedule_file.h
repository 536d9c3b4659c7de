#pragma once
// The schedule file: one row per line, the five columns of the schedule grid
// (MID, revision, data, pause, expected reply) separated by TAB. A backslash,
// TAB, CR or LF inside the data or the pause is written as \\, \t, \r or \n.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/schedule.h"

namespace vantrel {

std::string SerializeSchedule(const std::vector<PlaybackRow>& rows);
// Nothing, with the line and the reason in error, when a line is not a row.
std::optional<std::vector<PlaybackRow>> ParseSchedule(std::string_view text, std::string* error);

}  // namespace vantrel
