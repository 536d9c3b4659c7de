/*
 * Formats multi-spindle station results and per-bolt data as one text line each. Header fields are
 * read by name through the records' Text accessor and trimmed. Grid rows of bolts, results and
 * special values are read by column index through Cell, which gives an empty text for a column a
 * short row lacks. Named value lists are joined with " | " and print "none" when empty. A record
 * marked cut short gets a suffix at the end of its line.
 */
#include "cli/multi_spindle_lines.h"

#include "protocol/telegram.h"

namespace vantrel::cli {
namespace {

// Columns of a special value: name, type, length, value.
constexpr std::size_t kValueName = 0;
// Special values hold their value text in the fourth column; the type and length columns are never
// printed.
constexpr std::size_t kValueText = 3;

// A column past the end of the row gives an empty text rather than failing, so a short row still
// prints, with blank cells.
std::string Cell(const GridRow& row, std::size_t column) {
    return column < row.size() ? Trimmed(row[column]) : std::string();
}

// Quoting keeps an empty name visible as "" instead of leaving a gap in the line.
std::string Quoted(std::string_view text) { return "\"" + Trimmed(text) + "\""; }

// "<name>=<value> | ...", or "none".
std::string NamedValues(const std::vector<GridRow>& rows, std::size_t valueColumn) {
    // For example, rows ("Tq", "12") and ("An", "90") give "Tq=12 | An=90".
    if (rows.empty()) return "none";
    std::string text;
    for (const GridRow& row : rows) {
        if (!text.empty()) text += " | ";
        text += Cell(row, kValueName) + "=" + Cell(row, valueColumn);
    }
    return text;
}

std::string CutShort(bool cutShort) { return cutShort ? " (data cut short)" : ""; }

}  // namespace

std::string StationLine(const StationResult& station) {
    // The bolt count printed is the number of rows actually received.
    std::string line = "station: " + Trimmed(station.Text("ETime")) + " station " + Trimmed(station.Text("EStationNo")) +
                       " " + Quoted(station.Text("EStationName")) + " message " + Trimmed(station.Text("EMsgNumber")) +
                       " of " + Trimmed(station.Text("ETotalNoOfMessages")) + ", bolts " +
                       std::to_string(station.bolts.size());
    // The first bolt follows the count after ": " and later ones after " | ". With no bolts,
    // nothing comes between the count and the special values.
    const char* separator = ": ";
    for (const GridRow& bolt : station.bolts) {
        // Ordinal, simple status, then torque and angle.
        line += separator + Cell(bolt, 0) + " " + Cell(bolt, 1) + " T " + Cell(bolt, 4) + " A " + Cell(bolt, 5);
        separator = " | ";
    }
    return line + ", special values: " + NamedValues(station.values, kValueText) + CutShort(station.cutShort);
}

std::string BoltLine(const BoltDataReceived& received) {
    const BoltResult& bolt = received.bolt;
    // Bolt result rows hold their value in the third column, one earlier than special values.
    constexpr std::size_t kResultValue = 2;
    // The slot number comes from the received record and is separate from the EBoltNr text in the
    // bolt's own data.
    return "bolt: Bolt Nr " + std::to_string(received.slot) + " " + Trimmed(bolt.Text("ETime")) + " bolt " +
           Trimmed(bolt.Text("EBoltNr")) + " " + Quoted(bolt.Text("EBoltName")) + " program " +
           Quoted(bolt.Text("EProgramName")) + " message " + Trimmed(bolt.Text("EMsgNumber")) + " of " +
           Trimmed(bolt.Text("ETotalNoOfMessages")) + ", status " + Trimmed(bolt.Text("EMXStatus")) +
           ", results: " + NamedValues(bolt.results, kResultValue) + ", steps " + std::to_string(bolt.steps.size()) +
           ", special values: " + NamedValues(bolt.values, kValueText) + CutShort(bolt.cutShort);
}

}  // namespace vantrel::cli
