/*
 * Decodes a trace curve telegram into a TraceRecord: its text part is read field by field with a
 * TraceTextReader, in telegram order, then its binary sample pairs become raw values. Only
 * parameters listed in kTraceParameterRows, and only for shown kinds, are kept. The coefficient
 * multiplier and divisor among them set the record's scaling, which PlotOf and the CSV export
 * later use to turn raw values into real ones.
 */
#include "results/trace_decoder.h"

#include <algorithm>
#include <array>

#include "results/trace_layout.h"
#include "results/trace_text_reader.h"

namespace vantrel {
namespace {

// Lookups scan this table linearly, and DecodeTrace drops any PID absent from it, so a newly shown
// parameter needs a row here.
constexpr std::array kTraceParameterRows{
    TraceParameterRow{50, "EOldestResultId", 0, false},
    TraceParameterRow{51, "ELatestResultId", 0, false},
    TraceParameterRow{52, "EOldestResultTime", 0, true},
    TraceParameterRow{53, "ELatestResultTime", 0, true},
    TraceParameterRow{1000, "EProgramId", 3, false},
    TraceParameterRow{1500, "EJobId", 4, false},
    TraceParameterRow{1501, "EJobSeqNr", 5, false},
    TraceParameterRow{kCoefficientDivisorPid, "ECoefficientDiv", 10, false},
    TraceParameterRow{kCoefficientMultiplierPid, "ECoefficientMpy", 9, false},
    TraceParameterRow{2215, "ENumbSampleStage1", 12, false},
    TraceParameterRow{2216, "ENumbSampleStage2", 13, false},
    TraceParameterRow{2217, "ENumbSampleStage3", 14, false},
    TraceParameterRow{2218, "ENumbSampleStage4", 15, false},
};

// A PID already kept gets its value overwritten, so a repeated PID keeps its last value but its
// first position.
void KeepParameter(std::vector<TraceParameter>& parameters, int pid, std::string_view value) {
    for (TraceParameter& kept : parameters) {
        if (kept.pid == pid) {
            kept.value = value;
            return;
        }
    }
    parameters.push_back({pid, std::string(value)});
}

}  // namespace

std::span<const TraceParameterRow> TraceParameterRows() { return kTraceParameterRows; }

const TraceParameterRow* FindTraceParameterRow(int pid) {
    for (const TraceParameterRow& row : kTraceParameterRows)
        if (row.pid == pid) return &row;
    return nullptr;
}

std::uint16_t RawSampleValue(unsigned char high, unsigned char low) {
    const unsigned reading = (static_cast<unsigned>(high) << 8) | low;
    // Example: bytes 0xFF 0xFE read 65534, which is at least 0xEFFF, so the raw value is 65536 -
    // 65534 = 2; bytes 0x12 0x34 stay 4660.
    return static_cast<std::uint16_t>(reading >= 0xEFFF ? 0x10000 - reading : reading);
}

TraceRecord DecodeTrace(std::string_view text, std::span<const unsigned char> sampleBytes) {
    TraceRecord record;
    TraceTextReader reader(text);
    record.resultId = reader.Text(trace_layout::kResultId.width);
    record.timeStamp = reader.Text(trace_layout::kTimeStamp.width);

    // The identity data fields are only stepped over.
    const long long identityFields = reader.Number(trace_layout::kIdentityCount.width);
    // A missing entry ends the loop rather than reading past the text.
    for (long long i = 0; i < identityFields; ++i)
        if (!reader.Entry()) break;

    record.traceType = reader.Number(2);
    record.kind = TraceKindOf(record.traceType);
    const bool shown = record.kind != TraceKind::Other;
    record.transducerType = reader.Text(2);
    record.unit = reader.Number(3);
    if (record.kind == TraceKind::Torque) record.unitText = std::string(TorqueUnitText(record.unit));
    // An angle unit without a text leaves unitText empty, so the unit edit keeps its old text.
    if (record.kind == TraceKind::Angle)
        if (const auto text = AngleUnitText(record.unit)) record.unitText = std::string(*text);

    // Both stay 0 unless the parameters carry them, and 0 for both makes TraceScaling fall back to
    // raw values.
    float multiplier = 0;
    float divisor = 0;
    const long long parameterFields = reader.Number(3);
    for (long long i = 0; i < parameterFields; ++i) {
        const std::optional<ReadEntry> entry = reader.Entry();
        if (!entry) break;
        // Entries of unshown kinds or unlisted PIDs are still read, so the reader stays in place,
        // but they are not kept.
        if (!shown || FindTraceParameterRow(entry->pid) == nullptr) continue;
        KeepParameter(record.parameters, entry->pid, entry->value);
        // An unreadable coefficient reads as 0, which TraceScaling does not use.
        if (entry->pid == kCoefficientMultiplierPid) multiplier = ReadDecimal(entry->value).value_or(0);
        if (entry->pid == kCoefficientDivisorPid) divisor = ReadDecimal(entry->value).value_or(0);
    }
    record.scaling = TraceScaling(multiplier, divisor);

    // Every announced field the text holds is stepped over, however many, so
    // that the sample count after them is read at its place.
    const long long resolutionFields = reader.Number(3);
    for (long long i = 0; i < resolutionFields; ++i) {
        const std::optional<ResolutionField> field = reader.Resolution();
        if (!field) break;
        ++record.resolutionFields;
        // Each field overwrites the caption and the step, so the last resolution field wins; a
        // non-time unit there clears an earlier step.
        record.timeCaption = TimeAxisCaption(field->unit);
        record.timeStep = IsTimeUnit(field->unit) ? std::optional(TraceTimeStep{field->value, field->unit})
                                                  : std::nullopt;
    }

    record.announcedSamples = std::max(0LL, reader.Number(5));
    record.textCutShort = reader.cutShort();

    // Example: 3000 announced with 4000 sample bytes keeps min(3000, 2000, 2000) = 2000 values; 10
    // announced with 7 bytes keeps 3, and the odd byte is ignored.
    const auto announced = static_cast<std::size_t>(
        std::min(record.announcedSamples, static_cast<long long>(kMaxTraceSamples)));
    const std::size_t count = std::min(announced, sampleBytes.size() / 2);
    record.rawValues.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        record.rawValues.push_back(RawSampleValue(sampleBytes[2 * i], sampleBytes[2 * i + 1]));
    return record;
}

std::optional<std::string_view> ParameterValue(const TraceRecord& record, int pid) {
    for (const TraceParameter& parameter : record.parameters)
        if (parameter.pid == pid) return parameter.value;
    return std::nullopt;
}

TracePlot PlotOf(const TraceRecord& record) {
    std::vector<float> values;
    values.reserve(record.rawValues.size());
    for (std::uint16_t raw : record.rawValues) values.push_back(record.scaling.Real(raw));
    return PlotValues(record.kind, std::move(values), record.timeCaption);
}

}  // namespace vantrel
