/*
 * Builds the text lines of a program data upload. A parameter set gives one summary line and, when
 * asked for, the formatted listing of its entries, each of its lines indented by two blanks. An
 * upload without a parameter set gives no lines.
 */
#include "cli/program_data_lines.h"

#include <array>
#include <charconv>

#include "programming/program_data_listing.h"

namespace vantrel::cli {

// std::to_chars without a precision writes the shortest text that reads back to the same float and
// ignores the locale. If it fails, "?" is printed.
std::string SpeedText(float speed) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), speed);
    return error == std::errc() ? std::string(text.data(), end) : std::string("?");
}

std::vector<std::string> ProgramDataLines(const programming::ProgramDataUploaded& uploaded, bool withEntries) {
    if (!uploaded.parameterSet) return {};
    const programming::ProgramDataSummary& summary = *uploaded.parameterSet;
    std::string line = "program data: pset " + summary.psetId.value_or("?");
    if (summary.psetName) line += " \"" + *summary.psetName + "\"";
    line += ", " + std::to_string(summary.declaredEntries) + " entries";
    // When fewer entries arrived whole than were declared, both counts show, e.g. "13 entries (12
    // whole)".
    if (summary.wholeEntries != summary.declaredEntries)
        line += " (" + std::to_string(summary.wholeEntries) + " whole)";
    line += ", tool max speed " + (summary.toolMaxSpeed ? SpeedText(*summary.toolMaxSpeed) : std::string("unknown"));
    std::vector<std::string> lines{line};
    if (!withEntries) return lines;
    const std::string entries = programming::FormatProgramData(programming::ListProgramData(uploaded.data));
    // Splits the listing on newlines. A trailing newline ends the loop without an empty line,
    // because start then equals the size. A last line without a newline is taken whole, since
    // substr clamps the npos length. An empty listing adds nothing.
    for (std::size_t start = 0; start < entries.size();) {
        const std::size_t end = entries.find('\n', start);
        lines.push_back("  " + entries.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace vantrel::cli
