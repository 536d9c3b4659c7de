/*
 * Lists the entries of a program data upload as readable lines for a command-line client, and
 * summarizes them. ListProgramData lists entries only when the data type field is "001". It reads
 * at most the declared number of entries and names each one through the parameter table or the
 * read-only PIDs. FormatProgramData turns the listing into text. SummarizeProgramData takes the
 * last whole entry of three PIDs. Both of them work only from the listing, not from the data.
 */
#include "programming/program_data_listing.h"

#include "programming/parameter_table.h"
#include "programming/program_model.h"
#include "programming/value_text.h"
#include "protocol/parameter_entry.h"
#include "protocol/session_layouts.h"
#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

// A caption, plus whether the row follows the speed send rule, so that UnitText can show a speed
// unit as a speed.
struct Described {
    std::string caption;
    bool speed = false;
};

// The PIDs the summary picks out: parameter set id, parameter set name and tool maximum speed.
constexpr int kPsetIdPid = 1000;
constexpr int kPsetNamePid = 1001;
constexpr int kToolMaxSpeedPid = 1204;

// Tries a parameter row first, which is the same PID and step or the PID's stepless row. Next it
// tries a read-only PID, which never counts as a speed. An unknown PID is still listed, under
// "(unknown parameter)".
Described Describe(int pid, int step) {
    if (const std::optional<ControlId> control = FindControl(pid, step)) {
        const ParameterRow& row = ParameterRows()[*control];
        return {Trimmed(row.caption), row.send == SendRule::Speed};
    }
    if (const ReadOnlyPid* readOnly = FindReadOnlyPid(pid)) return {std::string(readOnly->caption)};
    return {"(unknown parameter)"};
}

}  // namespace

ProgramDataListing ListProgramData(std::string_view data) {
    ProgramDataListing listing;
    namespace sl = session_layouts;
    listing.dataType = std::string(FieldText(data, sl::kProgramDataType.offset, sl::kProgramDataType.width));
    // For any other type, only dataType is set: parameterSet stays false and no lines are read.
    if (listing.dataType != "001") return listing;
    listing.parameterSet = true;
    listing.declaredEntries =
        static_cast<int>(FieldNumber(data, sl::kProgramEntryCount.offset, sl::kProgramEntryCount.width));
    ParameterEntryReader reader(FieldRest(data, sl::kFirstProgramEntry));
    // Entries past the declared count are ignored. If the reader runs out first, the loop ends
    // early.
    for (int n = 0; n < listing.declaredEntries; ++n) {
        const std::optional<ReadEntry> entry = reader.Next();
        if (!entry) break;
        Described described = Describe(entry->pid, entry->step);
        listing.lines.push_back({entry->pid, entry->step, std::move(described.caption), PrintableLatin1(entry->value),
                                 UnitText(entry->unit, described.speed), entry->length, entry->value.size()});
        // A cut-short entry is still listed, so the output shows how much of it arrived, but
        // reading stops after it.
        if (!entry->complete()) break;
    }
    return listing;
}

// Only the last line can be cut short. For example, 10 declared entries of which the 7th is cut
// short give 7 lines and 6 whole entries.
int ProgramDataListing::wholeEntries() const {
    int whole = 0;
    for (const ProgramDataLine& line : lines) whole += line.cutShort() ? 0 : 1;
    return whole;
}

std::string FormatProgramData(const ProgramDataListing& listing) {
    if (!listing.parameterSet) return "program data type " + PrintableLatin1(listing.dataType) + ": no parameter set\n";
    std::string text;
    for (const ProgramDataLine& line : listing.lines) {
        // For example, PID 1000 at step 0 starts the line with "01000 0000 ".
        text += ZeroPadded(line.pid, 5) + " " + ZeroPadded(line.step, 4) + " " + line.caption + " \"" + line.value +
                "\"";
        if (!line.unitText.empty()) text += " " + line.unitText;
        if (line.cutShort())
            text += " (cut short: " + std::to_string(line.present) + " of " + std::to_string(line.length) +
                    " characters)";
        text += "\n";
    }
    // For example, "(10 entries declared, 6 whole entries present)".
    if (listing.wholeEntries() != listing.declaredEntries)
        text += "(" + std::to_string(listing.declaredEntries) + " entries declared, " +
                std::to_string(listing.wholeEntries()) + " whole entries present)\n";
    return text;
}

std::optional<ProgramDataSummary> SummarizeProgramData(const ProgramDataListing& listing) {
    if (!listing.parameterSet) return std::nullopt;
    ProgramDataSummary summary;
    summary.declaredEntries = listing.declaredEntries;
    summary.wholeEntries = listing.wholeEntries();
    for (const ProgramDataLine& line : listing.lines) {
        if (line.cutShort()) continue;
        // The last entry of a PID stands, as it does for the fill.
        if (line.pid == kPsetIdPid) summary.psetId = line.value;
        if (line.pid == kPsetNamePid) summary.psetName = line.value;
        // If the last such entry is unusable, toolMaxSpeed becomes empty again, even when an
        // earlier entry was usable.
        if (line.pid == kToolMaxSpeedPid) summary.toolMaxSpeed = ToolMaxSpeedValue(line.value);
    }
    return summary;
}

}  // namespace vantrel::programming
