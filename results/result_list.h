#pragma once
// The result list of the operation result window: row 0 holds the 110
// headers, every operation fills one row from row 1 on. It keeps a current row
// and grows by a row when an operation completes on the last one. Only the
// cells written are stored, packed per row, so that a day of operations stays
// small. Pure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/operation_result.h"

namespace vantrel {

// Which rows a change touched (inclusive), and whether rows were added.
struct ResultListChange {
    int firstRow = 0;
    int lastRow = -1;
    int rowCountBefore = 0;
    bool any() const { return lastRow >= firstRow; }
};

class ResultList {
public:
    static constexpr int kColumns = kResultListColumns;
    static constexpr int kStartRows = 50;  // header row included
    static constexpr std::size_t kLongestCell = 0xFFFF;

    ResultList() = default;

    // Rows including the header row 0.
    int rowCount() const { return rowCount_; }
    int currentRow() const { return current_; }
    // Header text for row 0; empty outside the rows and columns.
    std::string_view Cell(int row, int column) const;
    std::size_t cellCount() const;

    // The telegram's cells go into the current row. The first telegram of an
    // operation empties the row first; a MID 1201 of another result while the
    // row holds part of an operation completes that row first (its MID 1202
    // never came). The last telegram of an operation advances the row.
    ResultListChange Take(const OperationResultRecord& record);

    // Rows 1 to the last emptied, row 1 current; the row count stays.
    void Clear();
    // Cleared, with this many rows (a new subscription).
    void Reset(int rows);

    // Writes one cell of a row (1..), growing the list when needed; a text
    // longer than kLongestCell is cut. For the user's edits and loading.
    void SetCell(int row, int column, std::string_view text);

    // The list as a tab-separated file: the header row, then rows 1 to the last
    // that holds a cell, 110 cells each; CR LF; tabs, line ends and backslashes
    // in cells escaped (\t \r \n \\); UTF-8.
    std::string SavedText() const;
    // The same rows as comma-separated values for a spreadsheet.
    std::string CsvText() const;
    // Reads a saved list into rows 1.. (at most kColumns cells a row). The
    // current row becomes the first after the loaded ones. An error text when
    // the text is no saved list (it then changes nothing).
    std::optional<std::string> Load(std::string_view text);

private:
    using PackedRow = std::string;  // cells: column (1 byte), length (2 bytes), text
    PackedRow* RowAt(int row);
    const PackedRow* RowAt(int row) const;
    void Write(int row, int column, std::string_view text);
    void EmptyRow(int row);
    void Advance();
    int LastRowWithCells() const;
    // The header row and rows 1 to the last that holds a cell, each cell quoted.
    std::string Text(char separator, std::string (*quote)(std::string_view)) const;

    std::vector<PackedRow> rows_;  // rows_[0] is row 1; not every row is present
    int rowCount_ = kStartRows;
    int current_ = 1;
    bool currentStarted_ = false;  // the current row holds part of an operation
};

// Controller text as UTF-8: valid UTF-8 is kept, other bytes are taken as Latin-1.
std::string TextAsUtf8(std::string_view bytes);

}  // namespace vantrel
