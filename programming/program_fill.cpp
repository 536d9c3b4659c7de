// Taking a program data upload (MID 2501) into the program model.
#include "programming/program_model.h"

#include "programming/value_text.h"
#include "protocol/parameter_entry.h"
#include "protocol/request_format.h"
#include "protocol/session_layouts.h"
#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

constexpr std::string_view kParameterSetType = "001";
// The largest value the BatchSize rule takes.
constexpr int kMaxBatchSize = 99;

// A speed in percent travels in hundredths; the field shows whole percent.
std::string WholePercent(std::string_view hundredths) {
    // For example, "5000" gives "50", while "99" or "" gives "0".
    if (hundredths.size() <= 2) return "0";
    return std::string(hundredths.substr(0, hundredths.size() - 2));
}

// Any unit other than "800" counts as rpm, including an empty unit.
SpeedUnit UnitOf(std::string_view unit) { return unit == kPercentUnit ? SpeedUnit::Percent : SpeedUnit::Rpm; }

}  // namespace

FillReport ProgramModel::Fill(std::string_view data) {
    FillReport report;
    namespace sl = session_layouts;
    // For any other type, the report says no parameter set and the model is left untouched.
    if (FieldText(data, sl::kProgramDataType.offset, sl::kProgramDataType.width) != kParameterSetType) return report;
    report.parameterSet = true;
    // Only the controller values are cleared. Shown values of controls the upload leaves out keep
    // their text and mark.
    for (std::optional<ControllerValue>& value : controllerValues_) value.reset();
    report.declaredEntries =
        static_cast<int>(FieldNumber(data, sl::kProgramEntryCount.offset, sl::kProgramEntryCount.width));
    ParameterEntryReader reader(FieldRest(data, sl::kFirstProgramEntry));
    // Entries taken before a cut-short entry stay taken.
    for (int n = 0; n < report.declaredEntries; ++n) {
        const std::optional<ReadEntry> entry = reader.Next();
        // An entry the data cuts short is not taken: its value is not the controller's.
        if (!entry || !entry->complete()) {
            report.cutShort = true;
            break;
        }
        ++report.entriesRead;
        if (const std::optional<ControlId> control = FindControl(entry->pid, entry->step)) {
            TakeEntry(*control, entry->value, entry->unit, report, entry->pid, entry->step);
            continue;
        }
        const ReadOnlyPid* readOnly = FindReadOnlyPid(entry->pid);
        // A PID that is neither a row nor read-only still counts in entriesRead.
        if (!readOnly) continue;
        switch (readOnly->action) {
            case ReadOnlyAction::LastUpdated: lastUpdated_ = Latin1ToUtf8(entry->value); break;
            case ReadOnlyAction::CycleStart:
                // Relies on the table holding a control named ECycleStart. The entry then fills
                // that control by its row's fill rule.
                TakeEntry(*FindControl("ECycleStart"), entry->value, entry->unit, report, entry->pid, entry->step);
                break;
            case ReadOnlyAction::ToolMaxSpeed:
                // An unusable maximum leaves the speed unknown rather than poisoning every conversion.
                if (const std::optional<float> speed = ToolMaxSpeedValue(entry->value)) {
                    toolMaxSpeed_ = *speed;
                } else {
                    // 0 stands for an unknown maximum.
                    toolMaxSpeed_ = 0.0f;
                    report.refused.push_back(
                        {entry->pid, entry->step, Latin1ToUtf8(entry->value), "not a speed above 0"});
                }
                break;
            case ReadOnlyAction::Skip: break;
        }
    }
    return report;
}

// A value the control cannot show is refused and the entry skipped: the
// control keeps its value and mark, and the entries after it are still read.
void ProgramModel::TakeEntry(ControlId control, std::string_view value, std::string_view unit, FillReport& report,
                             int pid, int step) {
    const ParameterRow& row = ParameterRows()[control];
    if (row.fill == FillRule::NotRead) return;
    // Recorded before the value is checked, so a refused entry still sets the controller value
    // while the shown value stays.
    controllerValues_[control] = ControllerValue{Latin1ToUtf8(value), std::string(unit)};
    ControlValue& shown = values_[control];
    const ListDefinition* list = FindList(row.control);
    // Without a list, entries is 0, so the Position and PositionPlusOne rules refuse every value.
    const int entries = list ? static_cast<int>(list->entries.size()) : 0;
    const std::optional<int> number = ParseInteger(value);
    auto refuse = [&](std::string_view reason) {
        report.refused.push_back({pid, step, Latin1ToUtf8(value), std::string(reason)});
    };
    switch (row.fill) {
        case FillRule::Text: shown.text = Latin1ToUtf8(value); break;
        case FillRule::BatchSize:
            if (!number || *number < 0 || *number > kMaxBatchSize) return refuse("not a batch size from 0 to 99");
            shown.text = Latin1ToUtf8(value);
            break;
        case FillRule::Position:
            // With a list of 3 entries, "2" selects position 2 and "3" is refused.
            if (!number || *number < 0 || *number >= entries) return refuse("no entry of the list");
            shown.position = *number;
            break;
        case FillRule::PositionPlusOne:
            // With a list of 3 entries, "1" selects position 0 and "3" selects position 2; "0" is
            // refused.
            if (!number || *number < 1 || *number > entries) return refuse("no entry of the list");
            shown.position = *number - 1;
            break;
        // Never refused. With 18 entries, "17" selects 17, while "18", "0" or non-numeric text
        // select 0.
        case FillRule::ToolType: shown.position = number && *number >= 1 && *number < entries ? *number : 0; break;
        case FillRule::Speed:
            // Unit 800 with "5000" shows "50" in percent; unit 101 with "1200" shows "1200" in
            // rpm.
            shown.text = UnitOf(unit) == SpeedUnit::Percent ? WholePercent(value) : std::string(value);
            shown.text = Latin1ToUtf8(shown.text);
            shown.shownUnit = UnitOf(unit);
            break;
        case FillRule::RampWithUnitLabel:
            shown.text = Latin1ToUtf8(value);
            shown.shownUnit = UnitOf(unit);
            break;
        case FillRule::NotRead: return;
    }
    // Reached only when the value was taken; refused entries returned earlier without touching the
    // mark.
    shown.mark = Mark::Green;
}

}  // namespace vantrel::programming
