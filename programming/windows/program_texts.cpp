/*
 * Turns parameter table rows, preview entries, model state and fill reports into the strings the
 * program window and its preview display. Nothing here keeps state: each function reads only the
 * table or the model it is given.
 */
#include "programming/windows/program_texts.h"

#include "programming/parameter_table.h"
#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

constexpr std::string_view kBlanks = " \t";

// An empty unit text adds no trailing blank.
std::string WithUnit(const std::string& value, const std::string& unitText) {
    return unitText.empty() ? value : value + " " + unitText;
}

bool IsSpeed(ControlId control) { return ParameterRows()[control].send == SendRule::Speed; }

}  // namespace

std::string CaptionName(std::string_view caption) {
    const std::size_t first = caption.find_first_not_of(kBlanks);
    // An empty caption, or one of blanks only, gives an empty name.
    if (first == std::string_view::npos) return {};
    caption.remove_prefix(first);
    // Cuts after the last non-blank, which exists because one was found above. Example: "  Torque
    // Min: " becomes "Torque Min:", and the loop then drops the colon to give "Torque Min".
    caption.remove_suffix(caption.size() - caption.find_last_not_of(kBlanks) - 1);
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.remove_suffix(1);
    return std::string(caption);
}

std::string ParameterName(ControlId control) {
    const ParameterRow& row = ParameterRows()[control];
    const std::string caption = CaptionName(row.caption);
    // Fields above the pages get no group prefix.
    if (row.group == Group::Top) return caption;
    return CaptionName(GroupOf(row.group).caption) + ": " + caption;
}

PreviewRow PreviewRowOf(const PreviewEntry& entry) {
    PreviewRow row;
    // PID in five digits and step in four, padded with zeros.
    row.pid = ZeroPadded(entry.pid, 5);
    row.step = ZeroPadded(entry.step, 4);
    row.parameter = ParameterName(entry.control);
    if (entry.fromController) {
        const ControllerValue& loaded = *entry.fromController;
        // The unit is said where the controller gave another than the one sent.
        row.fromController = loaded.unit == entry.unit
                                 ? loaded.value
                                 : WithUnit(loaded.value, UnitText(loaded.unit, IsSpeed(entry.control)));
    }
    row.toSend = entry.sentValue;
    row.unit = entry.unitText;
    return row;
}

std::string SendHeading(SendKind kind, const ProgramModel& model) {
    // Counts the same Preview that the table lists, so the heading and the rows agree.
    const std::size_t entries = model.Preview(kind).size();
    const std::string count = std::to_string(entries) + (entries == 1 ? " entry" : " entries");
    // Full and Changed both go out as MID 2500.
    if (kind != SendKind::Dynamic) return "MID 2500: program data type 001, " + count;
    const DynamicSend send = model.DynamicSelectionSend();
    // When the model refuses the dynamic send, its reason takes the place of the set number.
    if (!send.error.empty()) return "MID 2505: " + send.error + ", " + count;
    return "MID 2505: parameter set " + ZeroPadded(send.psetId, 3) + ", " + count;
}

std::string_view SendButtonName(SendKind kind) {
    switch (kind) {
        case SendKind::Full: return "SendProgramPset";
        case SendKind::Changed: return "SendChanged";
        case SendKind::Dynamic: return kDynamicSendButton;
    }
    // Reached only for a value outside the enum's three.
    return {};
}

std::string_view SendButtonCaption(SendKind kind) {
    // Found by name among the button definitions; an unknown name gives an empty caption.
    for (const ButtonDefinition& button : Buttons())
        if (button.name == SendButtonName(kind)) return button.caption;
    return {};
}

std::string FillReportText(const FillReport& report) {
    if (!report.parameterSet) return "The last program data upload held no parameter set: nothing was taken.";
    std::string text = "Taken from the controller: " + std::to_string(report.entriesRead) + " of " +
                       std::to_string(report.declaredEntries) + " entries.";
    if (report.cutShort) text += " The data ended before the entries it announced.";
    if (!report.refused.empty()) {
        text += " Not taken:";
        for (std::size_t i = 0; i < report.refused.size(); ++i) {
            const RefusedEntry& refused = report.refused[i];
            // Each refused entry as its padded PID, the quoted value and the reason, with
            // semicolons between entries and a full stop after the last.
            text += (i == 0 ? " " : "; ") + ZeroPadded(refused.pid, 5) + " \"" + refused.value + "\" (" +
                    refused.reason + ")";
        }
        text += ".";
    }
    return text;
}

}  // namespace vantrel::programming
