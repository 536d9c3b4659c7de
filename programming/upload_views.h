#pragma once
// What the upload views show of a kept upload reply (the revision as three
// digits, then the data field): the parameter-set, job and mode lists (MID
// 0011, 0031, 2601), a parameter set's data (MID 0013) and a mode's data
// (MID 2603). Pure. The texts come from a controller: every reader stops at
// the end of the text, so a short or inconsistent reply shows what it holds.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/field_layout.h"

namespace vantrel::programming {

// ---- Lists of numbers ----

enum class UploadList { PsetIds, JobIds, ModeIds };

struct UploadListWidths {
    std::size_t count = 0;
    std::size_t number = 0;
};
// Widths of the count and of each number in a list of that revision: job
// numbers take four digits in revision 2 only, as the choosers read them too.
UploadListWidths ListWidths(UploadList kind, int revision);

struct UploadListView {
    std::string_view caption;     // the window's caption
    std::string_view countLabel;  // "Number of Psets/Msets:"
    std::string_view listLabel;   // "Pset/Mset list"
    std::string count;            // the count as the reply gives it ("%d"); empty when it holds none
    std::string numbers;          // "1,5,12."
    std::vector<std::string> lines;
};

// One entry per whole number present, at most the count.
UploadListView ReadUploadList(UploadList kind, std::string_view kept);

// ---- Parameter set data ----

enum class PsetField {
    FileVersion, Id, Name, Rotation, BatchSize, TorqueMin, TorqueMax, TorqueTarget, AngleMin, AngleMax,
    AngleTarget, FirstTarget, StartFinalAngle, CycleStart, CycleComplete, Step1Speed, Step2Speed, SoftStartTime,
    SoftStartSpeed, Step1Ramp, Step2Ramp, RundownComplete, RundownAngleMin, RundownAngleMax, RundownAngle,
    Count
};
inline constexpr std::size_t kPsetFieldCount = static_cast<std::size_t>(PsetField::Count);

// Which revisions carry a field: fields 01 to 10 always, first target and
// start final angle from revision 2, the file version and the rest in 3.
enum class PsetFieldGroup { Always, FromRevision2, Revision3 };

enum class PsetValueFormat {
    AsReceived,  // the field's text
    Rotation,    // "CW" for 1, "CCW" for anything else
    Hundredths,  // 3050 -> "30.50"
    Tenths,      // 2 -> "0.20"
    Hundreds,    // speeds: 10000 -> "100", the remainder dropped
    Integer,     // "%d"
    Angle,       // as received up to revision 2, "%d" in revision 3
};

struct PsetFieldRow {
    PsetField field;
    std::string_view name;     // the window's labels are "C" and "V" followed by it
    std::string_view caption;
    std::size_t width;
    PsetValueFormat format;
    PsetFieldGroup group;
};

// In the order of the revision 3 data field.
std::span<const PsetFieldRow> PsetFieldRows();
const PsetFieldRow& PsetFieldRowOf(PsetField field);

struct PsetDataView {
    int layout = 1;  // 1, 2 or 3: any revision other than 2 and 3 reads as 1
    // Empty where the text ended before the field or inside a number; a text
    // field cut short shows what there is.
    std::array<std::string, kPsetFieldCount> values;
    const std::string& value(PsetField field) const { return values[static_cast<std::size_t>(field)]; }
    bool shown(PsetField field) const;
};

PsetDataView ReadPsetData(std::string_view kept);

// The layout a revision is read with: 2 and 3 as they are, any other as 1.
int PsetDataLayout(int revision);

// The data field of that layout, field by field in the order of the rows it
// shows (each after its two-digit number, which is its parameter id; the file
// version has none), named by the captions without their colons.
std::vector<LayoutField> PsetDataFields(int layout);

// ---- Mode data ----

inline constexpr std::string_view kModeDataHeading =
    "BoltNumber:     PsetId:          Channel Id:          Bolt Name:";

struct ModeDataView {
    std::string modeId;     // as received
    std::string modeName;
    std::string boltCount;  // as received
    // The heading, an empty line, then one line per bolt present (at most the count).
    std::vector<std::string> lines;
};

ModeDataView ReadModeData(std::string_view kept);

}  // namespace vantrel::programming
