// The decoders of the multi-spindle status (MID 0091) and the pairing status
// (MID 0048), with the grid, the pairing history and the client's lines.
// Input: MID as four digits, revision as three, then the data field. For MID
// 0048 the revision sets the pairing window's boxes: 1 "Event Changes",
// 2 "Time Stamp", 3 both.
#include "fuzz/fuzz_support.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"

namespace {

using namespace vantrel;

// Spindle records begin at this offset and are this wide each: three decoded spindles need at
// least 37 + 3 × 5 = 52 bytes of data, so no spindle is made from a partial record.
constexpr std::size_t kSyncRecordsOffset = 37;
constexpr std::size_t kSyncRecordWidth = 5;
// The ok flag is decoded exactly when the data reaches past this offset.
constexpr std::size_t kSyncStatusOffset = 34;

// The revision is not used; the grid must blank every row past the decoded spindles.
void SyncStatusCheck(int, std::string_view data) {
    const SyncStatus status = DecodeSyncStatus(data);
    FUZZ_CHECK(status.announcedSpindles >= 0 && status.announcedSpindles <= 99);
    FUZZ_CHECK(status.spindles.size() <= kSyncSpindleRows);
    FUZZ_CHECK(status.spindles.size() <= static_cast<std::size_t>(status.announcedSpindles));
    FUZZ_CHECK(status.spindles.empty() ||
               kSyncRecordsOffset + status.spindles.size() * kSyncRecordWidth <= data.size());
    FUZZ_CHECK(status.syncId.size() <= 5 && status.time.size() <= 19);
    FUZZ_CHECK(status.ok.has_value() == (data.size() > kSyncStatusOffset));
    const SyncGridRows rows = SyncGridRowsOf(status);
    for (std::size_t k = status.spindles.size(); k < rows.size(); ++k) FUZZ_CHECK(rows[k] == SpindleRowTexts{});
    FUZZ_CHECK(SyncStatusLine(status).starts_with("sync status: "));
}

// Revision bit 0 ticks "Event Changes" and bit 1 "Time Stamp", so revision 3 sets both.
void PairingStatusCheck(int revision, std::string_view data) {
    const PairingStatus status = DecodePairingStatus(data);
    FUZZ_CHECK(status.status >= 0 && status.status <= 99);
    FUZZ_CHECK(status.time.size() <= 19);
    PairingHistory history;
    history.SetEventChangesOnly((revision & 1) != 0);
    history.SetTimeStamps((revision & 2) != 0);
    const std::string_view text = PairingStatusText(status.status);
    // The same status is applied twice. An undefined status adds one event each time. With event
    // changes only, a repeated defined status adds none. Otherwise a defined status adds two
    // events with time stamps and one without.
    for (int turn = 0; turn < 2; ++turn) {
        const std::size_t before = history.events().size();
        history.Apply(status);
        const std::size_t added = history.events().size() - before;
        FUZZ_CHECK(history.indication() == text);
        if (!IsDefinedPairingStatus(status.status)) FUZZ_CHECK(added == 1);
        else if (turn == 1 && history.eventChangesOnly()) FUZZ_CHECK(added == 0);
        else FUZZ_CHECK(added == (history.timeStamps() ? 2u : 1u));
    }
    // Resetting must leave no events behind, whatever the boxes say.
    history.ResetList();
    FUZZ_CHECK(history.events().empty());
    FUZZ_CHECK(PairingLine(status).starts_with("pairing: "));
}

using fuzz::DecoderRow;

constexpr DecoderRow kDecoders[] = {
    {48, PairingStatusCheck},
    {91, SyncStatusCheck},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunDecoderRow(kDecoders, fuzz::Bytes(data, size));
    return 0;
}
