/*
 * Gives every record type the session delivers a JSON "type" name and a field builder. Each Fields
 * overload converts one record type. Form wraps an overload into a RecordForm holding the type's
 * type_index, a builder over std::any, and a subscriber that registers with the RecordRouter.
 * RecordForms holds the single static table and FindRecordForm searches it by type.
 * WriteRecordsAsJson subscribes every form, so each delivered record becomes one line stamped with
 * the time the router passes along.
 */
#include "cli/json_records.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "cli/monitor_lines.h"
#include "cli/program_data_lines.h"
#include "cli/trace_lines.h"
#include "lists/alarm_handlers.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "programming/job_data.h"
#include "programming/program_data_listing.h"
#include "programming/program_handlers.h"
#include "protocol/session_records.h"
#include "protocol/status_decoders.h"
#include "protocol/telegram.h"
#include "results/histogram.h"
#include "results/multi_spindle.h"
#include "results/old_result.h"
#include "results/operation_result.h"
#include "results/result_list.h"
#include "results/result_handlers.h"
#include "results/tightening_result.h"

namespace vantrel::cli {
namespace {

std::string_view ColourName(ResultColor colour) {
    switch (colour) {
        case ResultColor::None: return "none";
        case ResultColor::Red: return "red";
        case ResultColor::Lime: return "lime";
        case ResultColor::Green: return "green";
        case ResultColor::Yellow: return "yellow";
        case ResultColor::Fuchsia: return "fuchsia";
    }
    // Reached only for a value outside the named enumerators, which then reads as "none"; the two
    // overloads below fall back to "white" the same way.
    return "none";
}

std::string_view ColourName(JobInfo::Colour colour) {
    switch (colour) {
        case JobInfo::Colour::White: return "white";
        case JobInfo::Colour::Lime: return "lime";
        case JobInfo::Colour::Red: return "red";
    }
    return "white";
}

std::string_view ColourName(WorkOrderColour colour) {
    switch (colour) {
        case WorkOrderColour::White: return "white";
        case WorkOrderColour::Lime: return "lime";
        case WorkOrderColour::Yellow: return "yellow";
    }
    return "white";
}

// An indicator a telegram may leave as it is.
std::string_view IndicatorName(const std::optional<bool>& green) {
    // An empty optional gives "unchanged", true gives "green" and false gives "red".
    return !green ? "unchanged" : *green ? "green" : "red";
}

template <typename T>
Json OrNull(const std::optional<T>& value) {
    // An absent value becomes JSON null rather than a missing key, so the object keeps the same
    // keys whether or not the telegram carried the value.
    return value ? Json(*value) : Json(nullptr);
}

// The panel's values together with the row's time stamp, status and stored-copy flag; the sync
// result builds on this object.
Json Fields(const ReceivedResult& result) {
    const ResultPanel& panel = result.panel;
    return {{"torque", panel.torque},
            {"torqueColour", ColourName(panel.torqueColor)},
            {"angle", panel.angle},
            {"angleColour", ColourName(panel.angleColor)},
            {"rundownAngleMin", OrNull(panel.rundownAngleMin)},
            {"rundownAngleMax", OrNull(panel.rundownAngleMax)},
            {"statusLed", panel.statusLedGreen ? Json(*panel.statusLedGreen ? "green" : "red") : Json(nullptr)},
            {"timeStamp", std::string(result.row.timeStamp())},
            {"status", result.row.status},
            {"storedCopy", result.row.storedCopy}};
}

// The sync result window: its fields by name, the shape's colour, the spindle
// count announced and the spindle rows the data held.
Json SyncWindowFields(const SyncResultTexts& window) {
    // The keys follow the column order of a SyncSpindleRow's cells, one key per column, which is
    // the bound of the loop below.
    static constexpr std::string_view kSpindleKeys[kSyncSpindleColumns] = {
        "spindle", "channel", "spindleResult", "torqueResult", "torque", "angleResult", "angle"};
    Json fields = Json::object();
    // Each field SyncResultFields lists is looked up in the window by its name and stored under
    // that same name.
    for (const SyncField& field : SyncResultFields()) fields[std::string(field.name)] = window.Text(field.name);
    Json spindles = Json::array();
    for (const SyncSpindleRow& row : window.spindles) {
        Json spindle = Json::object();
        for (std::size_t column = 0; column < kSyncSpindleColumns; ++column)
            spindle[std::string(kSpindleKeys[column])] = row.cells[column];
        spindles.push_back(std::move(spindle));
    }
    return {{"fields", std::move(fields)},
            {"overallColour", ColourName(window.overallColor)},
            {"announcedSpindles", window.announcedSpindles},
            {"spindles", std::move(spindles)}};
}

Json Fields(const SyncResultReceived& sync) {
    // Starts from the plain result's fields and adds the tagged-copy flag and the sync window
    // beside them.
    Json fields = Fields(sync.shown);
    fields["taggedCopy"] = sync.taggedCopy;
    fields["window"] = SyncWindowFields(sync.window);
    return fields;
}

Json Fields(const AlarmShown& alarm) {
    return {{"code", alarm.code}, {"controllerReady", alarm.controllerReady}, {"toolReady", alarm.toolReady}};
}

Json Fields(const AlarmEventEntry& entry) { return {{"text", entry.text}, {"eventNumber", entry.eventNumber}}; }

// An acknowledgement carries no fields, so its line holds only "time" and "type".
Json Fields(const AlarmAcknowledgement&) { return Json::object(); }

Json Fields(const JobInfo& job) {
    return {{"jobId", job.jobId},
            {"status", job.status == '\0' ? std::string() : std::string(1, job.status)},
            {"statusText", job.statusText},
            {"statusColour", ColourName(job.statusColour)},
            {"keepsJobField", job.keepsJobField},
            {"batchMode", job.batchMode},
            {"size", job.size},
            {"count", job.count},
            {"timeStamp", job.timeStamp},
            {"currentStep", job.currentStep},
            {"totalSteps", job.totalSteps},
            {"stepType", job.stepType},
            {"tightStatus", job.tightStatus}};
}

Json Fields(const VehicleId& vin) {
    Json parts = Json::array();
    for (const std::string& part : vin.parts) parts.push_back(Trimmed(part));
    return {{"parts", std::move(parts)}, {"newVin", vin.newVinText}};
}

Json Fields(const WorkOrderRows& rows) {
    Json list = Json::array();
    for (const WorkOrderRow& row : rows)
        list.push_back({{"kind", row.kind},
                        {"workOrder", row.workOrder == "Yes"},
                        {"statusText", row.statusText},
                        {"shown", row.shown},
                        {"typeText", row.typeText},
                        {"indicator", ColourName(row.indicator)},
                        {"labelBackground", ColourName(row.labelBackground)},
                        {"identifier", Trimmed(row.identifier)},
                        {"previousIdentifier", Trimmed(row.previousIdentifier)},
                        {"changeCount", OrNull(row.changeCount)}});
    return {{"rows", std::move(list)}};
}

Json Fields(const RadioToolStatus& status) {
    return {{"psetJob", IndicatorName(status.psetJobStatus)},
            {"identifier", IndicatorName(status.identifierStatus)},
            {"toolLock", IndicatorName(status.toolLockStatus)}};
}

Json Fields(const SelectionShown& selection) { return {{"label", selection.label}, {"value", selection.value}}; }
Json Fields(const ControllerTime& time) { return {{"data", time.data}}; }
Json Fields(const VantrelEnabledState& state) { return {{"disabled", state.red}}; }
// The data field as received; for a parameter set also what it names and
// its entries as the preview lists them.
Json Fields(const programming::ProgramDataUploaded& program) {
    Json fields{{"data", program.data}, {"dataType", program.dataType}};
    const auto& summary = program.parameterSet;
    // Without a parameter-set summary these keys are still written, as null, and "entries" is null
    // below, so the object always has the same keys.
    fields["psetId"] = summary ? OrNull(summary->psetId) : Json(nullptr);
    fields["psetName"] = summary ? OrNull(summary->psetName) : Json(nullptr);
    fields["declaredEntries"] = summary ? Json(summary->declaredEntries) : Json(nullptr);
    fields["wholeEntries"] = summary ? Json(summary->wholeEntries) : Json(nullptr);
    // A number as the text lines show it, without the digits a float adds in a double.
    fields["toolMaxSpeed"] =
        summary && summary->toolMaxSpeed ? Json::parse(SpeedText(*summary->toolMaxSpeed)) : Json(nullptr);
    if (!summary) {
        fields["entries"] = nullptr;
        return fields;
    }
    Json entries = Json::array();
    // The entries come from listing the raw data again, not from the summary, so their order and
    // count are the listing's own.
    for (const programming::ProgramDataLine& line : programming::ListProgramData(program.data).lines)
        entries.push_back({{"pid", line.pid},
                           {"step", line.step},
                           {"caption", line.caption},
                           {"value", line.value},
                           {"unit", line.unitText},
                           {"cutShort", line.cutShort()}});
    fields["entries"] = std::move(entries);
    return fields;
}
// The job as the "Job Data" window shows it, the texts without their padding.
Json Fields(const programming::JobDataUploaded& uploaded) {
    // The job is decoded from the raw data using the revision the upload reported.
    const programming::JobData job = programming::DecodeJobData(uploaded.data, uploaded.revision);
    Json fields{{"data", uploaded.data}, {"revision", uploaded.revision}};
    // Each row of the JobFieldRows table becomes a key named after the row, with its text trimmed.
    for (const programming::JobFieldRow& row : programming::JobFieldRows())
        fields[std::string(row.name)] = Trimmed(job.text(row.field));
    fields["declaredParameterSets"] = job.declaredParameterSets;
    const auto columns = programming::JobColumnRows();
    Json rows = Json::array();
    for (const auto& cells : job.rows) {
        Json row = Json::object();
        // Cells are matched to column names by position, so a row must not hold more cells than
        // JobColumnRows lists.
        for (std::size_t column = 0; column < cells.size(); ++column)
            row[std::string(columns[column].name)] = Trimmed(cells[column]);
        rows.push_back(std::move(row));
    }
    fields["rows"] = std::move(rows);
    return fields;
}
// A single-precision value as its shortest text reads, not with the digits it
// gains as a double (0.01, not 0.009999999776482582).
Json ShortestNumber(float value) {
    char text[32];
    // to_chars without a format writes the shortest text that reads back as the same float, and
    // strtod turns that text into the nearest double. For example, 0.1f becomes "0.1" and then
    // 0.1, not 0.10000000149011612. A float's shortest form fits easily in 32 characters.
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return Json(std::strtod(std::string(text, end).c_str(), nullptr));
}

// Texts as received; the samples as real values, and the raw ones beside them.
Json Fields(const TraceRecord& trace) {
    Json raw = Json::array();
    Json real = Json::array();
    // The raw and real arrays grow together, so the same index gives the same sample in both.
    for (const std::uint16_t value : trace.rawValues) {
        raw.push_back(value);
        real.push_back(ShortestNumber(trace.scaling.Real(value)));
    }
    // When RealValues yields no range, both min and max are null.
    const auto range = RealValues(trace);
    return {{"resultId", trace.resultId},
            {"timeStamp", trace.timeStamp},
            {"traceType", trace.traceType},
            {"kind", TraceKindName(trace.kind)},
            {"unit", trace.unit},
            {"unitText", TraceUnitText(trace)},
            {"announcedSamples", trace.announcedSamples},
            {"samples", trace.rawValues.size()},
            {"min", range ? ShortestNumber(range->min) : Json(nullptr)},
            {"max", range ? ShortestNumber(range->max) : Json(nullptr)},
            {"rawValues", std::move(raw)},
            {"values", std::move(real)},
            {"cutShort", trace.textCutShort}};
}
Json Fields(const PlotLimitsRecord& limits) {
    Json list = Json::array();
    for (const PlotLimit& limit : limits.limits)
        list.push_back({{"pid", limit.row->pid},
                        {"window", TraceKindName(limit.row->window)},
                        {"value", limit.value},
                        {"number", limit.number ? ShortestNumber(*limit.number) : Json(nullptr)}});
    return {{"resultId", limits.resultId},
            {"timeStamp", limits.timeStamp},
            {"limits", std::move(list)},
            {"cutShort", limits.textCutShort}};
}
// Hundredths as the decimal number they are (12.34), never as a float's digits.
Json HundredthsNumber(long long hundredths) { return Json::parse(FormatHundredths(hundredths)); }
Json Fields(const Histogram& histogram) {
    // When HistogramCaption has no text for the type, the caption is null.
    const auto caption = HistogramCaption(histogram.type);
    const auto labels = ClassLabels(histogram);
    Json classes = Json::array();
    // Always writes kHistogramClasses objects, whatever classesPresent says. Position, label and
    // frequency are taken at the same index k.
    for (std::size_t k = 0; k < kHistogramClasses; ++k)
        classes.push_back({{"position", HundredthsNumber(ClassPositionHundredths(histogram, k))},
                           {"label", labels[k]},
                           {"frequency", histogram.frequencies[k]}});
    return {{"pset", OrNull(histogram.pset)},
            {"histogramType", OrNull(histogram.type)},
            {"caption", caption ? Json(*caption) : Json(nullptr)},
            {"sigma", HundredthsNumber(histogram.sigmaHundredths)},
            {"mean", HundredthsNumber(histogram.meanHundredths)},
            {"classWidth", HundredthsNumber(histogram.classWidthHundredths)},
            {"classes", std::move(classes)},
            {"classesPresent", histogram.classesPresent}};
}
// Every window field: its text, null where the revision has no such field.
Json Fields(const OldResultTexts& result) {
    Json fields = Json::object();
    // A field the revision lacks is marked by the kNotAvailable text; every other text goes
    // through TextAsUtf8.
    for (const auto& [label, text] : result.labels)
        fields[std::string(label)] = text == kNotAvailable ? Json(nullptr) : Json(TextAsUtf8(text));
    return {{"revision", result.revision},
            {"layout", result.layout == OldResultLayout::Long ? "long" : "short"},
            {"complete", result.complete},
            {"fields", std::move(fields)}};
}
// The list cells under their headers; controller bytes as UTF-8.
Json Fields(const OperationResultRecord& operation) {
    Json cells = Json::object();
    for (const ListCell& cell : operation.cells)
        cells[std::string(ResultListHeaders()[static_cast<std::size_t>(cell.column)]) + " (" +
              std::to_string(cell.column) + ")"] = TextAsUtf8(cell.text);
    Json objects = Json::array();
    for (const std::string& line : operation.objectLines) objects.push_back(TextAsUtf8(line));
    Json errorWords = Json::array();
    // Error words keep their positions; a word missing from the telegram stays in its place as
    // null.
    for (const std::optional<std::uint32_t>& word : operation.errorWords) errorWords.push_back(OrNull(word));
    return {{"mid", operation.mid},
            {"messages", operation.messages},
            {"messageNumber", operation.messageNumber},
            {"resultId", TextAsUtf8(operation.resultId)},
            {"objects", std::move(objects)},
            {"cells", std::move(cells)},
            {"errorWords", std::move(errorWords)},
            {"refusedPids", operation.refusedPids},
            {"cutShort", operation.cutShort}};
}
// Multi-spindle results: the fixed fields by edit name and the grid rows by
// column, the texts without their padding.
Json FieldObject(const std::vector<FieldValue>& values) {
    Json fields = Json::object();
    for (const FieldValue& value : values) fields[std::string(value.edit)] = Trimmed(value.text);
    return fields;
}
Json RowObjects(const std::vector<GridRow>& rows, std::initializer_list<std::string_view> keys) {
    Json list = Json::array();
    for (const GridRow& row : rows) {
        Json object = Json::object();
        std::size_t column = 0;
        for (const std::string_view key : keys) {
            // A row shorter than the key list gives empty texts for the missing columns; cells
            // beyond the last key are dropped.
            object[std::string(key)] = column < row.size() ? Trimmed(row[column]) : std::string();
            ++column;
        }
        list.push_back(std::move(object));
    }
    return list;
}
Json Fields(const StationResult& station) {
    return {{"fields", FieldObject(station.fields)},
            {"bolts", RowObjects(station.bolts, {"ordinal", "simpleStatus", "torqueStatus", "angleStatus", "torque",
                                                 "angle", "torqueHigh", "torqueLow", "angleHigh", "angleLow"})},
            {"specialValues", RowObjects(station.values, {"name", "type", "length", "value"})},
            {"cutShort", station.cutShort}};
}
Json Fields(const BoltDataReceived& bolt) {
    return {{"slot", bolt.slot},
            {"fields", FieldObject(bolt.bolt.fields)},
            {"results", RowObjects(bolt.bolt.results, {"name", "type", "value"})},
            {"steps", RowObjects(bolt.bolt.steps, {"name", "type", "value", "step"})},
            {"specialValues", RowObjects(bolt.bolt.values, {"name", "type", "length", "value", "step"})},
            {"cutShort", bolt.bolt.cutShort}};
}
Json Fields(const CommandErrorEntry& error) { return {{"text", error.text}}; }
Json Fields(const PairingText& pairing) { return {{"text", pairing.text}}; }
Json Fields(const IoIndicatorsGrey&) { return Json::object(); }
Json Fields(const ApplicationRetryRequest& retry) { return {{"failedMid", retry.failedMid}}; }
Json Fields(const CommandAnswer& answer) {
    return {{"mid", answer.mid}, {"accepted", answer.accepted}, {"errorCode", answer.errorCode}};
}
// Monitor telegrams: statuses as booleans, in lamp order.
template <typename Statuses>
Json Booleans(const Statuses& statuses) {
    Json list = Json::array();
    // Works with any container of bool and keeps its order.
    for (const bool on : statuses) list.push_back(on);
    return list;
}
Json Fields(const FunctionStatusRecord& status) {
    return {{"monitor", MonitorName(status.monitor)},
            {"function", status.function},
            {"on", status.on},
            {"watched", status.watched}};
}
Json Fields(const ExternalInputsRecord& inputs) { return {{"inputs", Booleans(inputs.inputs)}}; }
Json Fields(const IoDeviceStatus& status) {
    // Pairs each of the kEightLamps function numbers with the status at the same index.
    auto groups = [](const std::array<int, kEightLamps>& functions, const EightStatuses& statuses) {
        Json list = Json::array();
        for (std::size_t k = 0; k < kEightLamps; ++k) list.push_back({{"function", functions[k]}, {"on", statuses[k]}});
        return list;
    };
    return {{"device", status.device},
            {"relays", groups(status.relayFunctions, status.relays)},
            {"digins", groups(status.diginFunctions, status.digins)}};
}
Json Fields(const SelectorSockets& selector) {
    return {{"device", selector.device}, {"announcedSockets", selector.announced}, {"sockets", Booleans(selector.statuses)}};
}
Json Fields(const LineControlRecord& line) {
    const std::string_view signal = LineControlSignal(line.mid);
    // A mid that LineControlSignal gives no name for comes back as an empty name, which becomes
    // null.
    return {{"mid", line.mid}, {"signal", signal.empty() ? Json(nullptr) : Json(signal)}};
}
// Status windows: texts as sent, a status the telegram left out as null.
Json Fields(const SyncStatus& status) {
    Json spindles = Json::array();
    for (const SpindleSyncStatus& spindle : status.spindles)
        spindles.push_back({{"spindle", spindle.spindle}, {"channel", spindle.channel}, {"ok", spindle.ok}});
    return {{"announcedSpindles", status.announcedSpindles},
            {"syncId", TextAsUtf8(status.syncId)},
            {"timeStamp", TextAsUtf8(status.time)},
            {"ok", OrNull(status.ok)},
            {"spindles", std::move(spindles)}};
}
Json Fields(const PairingStatus& status) {
    // The raw code together with the text PairingStatusText derives from it.
    return {{"status", status.status},
            {"statusText", PairingStatusText(status.status)},
            {"timeStamp", TextAsUtf8(Trimmed(status.time))}};
}
// Every window value by its control, null where the revision has no such field.
Json Fields(const ToolDataTexts& tool) {
    Json fields = Json::object();
    // Keys are the window's control names. The kToolDataNotAvailable text gives null; any other
    // text is trimmed and then made UTF-8.
    for (const ToolDataValue& value : tool.values)
        fields[std::string(value.control)] =
            value.text == kToolDataNotAvailable ? Json(nullptr) : Json(TextAsUtf8(Trimmed(value.text)));
    return {{"revision", tool.revision}, {"fields", std::move(fields)}};
}
Json Fields(const ToolTagRecord& tag) { return {{"tagId", tag.text}}; }

template <typename Record>
RecordForm Form(std::string_view type) {
    // The builder casts the std::any back to Record. A reference any_cast throws std::bad_any_cast
    // when the any holds another type, so this builder must only be given a Record.
    return {std::type_index(typeid(Record)), type,
            [](const std::any& record) { return Fields(std::any_cast<const Record&>(record)); },
            [type](RecordRouter& records, QObject* receiver, const LineWriter& write) {
                // The LineWriter is copied into each handler, so whatever it captures must outlive
                // the subscription. The line's time is the one the router passes with the record.
                records.On<Record>(receiver, [type, write](const Record& record, const QDateTime& at) {
                    write(JsonLine(at, type, Fields(record)));
                });
            }};
}

}  // namespace

const std::vector<RecordForm>& RecordForms() {
    // Built once, on first use; subscription follows this order. FindRecordForm returns the first
    // form it finds for a type, so a type listed twice would always use its first entry.
    static const std::vector<RecordForm> kForms{
        Form<ReceivedResult>("result"),
        Form<SyncResultReceived>("syncResult"),
        Form<AlarmShown>("alarm"),
        Form<AlarmEventEntry>("alarmEvent"),
        Form<AlarmAcknowledgement>("alarmAcknowledged"),
        Form<JobInfo>("jobInfo"),
        Form<VehicleId>("vin"),
        Form<WorkOrderRows>("identifiers"),
        Form<RadioToolStatus>("radioToolStatus"),
        Form<SelectionShown>("selection"),
        Form<ControllerTime>("controllerTime"),
        Form<VantrelEnabledState>("enabledState"),
        Form<programming::ProgramDataUploaded>("programData"),
        Form<programming::JobDataUploaded>("jobData"),
        Form<TraceRecord>("trace"),
        Form<PlotLimitsRecord>("plotLimits"),
        Form<Histogram>("histogram"),
        Form<OldResultTexts>("oldResult"),
        Form<OperationResultRecord>("operationResult"),
        Form<StationResult>("stationResult"),
        Form<BoltDataReceived>("boltResult"),
        Form<CommandErrorEntry>("commandError"),
        Form<PairingText>("pairing"),
        Form<IoIndicatorsGrey>("ioIndicatorsGrey"),
        Form<ApplicationRetryRequest>("applicationRetry"),
        Form<CommandAnswer>("commandAnswer"),
        Form<FunctionStatusRecord>("functionStatus"),
        Form<ExternalInputsRecord>("externalInputs"),
        Form<IoDeviceStatus>("ioStatus"),
        Form<SelectorSockets>("selector"),
        Form<LineControlRecord>("lineControl"),
        Form<SyncStatus>("syncStatus"),
        Form<PairingStatus>("pairingStatus"),
        Form<ToolDataTexts>("toolData"),
        Form<ToolTagRecord>("toolTag"),
    };
    return kForms;
}

const RecordForm* FindRecordForm(std::type_index record) {
    const auto& forms = RecordForms();
    // A linear search through the table in order, comparing type_index values.
    const auto found =
        std::find_if(forms.begin(), forms.end(), [&](const RecordForm& form) { return form.record == record; });
    return found == forms.end() ? nullptr : &*found;
}

void WriteRecordsAsJson(RecordRouter& records, QObject* receiver, const LineWriter& write) {
    // Every form subscribes with the same router, receiver and writer; a record type missing from
    // the table produces no line.
    for (const RecordForm& form : RecordForms()) form.subscribe(records, receiver, write);
}

}  // namespace vantrel::cli
