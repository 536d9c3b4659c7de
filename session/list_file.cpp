/*
 * Joins list entries with CR LF after each one, and splits such text back into entries.
 */
#include "session/list_file.h"

namespace vantrel {

std::string FormatListFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> ParseListFile(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Text a, CR LF, b gives entries a and b. A trailing line end adds no empty entry, while a
        // lone LF gives one empty entry.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace vantrel
