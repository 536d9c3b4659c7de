#pragma once
// Data fields of the tool's own telegrams and of the station's sync status:
// tool data by revision (MID 0041), the pairing status of a radio tool
// (MID 0048), the tool tag (MID 0262) and the sync status (MID 0091), laid out
// at the offsets the tester reads. Pure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sim {

inline constexpr int kNewestToolDataRevision = 5;
inline constexpr int kMostSpindles = 99;  // the count is two digits
inline constexpr int kDefaultSpindles = 3;

struct ToolSample {
    std::string serial = "SIMTOOL0000001";
    long long tightenings = 1234;
    std::string calibrationDate = "2024-01-01:00:00:00";
    std::string controllerSerial = "0000000001";
    long long calibrationHundredths = 1234;  // revision 2 on
    std::string serviceDate = "2024-02-02:00:00:00";
    long long tighteningsSinceService = 77;
    int toolType = 1;
    int motorSize = 2;
    int openEnd = 3;
    std::string softwareVersion = "SIM 1.0";
    long long maxTorqueHundredths = 2550;  // revision 3 on
    long long gearRatioHundredths = 1000;
    long long fullSpeedHundredths = 120000;
    int primaryTool = 1;                  // revision 4 on
    std::string model = "SIM-TOOL-MODEL";  // revision 5
};
// The fields of the revision, 1 to 5; any other revision as the nearest of them.
std::string ToolData(const ToolSample& tool, int revision);

inline constexpr int kPairingStatusMid = 48;
// The pairing statuses the pairing commands lead to.
inline constexpr int kPairingReady = 5;
inline constexpr int kPairingAborted = 6;
inline constexpr int kPairingNotPairedNotConnected = 9;
// The action of a MID 0047 ("01" and two digits: 01 start, 02 abort, 03 status),
// or nothing when the data field names none of them.
enum class PairingAction { Start, Abort, Status };
std::optional<PairingAction> PairingActionOf(std::string_view request);
// The status after the action: start and abort change it, a status request does not.
int PairingStatusAfter(PairingAction action, int current);
std::string PairingStatusData(int status, std::string_view time);
int PairingStatusOfData(std::string_view data);

// "01" and the eight hex digits of the tag.
std::string ToolTagData(std::string_view tagHex);

struct SyncStatusSample {
    int spindles = kDefaultSpindles;  // 0 to 99
    long long syncId = 1;
    std::string time = "2026-12-12:10:00:00";
    // Spindles (numbered from 1) whose status is not OK; the station is OK
    // only when there is none.
    std::vector<int> failedSpindles;
};
std::string SyncStatusData(const SyncStatusSample& sync);

}  // namespace vantrel::sim
