#pragma once
// What the sync result window shows of a sync result (MID 0101): its fields,
// declared once as a table that the decoder and the window both read, and one
// row of texts per spindle record. Pure: no Qt.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/tightening_result.h"

namespace vantrel {

enum class SyncFieldFormat {
    TrimmedText,    // the VIN
    Text,           // as received
    Job,            // "J%d"
    Pset,           // "P%d"
    Integer,        // "%d"
    Hundredths,     // "%d.%02d"
    BatchStatus,    // "Not Completed", "Ok", "Not Used"
    OverallStatus,  // "Not Ok", "Ok"
};

// One field of the window: the value label it fills (its objectName), the
// group and caption it stands under, and where the data field carries it.
struct SyncField {
    std::string_view name;
    std::string_view group;
    std::string_view caption;
    std::size_t offset;
    std::size_t width;
    SyncFieldFormat format;
};
std::span<const SyncField> SyncResultFields();

// The spindle records after the fixed fields: how many, where they start, how wide each is.
struct SyncSpindleCountField {
    std::size_t offset;
    std::size_t width;
};
inline constexpr SyncSpindleCountField kSyncSpindleCount{2, 2};
inline constexpr std::size_t kSyncFirstSpindle = 154;
inline constexpr std::size_t kSyncSpindleRecord = 18;

// The spindle grid's columns, in the order of the record.
std::span<const std::string_view> SyncSpindleHeaders();
inline constexpr std::size_t kSyncSpindleColumns = 7;

// Texts of the spindle records' statuses.
std::string_view SpindleResultText(char status);  // 0 "Nok", 1 "Ok", 2 "Dec", 3 "Inc", other "Nok"
std::string_view SpindlePartText(char status);    // 0 "Low", 1 "Ok", other "High"

struct SyncSpindleRow {
    std::string cells[kSyncSpindleColumns];
};

struct SyncResultTexts {
    // One text per row of SyncResultFields(), in its order.
    std::vector<std::string> fields;
    // Colour of the overall status shape: lime when OK, red otherwise.
    ResultColor overallColor = ResultColor::Red;
    // The count the telegram announces, and the records it actually holds
    // whole (never more than announced).
    int announcedSpindles = 0;
    std::vector<SyncSpindleRow> spindles;

    // The text of a field by its name; empty for an unknown name.
    std::string_view Text(std::string_view name) const;
};

// From the data field. Nothing is read past its end: a field the data is too
// short for shows empty (a number 0), and a status that is not there is not OK.
SyncResultTexts DecodeSyncResultTexts(std::string_view data);
// From a kept copy: the revision as three digits, then the data field.
SyncResultTexts DecodeStoredSyncResult(std::string_view storedCopy);

}  // namespace vantrel
