#pragma once
// The text files of the alarm/event and error-code lists: one entry per line,
// lines ended by CR LF. Pure.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

std::string FormatListFile(const std::vector<std::string>& lines);
// Lines ended by CR LF or LF alone; the end of the last line needs no line end.
std::vector<std::string> ParseListFile(std::string_view text);

}  // namespace vantrel
