/*
 * Decodes the multi-spindle status into a SyncStatus, then formats it as grid rows, window texts
 * and one summary line. Only the decoder reads the telegram: first the fixed fields, then
 * fixed-width spindle records.
 */
#include "monitors/sync_status.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

using namespace sync_status_layout;

int Number(std::string_view data, const LayoutField& field) {
    return static_cast<int>(FieldNumber(data, field.offset, field.width));
}

SpindleSyncStatus DecodeSpindle(std::string_view record) {
    // The record "01021" gives spindle 1, channel 2 and OK. A status other than 1 reads NOK.
    return {Number(record, kSpindle), Number(record, kChannel), Number(record, kSpindleStatus) == 1};
}

// The line shows each text without its padding, and leaves out an empty one.
void AppendWord(std::string& line, std::string_view text) {
    const std::string word = Trimmed(text);
    if (word.empty()) return;
    if (!line.empty()) line += ' ';
    line += word;
}

}  // namespace

SyncStatus DecodeSyncStatus(std::string_view data) {
    SyncStatus status;
    status.announcedSpindles = Number(data, kCount);
    status.syncId = FieldText(data, kId.offset, kId.width);
    status.time = FieldText(data, kTime.offset, kTime.width);
    // The status is set only when the data reaches offset 34, so a shorter telegram leaves it
    // absent. Here any non-zero value is OK, unlike a spindle status, which must be 1.
    if (kStatus.offset < data.size()) status.ok = Number(data, kStatus) != 0;

    const std::string_view records = FieldRest(data, kRecordsOffset);
    // Twelve characters past offset 37 hold two whole records of five; the two left over are
    // dropped.
    const std::size_t whole = records.size() / kRecordWidth;
    const std::size_t shown =
        std::min({static_cast<std::size_t>(status.announcedSpindles), whole, kSyncSpindleRows});
    for (std::size_t k = 0; k < shown; ++k)
        status.spindles.push_back(DecodeSpindle(records.substr(k * kRecordWidth, kRecordWidth)));
    return status;
}

std::string_view SyncStatusText(bool ok) { return ok ? "OK" : "NOK"; }

SyncGridRows SyncGridRowsOf(const SyncStatus& status) {
    // Value-initialised, so every row past the decoded spindles has three empty texts.
    SyncGridRows rows{};
    for (std::size_t k = 0; k < status.spindles.size() && k < rows.size(); ++k) {
        const SpindleSyncStatus& spindle = status.spindles[k];
        rows[k] = {std::to_string(spindle.spindle), std::to_string(spindle.channel),
                   std::string(SyncStatusText(spindle.ok))};
    }
    return rows;
}

SyncStatusTexts SyncStatusTextsOf(const SyncStatus& status) {
    // An absent status gives an empty text rather than "NOK".
    return {status.syncId, status.time, status.ok ? std::string(SyncStatusText(*status.ok)) : std::string(),
            std::to_string(status.announcedSpindles)};
}

std::string SyncStatusLine(const SyncStatus& status) {
    const SyncStatusTexts texts = SyncStatusTextsOf(status);
    std::string head;
    AppendWord(head, texts.syncId);
    AppendWord(head, texts.time);
    AppendWord(head, texts.status);
    std::string line = "sync status: " + head;
    // With no id, time or status, the line reads "sync status: 3 spindles", with no comma.
    if (!head.empty()) line += ", ";
    line += texts.spindles + " spindles";
    for (std::size_t k = 0; k < status.spindles.size(); ++k) {
        const SpindleSyncStatus& spindle = status.spindles[k];
        line += k == 0 ? ": " : ", ";
        line += std::to_string(spindle.spindle) + '/' + std::to_string(spindle.channel) + ' ' +
                std::string(SyncStatusText(spindle.ok));
    }
    return line;
}

}  // namespace vantrel
