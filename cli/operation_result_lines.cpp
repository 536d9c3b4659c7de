/*
 * Produces the text line for each part of an operation result. The overall part and each object
 * part read different cells, looked up by column number in the record's cell list. Append joins
 * words with single blanks and drops empty ones, so a missing cell simply vanishes from the line.
 * Refused codes, when there are any, and the message position end every line.
 */
#include "cli/operation_result_lines.h"

#include "results/result_list.h"

namespace vantrel::cli {
namespace {

// A linear search by column: the first matching cell wins, and a missing column gives an empty
// text, which Append then drops.
std::string CellText(const OperationResultRecord& record, int column) {
    for (const ListCell& cell : record.cells)
        if (cell.column == column) return TextAsUtf8(cell.text);
    return {};
}

// Words separated by one blank, empty ones left out.
void Append(std::string& line, const std::string& word) {
    // Dropping empty words keeps the line free of double blanks when a cell is absent.
    if (word.empty()) return;
    if (!line.empty()) line += ' ';
    line += word;
}

constexpr int kTypeColumn = 2;
constexpr int kStatusColumn = 3;
constexpr int kObjectsColumn = 4;
constexpr int kObjectIdColumn = 11;
constexpr int kTorqueResultColumn = 43;
constexpr int kTorqueStatusColumn = 44;

}  // namespace

std::string OperationResultLine(const OperationResultRecord& record) {
    std::string line = "operation result:";
    Append(line, TextAsUtf8(record.resultId));
    // Any MID other than the overall one is treated as an object part.
    if (record.mid == kOperationOverallMid) {
        Append(line, "overall");
        Append(line, CellText(record, kTypeColumn));
        Append(line, CellText(record, kStatusColumn));
        Append(line, "objects " + std::to_string(record.objectLines.size()));
    } else {
        Append(line, "object");
        Append(line, CellText(record, kObjectIdColumn));
        const std::string torque = CellText(record, kTorqueResultColumn);
        // The label is added only together with a value, so an object without torque never shows a
        // bare "torque".
        if (!torque.empty()) Append(line, "torque " + torque);
        Append(line, CellText(record, kTorqueStatusColumn));
    }
    if (!record.refusedPids.empty()) {
        std::string refused = "refused";
        // For example, refused PIDs 3 and 7 give "refused 3 7".
        for (const int pid : record.refusedPids) refused += ' ' + std::to_string(pid);
        Append(line, refused);
    }
    // Always appended, even when both counts are zero.
    Append(line, "(message " + std::to_string(record.messageNumber) + " of " + std::to_string(record.messages) + ")");
    return line;
}

}  // namespace vantrel::cli
