/*
 * Generates deterministic simulated tightening traces. StepEnds splits the sample indices into
 * rundown, snug, elastic and shut-off, and a function per trace type maps each index to an angle,
 * torque or current reading. TraceCurve builds the text part (head, an identifier entry, type,
 * unit, parameter entries, resolution, sample count) and appends the readings as high-byte-first
 * 16-bit words. TraceFaults can drop the coefficients, overstate the count or cut the last byte.
 * Every sample count passes through HeldSamples, so TraceReadings, TraceStepSamples and TraceCurve
 * agree on the same steps.
 */
#include "sim/trace_data.h"

#include <algorithm>
#include <array>

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

constexpr int kMillisecondsUnit = 202;
constexpr int kTimeStepMs = 1;
constexpr int kMultiplierPid = 2214;
constexpr int kDivisorPid = 2213;
// The four step counts go into consecutive PIDs from this one, in step order.
constexpr int kFirstStepSamplesPid = 2215;

// How a curve of each type is sent.
struct TraceShape {
    int type;
    int unit;
    const char* multiplier;
};
// FindShape searches this table, and TraceCurve returns an empty result for any type not in it.
constexpr std::array kShapes{
    TraceShape{kAngleTraceType, 40, kAngleTraceMultiplier},     // degree
    TraceShape{kTorqueTraceType, 1, kTorqueTraceMultiplier},    // Nm
    TraceShape{kCurrentTraceType, 0, kCurrentTraceMultiplier},  // amperes
};

const TraceShape* FindShape(int type) {
    for (const TraceShape& shape : kShapes)
        if (shape.type == type) return &shape;
    return nullptr;
}

// Where the steps of a tightening end, in percent of its samples.
constexpr int kRundownEndPercent = 40;
constexpr int kSnugEndPercent = 55;
constexpr int kElasticEndPercent = 95;

struct StepEnds {
    int rundown;
    int snug;
    int elastic;
    int all;
};

// Integer division truncates. With 500 samples the steps end at 200, 275, 475 and 500. With 1
// sample they end at 0, 0, 0 and 1, so that sample falls in shut-off.
StepEnds Steps(int samples) {
    return {samples * kRundownEndPercent / 100, samples * kSnugEndPercent / 100, samples * kElasticEndPercent / 100,
            samples};
}

// Zero or a negative count still gives one sample, and counts above 2000 are cut to 2000.
int HeldSamples(int samples) { return std::clamp(samples, 1, kMaxTraceSamplesSent); }

// Step k (from 0) of length steps from `from` to `to`, arriving at `to` on the last.
int Ramp(int from, int to, int k, int length) { return from + (to - from) * (k + 1) / length; }

// The rundown's torque: a free-running screw rubbing, 0.5 to 1.5 Nm.
int RundownTorque(int i) {
    // The readings go from 50 to 150 hundredths and back every 20 samples: phase 0 gives 50, phase
    // 10 gives 150 and phase 15 gives 100.
    constexpr int kPeriod = 20;
    const int phase = i % kPeriod;
    const int triangle = phase < kPeriod / 2 ? phase : kPeriod - phase;
    return 100 + triangle * 10 - 50;
}

int TorqueAt(int i, const StepEnds& s) {
    constexpr int kSnugTorque = 500;
    if (i < s.rundown) return RundownTorque(i);
    // Ramp divides by the step length, and each branch is taken only when its step holds at least
    // one sample, so the divisor is never zero.
    if (i < s.snug) return Ramp(100, kSnugTorque, i - s.rundown, s.snug - s.rundown);
    if (i < s.elastic) return Ramp(kSnugTorque, kTargetTorqueReading, i - s.snug, s.elastic - s.snug);
    // Shut-off: the torque falls through zero and settles back to it.
    const int k = i - s.elastic;
    const int length = s.all - s.elastic;
    // With 500 samples, shut-off has 25 samples. The torque falls from 2500 to -30 over 8 of them
    // and climbs back to exactly 0 over the other 17.
    const int fall = std::max(1, length / 3);
    if (k < fall) return Ramp(kTargetTorqueReading, kUndershootReading, k, fall);
    // k is at least fall here, so length - fall is at least 1.
    return Ramp(kUndershootReading, 0, k - fall, length - fall);
}

int AngleAt(int i, const StepEnds& s) {
    constexpr int kRundownAngle = 2880;  // 1440 degrees
    // The angle rises through snug and elastic as one ramp, then holds at kFinalAngleReading
    // through shut-off.
    if (i < s.rundown) return Ramp(0, kRundownAngle, i, s.rundown);
    if (i < s.elastic) return Ramp(kRundownAngle, kFinalAngleReading, i - s.rundown, s.elastic - s.rundown);
    return kFinalAngleReading;
}

// The motor current follows the torque above an idle current of 2 A.
int CurrentAt(int i, const StepEnds& s) { return 200 + std::max(0, TorqueAt(i, s)) * 2 / 5; }

std::string Entry(int pid, std::string_view value) { return ParameterEntryText({pid, "02", "000", 0}, value); }

// Both the curve and the plot limits start with the 10-digit result id followed by the
// 19-character time stamp.
std::string Head(long long resultId, const std::string& timeStamp) {
    return FitNumber(resultId, 10) + FitField(timeStamp, 19, FieldFormat::Text);
}

// The result subscription's figures: the oldest result kept and this, the latest.
constexpr long long kOldestResultTime = 1'796'000'000;

std::string TraceParameters(const TraceRequest& request, int samples, const TraceShape& shape) {
    std::vector<std::string> entries;
    // With coefficients there are 2 + 3 + 4 + 4 = 13 entries, and without them 11. The count is
    // written first as three digits.
    if (!request.faults.missingCoefficients) {
        entries.push_back(Entry(kMultiplierPid, shape.multiplier));
        entries.push_back(Entry(kDivisorPid, "1"));
    }
    entries.push_back(Entry(1000, "005"));  // program
    entries.push_back(Entry(1500, "1"));    // job
    entries.push_back(Entry(1501, "1"));    // job sequence number
    const std::vector<int> steps = TraceStepSamples(samples);
    for (std::size_t k = 0; k < steps.size(); ++k)
        entries.push_back(Entry(kFirstStepSamplesPid + static_cast<int>(k), std::to_string(steps[k])));
    entries.push_back(Entry(50, "1"));
    entries.push_back(Entry(51, std::to_string(request.resultId)));
    entries.push_back(Entry(52, std::to_string(kOldestResultTime)));
    // This value grows with the result id, so each result gets its own figure.
    entries.push_back(Entry(53, std::to_string(kOldestResultTime + request.resultId)));
    std::string text = FitNumber(static_cast<long long>(entries.size()), 3);
    for (const std::string& entry : entries) text += entry;
    return text;
}

// One resolution field: every sample 1 ms after the one before.
std::string Resolution(int samples) {
    // The step's text length is written before it, so a reader knows how many characters hold the
    // step.
    const std::string step = std::to_string(kTimeStepMs);
    return "001" + FitNumber(1, 5) + FitNumber(samples, 5) + FitNumber(static_cast<long long>(step.size()), 3) + "01" +
           FitNumber(kMillisecondsUnit, 3) + step;
}

}  // namespace

std::vector<int> TraceReadings(int traceType, int samples) {
    const int count = HeldSamples(samples);
    const StepEnds steps = Steps(count);
    // An unknown type returns an empty vector before anything is reserved.
    int (*at)(int, const StepEnds&) = nullptr;
    switch (traceType) {
        case kAngleTraceType: at = AngleAt; break;
        case kTorqueTraceType: at = TorqueAt; break;
        case kCurrentTraceType: at = CurrentAt; break;
        default: return {};
    }
    std::vector<int> readings;
    readings.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) readings.push_back(at(i, steps));
    return readings;
}

std::vector<std::uint16_t> ReadBack(const std::vector<int>& readings) {
    std::vector<std::uint16_t> values;
    values.reserve(readings.size());
    // Each value is the magnitude, so -30 reads back as 30.
    for (const int reading : readings) values.push_back(static_cast<std::uint16_t>(reading < 0 ? -reading : reading));
    return values;
}

std::vector<std::uint16_t> AngleTraceReadings(int samples) { return ReadBack(TraceReadings(kAngleTraceType, samples)); }
std::vector<std::uint16_t> TorqueTraceReadings(int samples) {
    return ReadBack(TraceReadings(kTorqueTraceType, samples));
}

std::vector<int> TraceStepSamples(int samples) {
    const StepEnds s = Steps(HeldSamples(samples));
    // The four counts always add up to the held sample count, for example 500 gives 200, 75, 200
    // and 25.
    return {s.rundown, s.snug - s.rundown, s.elastic - s.snug, s.all - s.elastic};
}

TraceCurveData TraceCurve(int traceType, const TraceRequest& request) {
    const TraceShape* shape = FindShape(traceType);
    if (shape == nullptr) return {};
    const int samples = HeldSamples(request.samples);
    // Only the announced count changes; exactly `samples` readings are still written.
    const int announced = request.faults.moreSamplesAnnounced ? kOverAnnouncedSamples : samples;

    TraceCurveData data;
    data.text = Head(request.resultId, request.timeStamp) + "001" +
                ParameterEntryText({1, "04", "000", 0}, "SIMVIN" + FitNumber(request.resultId, 7)) +
                FitNumber(traceType, 2) + "01" + FitNumber(shape->unit, 3) + TraceParameters(request, samples, *shape) +
                Resolution(samples) + FitNumber(announced, 5);
    for (const int reading : TraceReadings(traceType, samples)) {
        // The cast wraps a negative reading modulo 65536, and the high byte goes first.
        const auto word = static_cast<std::uint16_t>(reading);  // two's complement for an undershoot
        data.samples += static_cast<char>(word >> 8);
        data.samples += static_cast<char>(word & 0xFF);
    }
    // At least one sample always exists, so there are at least two bytes to cut from.
    if (request.faults.shortSampleBuffer) data.samples.pop_back();
    return data;
}

std::string PlotLimitsData(long long resultId, const std::string& timeStamp) {
    // The set's torque and angle limits around the curve the simulator draws.
    return Head(resultId, timeStamp) + "006" + Entry(2000, "25.00") + Entry(2002, "28.00") + Entry(2003, "22.00") +
           Entry(2010, "1620") + Entry(2012, "1700") + Entry(2013, "1500");
}

}  // namespace vantrel::sim
