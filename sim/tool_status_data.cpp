/*
 * Lays out the data fields of a simulated tool's telegrams and of the station's sync status as
 * fixed-offset fields handed to LayOutFields. ToolData grows its field list one revision at a
 * time. The pairing helpers parse a request into an action, turn the action into a new status, and
 * write the status into a data field and read it back. SyncStatusData derives a flag for each
 * spindle and one for the whole station from the list of failed spindles.
 */
#include "sim/tool_status_data.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

using F = FieldFormat;

std::string Number(long long value) { return std::to_string(value); }

}  // namespace

std::string ToolData(const ToolSample& tool, int revision) {
    // Out-of-range revisions are clamped, so revision 0 lays out as revision 1 and revision 9 as
    // revision 5.
    const int layout = std::clamp(revision, 1, kNewestToolDataRevision);
    std::vector<PlacedField> fields{{2, 14, F::Text, tool.serial},
                                    {18, 10, F::Number, Number(tool.tightenings)},
                                    {30, 19, F::Text, tool.calibrationDate},
                                    {51, 10, F::Text, tool.controllerSerial}};
    // Later revisions only append, so revision 3 holds the four fields of revision 1, the seven of
    // revision 2 and its own three.
    if (layout >= 2) {
        fields.insert(fields.end(), {{63, 6, F::Number, Number(tool.calibrationHundredths)},
                                     {71, 19, F::Text, tool.serviceDate},
                                     {92, 10, F::Number, Number(tool.tighteningsSinceService)},
                                     {104, 2, F::Number, Number(tool.toolType)},
                                     {108, 2, F::Number, Number(tool.motorSize)},
                                     {112, 3, F::Number, Number(tool.openEnd)},
                                     {117, 19, F::Text, tool.softwareVersion}});
    }
    if (layout >= 3) {
        fields.insert(fields.end(), {{138, 6, F::Number, Number(tool.maxTorqueHundredths)},
                                     {146, 6, F::Number, Number(tool.gearRatioHundredths)},
                                     {154, 6, F::Number, Number(tool.fullSpeedHundredths)}});
    }
    if (layout >= 4) fields.push_back({162, 2, F::Number, Number(tool.primaryTool)});
    if (layout >= 5) fields.push_back({166, 14, F::Text, tool.model});
    return LayOutFields(fields, true);
}

// Only four-character requests are accepted. For example, "0102" gives Abort, while "01", "0104"
// and "0201" give nothing.
std::optional<PairingAction> PairingActionOf(std::string_view request) {
    if (request.size() != 4 || request.substr(0, 2) != "01") return std::nullopt;
    if (request.substr(2) == "01") return PairingAction::Start;
    if (request.substr(2) == "02") return PairingAction::Abort;
    if (request.substr(2) == "03") return PairingAction::Status;
    return std::nullopt;
}

int PairingStatusAfter(PairingAction action, int current) {
    switch (action) {
        case PairingAction::Start: return kPairingReady;
        case PairingAction::Abort: return kPairingAborted;
        // A status request passes the current status through unchanged.
        case PairingAction::Status: return current;
    }
    // This line is reached only for a value outside the three enumerators, and it keeps the
    // status.
    return current;
}

std::string PairingStatusData(int status, std::string_view time) {
    const PlacedField fields[] = {{2, 2, F::Number, Number(status)}, {6, 19, F::Text, std::string(time)}};
    return LayOutFields(fields, true);
}

int PairingStatusOfData(std::string_view data) {
    constexpr std::size_t kStatusOffset = 2;
    // Reads the same offset and width that PairingStatusData writes the status to.
    return static_cast<int>(FieldNumber(data, kStatusOffset, 2));
}

std::string ToolTagData(std::string_view tagHex) {
    const PlacedField fields[] = {{2, 8, F::Text, std::string(tagHex)}};
    return LayOutFields(fields, true);
}

// Number of spindles, sync id, time, station status, then one record per
// spindle: number (2), channel id (2), status (1).
std::string SyncStatusData(const SyncStatusSample& sync) {
    // The count is clamped to 0..99 so it fits its two digits; a count of 120 lays out 99 records.
    const int spindles = std::clamp(sync.spindles, 0, kMostSpindles);
    // Only the numbers 1 to the clamped count are looked up, so out-of-range or duplicate entries
    // in failedSpindles change nothing.
    auto failed = [&](int spindle) {
        return std::find(sync.failedSpindles.begin(), sync.failedSpindles.end(), spindle) !=
               sync.failedSpindles.end();
    };
    bool stationOk = true;
    std::string records;
    for (int spindle = 1; spindle <= spindles; ++spindle) {
        const bool ok = !failed(spindle);
        // The station stays OK only while every spindle in range is OK. With zero spindles it
        // stays OK.
        stationOk = stationOk && ok;
        // The spindle number doubles as the channel id. If spindle 3 has failed, its record is
        // "03" "03" "0".
        records += FitNumber(spindle, 2) + FitNumber(spindle, 2) + (ok ? "1" : "0");
    }
    // Offsets follow the same width-plus-two rule: 2+2+2 = 6, 6+5+2 = 13, 13+19+2 = 34, 34+1+2 =
    // 37.
    const PlacedField fields[] = {{2, 2, F::Number, Number(spindles)},
                                  {6, 5, F::Number, Number(sync.syncId)},
                                  {13, 19, F::Text, sync.time},
                                  {34, 1, F::Number, stationOk ? "1" : "0"},
                                  {37, records.size(), F::Text, records}};
    return LayOutFields(fields, true);
}

}  // namespace vantrel::sim
