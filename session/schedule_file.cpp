/*
 * Writes schedule rows as TAB-separated lines and reads them back. The text columns are escaped so
 * that their TABs and line ends cannot split a row, and the whole file is rejected at the first
 * line that is not a valid row.
 */
#include "session/schedule_file.h"

#include <charconv>

namespace vantrel {
namespace {

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape: a, backslash, t, b becomes a TAB b. A backslash at the end, or before any other
// letter, makes the column invalid.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The whole text must be a number within the range: "12x", " 12" and "+12" fail at parsing, and
// "-1" fails at the range check.
std::optional<int> Number(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

}  // namespace

std::string SerializeSchedule(const std::vector<PlaybackRow>& rows) {
    std::string text;
    for (const PlaybackRow& row : rows) {
        text += std::to_string(row.mid) + '\t' + std::to_string(row.revision) + '\t' + Escape(row.data) + '\t' +
                Escape(row.pause) + '\t' + std::to_string(row.expectedReply) + '\n';
    }
    return text;
}

std::optional<std::vector<PlaybackRow>> ParseSchedule(std::string_view text, std::string* error) {
    std::vector<PlaybackRow> rows;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        // A CR before the LF is dropped, so files saved with CR LF parse the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string_view> columns;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            // Splits at every TAB, so an empty column between two TABs still counts and a stray
            // TAB gives six columns.
            columns.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Writes the reason only when the caller passed an error pointer; any failure discards the
        // rows read so far.
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (columns.size() != 5) return fail("needs 5 columns separated by TAB, has " + std::to_string(columns.size()));
        // All columns are parsed first; the checks below report only the first failure, in column
        // order.
        const auto mid = Number(columns[0], 0, 9999);  // a hand-typed MID that is no number is kept as 0
        const auto revision = Number(columns[1], 0, 999);
        const auto data = Unescape(columns[2]);
        const auto pause = Unescape(columns[3]);
        const auto reply = Number(columns[4], 0, 9999);
        if (!mid) return fail("the MID must be a number from 0 to 9999");
        if (!revision) return fail("the revision must be a number from 0 to 999");
        if (!data || !pause) return fail("a backslash must be followed by \\, t, r or n");
        if (!reply) return fail("the expected reply must be a MID number");
        // The limit applies to the unescaped data, so it allows at most 9979 bytes.
        if (data->size() > 9999 - 20) return fail("the data field is too long");
        rows.push_back({*mid, *revision, *data, *pause, *reply});
    }
    return rows;
}

}  // namespace vantrel
