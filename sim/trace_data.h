#pragma once
// The trace curves a simulated controller sends for one tightening (MID 0900):
// angle, torque and current against time, 1 ms a sample, shaped like a real
// joint (rundown, snug, elastic rise to the target torque, shut-off with a
// small undershoot), and their plot limits (MID 0901). Pure and deterministic:
// the same result id and sample count always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::sim {

inline constexpr int kAngleTraceType = 1;
inline constexpr int kTorqueTraceType = 2;
inline constexpr int kCurrentTraceType = 3;

inline constexpr int kDefaultTraceSamples = 500;
inline constexpr int kMaxTraceSamplesSent = 2000;
// What a trace announces with moreSamplesAnnounced: beyond what any trace may hold.
inline constexpr int kOverAnnouncedSamples = 2500;

// Real value = reading x multiplier (PID 2214); the divisor (PID 2213) is 1.
inline constexpr const char* kAngleTraceMultiplier = "0.5";
inline constexpr const char* kTorqueTraceMultiplier = "0.01";
inline constexpr const char* kCurrentTraceMultiplier = "0.01";
// The torque the elastic rise ends at, in hundredths (25.00 Nm), and where the
// angle comes to rest, in half degrees (1620 degrees).
inline constexpr int kTargetTorqueReading = 2500;
inline constexpr int kFinalAngleReading = 3240;
inline constexpr int kUndershootReading = -30;

// Misbehaviour of the traces on purpose.
struct TraceFaults {
    bool shortSampleBuffer = false;     // the last sample lacks its second byte
    bool moreSamplesAnnounced = false;  // the count says kOverAnnouncedSamples
    bool missingCoefficients = false;   // neither multiplier nor divisor is sent
};

struct TraceRequest {
    long long resultId = 1;
    std::string timeStamp = "2026-12-13:05:09:26";
    int samples = kDefaultTraceSamples;  // held to 1 .. kMaxTraceSamplesSent
    TraceFaults faults;
};

// The readings of a curve, signed: a negative one goes on the line as its
// 16-bit two's complement (-30 as 0xFFE2). Empty for a type with no curve.
std::vector<int> TraceReadings(int traceType, int samples);
// The readings as a tester reads them back: a negative one by its magnitude.
std::vector<std::uint16_t> ReadBack(const std::vector<int>& readings);
std::vector<std::uint16_t> AngleTraceReadings(int samples = kDefaultTraceSamples);
std::vector<std::uint16_t> TorqueTraceReadings(int samples = kDefaultTraceSamples);

// Samples per step (rundown, snug, elastic, shut-off) of a curve of this many
// samples: PIDs 2215 to 2218.
std::vector<int> TraceStepSamples(int samples);

struct TraceCurveData {
    std::string text;     // the data field up to the NUL
    std::string samples;  // the binary part after the NUL
    // Both as a MID 0900 data field: its Length counts every byte of it.
    std::string whole() const { return text + '\0' + samples; }
};

// A curve of one of the types above; an empty text for any other type.
TraceCurveData TraceCurve(int traceType, const TraceRequest& request);
// The final torque and the largest angle, for the charts.
std::string PlotLimitsData(long long resultId, const std::string& timeStamp);

}  // namespace vantrel::sim
