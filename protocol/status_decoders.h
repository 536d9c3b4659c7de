#pragma once
// Decoders of the controller's status telegrams: alarms (MID 0071, 0076), job
// info (MID 0035), vehicle id (MID 0052), multiple identifiers (MID 0152) and
// radio tool status (MID 0700).
// Pure: records from data fields, never reading past their end.
#include <array>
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

// MID 0152: four identifier parts of 32 characters.
struct IdentifierPart {
    char type = '\0';  // '\0' when the part is cut off
    bool workOrder = false;
    long long status = -1;  // -1 when cut off
    std::string identifier;  // 25 characters as received
};
constexpr std::size_t kIdentifierParts = 4;
std::array<IdentifierPart, kIdentifierParts> DecodeMultipleIdentifiers(std::string_view data);
std::string_view IdentifierStatusText(long long status);

enum class WorkOrderColour { White, Lime, Yellow };

// One row of the work-order window after a MID 0152.
struct WorkOrderRow {
    std::string kind;       // "Work Order Identifier %d", "Optional Identifier %d" or "None"
    std::string workOrder;  // "Yes" or "No"
    std::string statusText;
    bool shown = false;  // the part's indicator and label
    std::string typeText;
    WorkOrderColour indicator = WorkOrderColour::White;
    WorkOrderColour labelBackground = WorkOrderColour::White;
    std::string identifier, previousIdentifier;
    std::optional<int> changeCount;  // set when the identifier changed
};
using WorkOrderRows = std::array<WorkOrderRow, kIdentifierParts>;

// The identifiers and change counters of the four parts, kept across telegrams.
class WorkOrderState {
public:
    WorkOrderRows Apply(std::string_view data);
    void ResetCounters() { counters_ = {}; }
    int counter(std::size_t part) const { return counters_.at(part); }

private:
    std::array<std::string, kIdentifierParts> identifiers_;
    std::array<int, kIdentifierParts> counters_{};
};

// MID 0700: the three indicators it may paint (green when true).
struct RadioToolStatus {
    std::optional<bool> psetJobStatus, identifierStatus, toolLockStatus;
};
RadioToolStatus DecodeRadioToolStatus(std::string_view data);

}  // namespace vantrel
