#include "monitors/sync_status.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

constexpr std::size_t kCountOffset = 2;
constexpr std::size_t kIdOffset = 6;
constexpr std::size_t kIdWidth = 5;
constexpr std::size_t kTimeOffset = 13;
constexpr std::size_t kTimeWidth = 19;
constexpr std::size_t kStatusOffset = 34;
constexpr std::size_t kRecordsOffset = 37;

// One spindle: number (2), channel id (2), status (1).
constexpr std::size_t kRecordWidth = 5;
constexpr std::size_t kChannelOffset = 2;
constexpr std::size_t kSpindleStatusOffset = 4;

int Number(std::string_view data, std::size_t offset, std::size_t width) {
    return static_cast<int>(FieldNumber(data, offset, width));
}

SpindleSyncStatus DecodeSpindle(std::string_view record) {
    return {Number(record, 0, 2), Number(record, kChannelOffset, 2), Number(record, kSpindleStatusOffset, 1) == 1};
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
    status.announcedSpindles = Number(data, kCountOffset, 2);
    status.syncId = FieldText(data, kIdOffset, kIdWidth);
    status.time = FieldText(data, kTimeOffset, kTimeWidth);
    if (kStatusOffset < data.size()) status.ok = Number(data, kStatusOffset, 1) != 0;

    const std::string_view records = FieldRest(data, kRecordsOffset);
    const std::size_t whole = records.size() / kRecordWidth;
    const std::size_t shown =
        std::min({static_cast<std::size_t>(status.announcedSpindles), whole, kSyncSpindleRows});
    for (std::size_t k = 0; k < shown; ++k)
        status.spindles.push_back(DecodeSpindle(records.substr(k * kRecordWidth, kRecordWidth)));
    return status;
}

std::string_view SyncStatusText(bool ok) { return ok ? "OK" : "NOK"; }

SyncGridRows SyncGridRowsOf(const SyncStatus& status) {
    SyncGridRows rows{};
    for (std::size_t k = 0; k < status.spindles.size() && k < rows.size(); ++k) {
        const SpindleSyncStatus& spindle = status.spindles[k];
        rows[k] = {std::to_string(spindle.spindle), std::to_string(spindle.channel),
                   std::string(SyncStatusText(spindle.ok))};
    }
    return rows;
}

SyncStatusTexts SyncStatusTextsOf(const SyncStatus& status) {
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
