/*
 * Turns decoded records into what the job status, identifier and radio tool windows show. Each
 * function maps one record to texts, widths or lamps and keeps no state.
 */
#include "monitors/status_presenters.h"

namespace vantrel {

JobStatusTexts JobStatusTextsOf(const JobInfo& job) {
    JobStatusTexts texts;
    // Job 7 shows as "J7".
    texts.id = "J" + std::to_string(job.jobId);
    texts.mode = job.batchMode;
    texts.status = job.statusText;
    texts.statusColour = job.statusColour;
    texts.size = job.size;
    texts.count = job.count;
    texts.currentStep = job.currentStep;
    texts.totalSteps = job.totalSteps;
    texts.stepType = job.stepType;
    texts.tightStatus = job.tightStatus;
    texts.timeStamp = job.timeStamp;
    return texts;
}

ResultPartTexts ResultPartTextsOf(const VehicleId& vin) {
    ResultPartTexts texts;
    // Parts beyond what the record carries stay nullopt, so the window keeps what it showed there.
    for (std::size_t part = 0; part < vin.parts.size() && part < texts.size(); ++part) texts[part] = vin.parts[part];
    return texts;
}

std::array<int, kComparedColumns> ComparisonWidths(bool comparing) {
    // While comparing, the current and old identifiers get 180 each and the counters get 40.
    // Otherwise the current identifiers take 400 and the other two columns get 0.
    if (comparing) return {180, 180, 40};
    return {400, 0, 0};
}

namespace {

void Paint(RadioToolLamp& lamp, const std::optional<bool>& reported) {
    // An empty optional leaves the lamp as it was.
    if (reported) lamp = *reported ? RadioToolLamp::Green : RadioToolLamp::Red;
}

}  // namespace

RadioToolLamps ApplyRadioToolStatus(RadioToolLamps lamps, const RadioToolStatus& status) {
    Paint(lamps.psetJob, status.psetJobStatus);
    Paint(lamps.identifier, status.identifierStatus);
    Paint(lamps.toolLock, status.toolLockStatus);
    return lamps;
}

}  // namespace vantrel
