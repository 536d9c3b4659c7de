#pragma once
// The data field of a sync result (MID 0101) as a controller lays it out: the
// numbered fields 01 to 17, then the spindle records (field 18).
#include <optional>
#include <string>
#include <vector>

namespace vantrel::sim {

struct SyncSpindleSample {
    int spindle = 1;
    int channel = 1;
    int status = 1;  // 0 NOK, 1 OK, 2 decrement, 3 increment
    int torqueStatus = 1;  // 0 low, 1 OK, 2 high
    int torque = 2000;  // hundredths
    int angleStatus = 1;
    int angle = 180;
};

struct SyncResultSample {
    std::string time = "2026-12-12:10:00:00";
    bool ok = true;
    // The first spindle's statuses and values (the result panel shows them).
    int torqueStatus = 1;
    int torque = 2000;
    int angleStatus = 1;
    int angle = 180;
    // Spindle records laid out: spindle k + 1 on channel k + 1, with the
    // statuses OK, increment, NOK in turn.
    int spindles = 3;
    // A count that differs from the records laid out (a faulty controller).
    std::optional<int> announcedSpindles;
    std::string vin = "SIMVIN-SYNC";
    int jobId = 1;
    int psetId = 1;
    int batchSize = 10;
    int batchCounter = 1;
    int batchStatus = 0;  // 0 not completed, 1 OK
    int torqueMin = 1800, torqueMax = 2200, torqueTarget = 2000;  // hundredths
    int angleMin = 90, angleMax = 270, angleTarget = 180;
    std::string psetTime = "2026-12-01:08:00:00";
    int syncId = 1;
};

// The spindle records the sample lays out.
std::vector<SyncSpindleSample> SyncSpindles(const SyncResultSample& sync);
std::string SyncResultData(const SyncResultSample& sync);

}  // namespace vantrel::sim
