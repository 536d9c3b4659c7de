/*
 * Turns kept upload texts, each starting with a three-digit revision, into what the upload windows
 * show: the id lists of parameter sets, jobs and modes, the fields of one parameter set, and the
 * bolts of a mode. A list reads its count, then blocks placed one after another by that count,
 * with widths chosen by list kind and revision. Parameter set data goes through one table whose
 * groups decide the layouts that carry each field; PsetDataFields computes the offsets and
 * ReadPsetData walks the same table in step with them. Mode data takes its placements from
 * mode_data_layouts, where a field may grow and push the later ones back.
 */
#include "programming/upload_views.h"

#include <algorithm>

#include "programming/mode_data_layouts.h"
#include "programming/value_text.h"
#include "protocol/request_format.h"
#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

// Every kept text opens with three revision digits; the data starts after them.
constexpr std::size_t kRevisionWidth = 3;

int KeptRevision(std::string_view kept) { return static_cast<int>(FieldNumber(kept, 0, kRevisionWidth)); }

// The field's integer value as decimal text, so leading zeros go: 007 shows as 7.
std::string NumberText(std::string_view field) { return std::to_string(ReadInteger(field)); }

// A number the text ended in shows nothing rather than a value it never held.
std::string WholeNumberText(std::string_view field, std::size_t width) {
    return field.size() < width ? std::string() : NumberText(field);
}

// ---- Lists ----

struct ListKindRow {
    UploadList kind;
    std::string_view caption;
    std::string_view countLabel;
    std::string_view listLabel;
    // widths serves every revision but 2; inRevision2 serves revision 2 only.
    UploadListWidths widths;
    UploadListWidths inRevision2;
};

// Only the job list differs in revision 2, with four-digit count and numbers instead of two.
constexpr std::array kListKinds{
    ListKindRow{UploadList::PsetIds, "Available Psets and Msets", "Number of Psets/Msets:", "Pset/Mset list", {3, 3},
                {3, 3}},
    ListKindRow{UploadList::JobIds, "Available Job", "Number of Jobs:", "Job list", {2, 2}, {4, 4}},
    ListKindRow{UploadList::ModeIds, "Available Modes", "Number of Modes:", "Mode list", {3, 4}, {3, 4}},
};

// From revision 2 on, a parameter set list adds a two-digit stage count per set after the numbers;
// revision 3 adds a four-character set field per set after the stage counts.
constexpr std::size_t kStageCountWidth = 2;
constexpr std::size_t kSetFieldWidth = 4;
constexpr int kWiderJobsRevision = 2;  // the one revision of four-digit job numbers
constexpr int kStagesRevision = 2;
constexpr int kSetFieldRevision = 3;

// An unknown kind falls back to the first row, the parameter set list.
const ListKindRow& ListKindRowOf(UploadList kind) {
    const auto* row =
        std::find_if(kListKinds.begin(), kListKinds.end(), [&](const ListKindRow& r) { return r.kind == kind; });
    return row == kListKinds.end() ? kListKinds.front() : *row;
}

// ---- Parameter set data ----

using Group = PsetFieldGroup;
using Format = PsetValueFormat;

// Rows give each field's upload data width, display format and group; they must follow PsetField's
// order, as asserted below, because PsetFieldRowOf and the view's values index by the enum.
constexpr std::array kPsetFieldRows{
    PsetFieldRow{PsetField::FileVersion, "PsetFileVersion", "Pset File Version:", 8, Format::AsReceived,
                 Group::Revision3},
    PsetFieldRow{PsetField::Id, "PsetId", "Pset Id:", 3, Format::AsReceived, Group::Always},
    PsetFieldRow{PsetField::Name, "PsetName", "Pset Name:", 25, Format::AsReceived, Group::Always},
    PsetFieldRow{PsetField::Rotation, "Rotation", "Rotation direction:", 1, Format::Rotation, Group::Always},
    PsetFieldRow{PsetField::BatchSize, "BatchSize", "Batch size:", 2, Format::AsReceived, Group::Always},
    PsetFieldRow{PsetField::TorqueMin, "TqMin", "Torque Min:", 6, Format::Hundredths, Group::Always},
    PsetFieldRow{PsetField::TorqueMax, "TqMax", "Torque Max:", 6, Format::Hundredths, Group::Always},
    PsetFieldRow{PsetField::TorqueTarget, "TqTarget", "Torque Target:", 6, Format::Hundredths, Group::Always},
    PsetFieldRow{PsetField::AngleMin, "AngleMin", "Angle Min:", 5, Format::Angle, Group::Always},
    PsetFieldRow{PsetField::AngleMax, "AngleMax", "Angle Max:", 5, Format::Angle, Group::Always},
    PsetFieldRow{PsetField::AngleTarget, "AngleTarget", "Angle Target:", 5, Format::Angle, Group::Always},
    PsetFieldRow{PsetField::FirstTarget, "FirstTarget", "First target:", 6, Format::Hundredths,
                 Group::FromRevision2},
    PsetFieldRow{PsetField::StartFinalAngle, "StartFinalAngle", "Start Final Angle:", 6, Format::Hundredths,
                 Group::FromRevision2},
    PsetFieldRow{PsetField::CycleStart, "CycleStart", "Cycle Start:", 6, Format::Hundredths, Group::Revision3},
    PsetFieldRow{PsetField::CycleComplete, "CycleComplete", "Cycle Complete:", 6, Format::Hundredths,
                 Group::Revision3},
    PsetFieldRow{PsetField::Step1Speed, "Step1Speed", "Step 1 speed:", 5, Format::Hundreds, Group::Revision3},
    PsetFieldRow{PsetField::Step2Speed, "Step2Speed", "Step 2 speed:", 5, Format::Hundreds, Group::Revision3},
    PsetFieldRow{PsetField::SoftStartTime, "SoftStartTime", "Soft start time:", 2, Format::Tenths, Group::Revision3},
    PsetFieldRow{PsetField::SoftStartSpeed, "SoftStartSpeed", "Soft start speed:", 4, Format::Hundreds,
                 Group::Revision3},
    PsetFieldRow{PsetField::Step1Ramp, "Step1Ramp", "Step 1 ramp:", 3, Format::Integer, Group::Revision3},
    PsetFieldRow{PsetField::Step2Ramp, "Step2Ramp", "Step 2 ramp:", 3, Format::Integer, Group::Revision3},
    PsetFieldRow{PsetField::RundownComplete, "RundownComplete", "Rundown complete:", 6, Format::Hundredths,
                 Group::Revision3},
    PsetFieldRow{PsetField::RundownAngleMin, "RundownAngleMin", "Rundown angle min:", 5, Format::Integer,
                 Group::Revision3},
    PsetFieldRow{PsetField::RundownAngleMax, "RundownAngleMax", "Rundown angle max:", 5, Format::Integer,
                 Group::Revision3},
    PsetFieldRow{PsetField::RundownAngle, "RundownAngle", "Rundown angle:", 1, Format::AsReceived, Group::Revision3},
};

constexpr bool RowsInFieldOrder() {
    for (std::size_t at = 0; at < kPsetFieldRows.size(); ++at)
        if (static_cast<std::size_t>(kPsetFieldRows[at].field) != at) return false;
    return kPsetFieldRows.size() == kPsetFieldCount;
}
static_assert(RowsInFieldOrder(), "one row per field, in the order of the enumeration");

// Each field after the file version follows its two-digit number, skipped unread.
constexpr std::size_t kFieldNumberWidth = 2;

// Layout 1 shows only the Always fields, layout 2 adds the FromRevision2 fields, and layout 3
// shows all of them.
bool GroupShown(PsetFieldGroup group, int layout) {
    switch (group) {
        case Group::Always: return true;
        case Group::FromRevision2: return layout >= 2;
        case Group::Revision3: return layout == 3;
    }
    return false;
}

// How the field view reads a field where the window shows the number itself.
FieldKind KindOf(PsetValueFormat format, int layout) {
    switch (format) {
        case Format::Rotation: return FieldKind::Flag;
        case Format::Hundredths: return FieldKind::Hundredths;
        case Format::Tenths: case Format::Hundreds: case Format::Integer: return FieldKind::Number;
        // Angles are numbers only in layout 3; the earlier layouts show them as received text.
        case Format::Angle: return layout == 3 ? FieldKind::Number : FieldKind::Text;
        case Format::AsReceived: break;
    }
    return FieldKind::Text;
}

// Strips trailing colons and blanks, so Pset Id: becomes Pset Id.
std::string_view WithoutColon(std::string_view caption) {
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.remove_suffix(1);
    return caption;
}

// value / 10^decimals (1 or 2) with two decimals, exactly: "%.2f" without the float.
std::string TwoDecimals(long long value, int decimals) {
    // The magnitude is taken in unsigned arithmetic, so even the most negative value has one.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const unsigned long long scale = decimals == 1 ? 10 : 100;
    // The remainder scaled to cents: 1234 with two decimals gives 12.34, and 25 with one decimal
    // gives remainder 5 × 10 = 50 cents, so 2.50; -5 with two decimals gives -0.05.
    const unsigned long long cents = magnitude % scale * (100 / scale);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

// A text field cut short shows what there is; a number cut short shows
// nothing, not the smaller number its first digits make.
std::string PsetValueText(const PsetFieldRow& row, std::string_view field, int layout) {
    // As-received fields, including angles outside layout 3, show whatever bytes arrived even when
    // short; every other field needs its full width.
    const bool asReceived = row.format == Format::AsReceived || (row.format == Format::Angle && layout != 3);
    if (field.empty() || (!asReceived && field.size() < row.width)) return {};
    switch (row.format) {
        case Format::AsReceived: return PrintableLatin1(field);
        // A value of 1 shows CW; any other value shows CCW.
        case Format::Rotation: return ReadInteger(field) == 1 ? "CW" : "CCW";
        case Format::Hundredths: return TwoDecimals(ReadInteger(field), 2);
        case Format::Tenths: return TwoDecimals(ReadInteger(field), 1);
        // Hundreds drop the last two digits, so a step speed of 01000 shows 10.
        case Format::Hundreds: return std::to_string(ReadInteger(field) / 100);
        case Format::Integer: return NumberText(field);
        case Format::Angle: return layout == 3 ? NumberText(field) : PrintableLatin1(field);
    }
    return {};
}

// ---- Mode data ----

namespace md = mode_data_layouts;
// Indices of the head and bolt fields within mode_data_layouts' field lists, computed at compile
// time and bounds-checked below.
constexpr std::size_t kModeIdAt = IndexIn(md::kHead, md::kModeId);
constexpr std::size_t kModeNameAt = IndexIn(md::kHead, md::kName);
constexpr std::size_t kBoltCountAt = IndexIn(md::kHead, md::kBoltCount);
constexpr std::size_t kBoltPsetAt = IndexIn(md::kBolt, md::kBoltPset);
constexpr std::size_t kBoltChannelAt = IndexIn(md::kBolt, md::kBoltChannel);
constexpr std::size_t kBoltNumberAt = IndexIn(md::kBolt, md::kBoltNumber);
constexpr std::size_t kBoltNameAt = IndexIn(md::kBolt, md::kBoltName);
static_assert(kBoltCountAt < md::kHead.size() && kBoltNameAt < md::kBolt.size());

// Bolt columns as wide as their fields.
constexpr std::size_t kBoltPsetWidth = md::kBoltPset.width;
constexpr std::size_t kBoltChannelWidth = md::kBoltChannel.width;
constexpr std::size_t kBoltNumberWidth = md::kBoltNumber.width;

// "%W.Ws": cut to the width, then right-aligned in it.
std::string Column(std::string_view text, std::size_t width) {
    // Longer texts are cut, shorter ones padded with blanks on the left, so ab at width 4 gives
    // two blanks then ab.
    text = text.substr(0, width);
    return std::string(width - text.size(), ' ') + std::string(text);
}

// Bolt number, parameter set, channel and name under the heading's columns.
std::string BoltLine(std::string_view number, std::string_view pset, std::string_view channel, std::string_view name) {
    // The number, set and channel are cut to their field widths with fixed blank runs of 12, 14
    // and 18 between them; the name is appended whole.
    std::string line = Column(number, kBoltNumberWidth);
    line += std::string(12, ' ') + Column(pset, kBoltPsetWidth);
    line += std::string(14, ' ') + Column(channel, kBoltChannelWidth);
    line += std::string(18, ' ');
    line += name;
    return PrintableLatin1(line);
}

}  // namespace

UploadListWidths ListWidths(UploadList kind, int revision) {
    const ListKindRow& row = ListKindRowOf(kind);
    // Only revision 2 uses the second widths; revisions 1 and 3 and any other use the first.
    return revision == kWiderJobsRevision ? row.inRevision2 : row.widths;
}

UploadListView ReadUploadList(UploadList kind, std::string_view kept) {
    const ListKindRow& row = ListKindRowOf(kind);
    UploadListView view{row.caption, row.countLabel, row.listLabel, {}, {}, {}};
    const int revision = KeptRevision(kept);
    const UploadListWidths widths = ListWidths(kind, revision);
    const std::string_view countField = FieldText(kept, kRevisionWidth, widths.count);
    // Without a count field the view shows only its captions.
    if (countField.empty()) return view;
    const long long count = ReadInteger(countField);
    view.count = std::to_string(count);

    // The blocks follow each other at the places the count gives them.
    const std::size_t declared = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::size_t numbersAt = kRevisionWidth + widths.count;
    // For a revision 3 parameter set list with count 2 and three-digit widths: numbers at 6 and 9,
    // stage counts at 12 and 14, set fields at 16 and 20.
    const std::size_t stagesAt = numbersAt + declared * widths.number;
    const std::size_t setFieldsAt = stagesAt + declared * kStageCountWidth;
    // Entries stop at the last number lying wholly inside the text, so a short text lists fewer
    // entries than it declares.
    const std::size_t wholeNumbers = kept.size() > numbersAt ? (kept.size() - numbersAt) / widths.number : 0;
    const std::size_t entries = std::min(declared, wholeNumbers);
    const bool stages = kind == UploadList::PsetIds && revision >= kStagesRevision;
    const bool setFields = kind == UploadList::PsetIds && revision == kSetFieldRevision;

    view.lines.reserve(entries);
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const std::string number = NumberText(FieldText(kept, numbersAt + entry * widths.number, widths.number));
        // Numbers join with commas and the last ends with a full stop, as in 1,2,3.
        view.numbers += number + (entry + 1 < entries ? "," : ".");
        std::string line;
        // In revision 3 a set's line starts with its four-character set field.
        if (setFields) line += PrintableLatin1(FieldText(kept, setFieldsAt + entry * kSetFieldWidth, kSetFieldWidth));
        line += " ID = " + number;
        if (stages) {
            const std::string_view stageCount = FieldText(kept, stagesAt + entry * kStageCountWidth, kStageCountWidth);
            line += "  Tightening stages = " + WholeNumberText(stageCount, kStageCountWidth);
        }
        view.lines.push_back(std::move(line));
    }
    return view;
}

std::span<const PsetFieldRow> PsetFieldRows() { return kPsetFieldRows; }

const PsetFieldRow& PsetFieldRowOf(PsetField field) {
    const auto at = static_cast<std::size_t>(field);
    // A field value past the table falls back to the first row.
    return kPsetFieldRows[at < kPsetFieldRows.size() ? at : 0];
}

bool PsetDataView::shown(PsetField field) const { return GroupShown(PsetFieldRowOf(field).group, layout); }

// Revisions other than 2 and 3 read with layout 1.
int PsetDataLayout(int revision) { return revision == 2 || revision == 3 ? revision : 1; }

std::vector<LayoutField> PsetDataFields(int layout) {
    std::vector<LayoutField> fields;
    std::size_t at = 0;
    for (const PsetFieldRow& row : kPsetFieldRows) {
        if (!GroupShown(row.group, layout)) continue;
        int parameterId = 0;
        // The file version has no field number in front of it; every other field follows a
        // two-digit number that the offset skips, so in layout 1 the id starts at 2 and in layout
        // 3 at 10.
        if (row.field != PsetField::FileVersion) {
            at += kFieldNumberWidth;
            parameterId = static_cast<int>(row.field);  // 01 is the id, 24 the rundown angle
        }
        fields.push_back({WithoutColon(row.caption), at, row.width, KindOf(row.format, layout), 0, parameterId});
        at += row.width;
    }
    return fields;
}

PsetDataView ReadPsetData(std::string_view kept) {
    PsetDataView view;
    view.layout = PsetDataLayout(KeptRevision(kept));
    // Offsets count from the end of the revision digits.
    const std::string_view data = FieldRest(kept, kRevisionWidth);
    const std::vector<LayoutField> fields = PsetDataFields(view.layout);
    // fields holds one entry per shown row in table order, so the iterator advances in step with
    // the rows that pass GroupShown.
    auto field = fields.begin();
    for (const PsetFieldRow& row : kPsetFieldRows) {
        if (!GroupShown(row.group, view.layout)) continue;
        view.values[static_cast<std::size_t>(row.field)] =
            PsetValueText(row, FieldText(data, field->offset, field->width), view.layout);
        ++field;
    }
    return view;
}

ModeDataView ReadModeData(std::string_view kept) {
    namespace md = mode_data_layouts;
    ModeDataView view;
    const std::string_view data = FieldRest(kept, kRevisionWidth);
    const Placement head = PlaceFields(md::kHead, data);
    const auto text = [&](const Placement& placement, std::size_t index) {
        const PlacedField& placed = placement.fields[index];
        return FieldText(data, placed.offset, placed.width);
    };
    view.modeId = PrintableLatin1(text(head, kModeIdAt));
    view.modeName = PrintableLatin1(text(head, kModeNameAt));
    const std::string_view countField = text(head, kBoltCountAt);
    view.boltCount = PrintableLatin1(countField);
    // A heading and a blank line come before the bolt lines.
    view.lines = {std::string(kModeDataHeading), std::string()};
    const long long count = ReadInteger(countField);
    // The first bolt starts at its fixed place, moved back by however much the head's fields grew.
    std::size_t at = md::kFirstBolt + head.grown;
    // Bolts stop at the declared count or at the end of the data, whichever comes first; a count
    // below 1 gives none.
    for (long long bolt = 0; bolt < count && at < data.size(); ++bolt) {
        const Placement fields = PlaceFields(md::kBolt, data, at);
        view.lines.push_back(BoltLine(text(fields, kBoltNumberAt), text(fields, kBoltPsetAt),
                                      text(fields, kBoltChannelAt), text(fields, kBoltNameAt)));
        // Each bolt moves the position by the fixed bolt width plus that bolt's own growth.
        at += md::kBoltWidth + fields.grown;
    }
    return view;
}

}  // namespace vantrel::programming
