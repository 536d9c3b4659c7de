/*
 * Turns the data fields of alarm, job info, vehicle id, multiple identifier and radio tool status
 * telegrams into display records, reading each field at the offsets given by the status layouts.
 * Every read goes through CharAt, Text, FieldText or FieldNumber. A short data field therefore
 * yields '\0', empty text or 0 instead of reading past its end, and the decoders pick their
 * defaults from those values. Only WorkOrderState::Apply keeps state: it remembers each identifier
 * part's last text and change counter from one telegram to the next, so its calls must follow the
 * order in which the telegrams arrive.
 */
#include "protocol/status_decoders.h"

#include <array>

#include "protocol/parameter_entry.h"
#include "protocol/status_layouts.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

char CharAt(std::string_view data, std::size_t offset) { return offset < data.size() ? data[offset] : '\0'; }

// A layout width of 0 takes everything from the offset to the end; any other width is clamped by
// FieldText to what is left.
std::string_view Text(std::string_view data, const LayoutField& field) {
    return field.width == 0 ? FieldRest(data, field.offset) : FieldText(data, field.offset, field.width);
}
char Digit(std::string_view data, const LayoutField& field) { return CharAt(data, field.offset); }

// Indexed by the revision 4 job tightening status number, 0 to 10; DecodeJobInfo shows "NOK" for
// any other value.
constexpr std::array<std::string_view, 11> kTightStatus{"OFF",        "OK",         "NOK",       "ABORTED",
                                                        "INCREMENTED", "DECREMENTED", "BYPASSED", "RESET BATCH",
                                                        "LOOSENING",  "FREE BATCH", "JOB ABORTED"};

}  // namespace

AlarmIndication DecodeAlarmIndication(std::string_view data, int revision) {
    AlarmIndication alarm;
    namespace layout = status_layouts::alarm;
    // Only revision 2 uses the wide layout, with a five-character code and an alarm text after the
    // time; every other revision, unknown ones included, uses the four-character layout.
    const bool wide = revision == layout::kWideRevision;
    const LayoutField& code = wide ? layout::kWideCode : layout::kCode;
    // A four-character code such as "A123" gives the event number "123", the characters after the
    // letter.
    alarm.code = std::string(Text(data, code));
    // The event number is the code without its letter.
    alarm.eventNumber = std::string(FieldText(data, code.offset + 1, code.width - 1));
    alarm.controllerReady = Digit(data, wide ? layout::kWideControllerReady : layout::kControllerReady) == '1';
    alarm.toolReady = Digit(data, wide ? layout::kWideToolReady : layout::kToolReady) == '1';
    // The wide list entry adds the alarm text after a space; the narrow list entry is the status
    // text alone.
    if (wide) {
        alarm.statusText = "Alarm Indication" + std::string(Text(data, layout::kWideTime));
        alarm.listText = alarm.statusText + " " + std::string(Text(data, layout::kWideText));
    } else {
        alarm.statusText = "Alarm Indication " + std::string(Text(data, layout::kTime));
        alarm.listText = alarm.statusText;
    }
    return alarm;
}

// Empty text or any non-digit gives no value, so a code cut short to nothing never matches the
// option; "012" gives 12.
std::optional<long long> EventNumberValue(const std::string& eventNumber) {
    if (eventNumber.empty()) return std::nullopt;
    long long value = 0;
    for (char c : eventNumber) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

AlarmStatus DecodeAlarmStatus(std::string_view data) {
    AlarmStatus status;
    namespace layout = status_layouts::alarm_status;
    status.active = Digit(data, layout::kActive) == '1';
    status.code = std::string(Text(data, layout::kCode));
    // With no active alarm the other fields are not read: both ready flags stay false and the code
    // stands as the status text.
    if (!status.active) {
        status.statusText = status.code;
        return status;
    }
    status.controllerReady = Digit(data, layout::kControllerReady) == '1';
    status.toolReady = Digit(data, layout::kToolReady) == '1';
    status.statusText = "Alarm Status " + std::string(Text(data, layout::kTime));
    return status;
}

JobInfo DecodeJobInfo(std::string_view data, int revision) {
    JobInfo job;
    namespace layout = status_layouts::job_info;
    // Revision 2 and later move every field after the job id two places on, so the status at
    // offset 6 is read at 8.
    const std::size_t shift = revision == 0 || revision == 1 ? 0 : layout::kShift;
    const LayoutField& jobId = shift == 0 ? layout::kJobId : layout::kWideJobId;
    auto shifted = [&](const LayoutField& field) { return FieldText(data, field.offset + shift, field.width); };
    job.jobId = static_cast<int>(FieldNumber(data, jobId.offset, jobId.width));
    job.status = CharAt(data, layout::kStatus.offset + shift);
    // Status '3' reads "Job Aborted" only when fiveValues is set; otherwise it joins every other
    // unknown status as "Job NOK". keepsJobField is true only for '0'.
    auto applyStatus = [&job](char status, bool fiveValues) {
        job.keepsJobField = status == '0';
        if (status == '0') {
            job.statusText = "Not Completed";
            job.statusColour = JobInfo::Colour::White;
        } else if (status == '1') {
            job.statusText = "Job OK";
            job.statusColour = JobInfo::Colour::Lime;
        } else if (fiveValues && status == '3') {
            job.statusText = "Job Aborted";
            job.statusColour = JobInfo::Colour::Red;
        } else {
            job.statusText = "Job NOK";
            job.statusColour = JobInfo::Colour::Red;
        }
    };
    // The first pass treats '3' as NOK; revision 4 repeats it below with five values, overwriting
    // the text and colour.
    applyStatus(job.status, false);
    // A missing batch mode character reads as '\0' and so shows "OK+NOK bolts counted".
    job.batchMode = CharAt(data, layout::kBatchMode.offset + shift) == '0' ? "OK bolts counted" : "OK+NOK bolts counted";
    job.size = std::string(shifted(layout::kSize));
    job.count = std::string(shifted(layout::kCount));
    job.timeStamp = std::string(shifted(layout::kTime));
    // Revision 4 keeps the step fields of revision 3 in front of its tight status.
    if (revision == 3 || revision == 4) {
        // The step offsets already include the wide job id, so no shift is added; a field the data
        // does not reach replaces the "NA" default with empty text.
        job.currentStep = std::string(Text(data, layout::kCurrentStep));
        job.totalSteps = std::string(Text(data, layout::kTotalSteps));
        job.stepType = std::string(Text(data, layout::kStepType));
    }
    if (revision == 4) {
        applyStatus(job.status, true);
        // A missing or non-numeric tight status reads as 0 and shows "OFF"; 11 or more shows
        // "NOK"; revisions below 4 keep "NA".
        const long long tight = FieldNumber(data, layout::kTightStatus.offset, layout::kTightStatus.width);
        job.tightStatus = tight >= 0 && tight < static_cast<long long>(kTightStatus.size())
                              ? std::string(kTightStatus[static_cast<std::size_t>(tight)])
                              : "NOK";
    }
    return job;
}

VehicleId DecodeVehicleId(std::string_view data, int revision) {
    VehicleId vin;
    // Revision 2 gives four 25-character parts, each empty when the data ends before it; every
    // other revision passes the whole field as one part.
    if (revision == status_layouts::vehicle_id::kPartsRevision) {
        for (const LayoutField& part : status_layouts::vehicle_id::kParts) vin.parts.emplace_back(Text(data, part));
        return vin;
    }
    vin.parts.emplace_back(data);
    vin.newVinText = true;
    return vin;
}

std::array<IdentifierPart, kIdentifierParts> DecodeMultipleIdentifiers(std::string_view data) {
    std::array<IdentifierPart, kIdentifierParts> parts;
    for (std::size_t i = 0; i < kIdentifierParts; ++i) {
        namespace layout = status_layouts::identifiers;
        // Part i starts at i times 32; a record past the end is empty, so its type is '\0', its
        // flag false, its status -1 and its identifier empty.
        const std::string_view record = FieldText(data, i * layout::kRecordWidth, layout::kRecordWidth);
        IdentifierPart& part = parts[i];
        part.type = CharAt(record, layout::kType.offset);
        part.workOrder = FieldNumber(record, layout::kWorkOrder.offset, layout::kWorkOrder.width) == 1;
        // A present but non-numeric status reads as 0, "Not accepted"; a missing one keeps -1 and
        // shows "Unknown".
        if (!Text(record, layout::kStatus).empty())
            part.status = FieldNumber(record, layout::kStatus.offset, layout::kStatus.width);
        part.identifier = std::string(Text(record, layout::kIdentifier));
    }
    return parts;
}

std::string_view IdentifierStatusText(long long status) {
    // Status 5 has an empty text; -1 and any value above 5 give "Unknown".
    constexpr std::array<std::string_view, 6> kTexts{"Not accepted", "Accepted", "Bypassed", "Reset", "Next", ""};
    return status >= 0 && status < static_cast<long long>(kTexts.size()) ? kTexts[static_cast<std::size_t>(status)]
                                                                          : "Unknown";
}

WorkOrderRows WorkOrderState::Apply(std::string_view data) {
    const auto parts = DecodeMultipleIdentifiers(data);
    WorkOrderRows rows;
    int workOrders = 0;
    int optionals = 0;
    for (std::size_t i = 0; i < kIdentifierParts; ++i) {
        const IdentifierPart& part = parts[i];
        WorkOrderRow& row = rows[i];
        row.workOrder = part.workOrder ? "Yes" : "No";
        // A part cut off by a short telegram counts as no identifier.
        row.shown = part.type != '0' && part.type != '\0';
        if (row.shown) {
            // Shown parts are numbered per kind: types on parts 0, 1 and 3 with work-order flags
            // yes, no, yes give "Work Order Identifier 1", "Optional Identifier 1", "None" and
            // "Work Order Identifier 2".
            row.kind = part.workOrder ? "Work Order Identifier " + std::to_string(++workOrders)
                                      : "Optional Identifier " + std::to_string(++optionals);
        } else {
            row.kind = "None";
        }
        row.statusText = std::string(IdentifierStatusText(part.status));
        row.typeText = part.type == '\0' ? std::string() : std::string(1, part.type);
        const bool accepted = part.status == 1;
        const WorkOrderColour kindColour = part.workOrder ? WorkOrderColour::Lime : WorkOrderColour::Yellow;
        // Only status 1 colours the part: lime for a work order, yellow for an optional
        // identifier, with the label background following.
        row.indicator = accepted ? kindColour : WorkOrderColour::White;
        row.labelBackground = row.indicator;
        row.previousIdentifier = identifiers_[i];
        row.identifier = part.identifier;
        // Set only when the text differs from the previous telegram's; on the first telegram any
        // non-empty identifier counts as a change. Counters rise until ResetCounters.
        if (row.identifier != row.previousIdentifier) row.changeCount = ++counters_[i];
        identifiers_[i] = part.identifier;
    }
    return rows;
}

RadioToolStatus DecodeRadioToolStatus(std::string_view data) {
    RadioToolStatus status;
    const LayoutField& counted = status_layouts::radio_tool::kEntryCount;
    const long long count = FieldNumber(data, counted.offset, counted.width);
    ParameterEntryReader reader(FieldRest(data, counted.offset + counted.width));
    // Runs at most the announced count and stops early when the reader has no further entry; a
    // count of 0 or an unreadable count leaves all three indicators unset.
    for (long long n = 0; n < count; ++n) {
        const std::optional<ReadEntry> entry = reader.Next();
        if (!entry) break;
        // A value cut short by the end of the data still counts with what is there.
        const bool green = FieldNumber(entry->value, 0, entry->value.size()) != 0;
        // Other ids are skipped, a repeated id keeps its last value, and an id never sent leaves
        // its indicator unset.
        if (entry->pid == 4000) status.psetJobStatus = green;
        if (entry->pid == 4001) status.identifierStatus = green;
        if (entry->pid == 4002) status.toolLockStatus = green;
    }
    return status;
}

}  // namespace vantrel
