#pragma once
// Decoders of the controller's status telegrams: alarms (MID 0071, 0076), job
// info (MID 0035), vehicle id (MID 0052) and radio tool status (MID 0700).
// Pure: records from data fields, never reading past their end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// MID 0071.
struct AlarmIndication {
    std::string code;         // shown in `al`
    std::string eventNumber;  // the code without its first character
    bool controllerReady = false;
    bool toolReady = false;
    std::string statusText;  // panel 1
    std::string listText;    // the entry of the alarm/event list
};
AlarmIndication DecodeAlarmIndication(std::string_view data, int revision);
// The event number as the "Disconnect if Event occur" option compares it.
std::optional<long long> EventNumberValue(const std::string& eventNumber);

// MID 0076: an active alarm, or none (then the acknowledged-alarm step runs).
struct AlarmStatus {
    bool active = false;
    std::string code;  // 4 characters at offset 5
    bool controllerReady = false;
    bool toolReady = false;
    std::string statusText;  // "Alarm Status %s", or the code when none is active
};
AlarmStatus DecodeAlarmStatus(std::string_view data);

// MID 0035.
struct JobInfo {
    int jobId = 0;
    char status = '\0';
    std::string statusText;  // "Not Completed", "Job OK", "Job NOK", "Job Aborted"
    enum class Colour { White, Lime, Red } statusColour = Colour::Red;
    bool keepsJobField = false;  // status "0": `jb` shows the job, otherwise it is cleared
    std::string batchMode;
    std::string size, count, timeStamp;
    std::string currentStep = "NA", totalSteps = "NA", stepType = "NA", tightStatus = "NA";
};
JobInfo DecodeJobInfo(std::string_view data, int revision);

// MID 0052: the four result parts (revision 2) or the whole field in the first.
struct VehicleId {
    std::vector<std::string> parts;
    bool newVinText = false;  // "New VIN uploaded"
};
VehicleId DecodeVehicleId(std::string_view data, int revision);

// MID 0700: the three indicators it may paint (green when true).
struct RadioToolStatus {
    std::optional<bool> psetJobStatus, identifierStatus, toolLockStatus;
};
RadioToolStatus DecodeRadioToolStatus(std::string_view data);

}  // namespace vantrel
