#pragma once
// The trace table of one kind (angle or torque): thirteen groups of four
// columns side by side, each holding one trace, the edits above the grid, and
// the re-plot of a group. A plain model: a table view reads its rows, columns
// and cell texts; nothing here knows of widgets.
//
// Grid: column 0 holds the row labels; group k (1..13) starts at column 4k - 3
// with the parameter values in rows 1 to 15, then from row 16 one row per
// sample: sample number, raw value, real value. The table has at least 800 rows
// and grows to hold the longest trace.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results/trace_decoder.h"

namespace vantrel {

class TraceTableModel {
public:
    static constexpr int kGroups = 13;
    static constexpr int kColumnsPerGroup = 4;
    static constexpr int kColumns = 60;
    static constexpr int kMinimumRows = 800;
    static constexpr int kResultIdRow = 1;
    static constexpr int kTraceTypeRow = 6;
    static constexpr int kSampleCountRow = 11;
    static constexpr int kFirstSampleRow = 16;

    explicit TraceTableModel(TraceKind kind);
    TraceKind kind() const { return kind_; }

    int rowCount() const;
    int columnCount() const { return kColumns; }
    std::string CellText(int row, int column) const;
    // A cell typed by the user; the label column and the header row are fixed.
    bool SetCellText(int row, int column, std::string text);

    // 1..13 for a column of a group, 0 for the others.
    static int GroupOfColumn(int column);
    static int FirstColumnOfGroup(int group);

    // The group the next trace goes into; after the thirteenth the first again.
    // Only Reset moves it back to the first, so that showing the table loses no trace.
    int currentGroup() const { return current_; }
    // Writes a trace of the table's kind into the current group (emptied first,
    // so nothing of the trace it replaces stays) and makes the next group
    // current. The group written, or 0 for a trace of another kind.
    int Write(const TraceRecord& record);
    // Every cell below the header row emptied, and the first group current again.
    void Reset();
    bool GroupHoldsTrace(int group) const;

    // The edits above the grid, by name; they keep their text until a trace
    // brings a new one.
    static std::span<const std::string_view> EditNames();
    std::string EditText(std::string_view edit) const;

    struct Replot {
        enum class Outcome { Nothing, Refused, Plotted };
        Outcome outcome = Outcome::Nothing;
        std::string error;  // Refused: the conversion message
        TracePlot plot;     // Plotted: with an empty bottom caption
    };
    // Selecting row 1 of a group's first column re-plots that group; any other
    // cell, and a group whose row 1 is empty, does nothing. The group's own
    // sample count (row 11) and coefficients are used, and the raw cells as the
    // table shows them, so typed values count; a count or raw cell that is not
    // a whole number refuses the re-plot.
    Replot ReplotCell(int row, int column) const;
    Replot ReplotGroup(int group) const;

private:
    struct Group {
        std::array<std::string, kFirstSampleRow> parameterCells;  // by row; row 0 unused
        std::vector<std::uint16_t> rawValues;
        TraceScaling scaling;
    };

    const Group* GroupAt(int group) const;
    void SetEdit(std::string_view edit, std::string text);

    TraceKind kind_;
    int current_ = 1;
    std::array<Group, kGroups> groups_;
    std::map<std::pair<int, int>, std::string> typed_;  // (row, column)
    std::map<std::string, std::string, std::less<>> edits_;
};

}  // namespace vantrel
