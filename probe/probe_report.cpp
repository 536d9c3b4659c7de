/*
 * Renders a ProbeReport as an aligned text table, a JSON object and CSV. CellsOf turns one result
 * into four strings for the table, the CSV and the window: the zero-padded MID, the name, the
 * revision only when accepted, and the outcome with the refusal details and note appended.
 * ReportJson reads the results directly and writes only the fields each outcome has, plus the
 * complete flag.
 */
#include "probe/probe_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace vantrel::probe {
namespace {

constexpr const char* kHeadings[] = {"MID", "Name", "Revision", "Result"};

std::string FourDigits(int mid) {
    char text[16];
    // MID 60 becomes "0060"; MIDs of five or more digits are not cut.
    std::snprintf(text, sizeof text, "%04d", mid);
    return text;
}

std::string CsvField(const std::string& text) {
    // Quotes only fields containing a comma, a quote or a newline, doubling inner quotes, so a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> Columns(const ReportCells& cells) {
    return {cells.mid, cells.name, cells.revision, cells.result};
}

}  // namespace

ReportCells CellsOf(const ProbeResult& result) {
    ReportCells cells{FourDigits(result.mid), result.name, {}, std::string(OutcomeText(result.outcome))};
    if (result.outcome == Outcome::Accepted) cells.revision = std::to_string(result.revision);
    if (result.outcome == Outcome::Refused)
        cells.result += ": " + std::to_string(result.errorCode) + " " + result.errorText;
    if (!result.note.empty()) cells.result += " (" + result.note + ")";
    return cells;
}

std::string ReportTable(const ProbeReport& report) {
    std::vector<std::vector<std::string>> lines{{std::begin(kHeadings), std::end(kHeadings)}};
    for (const ProbeResult& result : report.results) lines.push_back(Columns(CellsOf(result)));
    // Each column's width is the longest cell in it, headings included.
    std::size_t widths[std::size(kHeadings)] = {};
    for (const auto& line : lines)
        for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    std::string text;
    for (const auto& line : lines) {
        std::string row;
        for (std::size_t i = 0; i < line.size(); ++i) {
            row += line[i];
            // Pads to the column's width plus two spaces; the last column gets no padding.
            if (i + 1 < line.size()) row += std::string(widths[i] - line[i].size() + 2, ' ');
        }
        // Strips trailing spaces, so no line ends in blanks.
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + "\n";
    }
    return text;
}

std::string ReportJson(const ProbeReport& report, bool complete) {
    nlohmann::json results = nlohmann::json::array();
    for (const ProbeResult& result : report.results) {
        nlohmann::json entry{{"mid", result.mid}, {"name", result.name}, {"result", OutcomeText(result.outcome)}};
        if (result.outcome == Outcome::Accepted) entry["revision"] = result.revision;
        if (result.outcome == Outcome::Refused) {
            entry["errorCode"] = result.errorCode;
            entry["errorText"] = result.errorText;
        }
        if (!result.note.empty()) entry["note"] = result.note;
        results.push_back(std::move(entry));
    }
    // dump() with no indent writes the whole object on one line.
    return nlohmann::json{{"complete", complete}, {"results", std::move(results)}}.dump();
}

std::string ReportCsv(const ProbeReport& report) {
    std::string text = "MID,Name,Revision,Result\n";
    for (const ProbeResult& result : report.results) {
        const std::vector<std::string> columns = Columns(CellsOf(result));
        for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "," : "") + CsvField(columns[i]);
        text += "\n";
    }
    return text;
}

}  // namespace vantrel::probe
