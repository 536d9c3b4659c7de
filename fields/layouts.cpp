/*
 * Builds the table of every received layout, plus the engine's own sent link-error layout, from
 * the decoders' field tables, and answers lookups on it. Each builder fills in a ReceivedLayout:
 * covers picks the revisions it reads, carries says which fields a revision holds, values gives
 * the texts a decoder shows, and WithRecords adds the repeated records after the fixed fields.
 * BuildReceivedLayouts runs once behind ReceivedLayouts. FindReceivedLayout takes the earliest
 * covering entry of the asked direction, so where a MID has several layouts, list order and covers
 * together decide which one reads a revision. HeaderOnlyMids is derived from the same table and
 * the request catalogue.
 */
#include <algorithm>
#include <array>
#include <span>

#include "fields/layout_table.h"
#include "monitors/io_layouts.h"
#include "monitors/line_control.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "programming/job_data.h"
#include "programming/mode_data_layouts.h"
#include "programming/upload_views.h"
#include "protocol/link_layouts.h"
#include "protocol/link_sequence.h"
#include "protocol/parameter_entry_layouts.h"
#include "protocol/request_catalogue.h"
#include "protocol/session_decoders.h"
#include "protocol/session_layouts.h"
#include "protocol/status_layouts.h"
#include "protocol/telegram.h"
#include "results/histogram.h"
#include "results/multi_spindle.h"
#include "results/old_result.h"
#include "results/operation_result.h"
#include "results/sync_result_texts.h"
#include "results/tightening_result.h"
#include "results/trace_layout.h"

namespace vantrel {
namespace {

// Maps a tightening result column's format to the field kind it is decoded by. Status codes read
// as flags, ids and counts as numbers, and both text formats fall through to Text.
FieldKind KindOf(ResultFormat format) {
    switch (format) {
        case ResultFormat::Hundredths: return FieldKind::Hundredths;
        case ResultFormat::Integer: case ResultFormat::Job: case ResultFormat::Pset: case ResultFormat::Strategy:
        case ResultFormat::ResultType: return FieldKind::Number;
        case ResultFormat::TighteningStatus: case ResultFormat::PartStatus: case ResultFormat::BatchStatus:
            return FieldKind::Flag;
        case ResultFormat::Text: case ResultFormat::TrimmedText: break;
    }
    return FieldKind::Text;
}

// The same mapping for the old result formats.
FieldKind KindOf(OldResultFormat format) {
    switch (format) {
        case OldResultFormat::Hundredths: return FieldKind::Hundredths;
        case OldResultFormat::Integer: case OldResultFormat::Job: case OldResultFormat::Pset:
        case OldResultFormat::ResultType: return FieldKind::Number;
        case OldResultFormat::TighteningStatus: case OldResultFormat::PartStatus: case OldResultFormat::BatchStatus:
            return FieldKind::Flag;
        case OldResultFormat::Text: case OldResultFormat::TrimmedText: break;
    }
    return FieldKind::Text;
}

// Tool data counts read as numbers, hundredths as Hundredths, and both text formats as Text.
FieldKind KindOf(ToolDataFormat format) {
    switch (format) {
        case ToolDataFormat::Hundredths: return FieldKind::Hundredths;
        case ToolDataFormat::Count: return FieldKind::Number;
        case ToolDataFormat::Text: case ToolDataFormat::Trimmed: break;
    }
    return FieldKind::Text;
}

// Sync formats not listed, through the default branch, read as Text.
FieldKind KindOf(SyncFieldFormat format) {
    switch (format) {
        case SyncFieldFormat::Hundredths: return FieldKind::Hundredths;
        case SyncFieldFormat::Integer: case SyncFieldFormat::Job: case SyncFieldFormat::Pset: return FieldKind::Number;
        case SyncFieldFormat::BatchStatus: case SyncFieldFormat::OverallStatus: return FieldKind::Flag;
        default: break;
    }
    return FieldKind::Text;
}

// The two digits before a field of a parameter-prefixed layout, where they are
// the field's number in order.
int ParameterIdBefore(std::size_t offset, std::size_t previousEnd, int previousId) {
    // Example: after a field ending at 10, a field at 12 gets the previous id plus one. A field at
    // 11 or 14 gets 0, so a field two characters after that one starts again at 1.
    return offset == previousEnd + 2 ? previousId + 1 : 0;
}

// A caption "Batch size:" as a field name "Batch size".
std::string_view WithoutColon(std::string_view caption) {
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.remove_suffix(1);
    return caption;
}

ReceivedLayout TighteningResult(ResultLayout which, std::string title) {
    ReceivedLayout layout;
    layout.mid = 61;
    layout.title = std::move(title);
    // A revision belongs to this layout when the result decoder's LayoutFor picks the same layout,
    // so revisions are split as the decoder splits them.
    layout.covers = [which](int revision) { return LayoutFor(revision) == which; };
    layout.carries = [which](const LayoutField& field, int revision) {
        // Only the long layout filters fields. Revision 998 carries every field; other revisions
        // carry fields from their revision or earlier, but never the 998-only ones. Example: at
        // revision 4, a field whose fromRevision is 5 or 998 is left out.
        if (which != ResultLayout::Long) return true;
        return revision == 998 || (field.fromRevision != 998 && field.fromRevision <= revision);
    };
    for (const ResultField& field : ResultFields(which))
        layout.fields.push_back({field.name, field.offset, field.width, KindOf(field.format), field.fromRevision});
    layout.values = [which](int revision, std::string_view data) {
        // Values come from the stored-result decoder and are matched to each field by its label. A
        // label the decoder does not fill gives an empty text, which falls back to decoding by
        // kind.
        const ResultWindowTexts texts = DecodeStoredResult(RevisionTagged(revision, data));
        std::vector<std::string> values;
        for (const ResultField& field : ResultFields(which)) {
            const auto found = texts.labels.find(field.label);
            values.push_back(found == texts.labels.end() ? std::string() : found->second.text);
        }
        return values;
    };
    return layout;
}

ReceivedLayout OldResult(OldResultLayout which, std::string title) {
    ReceivedLayout layout;
    layout.mid = 65;
    layout.title = std::move(title);
    layout.covers = [which](int revision) { return OldResultLayoutFor(revision) == which; };
    // With no carries rule, each field shows from its fromRevision on.
    for (const OldResultField& field : OldResultFields(which))
        layout.fields.push_back({field.name, field.offset, field.width, KindOf(field.format), field.fromRevision});
    layout.values = [which](int revision, std::string_view data) {
        const OldResultTexts texts = DecodeOldResult(RevisionTagged(revision, data));
        std::vector<std::string> values;
        for (const OldResultField& field : OldResultFields(which)) values.emplace_back(texts.Text(field.label));
        return values;
    };
    return layout;
}

ReceivedLayout ToolData() {
    ReceivedLayout layout;
    layout.mid = 41;
    layout.title = "tool data";
    layout.covers = [](int) { return true; };
    // A field is compared against the layout level that ToolDataLayout gives for the revision, not
    // against the raw revision number.
    layout.carries = [](const LayoutField& field, int revision) {
        return field.fromRevision <= ToolDataLayout(revision);
    };
    std::size_t previousEnd = 0;
    int previousId = 0;
    for (const ToolDataField& field : ToolDataFields()) {
        // Fields are visited in table order, so each id depends on the one before it.
        const int id = ParameterIdBefore(field.offset, previousEnd, previousId);
        layout.fields.push_back({WithoutColon(field.caption), field.offset, field.length, KindOf(field.format),
                                 field.fromRevision, id});
        previousEnd = field.offset + field.length;
        previousId = id;
    }
    layout.values = [](int revision, std::string_view data) {
        const ToolDataTexts texts = DecodeToolData(RevisionTagged(revision, data));
        std::vector<std::string> values;
        // ReadReceived pairs these decoded values with layout.fields by position.
        for (const ToolDataValue& value : texts.values) values.push_back(value.text);
        return values;
    };
    return layout;
}

// Records of one width repeated from first to the end of the data field.
void WithRecords(ReceivedLayout& layout, std::string_view name, std::size_t first, std::size_t width,
                 std::span<const LayoutField> fields = {}) {
    layout.recordName = name;
    layout.firstRecord = first;
    layout.recordWidth = width;
    layout.recordFields.assign(fields.begin(), fields.end());
}

ReceivedLayout SyncResult() {
    ReceivedLayout layout;
    layout.mid = 101;
    layout.title = "sync result";
    layout.covers = [](int) { return true; };
    // The spindle count is the first field, so the values below put the announced count first to
    // keep the positions aligned.
    layout.fields.push_back({"number of spindles", kSyncSpindleCount.offset, kSyncSpindleCount.width, FieldKind::Number});
    for (const SyncField& field : SyncResultFields())
        layout.fields.push_back({WithoutColon(field.caption), field.offset, field.width, KindOf(field.format)});
    // Spindle records have no fields of their own, so each one shows as a single block.
    WithRecords(layout, "spindle", kSyncFirstSpindle, kSyncSpindleRecord);
    layout.values = [](int, std::string_view data) {
        const SyncResultTexts texts = DecodeSyncResultTexts(data);
        std::vector<std::string> values{std::to_string(texts.announcedSpindles)};
        for (const std::string& text : texts.fields) values.push_back(text);
        return values;
    };
    return layout;
}

// A layout read at every revision. With no carries rule, each field's fromRevision decides whether
// it shows.
template <std::size_t N>
ReceivedLayout Fixed(int mid, std::string title, const std::array<LayoutField, N>& fields) {
    ReceivedLayout layout;
    layout.mid = mid;
    layout.title = std::move(title);
    layout.covers = [](int) { return true; };
    layout.fields.assign(fields.begin(), fields.end());
    return layout;
}

// An id list in short form: the count, then ids of one width.
ReceivedLayout ShortFormList(int mid, std::string title, std::string_view idName, std::size_t idWidth) {
    ReceivedLayout layout;
    layout.mid = mid;
    layout.title = std::move(title);
    layout.covers = [](int) { return true; };
    layout.fields.push_back(session_layouts::kShortFormCount);
    // The ids start right after the count, one record per id.
    WithRecords(layout, idName, session_layouts::kShortFormCount.width, idWidth);
    return layout;
}

// A multi-spindle station or bolt result: the fixed fields named by their
// captions; the records after them are shown as the rest.
ReceivedLayout MultiSpindle(int mid, std::string title, std::span<const MultiSpindleField> fields) {
    ReceivedLayout layout;
    layout.mid = mid;
    layout.title = std::move(title);
    layout.covers = [](int) { return true; };
    // Every caption field reads as Text; no records are declared.
    for (const MultiSpindleField& field : fields)
        layout.fields.push_back({WithoutColon(field.caption), field.offset, field.width, FieldKind::Text});
    return layout;
}

template <std::size_t N>
ReceivedLayout ByRevision(int mid, std::string title, const std::array<LayoutField, N>& fields,
                          std::function<bool(int)> covers) {
    // Fields are carried at every revision the covers accepts, whatever their fromRevision.
    ReceivedLayout layout = Fixed(mid, std::move(title), fields);
    layout.covers = std::move(covers);
    layout.carries = [](const LayoutField&, int) { return true; };
    return layout;
}

// Job info: from revision 2 on the job id is two digits wider and every field after it moves.
ReceivedLayout JobInfo(int revision, std::string title) {
    namespace ji = status_layouts::job_info;
    ReceivedLayout layout;
    layout.mid = 35;
    layout.title = std::move(title);
    layout.covers = [revision](int asked) {
        // Revision 0 reads as revision 1, and the revision-2 layout also takes every revision
        // above 4. Example: 0 gets the revision-1 layout, 7 the revision-2 one, and 3 only the
        // revision-3 one.
        const int known = asked == 0 ? 1 : asked;
        return revision == 2 ? known == 2 || known > 4 : known == revision;
    };
    layout.carries = [](const LayoutField&, int) { return true; };
    // Revision 1 keeps the narrow job id. Every later layout widens it and moves the fields after
    // it by kShift.
    const std::size_t shift = revision == 1 ? 0 : ji::kShift;
    layout.fields.push_back(shift == 0 ? ji::kJobId : ji::kWideJobId);
    for (LayoutField field : {ji::kStatus, ji::kBatchMode, ji::kSize, ji::kCount, ji::kTime}) {
        field.offset += shift;
        layout.fields.push_back(field);
    }
    // The step fields are added at their own offsets, without the shift.
    if (revision >= 3) {
        for (const LayoutField& field : {ji::kCurrentStep, ji::kTotalSteps, ji::kStepType})
            layout.fields.push_back(field);
    }
    // Only revision 4 adds the tightening status.
    if (revision == 4) layout.fields.push_back(ji::kTightStatus);
    return layout;
}

// MID 0215: the device, then the relay groups and the digital-input groups.
ReceivedLayout IoDeviceStatusLayout() {
    namespace io = io_layouts;
    ReceivedLayout layout = Fixed(215, "I/O device status", std::array{io::kIoDevice});
    // The relay groups are added before the digital-input groups, in this order.
    layout.fields.insert(layout.fields.end(), io::kRelayGroups.begin(), io::kRelayGroups.end());
    layout.fields.insert(layout.fields.end(), io::kDiginGroups.begin(), io::kDiginGroups.end());
    return layout;
}

// MID 0251: the socket statuses are records of one character from offset 10.
ReceivedLayout SelectorSocketsLayout() {
    ReceivedLayout layout = Fixed(251, "selector socket info", io_layouts::kSelectorFields);
    WithRecords(layout, "socket", io_layouts::kSocketStatusOffset, io_layouts::kSocketStatusWidth);
    return layout;
}

// The tool tag, each hexadecimal pair shown as the number the tag window shows.
ReceivedLayout ToolTag(int mid, std::string title) {
    ReceivedLayout layout = Fixed(mid, std::move(title), kTagIdFields);
    layout.values = [](int, std::string_view data) {
        // The byte texts become the values of the tag fields, paired by position.
        const std::array<std::string, 4> bytes = TagIdByteTexts(data);
        return std::vector<std::string>(bytes.begin(), bytes.end());
    };
    return layout;
}

ReceivedLayout HistogramLayout() {
    namespace hl = histogram_layout;
    ReceivedLayout layout = Fixed(301, "histogram", hl::kFields);
    // Each class record is kClassWidthInData wide and split into kClassFields.
    WithRecords(layout, "class", hl::kFirstClass, hl::kClassWidthInData, hl::kClassFields);
    return layout;
}

// The operation's fixed fields; the objects and parameter entries after them
// are as long as their counts say and show as the rest.
ReceivedLayout OperationOverall() {
    ReceivedLayout layout = Fixed(kOperationOverallMid, "operation result overall data", operation_layout::kOverallFields);
    layout.values = [](int, std::string_view data) {
        const OperationResultRecord record = DecodeOperationResult(kOperationOverallMid, data);
        std::vector<std::string> values;
        // Only the status and type fields, found by offset, get the decoder's text. Every other
        // field gets an empty value and is decoded by its kind.
        for (const LayoutField& field : operation_layout::kOverallFields) {
            std::string value;
            const std::string_view control = field.offset == operation_layout::kStatus.offset ? "OverallStatus"
                                             : field.offset == operation_layout::kType.offset ? "OperationType"
                                                                                              : "";
            // When several updates name the control, the last one wins.
            for (const ControlUpdate& update : record.updates)
                if (!control.empty() && update.control == control) value = update.text;
            values.push_back(std::move(value));
        }
        return values;
    };
    return layout;
}

// The job id list: its count and ids are as wide as the list view reads them,
// wider in one revision.
ReceivedLayout JobIds(bool widerRevision, std::string title) {
    using programming::ListWidths;
    using programming::UploadList;
    constexpr int kWider = 2;
    // This layout's widths are those of revision 1, or of revision 2 for the wider one.
    const programming::UploadListWidths widths = ListWidths(UploadList::JobIds, widerRevision ? kWider : 1);
    ReceivedLayout layout;
    layout.mid = 31;
    layout.title = std::move(title);
    // A revision belongs here when its list widths equal this layout's, so the two JobIds layouts
    // split revisions by width, not by number.
    layout.covers = [widths](int revision) {
        const programming::UploadListWidths asked = ListWidths(UploadList::JobIds, revision);
        return asked.count == widths.count && asked.number == widths.number;
    };
    layout.fields.push_back({session_layouts::kShortFormCount.name, 0, widths.count, FieldKind::Number});
    WithRecords(layout, "job", widths.count, widths.number);
    return layout;
}

// Job data: the job number is wider from revision 2 on, the job list entries
// longer from revision 3 on; fields and columns are named as the "Job Data"
// window labels them.
ReceivedLayout JobDataLayout(int revision, std::string title) {
    using namespace programming;
    ReceivedLayout layout;
    layout.mid = 33;
    layout.title = std::move(title);
    layout.covers = [revision](int asked) {
        // Revision 0 and anything lower read as 1. A revision is covered when both its job number
        // width and its entry width match those of the layout's revision.
        const int read = std::max(asked, 1);
        return JobNumberWidth(read) == JobNumberWidth(revision) && JobEntryWidth(read) == JobEntryWidth(revision);
    };
    layout.carries = [](const LayoutField&, int) { return true; };
    // Offsets and widths come from the rows for the layout's revision; rows that have code texts
    // read as flags.
    for (const JobFieldRow& row : JobFieldRows())
        layout.fields.push_back({WithoutColon(row.caption), JobFieldOffset(row, revision), JobFieldWidth(row, revision),
                                 row.codeTexts.empty() ? FieldKind::Text : FieldKind::Flag});
    // The window's texts of the codes; the other fields by their kind.
    layout.values = [](int asked, std::string_view data) {
        // Decoded with the telegram's own revision; only the flag rows get a text, and the rest
        // get an empty one.
        const programming::JobData job = DecodeJobData(data, asked);
        std::vector<std::string> values;
        for (const JobFieldRow& row : JobFieldRows())
            values.push_back(row.codeTexts.empty() ? std::string() : job.text(row.field));
        return values;
    };
    // Entries are long when they are wider than revision 1's entries.
    const bool longEntries = JobEntryWidth(revision) > JobEntryWidth(1);
    WithRecords(layout, "entry", JobListOffset(revision), JobEntryWidth(revision));
    // Short-entry columns are always kept; the other columns only for long entries.
    for (const JobColumnRow& column : JobColumnRows())
        if (longEntries || column.shortEntry)
            layout.recordFields.push_back({column.header, column.position, column.width, FieldKind::Text});
    return layout;
}

// Parameter set data in one of its layouts; the rotation shows as the window
// names it, every other field by its kind.
ReceivedLayout PsetData(int which, std::string title) {
    using namespace programming;
    ReceivedLayout layout;
    layout.mid = 13;
    layout.title = std::move(title);
    layout.covers = [which](int revision) { return PsetDataLayout(revision) == which; };
    layout.carries = [](const LayoutField&, int) { return true; };
    layout.fields = PsetDataFields(which);
    // One value is pushed per row the view shows, and ReadReceived pairs values with layout.fields
    // by position. Only rotation rows carry a text.
    layout.values = [](int revision, std::string_view data) {
        const PsetDataView view = ReadPsetData(RevisionTagged(revision, data));
        std::vector<std::string> values;
        for (const PsetFieldRow& row : PsetFieldRows())
            if (view.shown(row.field))
                values.push_back(row.format == PsetValueFormat::Rotation ? view.value(row.field) : std::string());
        return values;
    };
    return layout;
}

// The program data head, then parameter entries, each as long as its value.
ReceivedLayout ProgramData() {
    namespace pe = parameter_entry_layouts;
    namespace sl = session_layouts;
    ReceivedLayout layout = Fixed(2501, "program data", sl::kProgramDataHead);
    // Each entry is pe::kHeadLength wide plus its length-given value, as ReceivedLayout describes
    // for records.
    WithRecords(layout, "entry", sl::kFirstProgramEntry, pe::kHeadLength, pe::kEntryFields);
    return layout;
}

ReceivedLayout ModeData() {
    namespace md = mode_data_layouts;
    ReceivedLayout layout = Fixed(2603, "mode data", md::kHead);
    WithRecords(layout, "bolt", md::kFirstBolt, md::kBoltWidth, md::kBolt);
    return layout;
}

std::vector<ReceivedLayout> BuildReceivedLayouts() {
    namespace sl = session_layouts;
    // Order matters: FindReceivedLayout returns the first layout whose MID, revision and direction
    // fit.
    std::vector<ReceivedLayout> layouts;
    layouts.push_back(Fixed(2, "communication start acknowledge", sl::kCommStartAck));
    layouts.push_back(Fixed(4, "command error", sl::kCommandError));
    layouts.push_back(Fixed(5, "command accepted", sl::kCommandAccepted));
    layouts.push_back(ShortFormList(11, "parameter set ids", "parameter set", kPsetIdItemWidth));
    layouts.push_back(JobIds(false, "job ids"));
    layouts.push_back(JobIds(true, "job ids, revision 2"));
    layouts.push_back(JobDataLayout(1, "job data, revisions 0 and 1"));
    layouts.push_back(JobDataLayout(2, "job data, revision 2"));
    layouts.push_back(JobDataLayout(3, "job data, revisions 3 and later"));
    layouts.push_back(PsetData(1, "parameter set data, revisions other than 2 and 3"));
    layouts.push_back(PsetData(2, "parameter set data, revision 2"));
    layouts.push_back(PsetData(3, "parameter set data, revision 3"));
    layouts.push_back(Fixed(15, "parameter set selected", sl::kPsetSelected));
    layouts.push_back(Fixed(26, "multistage number upload reply", sl::kMultistageNumberReply));
    layouts.push_back(Fixed(28, "multistage data upload reply", sl::kMultistageDataReply));
    layouts.push_back(Fixed(401, "automatic/manual mode", sl::kAutomaticManual));
    namespace st = status_layouts;
    layouts.push_back(JobInfo(1, "job info, revisions 0 and 1"));
    layouts.push_back(JobInfo(2, "job info, revision 2"));
    layouts.push_back(JobInfo(3, "job info, revision 3"));
    layouts.push_back(JobInfo(4, "job info, revision 4"));
    // The two vehicle id layouts split revisions on == and != kPartsRevision, so exactly one
    // covers each revision. The alarm pair below splits the same way.
    layouts.push_back(ByRevision(52, "vehicle id, revision 2", st::vehicle_id::kParts,
                                 [](int revision) { return revision == st::vehicle_id::kPartsRevision; }));
    layouts.push_back(ByRevision(52, "vehicle id", std::array{st::vehicle_id::kWhole},
                                 [](int revision) { return revision != st::vehicle_id::kPartsRevision; }));
    layouts.push_back(ByRevision(71, "alarm indication, revision 2", st::alarm::kWideFields,
                                 [](int revision) { return revision == st::alarm::kWideRevision; }));
    layouts.push_back(ByRevision(71, "alarm indication", st::alarm::kFields,
                                 [](int revision) { return revision != st::alarm::kWideRevision; }));
    layouts.push_back(Fixed(74, "alarm acknowledged on the controller", st::alarm_acknowledged::kFields));
    layouts.push_back(Fixed(76, "alarm status", st::alarm_status::kFields));
    layouts.push_back(Fixed(81, "controller time", sl::kTimeUpload));
    layouts.push_back(Fixed(700, "radio tool tightening data status", st::radio_tool::kFields));
    layouts.push_back(Fixed(48, "pairing status", std::array{kPairingStatusField, kPairingTimeField}));
    {
        ReceivedLayout sync = Fixed(91, "sync status", sync_status_layout::kFields);
        WithRecords(sync, "spindle", sync_status_layout::kRecordsOffset, sync_status_layout::kRecordWidth,
                    sync_status_layout::kRecord);
        layouts.push_back(std::move(sync));
    }
    {
        ReceivedLayout identifiers;
        identifiers.mid = 152;
        identifiers.title = "multiple identifiers";
        identifiers.covers = [](int) { return true; };
        // There are no fixed fields here, and firstRecord stays at 0, so the records run from
        // offset 0.
        identifiers.recordName = "identifier part";
        identifiers.recordWidth = st::identifiers::kRecordWidth;
        identifiers.recordFields.assign(st::identifiers::kRecord.begin(), st::identifiers::kRecord.end());
        layouts.push_back(std::move(identifiers));
    }
    layouts.push_back(ToolData());
    namespace io = io_layouts;
    layouts.push_back(Fixed(22, "lock at batch done", std::array{io::kLockAtBatchDone}));
    layouts.push_back(Fixed(211, "external monitored inputs", io::kExternalInputs));
    layouts.push_back(IoDeviceStatusLayout());
    layouts.push_back(Fixed(217, "relay function status", io::kFunctionStatusFields));
    layouts.push_back(Fixed(221, "digital input function status", io::kFunctionStatusFields));
    layouts.push_back(SelectorSocketsLayout());
    layouts.push_back(Fixed(242, "user data", io::kUserDataFields));
    layouts.push_back(ToolTag(262, "tool tag id"));
    layouts.push_back(ToolTag(263, "tool tag id acknowledge"));
    layouts.push_back(TighteningResult(ResultLayout::Revision1, "tightening result, revision 1"));
    layouts.push_back(TighteningResult(ResultLayout::Long, "tightening result, revisions 2 to 6 and 998"));
    layouts.push_back(TighteningResult(ResultLayout::Short, "tightening result, revision 999"));
    layouts.push_back(OldResult(OldResultLayout::Long, "old tightening result, revisions 2 to 6"));
    layouts.push_back(OldResult(OldResultLayout::Short, "old tightening result, revision 1"));
    layouts.push_back(SyncResult());
    layouts.push_back(HistogramLayout());
    layouts.push_back(OperationOverall());
    layouts.push_back(Fixed(kTraceMid, "trace curve", trace_layout::kCurveFields));
    layouts.push_back(Fixed(901, "trace plot parameters", trace_layout::kPlotFields));
    layouts.push_back(Fixed(kOperationObjectMid, "operation result object data", operation_layout::kObjectFields));
    layouts.push_back(MultiSpindle(kStationResultMid, "multi-spindle station result", StationFields()));
    layouts.push_back(MultiSpindle(kBoltResultMid, "multi-spindle bolt result", BoltFields()));
    layouts.push_back(Fixed(421, "disabled state", sl::kVantrelDisabled));
    layouts.push_back(ProgramData());
    layouts.push_back(ShortFormList(2601, "mode ids", "mode", kModeIdItemWidth));
    layouts.push_back(ModeData());
    layouts.push_back(Fixed(2604, "mode selected", sl::kModeSelected));
    namespace ll = link_layouts;
    layouts.push_back(Fixed(kLinkErrorMid, "link error", ll::kReceivedError));
    // The sent link error is the only layout built with direction Sent. FindReceivedLayout returns
    // it for sent telegrams and the entry above for received ones.
    ReceivedLayout sentLinkError = Fixed(kLinkErrorMid, "link error, sent", ll::kSentError);
    sentLinkError.direction = TelegramDirection::Sent;
    layouts.push_back(std::move(sentLinkError));
    return layouts;
}

}  // namespace

std::span<const ReceivedLayout> ReceivedLayouts() {
    // As a function-local static, the table is built on the first call, initialized once even
    // under concurrent calls, and the span stays valid for the program's lifetime.
    static const std::vector<ReceivedLayout> layouts = BuildReceivedLayouts();
    return layouts;
}

const ReceivedLayout* FindReceivedLayout(int mid, int revision, TelegramDirection direction) {
    const ReceivedLayout* received = nullptr;
    for (const ReceivedLayout& layout : ReceivedLayouts()) {
        // MID and revision are checked first; the first layout whose direction matches exactly is
        // returned at once.
        if (layout.mid != mid || !layout.covers(revision)) continue;
        if (layout.direction == direction) return &layout;
        // The first received layout is remembered as the fallback for a sent telegram.
        if (received == nullptr && layout.direction == TelegramDirection::Received) received = &layout;
    }
    // A received telegram never falls back to a Sent layout. Example: a sent MID 61 telegram is
    // read with the received tightening layout that covers its revision.
    return direction == TelegramDirection::Sent ? received : nullptr;
}

std::span<const int> HeaderOnlyMids() {
    static const std::vector<int> mids = [] {
        // Received: the link-level acknowledge and the keep-alive; the line
        // control MIDs, whose data field the tester never reads.
        std::vector<int> list{9997, 9999};
        // Adds every line control MID from the first to the last, inclusive.
        for (int mid = kFirstLineControlMid; mid <= kLastLineControlMid; ++mid) list.push_back(mid);
        // Sent: every request the catalogue builds without a data field,
        // unless the MID also comes in with data (the tag acknowledge does);
        // its layout shows nothing when there is none.
        const auto received = [](int mid) {
            // This calls ReceivedLayouts, so the layout table is built first if needed.
            const auto layouts = ReceivedLayouts();
            return std::any_of(layouts.begin(), layouts.end(), [mid](const ReceivedLayout& l) { return l.mid == mid; });
        };
        // A row with no variants has no data field. It is skipped if any layout reads the MID, and
        // it is not added twice if the MID is already listed.
        for (const RequestRow& row : RequestCatalogue())
            if (row.variantCount == 0 && !received(row.mid) && std::find(list.begin(), list.end(), row.mid) == list.end())
                list.push_back(row.mid);
        return list;
    }();
    return mids;
}

}  // namespace vantrel
