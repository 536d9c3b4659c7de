#include "protocol/status_decoders.h"

#include <array>

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

char CharAt(std::string_view data, std::size_t offset) { return offset < data.size() ? data[offset] : '\0'; }

constexpr std::array<std::string_view, 11> kTightStatus{"OFF",        "OK",         "NOK",       "ABORTED",
                                                        "INCREMENTED", "DECREMENTED", "BYPASSED", "RESET BATCH",
                                                        "LOOSENING",  "FREE BATCH", "JOB ABORTED"};

}  // namespace

AlarmIndication DecodeAlarmIndication(std::string_view data, int revision) {
    AlarmIndication alarm;
    const bool wide = revision == 2;
    alarm.code = std::string(FieldText(data, 2, wide ? 5 : 4));
    alarm.eventNumber = std::string(FieldText(data, 3, wide ? 4 : 3));
    alarm.controllerReady = CharAt(data, wide ? 9 : 8) == '1';
    alarm.toolReady = CharAt(data, wide ? 12 : 11) == '1';
    if (wide) {
        alarm.statusText = "Alarm Indication" + std::string(FieldText(data, 15, 19));
        alarm.listText = alarm.statusText + " " + std::string(FieldRest(data, 36));
    } else {
        alarm.statusText = "Alarm Indication " + std::string(FieldRest(data, 14));
        alarm.listText = alarm.statusText;
    }
    return alarm;
}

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
    status.active = CharAt(data, 2) == '1';
    status.code = std::string(FieldText(data, 5, 4));
    if (!status.active) {
        status.statusText = status.code;
        return status;
    }
    status.controllerReady = CharAt(data, 11) == '1';
    status.toolReady = CharAt(data, 14) == '1';
    status.statusText = "Alarm Status " + std::string(FieldRest(data, 17));
    return status;
}

JobInfo DecodeJobInfo(std::string_view data, int revision) {
    JobInfo job;
    const std::size_t shift = revision == 0 || revision == 1 ? 0 : 2;
    job.jobId = static_cast<int>(FieldNumber(data, 2, shift == 0 ? 2 : 4));
    job.status = CharAt(data, 6 + shift);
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
    applyStatus(job.status, false);
    job.batchMode = CharAt(data, 9 + shift) == '0' ? "OK bolts counted" : "OK+NOK bolts counted";
    job.size = std::string(FieldText(data, 12 + shift, 4));
    job.count = std::string(FieldText(data, 18 + shift, 4));
    job.timeStamp = std::string(FieldText(data, 24 + shift, 19));
    // Revision 4 keeps the step fields of revision 3 in front of its tight status.
    if (revision == 3 || revision == 4) {
        job.currentStep = std::string(FieldText(data, 47, 3));
        job.totalSteps = std::string(FieldText(data, 52, 3));
        job.stepType = std::string(FieldText(data, 57, 2));
    }
    if (revision == 4) {
        applyStatus(job.status, true);
        const long long tight = FieldNumber(data, 61, 2);
        job.tightStatus = tight >= 0 && tight < static_cast<long long>(kTightStatus.size())
                              ? std::string(kTightStatus[static_cast<std::size_t>(tight)])
                              : "NOK";
    }
    return job;
}

VehicleId DecodeVehicleId(std::string_view data, int revision) {
    VehicleId vin;
    if (revision == 2) {
        for (std::size_t offset : {2u, 29u, 56u, 83u}) vin.parts.emplace_back(FieldText(data, offset, 25));
        return vin;
    }
    vin.parts.emplace_back(data);
    vin.newVinText = true;
    return vin;
}

std::array<IdentifierPart, kIdentifierParts> DecodeMultipleIdentifiers(std::string_view data) {
    std::array<IdentifierPart, kIdentifierParts> parts;
    for (std::size_t i = 0; i < kIdentifierParts; ++i) {
        const std::size_t at = i * 32;
        IdentifierPart& part = parts[i];
        part.type = CharAt(data, at + 2);
        part.workOrder = FieldNumber(data, at + 3, 2) == 1;
        if (!FieldText(data, at + 5, 2).empty()) part.status = FieldNumber(data, at + 5, 2);
        part.identifier = std::string(FieldText(data, at + 7, 25));
    }
    return parts;
}

std::string_view IdentifierStatusText(long long status) {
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
            row.kind = part.workOrder ? "Work Order Identifier " + std::to_string(++workOrders)
                                      : "Optional Identifier " + std::to_string(++optionals);
        } else {
            row.kind = "None";
        }
        row.statusText = std::string(IdentifierStatusText(part.status));
        row.typeText = part.type == '\0' ? std::string() : std::string(1, part.type);
        const bool accepted = part.status == 1;
        const WorkOrderColour kindColour = part.workOrder ? WorkOrderColour::Lime : WorkOrderColour::Yellow;
        row.indicator = accepted ? kindColour : WorkOrderColour::White;
        row.labelBackground = row.indicator;
        row.previousIdentifier = identifiers_[i];
        row.identifier = part.identifier;
        if (row.identifier != row.previousIdentifier) row.changeCount = ++counters_[i];
        identifiers_[i] = part.identifier;
    }
    return rows;
}

RadioToolStatus DecodeRadioToolStatus(std::string_view data) {
    RadioToolStatus status;
    const long long count = FieldNumber(data, 0, 3);
    ParameterEntryReader reader(FieldRest(data, 3));
    for (long long n = 0; n < count; ++n) {
        const std::optional<ReadEntry> entry = reader.Next();
        if (!entry) break;
        // A value cut short by the end of the data still counts with what is there.
        const bool green = FieldNumber(entry->value, 0, entry->value.size()) != 0;
        if (entry->pid == 4000) status.psetJobStatus = green;
        if (entry->pid == 4001) status.identifierStatus = green;
        if (entry->pid == 4002) status.toolLockStatus = green;
    }
    return status;
}

}  // namespace vantrel
