#pragma once
// What the program window holds: a value and a change mark per control, the
// unit each speed field shows, the tool maximum speed and what the last
// program data upload carried. The window renders it; the sends, the fill and
// the preview are computed here. Pure: errors come back as values with the
// texts the window shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programming/parameter_table.h"

namespace vantrel::programming {

// A control's origin, shown as its text colour: plain never loaded nor
// changed, green taken from the controller, maroon changed since.
enum class Mark { Plain, Green, Maroon };

enum class SpeedUnit { Percent, Rpm };

struct ControlValue {
    std::string text;   // edit fields, UTF-8
    int position = -1;  // list controls; -1 while nothing is selected
    Mark mark = Mark::Plain;
    // Speed fields and the loosening ramp: the unit the value was loaded,
    // typed or converted in. A speed field without one follows SpeedUnit.
    std::optional<SpeedUnit> shownUnit;
};

// What the last upload said of a parameter, as received.
struct ControllerValue {
    std::string value;  // UTF-8
    std::string unit;   // the unit code of the entry
};

// The answer to a user's edit. The edit itself always stands (the text is
// what the user typed) unless the error says it was refused.
struct EditOutcome {
    std::string error;  // for an error box; empty when none
    bool dynamicSendWithdrawn = false;  // the dynamic set's identity changed: hide the dynamic send
};

struct RefusedEntry {
    int pid = 0;
    int step = 0;
    std::string value;   // UTF-8
    std::string reason;
};

// What a fill took.
struct FillReport {
    bool parameterSet = false;  // program data type 001; nothing is taken otherwise
    int declaredEntries = 0;
    int entriesRead = 0;         // whole entries read (taken, skipped or refused)
    bool cutShort = false;       // the data ended before the declared entries
    std::vector<RefusedEntry> refused;  // values the controls could not take; the controls kept theirs
};

enum class SendKind { Full, Changed, Dynamic };

// One entry a send writes, for showing before it is sent.
struct PreviewEntry {
    ControlId control = 0;
    int pid = 0;
    int step = 0;
    std::string_view caption;
    std::optional<ControllerValue> fromController;  // from the last fill
    std::string sentValue;  // single-byte text as written, shown as UTF-8
    std::string unit;       // unit code written
    std::string unitText;   // the unit in words
};

// The dynamic selection send: the window's text and the set it is based on.
struct DynamicSend {
    std::string error;  // "Invalid Pset Id" when EpsetId is no set number
    int psetId = 0;
    std::string downloadText;  // entry count and entries
};

class ProgramModel {
public:
    // As the window is created: initial texts and list positions, nothing marked.
    ProgramModel();

    // control: an index of ParameterRows().
    const ControlValue& value(ControlId control) const { return values_.at(control); }
    std::optional<ControlValue> value(std::string_view control) const;
    // The unit label of a speed field or the loosening ramp: "%" or "rpm";
    // empty for other controls.
    std::string_view UnitLabel(ControlId control) const;
    SpeedUnit speedUnit() const;
    // 0 while unknown.
    float toolMaxSpeed() const { return toolMaxSpeed_; }
    const std::string& lastUpdated() const { return lastUpdated_; }
    const std::optional<ControllerValue>& fromController(ControlId control) const {
        return controllerValues_.at(control);
    }

    // The user typed into an edit field.
    EditOutcome EditText(ControlId control, std::string text);
    // The user chose a list entry. For SpeedUnit this is the unit change: the
    // loaded and typed speeds shown in the other unit are converted, or, when
    // one cannot be, nothing changes and the error says why.
    EditOutcome SelectEntry(ControlId control, int position);

    // Takes the data field of a program data upload (MID 2501).
    FillReport Fill(std::string_view data);

    // The download texts (MID 2500 data for the full and changed sends).
    std::string FullSend() const;
    std::string ChangedSend() const;
    DynamicSend DynamicSelectionSend() const;
    // The entries a send would write, in its order.
    std::vector<PreviewEntry> Preview(SendKind kind) const;

private:
    struct Entry {
        ControlId control;
        std::string unit;
        std::string value;
    };
    std::vector<Entry> EntriesOf(SendKind kind) const;
    Entry EntryOf(ControlId control) const;
    SpeedUnit ShownUnit(ControlId control) const;
    EditOutcome ChangeSpeedUnit(int position);
    void TakeEntry(ControlId control, std::string_view value, std::string_view unit, FillReport& report, int pid,
                   int step);

    std::vector<ControlValue> values_;
    std::vector<std::optional<ControllerValue>> controllerValues_;
    float toolMaxSpeed_ = 0.0f;
    std::string lastUpdated_;
};

// The data of a MID 2505: the set number ("%03d") and the dynamic selection
// send's text. Refused with "Invalid Pset Id" unless the set is an integer 0-999.
struct BuiltData {
    std::string data;
    std::string error;
    bool ok() const { return error.empty(); }
};
BuiltData DynamicPsetSelectionData(std::string_view psetIdText, std::string_view downloadText);
// The data of a MID 2504: the chosen set number, "%03d"; the same check.
BuiltData PsetInDynamicJobData(std::string_view psetIdText);
// A set number the telegrams can carry: an integer 0-999.
std::optional<int> PsetNumber(std::string_view text);

inline constexpr std::string_view kInvalidPsetId = "Invalid Pset Id";
inline constexpr std::string_view kDynPsetIdFirst = "You must set the Dynamic Pset Id first";
inline constexpr std::string_view kToolMaxSpeedUnknown = "Tool max speed unknown: speeds not converted";

// The unit code of an entry in words ("%", "rpm", "torque" ...); speeds in
// percent travel in hundredths.
std::string UnitText(std::string_view unit, bool speed);

}  // namespace vantrel::programming
