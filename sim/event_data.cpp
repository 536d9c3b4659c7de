/*
 * Builds the data fields of the telegrams the simulated controller reports unasked: alarms, job
 * info, vehicle id, identifiers and radio tool status are mostly placed at fixed offsets through
 * LayOutFields, with their two-digit parameter numbers, while the identifier and radio tool
 * records are concatenated fixed-width pieces. EventTopic tells which subscription MID an event
 * needs before it may be sent. DemoEvent turns a running counter into one of ten event kinds with
 * varying contents, and DemoCycle interleaves those events with the I/O demo steps into one
 * endless sequence.
 */
#include "sim/event_data.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

using F = FieldFormat;

// Must equal the number of cases DemoEvent distinguishes, cases 0 to 8 plus default, or DemoCycle
// would skip or repeat kinds.
constexpr long long kDemoEvents = 10;  // the kinds DemoEvent cycles through

std::string Digit(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string AlarmIndicationData(const AlarmSample& alarm, int revision) {
    // Revision 2 widens the code to five characters, which moves every later offset by one, and
    // appends the text at its own length, so the text is never cut or padded.
    if (revision == 2) {
        const PlacedField fields[] = {{2, 5, F::Text, alarm.code},
                                      {9, 1, F::Number, Digit(alarm.controllerReady)},
                                      {12, 1, F::Number, Digit(alarm.toolReady)},
                                      {15, 19, F::Text, alarm.time},
                                      {36, alarm.text.size(), F::Text, alarm.text}};
        return LayOutFields(fields, true);
    }
    const PlacedField fields[] = {{2, 4, F::Text, alarm.code},
                                  {8, 1, F::Number, Digit(alarm.controllerReady)},
                                  {11, 1, F::Number, Digit(alarm.toolReady)},
                                  {14, 19, F::Text, alarm.time}};
    return LayOutFields(fields, true);
}

std::string AlarmStatusData(const AlarmSample& alarm, bool active) {
    const PlacedField fields[] = {{2, 1, F::Number, Digit(active)},
                                  {5, 4, F::Text, alarm.code},
                                  {11, 1, F::Number, Digit(alarm.controllerReady)},
                                  {14, 1, F::Number, Digit(alarm.toolReady)},
                                  {17, 19, F::Text, alarm.time}};
    return LayOutFields(fields, true);
}

std::string JobInfoData(const JobInfoSample& job, int revision) {
    // From revision 2 on the job id takes four digits instead of two, and every later field moves
    // by the same 2; e.g. the status value sits at 8 instead of 6.
    const std::size_t shift = revision == 0 || revision == 1 ? 0 : 2;
    std::vector<PlacedField> fields{{2, 2 + shift, F::Number, std::to_string(job.jobId)},
                                    {6 + shift, 1, F::Number, std::to_string(job.status)},
                                    {9 + shift, 1, F::Number, std::to_string(job.batchMode)},
                                    {12 + shift, 4, F::Number, std::to_string(job.size)},
                                    {18 + shift, 4, F::Number, std::to_string(job.count)},
                                    {24 + shift, 19, F::Text, job.time}};
    // These offsets assume the shifted layout: time ends at 26 + 19 = 45, its successor's number
    // takes 45 and 46, so the value lands at 47, and likewise 52, 57 and 61.
    if (revision >= 3) {
        fields.push_back({47, 3, F::Number, std::to_string(job.currentStep)});
        fields.push_back({52, 3, F::Number, std::to_string(job.totalSteps)});
        fields.push_back({57, 2, F::Number, std::to_string(job.stepType)});
    }
    if (revision >= 4) fields.push_back({61, 2, F::Number, std::to_string(job.tightStatus)});
    return LayOutFields(fields, true);
}

std::string VehicleIdData(const std::array<std::string, 4>& parts, int revision) {
    // Other revisions send the first part unpadded and unnumbered.
    if (revision != 2) return parts[0];
    const PlacedField fields[] = {{2, 25, F::Text, parts[0]},
                                  {29, 25, F::Text, parts[1]},
                                  {56, 25, F::Text, parts[2]},
                                  {83, 25, F::Text, parts[3]}};
    return LayOutFields(fields, true);
}

std::string MultipleIdentifiersData(const std::array<IdentifierSample, 4>& parts) {
    std::string data;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const IdentifierSample& part = parts[i];
        // Each part is 2 + 1 + 2 + 2 + 25 = 32 characters with no parameter numbers, so four parts
        // always give 128; a status above 99 keeps only its lowest two digits.
        data += FitNumber(static_cast<long long>(i + 1), 2);
        data += part.type;
        data += FitNumber(part.workOrder ? 1 : 0, 2);
        data += FitNumber(part.status, 2);
        data += FitField(part.identifier, 25, F::Text);
    }
    return data;
}

std::string RadioToolStatusData(const std::vector<RadioToolEntry>& entries) {
    // A count, then per entry a 15-character head before the value; e.g. {4000, "1"} gives "04000"
    // "001" "01" "000" "0000" "1".
    std::string data = FitNumber(static_cast<long long>(entries.size()), 3);
    for (const RadioToolEntry& entry : entries) {
        // PID, length, data type, unit, step, value.
        data += FitNumber(entry.pid, 5) + FitNumber(static_cast<long long>(entry.value.size()), 3) + "01" + "000" +
                "0000" + entry.value;
    }
    return data;
}

int EventTopic(int eventMid) {
    struct Topic {
        int event;
        int subscription;
    };
    // Several events can share one subscription; e.g. 71, 74 and 76 all need 70.
    constexpr Topic kTopics[] = {{22, 21},   {35, 34},   {52, 51},   {71, 70},   {74, 70},   {76, 70},
                                 {101, 100}, {106, 105}, {107, 105}, {121, 120}, {122, 120}, {123, 120},
                                 {124, 120}, {152, 151}, {211, 210}, {217, 216}, {221, 220}, {251, 250},
                                 {700, 8},   {900, 8},   {901, 8},   {91, 90},   {262, 261}};
    // A linear search; an unlisted MID gives 0, meaning no subscription is needed.
    for (const Topic& topic : kTopics)
        if (topic.event == eventMid) return topic.subscription;
    return 0;
}

EventTelegram DemoEvent(long long n, int spindles) {
    const int step = static_cast<int>(n % kDemoEvents);
    // Round runs 1 to 9 and advances once per ten events, so the alarm code stays four characters,
    // "E101" to "E109", the width of the revision 1 alarm field; e.g. n = 23 gives step 3, round
    // 3, vehicle id "SIMVIN3".
    const int round = static_cast<int>((n / kDemoEvents) % 9) + 1;
    AlarmSample alarm;
    alarm.code = "E10" + std::to_string(round);
    switch (step) {
        case 0: return {71, 1, AlarmIndicationData(alarm, 1)};
        case 1: return {74, 1, ""};
        case 2: {
            JobInfoSample job;
            job.jobId = round;
            job.count = round;
            return {35, 1, JobInfoData(job, 1)};
        }
        case 3: return {52, 2, VehicleIdData({"SIMVIN" + std::to_string(round), "PART2", "PART3", "PART4"}, 2)};
        case 4: {
            std::array<IdentifierSample, 4> parts{};
            parts[0] = {'1', true, 1, "WO-" + std::to_string(round)};
            parts[1] = {'2', false, round % 2, "OPT-" + std::to_string(round)};
            // Type '0' marks these two parts as carrying no identifier.
            parts[2] = {'0', false, 5, ""};
            parts[3] = {'0', false, 5, ""};
            return {152, 1, MultipleIdentifiersData(parts)};
        }
        case 5: {
            SyncResultSample sync;
            // Every third round (3, 6, 9) reports a failed sync; torque runs 1910 to 1990.
            sync.ok = round % 3 != 0;
            sync.torque = 1900 + round * 10;
            sync.syncId = round;
            return {101, 1, SyncResultData(sync)};
        }
        case 6: return {700, 1, RadioToolStatusData({{4000, "1"}, {4001, round % 2 ? "1" : "0"}, {4002, "1"}})};
        case 7: {
            SyncStatusSample sync;
            sync.spindles = spindles;
            sync.syncId = round;
            // The max keeps the modulo away from zero when no spindles are configured; e.g. round
            // 6 with 8 spindles fails spindle 7, and with 0 spindles it fails spindle 1.
            if (round % 3 == 0) sync.failedSpindles = {round % std::max(spindles, 1) + 1};
            return {91, 1, SyncStatusData(sync)};
        }
        // Through the pairing statuses, one each round.
        case 8: return {kPairingStatusMid, 1, PairingStatusData(round, "2026-12-12:10:00:00")};
        default: return {262, 1, ToolTagData("0A1B2C" + FitNumber(round, 2))};
    }
}

DemoTurn DemoCycle(long long n, int spindles) {
    constexpr auto kIoSteps = static_cast<long long>(std::size(kIoDemoSteps));
    constexpr long long kTurns = kDemoEvents + kIoSteps;
    // Turns 0 to 9 of each cycle are demo events, the rest index the I/O steps in order.
    const long long turn = n % kTurns;
    if (turn >= kDemoEvents) return kIoDemoSteps[turn - kDemoEvents];
    // The event counter grows by ten per full cycle, so rounds keep advancing across cycles; e.g.
    // n = kTurns + 2 gives DemoEvent(12), step 2 of round 2.
    return DemoEvent(n / kTurns * kDemoEvents + turn, spindles);
}

}  // namespace vantrel::sim
