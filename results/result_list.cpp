/*
 * Stores the operation result list sparsely. Each row is one string of packed cells (a column
 * byte, a two-byte big-endian length, then the text), and rowCount_ tracks the list's size apart
 * from the rows actually stored. Take feeds operation telegrams into the current row, and Advance
 * moves on. Write is the one path that changes cells. Text renders rows as escaped tab lines or
 * CSV with non-UTF-8 bytes widened from Latin-1, and Load parses the tab form back through Write.
 */
#include "results/result_list.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr std::size_t kCellHead = 3;
constexpr int kMostLoadedRows = 1000000;
constexpr std::string_view kLineEnd = "\r\n";

struct PackedCell {
    int column = 0;
    std::size_t at = 0;  // of the head
    std::string_view text;
};

// Walks the cells of a packed row.
template <typename Visit>
void ForEachCell(std::string_view row, Visit visit) {
    std::size_t at = 0;
    // Stops when fewer than a head's bytes remain. A length that runs past the row end is clamped
    // by substr, and the next step lands beyond the end, which ends the loop.
    while (at + kCellHead <= row.size()) {
        const auto column = static_cast<unsigned char>(row[at]);
        const std::size_t length = (static_cast<unsigned char>(row[at + 1]) << 8) | static_cast<unsigned char>(row[at + 2]);
        const std::string_view text = row.substr(at + kCellHead, length);
        if (!visit(PackedCell{column, at, text})) return;
        at += kCellHead + length;
    }
}

std::string EscapedCell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapedCell(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as is. Any escaped character other than t, r or n
        // stands for itself, so two backslashes give one.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: out += text[i];
        }
    }
    return out;
}

bool LooksLikeNumber(std::string_view text) {
    // Example: "-1.5" and "+3" pass, while "-" alone and "=1+1" do not, so CsvCell gives those two
    // a leading apostrophe.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Quoted when it holds a separator, quote or line end; a text a spreadsheet
// would take for a formula is kept as text by a leading apostrophe.
std::string CsvCell(std::string_view text) {
    std::string cell(text);
    if (!cell.empty() && std::string_view("=+-@").find(cell.front()) != std::string_view::npos && !LooksLikeNumber(cell))
        cell.insert(cell.begin(), '\'');
    // Quoting doubles each quote, so a"b becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Every separator ends a part. So "a\tb\t" gives a, b and an empty part, and an empty text gives
// one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::string Joined(std::span<const std::string_view> cells, char separator, std::string (*quote)(std::string_view)) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += quote(cells[i]);
    }
    return line;
}

// The length of a valid UTF-8 sequence starting at text[at], or 0.
std::size_t Utf8Sequence(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // Leads 0x80 to 0xC1 and above 0xF4 give 0, and so does a sequence cut off by the end of the
    // text.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string TextAsUtf8(std::string_view bytes) {
    bool valid = true;
    for (std::size_t at = 0; at < bytes.size() && valid;) {
        const std::size_t length = Utf8Sequence(bytes, at);
        valid = length != 0;
        at += length;
    }
    if (valid) return std::string(bytes);
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Each byte from 0x80 up becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
            // | 0x29).
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Row numbers start at 1, so row n lives at rows_[n - 1]. Row 0 and rows never stored give null.
ResultList::PackedRow* ResultList::RowAt(int row) {
    if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row - 1)];
}

const ResultList::PackedRow* ResultList::RowAt(int row) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row - 1)];
}

std::string_view ResultList::Cell(int row, int column) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount_) return {};
    // Row 0 comes from the header list, never from rows_. A stored row without a cell for the
    // column gives an empty view, and other views point into the packed row.
    if (row == 0) return ResultListHeaders()[static_cast<std::size_t>(column)];
    const PackedRow* packed = RowAt(row);
    if (!packed) return {};
    std::string_view found;
    ForEachCell(*packed, [&](const PackedCell& cell) {
        if (cell.column != column) return true;
        found = cell.text;
        return false;
    });
    return found;
}

std::size_t ResultList::cellCount() const {
    std::size_t count = 0;
    for (const PackedRow& row : rows_)
        ForEachCell(row, [&](const PackedCell&) {
            ++count;
            return true;
        });
    return count;
}

void ResultList::Write(int row, int column, std::string_view text) {
    if (row < 1 || column < 0 || column >= kColumns) return;
    // Any write, even an empty one, stretches rowCount_ to include the row.
    if (row >= rowCount_) rowCount_ = row + 1;
    if (row > static_cast<int>(rows_.size())) {
        // An empty text for a row beyond the stored ones has nothing to remove, so no row is
        // allocated.
        if (text.empty()) return;
        rows_.resize(static_cast<std::size_t>(row));
    }
    PackedRow& packed = *RowAt(row);
    // A column holds at most one cell, because the old one is erased before the new one is
    // appended. Cells therefore sit in write order, not column order.
    ForEachCell(packed, [&](const PackedCell& cell) {
        if (cell.column != column) return true;
        packed.erase(cell.at, kCellHead + cell.text.size());
        return false;
    });
    if (text.empty()) return;
    // Cut to kLongestCell so the length fits the two-byte head: a length of 300 is stored as the
    // bytes 1 and 44.
    text = text.substr(0, kLongestCell);
    packed += static_cast<char>(column);
    packed += static_cast<char>((text.size() >> 8) & 0xFF);
    packed += static_cast<char>(text.size() & 0xFF);
    packed += text;
}

void ResultList::SetCell(int row, int column, std::string_view text) { Write(row, column, text); }

void ResultList::EmptyRow(int row) {
    if (PackedRow* packed = RowAt(row)) {
        // Frees the row's storage; the row stays in rows_ as an empty string.
        packed->clear();
        packed->shrink_to_fit();
    }
}

void ResultList::Advance() {
    ++current_;
    currentStarted_ = false;
    // Keeps one row after the current one: with 50 rows and current_ moving from 49 to 50,
    // rowCount_ becomes 51.
    if (current_ >= rowCount_) rowCount_ = current_ + 1;
}

ResultListChange ResultList::Take(const OperationResultRecord& record) {
    // firstRow stays at the row that was current before the call, so a row completed by Advance
    // stays inside the reported range. rowCountBefore shows whether rows were added.
    ResultListChange change{current_, current_, rowCount_};
    if (record.mid == kOperationOverallMid && currentStarted_) {
        const std::string_view shownId = Cell(current_, 0);
        // A MID 1201 whose result id differs from column 0 of a started row ends that row. An
        // empty column 0 keeps the row.
        if (!shownId.empty() && shownId != record.resultId) Advance();
    }
    if (!currentStarted_) {
        // The first telegram of an operation drops anything left in the row, so old cells never
        // mix with the new operation.
        EmptyRow(current_);
        currentStarted_ = true;
    }
    for (const ListCell& cell : record.cells) Write(current_, cell.column, cell.text);
    // Taken before any Advance, so this is the row just written.
    change.lastRow = current_;
    if (record.completesOperation()) Advance();
    return change;
}

void ResultList::Clear() {
    rows_.clear();
    rows_.shrink_to_fit();
    current_ = 1;
    currentStarted_ = false;
}

void ResultList::Reset(int rows) {
    Clear();
    // At least two rows: the header and row 1, which is current.
    rowCount_ = std::max(2, rows);
}

int ResultList::LastRowWithCells() const {
    // Stored rows can be empty after a resize or EmptyRow, so this scans back to the last row with
    // a cell. A result of 0 means only the header line is written.
    for (int row = static_cast<int>(rows_.size()); row >= 1; --row)
        if (!RowAt(row)->empty()) return row;
    return 0;
}

std::string ResultList::Text(char separator, std::string (*quote)(std::string_view)) const {
    std::string text = Joined(ResultListHeaders(), separator, quote);
    text += kLineEnd;
    // utf8 owns the converted texts, so the views in cells stay valid until Joined reads them.
    std::vector<std::string> utf8(kColumns);
    std::vector<std::string_view> cells(kColumns);
    for (int row = 1, last = LastRowWithCells(); row <= last; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            utf8[static_cast<std::size_t>(column)] = TextAsUtf8(Cell(row, column));
            cells[static_cast<std::size_t>(column)] = utf8[static_cast<std::size_t>(column)];
        }
        text += Joined(cells, separator, quote);
        text += kLineEnd;
    }
    return text;
}

std::string ResultList::SavedText() const { return Text('\t', EscapedCell); }

std::string ResultList::CsvText() const { return Text(',', CsvCell); }

std::optional<std::string> ResultList::Load(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // Drops the empty part after a final line feed. Each line's CR is then stripped, so both LF
    // and CR LF files load.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string header = Joined(ResultListHeaders(), '\t', EscapedCell);
    // Both checks come before Clear, so a rejected text leaves the list as it was.
    if (lines.empty() || lines.front() != header) return "The file is no saved result list";
    const int loaded = static_cast<int>(lines.size()) - 1;
    if (loaded > kMostLoadedRows) return "The file holds more rows than a result list can take";
    Clear();
    for (int row = 1; row <= loaded; ++row) {
        const std::vector<std::string_view> cells = Split(lines[static_cast<std::size_t>(row)], '\t');
        // Cells past kColumns are ignored. Empty cells store nothing, since Write allocates no row
        // for them.
        for (std::size_t column = 0; column < cells.size() && column < kColumns; ++column)
            Write(row, static_cast<int>(column), UnescapedCell(cells[column]));
    }
    // The first row after the loaded ones becomes current, and rowCount_ keeps at least one row
    // beyond it.
    current_ = loaded + 1;
    rowCount_ = std::max(rowCount_, current_ + 1);
    return std::nullopt;
}

}  // namespace vantrel
