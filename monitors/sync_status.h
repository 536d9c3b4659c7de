#pragma once
// Multi-spindle status (MID 0091): the decoder, the texts of the sync status
// window and its grid, and the headless client's line. Pure; every read is
// bounded by the data present.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/field_layout.h"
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

// The layout of MID 0091: the fixed fields, then spindle records to the end.
namespace sync_status_layout {
inline constexpr LayoutField kCount{"number of spindles", 2, 2, FieldKind::Number, 0, 1};
inline constexpr LayoutField kId{"sync id", 6, 5, FieldKind::Text, 0, 2};
inline constexpr LayoutField kTime{"time", 13, 19, FieldKind::Text, 0, 3};
inline constexpr LayoutField kStatus{"sync status", 34, 1, FieldKind::Flag, 0, 4};
inline constexpr std::array kFields{kCount, kId, kTime, kStatus};
inline constexpr std::size_t kRecordsOffset = 37;
// One spindle: number, channel id, status.
inline constexpr std::size_t kRecordWidth = 5;
inline constexpr LayoutField kSpindle{"number", 0, 2, FieldKind::Number};
inline constexpr LayoutField kChannel{"channel id", 2, 2, FieldKind::Number};
inline constexpr LayoutField kSpindleStatus{"status", 4, 1, FieldKind::Flag};
inline constexpr std::array kRecord{kSpindle, kChannel, kSpindleStatus};
}  // namespace sync_status_layout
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
