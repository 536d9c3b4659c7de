// The three sends of the program model and their preview.
#include <algorithm>

#include "programming/program_model.h"
#include "programming/value_text.h"
#include "protocol/parameter_entry.h"
#include "protocol/request_format.h"
#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

// Program data type 001, a parameter set, leads the full and changed sends; the dynamic send has
// no prefix.
constexpr std::string_view kParameterSetPrefix = "001";

// A speed in percent travels in hundredths: the typed number with two zeros
// appended, which cannot overflow.
std::string Hundredths(long long percent) { return percent == 0 ? "0" : std::to_string(percent) + "00"; }

// Controls listed in AlwaysWrittenControls() go into the changed and dynamic sends whether they
// are marked or not.
bool AlwaysWritten(const ParameterRow& row) {
    const auto names = AlwaysWrittenControls();
    return std::find(names.begin(), names.end(), row.control) != names.end();
}

// Writes the prefix, then the entry count zero-padded to three digits, then each entry with its
// row's pid, type and step and the entry's unit and value; prefix 001 with two entries starts
// 001002.
template <typename Entries>
std::string EntriesText(std::string_view prefix, const Entries& entries) {
    std::string text(prefix);
    text += ZeroPadded(static_cast<long long>(entries.size()), 3);
    for (const auto& entry : entries) {
        const ParameterRow& row = ParameterRows()[entry.control];
        AppendParameterEntry(text, {row.pid, row.type, entry.unit, row.step}, entry.value);
    }
    return text;
}

}  // namespace

// One entry's unit and value text, chosen by the row's send rule.
ProgramModel::Entry ProgramModel::EntryOf(ControlId control) const {
    const ParameterRow& row = ParameterRows()[control];
    const ControlValue& value = values_[control];
    switch (row.send) {
        case SendRule::Text: return {control, std::string(row.unit), NarrowToLatin1(value.text, kTextLimit)};
        case SendRule::Position: return {control, std::string(row.unit), std::to_string(value.position)};
        // A list sends its index one higher here, so the first entry goes out as 1 and an
        // unselected list (-1) goes out as 0.
        case SendRule::PositionPlusOne: return {control, std::string(row.unit), std::to_string(value.position + 1)};
        case SendRule::Speed:
            // Each speed travels in the unit its field shows.
            if (ShownUnit(control) == SpeedUnit::Percent)
                return {control, std::string(kPercentUnit), Hundredths(ReadInteger(value.text))};
            return {control, std::string(kRpmUnit), NarrowToLatin1(value.text, kTextLimit)};
    }
    // A send rule outside the switch gets the row's unit and an empty value.
    return {control, std::string(row.unit), {}};
}

std::vector<ProgramModel::Entry> ProgramModel::EntriesOf(SendKind kind) const {
    // Each kind has its own control order, which fixes the entry order of both the send and its
    // preview.
    const std::span<const ControlId> order = kind == SendKind::Full      ? FullSendOrder()
                                             : kind == SendKind::Changed ? ChangedSendOrder()
                                                                         : DynamicSendOrder();
    std::vector<Entry> entries;
    for (ControlId control : order) {
        // The full send writes every control in its order; the other two write only always-written
        // and maroon controls.
        const bool written = kind == SendKind::Full || AlwaysWritten(ParameterRows()[control]) ||
                             values_[control].mark == Mark::Maroon;
        if (written) entries.push_back(EntryOf(control));
    }
    return entries;
}

std::string ProgramModel::FullSend() const { return EntriesText(kParameterSetPrefix, EntriesOf(SendKind::Full)); }

std::string ProgramModel::ChangedSend() const {
    return EntriesText(kParameterSetPrefix, EntriesOf(SendKind::Changed));
}

DynamicSend ProgramModel::DynamicSelectionSend() const {
    DynamicSend send;
    // The dynamic send is refused unless the Pset id text is a set number from 0 to 999; nothing
    // else is built then.
    const std::optional<int> psetId = PsetNumber(values_[*FindControl(kPsetIdControl)].text);
    if (!psetId) {
        send.error = kInvalidPsetId;
        return send;
    }
    send.psetId = *psetId;
    // With an empty prefix the text is only the count and the entries; DynamicPsetSelectionData
    // puts the set number in front.
    send.downloadText = EntriesText({}, EntriesOf(SendKind::Dynamic));
    return send;
}

std::vector<PreviewEntry> ProgramModel::Preview(SendKind kind) const {
    std::vector<PreviewEntry> preview;
    for (const Entry& entry : EntriesOf(kind)) {
        const ParameterRow& row = ParameterRows()[entry.control];
        // Each entry is shown beside what the last fill received for that control, with its
        // single-byte value turned back into UTF-8.
        preview.push_back({entry.control, row.pid, row.step, row.caption, controllerValues_[entry.control],
                           Latin1ToUtf8(entry.value), entry.unit,
                           UnitText(entry.unit, row.send == SendRule::Speed)});
    }
    return preview;
}

std::optional<int> PsetNumber(std::string_view text) {
    const std::optional<int> number = ParseInteger(text);
    // 12 gives 12, while -1, 1000 and any text ParseInteger rejects give nothing.
    if (!number || *number < 0 || *number > 999) return std::nullopt;
    return number;
}

BuiltData DynamicPsetSelectionData(std::string_view psetIdText, std::string_view downloadText) {
    const std::optional<int> psetId = PsetNumber(psetIdText);
    if (!psetId) return {{}, std::string(kInvalidPsetId)};
    // The set number is zero-padded to three digits, so 7 gives 007 followed by the download text.
    return {ZeroPadded(*psetId, 3) + std::string(downloadText), {}};
}

// The same check and format with no download text: only the three-digit set number.
BuiltData PsetInDynamicJobData(std::string_view psetIdText) { return DynamicPsetSelectionData(psetIdText, {}); }

std::string UnitText(std::string_view unit, bool speed) {
    // Known unit codes map to words; any other code shows as the word unit followed by the code.
    if (unit == "000") return {};
    if (unit == "001") return "torque";
    if (unit == "050") return "angle";
    if (unit == "200") return "time";
    if (unit == kPercentUnit) return speed ? "0.01 %" : "%";
    if (unit == kRpmUnit) return "rpm";
    return "unit " + std::string(unit);
}

}  // namespace vantrel::programming
