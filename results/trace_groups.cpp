/*
 * Implements TraceTableModel. Write empties the current group, copies a decoded trace's texts into
 * the edits and the group's parameter cells, keeps its raw values and scaling, and then moves on
 * to the next of the thirteen groups. CellText builds each cell on demand from the labels, the
 * group headers and the kept samples, and any text the user typed takes precedence. ReplotGroup
 * reads the count and raw cells back through CellText, so typed values are what it plots.
 */
#include "results/trace_groups.h"

#include <algorithm>
#include <climits>

#include "results/integer_text.h"

namespace vantrel {
namespace {

// Indexed by row; rows from kFirstSampleRow on have no label.
constexpr std::array<std::string_view, TraceTableModel::kFirstSampleRow> kRowLabels{
    "Parameters",      "Result Id",       "Time stamp",      "Program Id",     "Job Id",          "Job Seq Nr",
    "Trace type",      "Transducer type", "Unit type",       "Coefficient Mpy", "Coefficient Div", "Tot numb samples",
    "Samples step 1",  "Samples step 2",  "Samples step 3",  "Samples step 4"};

constexpr std::string_view kEditNames[]{
    "ETraceType",        "EResultId",         "ETimeStamp",        "ETransducerType",  "EUnitType",
    "ENumberOfSamples",  "EProgramId",        "EJobId",            "EJobSeqNr",        "ECoefficientMpy",
    "ECoefficientDiv",   "ENumbSampleStage1", "ENumbSampleStage2", "ENumbSampleStage3", "ENumbSampleStage4",
};

// The offset is the column's place within its group: 0 parameter values, 1 sample number, 2 raw
// value, 3 real value.
std::string GroupHeader(int offset, int group) {
    switch (offset) {
        case 0: return "Parameters Value";
        case 1: return "Sample Number";
        case 2: return "Raw 16 bit value T" + std::to_string(group);
        default: return "Real Value T" + std::to_string(group);
    }
}

}  // namespace

TraceTableModel::TraceTableModel(TraceKind kind) : kind_(kind) {}

int TraceTableModel::GroupOfColumn(int column) {
    if (column < 1 || column > kGroups * kColumnsPerGroup) return 0;
    // Example: columns 1 to 4 give group 1, column 5 gives group 2, column 52 gives group 13;
    // column 0 and columns 53 and above give 0.
    return (column - 1) / kColumnsPerGroup + 1;
}

// Group 1 starts at column 1 and group 13 at column 49, in step with GroupOfColumn.
int TraceTableModel::FirstColumnOfGroup(int group) { return kColumnsPerGroup * group - 3; }

const TraceTableModel::Group* TraceTableModel::GroupAt(int group) const {
    if (group < 1 || group > kGroups) return nullptr;
    return &groups_[static_cast<std::size_t>(group - 1)];
}

int TraceTableModel::rowCount() const {
    std::size_t longest = 0;
    for (const Group& group : groups_) longest = std::max(longest, group.rawValues.size());
    // Never fewer than 800 rows; a 2000-sample trace makes 16 + 2000 = 2016 rows.
    return std::max(kMinimumRows, kFirstSampleRow + static_cast<int>(longest));
}

std::string TraceTableModel::CellText(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= kColumns) return {};
    if (const auto typed = typed_.find({row, column}); typed != typed_.end()) return typed->second;
    if (column == 0) return row < kFirstSampleRow ? std::string(kRowLabels[static_cast<std::size_t>(row)]) : "";
    const int groupNumber = GroupOfColumn(column);
    const Group* group = GroupAt(groupNumber);
    if (group == nullptr) return {};
    const int offset = column - FirstColumnOfGroup(groupNumber);
    if (row == 0) return GroupHeader(offset, groupNumber);
    if (row < kFirstSampleRow) return offset == 0 ? group->parameterCells[static_cast<std::size_t>(row)] : "";
    const auto sample = static_cast<std::size_t>(row - kFirstSampleRow);
    // Rows past this group's own samples stay empty even when another group is longer.
    if (offset == 0 || sample >= group->rawValues.size()) return {};
    const std::uint16_t raw = group->rawValues[sample];
    switch (offset) {
        case 1: return std::to_string(sample + 1);
        case 2: return std::to_string(raw);
        default: return RealValueText(group->scaling.Real(raw));
    }
}

bool TraceTableModel::SetCellText(int row, int column, std::string text) {
    // Row 0 and column 0 are refused, which keeps the headers and labels fixed; elsewhere the text
    // is stored even where no sample is.
    if (row < 1 || column < 1 || row >= rowCount() || column >= kColumns) return false;
    typed_[{row, column}] = std::move(text);
    return true;
}

void TraceTableModel::SetEdit(std::string_view edit, std::string text) { edits_[std::string(edit)] = std::move(text); }

int TraceTableModel::Write(const TraceRecord& record) {
    // A trace of another kind, or any trace for an Other table, changes nothing and returns 0.
    if (record.kind != kind_ || kind_ == TraceKind::Other) return 0;
    const int written = current_;
    Group& group = groups_[static_cast<std::size_t>(written - 1)];
    group = Group{};
    const int first = FirstColumnOfGroup(written);
    // The typed cells of the group's four columns are dropped as well, so the new trace shows
    // instead of earlier edits.
    std::erase_if(typed_, [&](const auto& cell) {
        return cell.first.second >= first && cell.first.second < first + kColumnsPerGroup;
    });

    const std::string typeText(TraceTypeText(kind_));
    SetEdit("ETraceType", typeText);
    SetEdit("EResultId", record.resultId);
    SetEdit("ETimeStamp", record.timeStamp);
    SetEdit("ETransducerType", record.transducerType);
    if (record.unitText) SetEdit("EUnitType", *record.unitText);
    SetEdit("ENumberOfSamples", std::to_string(record.announcedSamples));

    auto& cells = group.parameterCells;
    cells[kResultIdRow] = record.resultId;
    cells[2] = record.timeStamp;
    cells[kTraceTypeRow] = typeText;
    cells[7] = record.transducerType;
    // An angle unit outside the table leaves the edit as it was, but the group
    // records no unit rather than the one of the trace before.
    cells[8] = record.unitText.value_or("");
    for (const TraceParameter& parameter : record.parameters) {
        const TraceParameterRow* row = FindTraceParameterRow(parameter.pid);
        // PIDs 50 to 53 have table row 0 and fill neither an edit nor a cell here.
        if (row == nullptr || row->tableRow == 0) continue;
        SetEdit(row->edit, parameter.value);
        cells[static_cast<std::size_t>(row->tableRow)] = parameter.value;
    }
    // The count of samples actually kept, which is what the group can re-plot.
    cells[kSampleCountRow] = std::to_string(record.rawValues.size());
    group.rawValues = record.rawValues;
    group.scaling = record.scaling;

    // Example: writing group 13 makes group 1 current, since 13 % 13 + 1 = 1.
    current_ = written % kGroups + 1;
    return written;
}

void TraceTableModel::Reset() {
    groups_ = {};
    typed_.clear();
    current_ = 1;
}

bool TraceTableModel::GroupHoldsTrace(int group) const {
    const Group* held = GroupAt(group);
    // The trace-type cell is filled by every Write, so it marks a written group.
    return held != nullptr && !held->parameterCells[kTraceTypeRow].empty();
}

std::span<const std::string_view> TraceTableModel::EditNames() { return kEditNames; }

std::string TraceTableModel::EditText(std::string_view edit) const {
    const auto found = edits_.find(edit);
    return found == edits_.end() ? std::string() : found->second;
}

TraceTableModel::Replot TraceTableModel::ReplotCell(int row, int column) const {
    const int group = GroupOfColumn(column);
    // Only row 1 of a group's first column re-plots, and an empty result id there, typed or
    // written, does nothing.
    if (row != kResultIdRow || group == 0 || column != FirstColumnOfGroup(group)) return {};
    if (CellText(kResultIdRow, column).empty()) return {};
    return ReplotGroup(group);
}

TraceTableModel::Replot TraceTableModel::ReplotGroup(int groupNumber) const {
    const Group* group = GroupAt(groupNumber);
    if (group == nullptr) return {};
    const int first = FirstColumnOfGroup(groupNumber);
    Replot replot;
    auto refuse = [&](const std::string& text) {
        replot.outcome = Replot::Outcome::Refused;
        replot.error = NotAnIntegerText(text);
        return replot;
    };
    const std::string countText = CellText(kSampleCountRow, first);
    const auto count = ReadWholeNumber(countText, INT_MIN, INT_MAX);
    if (!count) return refuse(countText);
    // Rows past the group's own samples are empty: a larger count plots what is there.
    const auto samples = static_cast<std::size_t>(std::clamp<long long>(
        *count, 0, static_cast<long long>(group->rawValues.size())));
    std::vector<float> values;
    values.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const std::string rawText = CellText(kFirstSampleRow + static_cast<int>(i), first + 2);
        const auto raw = ReadWholeNumber(rawText, INT_MIN, INT_MAX);
        // Any raw cell that is not a whole number stops the whole re-plot with the conversion
        // message; values are read over the int range, not just 0 to 65535.
        if (!raw) return refuse(rawText);
        values.push_back(group->scaling.Real(*raw));
    }
    replot.outcome = Replot::Outcome::Plotted;
    // Unlike PlotOf, which uses the trace's time caption, the re-plot has an empty bottom caption.
    replot.plot = PlotValues(kind_, std::move(values), "");
    return replot;
}

}  // namespace vantrel
