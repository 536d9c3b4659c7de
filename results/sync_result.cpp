/*
 * Builds the session window's panel and log row from a sync result's data field: torque and angle,
 * each coloured by its status digit, the overall status word, and a copy of the data tagged with
 * revision 1.
 */
#include "results/sync_result.h"

#include "protocol/telegram.h"

namespace vantrel {
namespace {

// Any text other than "1" or "0" reads as red.
ResultColor SyncColor(std::string_view status) {
    if (status == "1") return ResultColor::Green;
    if (status == "0") return ResultColor::Yellow;
    return ResultColor::Red;
}

}  // namespace

ReceivedResult DecodeSyncResult(std::string_view data) {
    ReceivedResult sync;
    sync.panel.torque = FormatHundredths(ResultNumber(data, 160, 6));
    sync.panel.torqueColor = SyncColor(FieldText(data, 159, 1));
    sync.panel.angle = std::to_string(ResultNumber(data, 167, 5));
    sync.panel.angleColor = SyncColor(FieldText(data, 166, 1));
    sync.row.status = FieldText(data, 151, 1) == "1" ? "SYNC Ok" : "SYNC Nok";
    sync.row.storedCopy = RevisionTagged(1, data);
    sync.row.timeStampAt = kRevisionTagWidth + 123;
    return sync;
}

}  // namespace vantrel
