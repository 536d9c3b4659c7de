/*
 * Builds the data field of a simulated sync result. SyncSpindles expands one SyncResultSample into
 * a record per spindle: the first spindle carries the sample's own statuses, and each later one is
 * OK with its torque and angle stepped up. SyncResultData joins those records and places them
 * after the numbered fields at fixed offsets through LayOutFields.
 */
#include "sim/sync_result_data.h"

#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

using F = FieldFormat;

// Spindle k takes entry k % 3, so spindles 1 to 4 get the statuses 1, 3, 0, 1.
constexpr int kSpindleStatuses[] = {1, 3, 0};

std::string SpindleRecord(const SyncSpindleSample& spindle) {
    // Each record is 2+2+1+1+6+1+5 = 18 characters wide, so the record block is 18 characters for
    // each spindle.
    return FitNumber(spindle.spindle, 2) + FitNumber(spindle.channel, 2) + FitNumber(spindle.status, 1) +
           FitNumber(spindle.torqueStatus, 1) + FitNumber(spindle.torque, 6) + FitNumber(spindle.angleStatus, 1) +
           FitNumber(spindle.angle, 5);
}

}  // namespace

std::vector<SyncSpindleSample> SyncSpindles(const SyncResultSample& sync) {
    std::vector<SyncSpindleSample> spindles;
    // A spindle count of zero or less makes no records at all.
    for (int k = 0; k < sync.spindles; ++k) {
        SyncSpindleSample spindle;
        spindle.spindle = k + 1;
        spindle.channel = k + 1;
        spindle.status = kSpindleStatuses[k % std::size(kSpindleStatuses)];
        spindle.torqueStatus = k == 0 ? sync.torqueStatus : 1;
        // Worked example with torque 2000 and angle 180: the third spindle (k = 2) gets torque
        // 2020 and angle 182.
        spindle.torque = sync.torque + 10 * k;
        spindle.angleStatus = k == 0 ? sync.angleStatus : 1;
        spindle.angle = sync.angle + k;
        spindles.push_back(spindle);
    }
    return spindles;
}

std::string SyncResultData(const SyncResultSample& sync) {
    std::string records;
    for (const SyncSpindleSample& spindle : SyncSpindles(sync)) records += SpindleRecord(spindle);
    const auto number = [](long long value) { return std::to_string(value); };
    // Each offset is the previous offset plus its width plus 2, leaving a two-character gap before
    // every field. For example 2+2+2 = 6, 6+25+2 = 33, and 151+1+2 = 154 for the records, whose
    // width is their actual length.
    const PlacedField fields[] = {
        {2, 2, F::Number, number(sync.announcedSpindles.value_or(sync.spindles))},
        {6, 25, F::Text, sync.vin},
        {33, 2, F::Number, number(sync.jobId)},
        {37, 3, F::Number, number(sync.psetId)},
        {42, 4, F::Number, number(sync.batchSize)},
        {48, 4, F::Number, number(sync.batchCounter)},
        {54, 1, F::Number, number(sync.batchStatus)},
        {57, 6, F::Number, number(sync.torqueMin)},
        {65, 6, F::Number, number(sync.torqueMax)},
        {73, 6, F::Number, number(sync.torqueTarget)},
        {81, 5, F::Number, number(sync.angleMin)},
        {88, 5, F::Number, number(sync.angleMax)},
        {95, 5, F::Number, number(sync.angleTarget)},
        {102, 19, F::Text, sync.psetTime},
        {123, 19, F::Text, sync.time},
        {144, 5, F::Number, number(sync.syncId)},
        {151, 1, F::Number, sync.ok ? "1" : "0"},
        {154, records.size(), F::Text, records},
    };
    return LayOutFields(fields, true);
}

}  // namespace vantrel::sim
