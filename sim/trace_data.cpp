#include "sim/trace_data.h"

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

constexpr int kTraceMultiplierPid = 2214;
constexpr int kMillisecondsUnit = 202;
constexpr int kDegreeUnit = 40;
constexpr int kNewtonMetreUnit = 1;

std::string Entry(int pid, std::string_view value) { return ParameterEntryText({pid, "02", "000", 0}, value); }

std::string Head(long long resultId, const std::string& timeStamp) {
    std::string stamp = timeStamp;
    stamp.resize(19, ' ');
    return ZeroPadded(resultId, 10) + stamp;
}

// One curve: no identifiers, the multiplier as its only parameter, one
// resolution field of 1 ms per sample, then the samples.
TraceCurveData Curve(long long resultId, const std::string& timeStamp, int traceType, int unit,
                     const char* multiplier, const std::vector<std::uint16_t>& readings) {
    TraceCurveData data;
    data.text = Head(resultId, timeStamp) + "000" + ZeroPadded(traceType, 2) + "01" + ZeroPadded(unit, 3) + "001" +
                Entry(kTraceMultiplierPid, multiplier) + "001" + "00001" + ZeroPadded(static_cast<long long>(readings.size()), 5) +
                "001" + "01" + ZeroPadded(kMillisecondsUnit, 3) + "1" + ZeroPadded(static_cast<long long>(readings.size()), 5);
    for (const std::uint16_t reading : readings) {
        data.samples += static_cast<char>(reading >> 8);
        data.samples += static_cast<char>(reading & 0xFF);
    }
    return data;
}

}  // namespace

// A rundown: the angle rises steadily, the torque stays low and then climbs.
std::vector<std::uint16_t> AngleTraceReadings() { return {0, 20, 40, 60, 80, 100, 120, 140, 160, 180}; }
// Readings with a NUL byte (0, 0x0A00) must not end the telegram early.
std::vector<std::uint16_t> TorqueTraceReadings() { return {0, 50, 100, 150, 200, 400, 800, 1600, 2500, 0x0A00}; }

TraceCurveData AngleTraceData(long long resultId, const std::string& timeStamp) {
    return Curve(resultId, timeStamp, 1, kDegreeUnit, kAngleTraceMultiplier, AngleTraceReadings());
}

TraceCurveData TorqueTraceData(long long resultId, const std::string& timeStamp) {
    return Curve(resultId, timeStamp, 2, kNewtonMetreUnit, kTorqueTraceMultiplier, TorqueTraceReadings());
}

std::string PlotLimitsData(long long resultId, const std::string& timeStamp) {
    return Head(resultId, timeStamp) + "002" + Entry(2000, "25.00") + Entry(2012, "720");
}

}  // namespace vantrel::sim
