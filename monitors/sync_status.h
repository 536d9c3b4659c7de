#pragma once
// Multi-spindle status (MID 0091): the decoder, the texts of the sync status
// window and its grid, and the headless client's line. Pure; every read is
// bounded by the data present.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The window's grid has one row per spindle below its header row.
inline constexpr std::size_t kSyncSpindleRows = 50;

struct SpindleSyncStatus {
    int spindle = 0;
    int channel = 0;
    bool ok = false;  // only a status reading 1 is OK
};

struct SyncStatus {
    int announcedSpindles = 0;  // n as sent
    std::string syncId;         // as sent
    std::string time;           // as sent
    // Absent when the telegram ends before the status character: "NOK" would
    // be a claim the controller never made.
    std::optional<bool> ok;
    // Spindle 1 first: at most n, at most the grid's rows, and only records
    // that are present whole.
    std::vector<SpindleSyncStatus> spindles;
};

SyncStatus DecodeSyncStatus(std::string_view data);

std::string_view SyncStatusText(bool ok);  // "OK" or "NOK"

// One grid row as shown; all three empty for a spindle row the telegram did not fill.
struct SpindleRowTexts {
    std::string spindle, channel, status;
    bool operator==(const SpindleRowTexts&) const = default;
};
using SyncGridRows = std::array<SpindleRowTexts, kSyncSpindleRows>;

// Rows 1 to 50 after the telegram: every row is cleared first, so fewer
// spindles than last time leave the rows beyond them empty.
SyncGridRows SyncGridRowsOf(const SyncStatus& status);

// The texts of sId, sTime, sStatus and NrOfSp.
struct SyncStatusTexts {
    std::string syncId, time, status, spindles;
};
SyncStatusTexts SyncStatusTextsOf(const SyncStatus& status);

// "sync status: 00012 2024-05-06:07:08:09 OK, 3 spindles: 1/1 OK, 2/2 NOK, 3/3 OK".
std::string SyncStatusLine(const SyncStatus& status);

}  // namespace vantrel
