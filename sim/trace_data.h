#pragma once
// The trace curves a simulated controller sends: an angle and a torque curve
// (MID 0900) of one tightening with a small fixed shape, and their plot limits
// (MID 0901). Pure; the same result id always gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::sim {

// The readings of the two curves, most significant byte first on the line.
std::vector<std::uint16_t> AngleTraceReadings();
std::vector<std::uint16_t> TorqueTraceReadings();
// Real value = reading x this multiplier (PID 2214).
inline constexpr const char* kAngleTraceMultiplier = "0.5";
inline constexpr const char* kTorqueTraceMultiplier = "0.01";

struct TraceCurveData {
    std::string text;     // the data field up to the NUL
    std::string samples;  // the binary part after the NUL
    // Both as a MID 0900 data field: its Length counts every byte of it.
    std::string whole() const { return text + '\0' + samples; }
};

TraceCurveData AngleTraceData(long long resultId, const std::string& timeStamp);
TraceCurveData TorqueTraceData(long long resultId, const std::string& timeStamp);
// Final torque 25.00 and maximum angle 720 for the charts.
std::string PlotLimitsData(long long resultId, const std::string& timeStamp);

}  // namespace vantrel::sim
