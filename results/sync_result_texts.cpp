/*
 * Turns a sync result's data field into the texts of the sync result window. The field table
 * kFields drives two things: DecodeSyncResultTexts formats each entry through FieldString, and
 * Text finds a name's text at the same index. The spindle records after the fixed fields become
 * one row each, capped by both the announced count and the whole records present.
 * DecodeStoredSyncResult does the same from a kept copy once its three revision digits are
 * skipped.
 */
#include "results/sync_result_texts.h"

#include <algorithm>
#include <array>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

using F = SyncFieldFormat;

// One offset serves both the overall field text and the shape colour, so the two always agree.
constexpr std::size_t kOverallStatusOffset = 151;

// Order matters: the decoder stores texts in this order and Text pairs a name with the text at the
// same index. With a duplicated name, Text would return the first one.
constexpr SyncField kFields[] = {
    {"vin", "Identity", "VIN Number:", 6, 25, F::TrimmedText},
    {"job", "Identity", "Job Id:", 33, 2, F::Job},
    {"pid", "Identity", "Pset Id:", 37, 3, F::Pset},
    {"tid", "Identity", "Sync Id:", 144, 5, F::Integer},
    {"bstat", "Batch", "Batch status:", 54, 1, F::BatchStatus},
    {"bsize", "Batch", "Batch size:", 42, 4, F::Integer},
    {"batch", "Batch", "Batch counter:", 48, 4, F::Integer},
    {"time", "Time", "Tightening Time:", 123, 19, F::Text},
    {"ptime", "Time", "Pset Time:", 102, 19, F::Text},
    {"mintq", "Tightening Range", "Torque min:", 57, 6, F::Hundredths},
    {"maxtq", "Tightening Range", "Torque max:", 65, 6, F::Hundredths},
    {"ttq", "Tightening Range", "Torque target:", 73, 6, F::Hundredths},
    {"minan", "Tightening Range", "Angle min:", 81, 5, F::Integer},
    {"maxan", "Tightening Range", "Angle max:", 88, 5, F::Integer},
    {"tan", "Tightening Range", "Angle target:", 95, 5, F::Integer},
    {"soverall", "Result", "Sync Overall Status:", kOverallStatusOffset, 1, F::OverallStatus},
};

constexpr std::size_t kSpindleCountOffset = kSyncSpindleCount.offset;
constexpr std::size_t kSpindleCountWidth = kSyncSpindleCount.width;
constexpr std::size_t kFirstSpindle = kSyncFirstSpindle;
constexpr std::size_t kSpindleRecord = kSyncSpindleRecord;

// Seven headers, one per cell that SpindleRow fills, in the record's order.
constexpr std::array<std::string_view, kSyncSpindleColumns> kSpindleHeaders{"Sp",     "Ch",     "Sp res", "Tq res",
                                                                            "Tq val", "An res", "An val"};

// The status texts, indexed by the status digit.
constexpr std::string_view kSpindleResults[] = {"Nok", "Ok", "Dec", "Inc"};
// Only '0' and '1' have texts here; every other status takes the fallback passed to ByDigit.
constexpr std::string_view kPartResults[] = {"Low", "Ok"};

template <std::size_t N>
std::string_view ByDigit(const std::string_view (&texts)[N], char status, std::string_view other) {
    // A digit below N indexes the table, and anything else gives the fallback. For kSpindleResults
    // (N = 4), '3' gives "Inc" while '4' or '\0' gives "Nok".
    if (status < '0' || status >= static_cast<char>('0' + N)) return other;
    return texts[status - '0'];
}

// '\0' stands for a status the data does not reach, which no check here takes as '0' or '1'.
char StatusAt(std::string_view data, std::size_t offset) {
    const std::string_view field = FieldText(data, offset, 1);
    return field.empty() ? '\0' : field.front();
}

// Any present status except '0' counts as OK, so '1', '2' and even a space all give "Ok" and lime.
bool OverallOk(std::string_view data, std::size_t offset) {
    const char status = StatusAt(data, offset);
    return status != '\0' && status != '0';
}

std::string FieldString(const SyncField& field, std::string_view data) {
    // Deferred, so the text formats never parse a number.
    const auto number = [&] { return ResultNumber(data, field.offset, field.width); };
    switch (field.format) {
        case F::TrimmedText: return Trimmed(FieldText(data, field.offset, field.width));
        case F::Text: return std::string(FieldText(data, field.offset, field.width));
        case F::Job: return "J" + std::to_string(number());
        case F::Pset: return "P" + std::to_string(number());
        case F::Integer: return std::to_string(number());
        case F::Hundredths: return FormatHundredths(number());
        case F::BatchStatus: {
            const char status = StatusAt(data, field.offset);
            // Only '0' and '1' have their own words; a missing or other status reads "Not Used".
            return status == '0' ? "Not Completed" : status == '1' ? "Ok" : "Not Used";
        }
        case F::OverallStatus: return OverallOk(data, field.offset) ? "Ok" : "Not Ok";
    }
    // Reached only for a format value outside the enum.
    return {};
}

// The 18-character record holds two two-digit numbers at 0 and 2, status digits at 4, 5 and 12, a
// six-digit hundredths value at 6 and a five-digit whole number at 13.
SyncSpindleRow SpindleRow(std::string_view record) {
    SyncSpindleRow row;
    row.cells[0] = std::to_string(ResultNumber(record, 0, 2));
    row.cells[1] = std::to_string(ResultNumber(record, 2, 2));
    row.cells[2] = std::string(SpindleResultText(StatusAt(record, 4)));
    row.cells[3] = std::string(SpindlePartText(StatusAt(record, 5)));
    row.cells[4] = FormatHundredths(ResultNumber(record, 6, 6));
    row.cells[5] = std::string(SpindlePartText(StatusAt(record, 12)));
    row.cells[6] = std::to_string(ResultNumber(record, 13, 5));
    return row;
}

}  // namespace

std::span<const SyncField> SyncResultFields() { return kFields; }

std::span<const std::string_view> SyncSpindleHeaders() { return kSpindleHeaders; }

std::string_view SpindleResultText(char status) { return ByDigit(kSpindleResults, status, "Nok"); }

std::string_view SpindlePartText(char status) { return ByDigit(kPartResults, status, "High"); }

std::string_view SyncResultTexts::Text(std::string_view name) const {
    // Bounded by both sizes, so a texts object with fewer entries than the table, such as a
    // default one, gives empty rather than reading past its vector.
    for (std::size_t i = 0; i < std::size(kFields) && i < fields.size(); ++i)
        if (kFields[i].name == name) return fields[i];
    return {};
}

SyncResultTexts DecodeSyncResultTexts(std::string_view data) {
    SyncResultTexts texts;
    texts.fields.reserve(std::size(kFields));
    for (const SyncField& field : kFields) texts.fields.push_back(FieldString(field, data));
    texts.overallColor = OverallOk(data, kOverallStatusOffset) ? ResultColor::Lime : ResultColor::Red;
    // A count of two digits may announce more records than the data holds:
    // only whole records become rows.
    const long long announced = std::max(0LL, ResultNumber(data, kSpindleCountOffset, kSpindleCountWidth));
    // Kept unclamped, so the window can set the announced count beside the rows that were actually
    // decoded.
    texts.announcedSpindles = static_cast<int>(announced);
    // Example: data 194 characters long leaves 40 after offset 154, which holds 2 whole records,
    // so an announced 3 gives 2 rows. Data of 154 characters or fewer holds none.
    const std::size_t held = data.size() > kFirstSpindle ? (data.size() - kFirstSpindle) / kSpindleRecord : 0;
    const std::size_t rows = std::min(static_cast<std::size_t>(announced), held);
    texts.spindles.reserve(rows);
    for (std::size_t k = 0; k < rows; ++k)
        texts.spindles.push_back(SpindleRow(data.substr(kFirstSpindle + k * kSpindleRecord, kSpindleRecord)));
    return texts;
}

SyncResultTexts DecodeStoredSyncResult(std::string_view storedCopy) {
    // The revision digits are skipped and not read, because sync results are decoded with a single
    // layout.
    return DecodeSyncResultTexts(FieldRest(storedCopy, 3));
}

}  // namespace vantrel
