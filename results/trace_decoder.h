#pragma once
// The trace curve (MID 0900): its text part (identifier, time stamp, type,
// transducer, unit, trace parameters, resolution fields, sample count) and its
// binary samples, decoded into a record. Texts are kept as the bytes received;
// samples become raw values by the 0xEFFF rule and real values only through
// the record's scaling. Pure.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/trace_plot.h"
#include "results/trace_scaling.h"
#include "results/trace_texts.h"

namespace vantrel {

inline constexpr std::size_t kMaxTraceSamples = 2000;

// The trace parameters that are shown, and where. A row of 0 is no table row:
// PIDs 50 to 53 go to the result subscription window, 52 and 53 as times.
struct TraceParameterRow {
    int pid;
    std::string_view edit;
    int tableRow;
    bool secondsSince1970;
};
std::span<const TraceParameterRow> TraceParameterRows();
const TraceParameterRow* FindTraceParameterRow(int pid);

inline constexpr int kCoefficientDivisorPid = 2213;
inline constexpr int kCoefficientMultiplierPid = 2214;

struct TraceTimeStep {
    long long value = 0;
    long long unit = 0;
    bool operator==(const TraceTimeStep&) const = default;
};

struct TraceParameter {
    int pid = 0;
    std::string value;  // as received
};

struct TraceRecord {
    std::string resultId;        // the 10 characters as received
    std::string timeStamp;       // the 19 characters as received
    long long traceType = 0;
    TraceKind kind = TraceKind::Other;
    std::string transducerType;  // the 2 characters as received
    long long unit = 0;
    // The unit edit's new text; none for an angle unit outside the table (the
    // edit keeps its text) and for the types that are not shown.
    std::optional<std::string> unitText;
    // Angle and torque traces only: the parameters of the table, one per PID
    // (a PID received twice keeps its later value), in the order first received.
    std::vector<TraceParameter> parameters;
    TraceScaling scaling;
    int resolutionFields = 0;    // read whole
    std::string timeCaption;     // from the unit of the last resolution field
    // The time between two samples: the last resolution field's value, when
    // its unit is a time (200 seconds, 201 minutes, 202 milliseconds).
    std::optional<TraceTimeStep> timeStep;
    long long announcedSamples = 0;  // N as received (below 0 read as 0)
    // At most N, at most kMaxTraceSamples, and no more than the sample bytes hold.
    std::vector<std::uint16_t> rawValues;
    // The text part ended before what its counts announced.
    bool textCutShort = false;
};

// The two bytes of a sample, most significant first, as a raw value: 0xEFFF and
// above stand for 65536 - reading (a negative reading shown by its magnitude).
std::uint16_t RawSampleValue(unsigned char high, unsigned char low);

TraceRecord DecodeTrace(std::string_view text, std::span<const unsigned char> sampleBytes);
inline TraceRecord DecodeTrace(std::string_view text, std::string_view sampleBytes) {
    return DecodeTrace(text, std::span(reinterpret_cast<const unsigned char*>(sampleBytes.data()), sampleBytes.size()));
}

// The value of a parameter the record carries.
std::optional<std::string_view> ParameterValue(const TraceRecord& record, int pid);

// What the trace window of the record's kind draws on receipt.
TracePlot PlotOf(const TraceRecord& record);

}  // namespace vantrel
