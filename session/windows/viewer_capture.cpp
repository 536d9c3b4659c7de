/*
 * Turns the viewer's kept lines into capture records and makes the connection text that names
 * them. CaptureRecordsOf walks every kept entry in order, whatever the filter shows, and keeps
 * only telegrams.
 */
#include "session/windows/viewer_capture.h"

namespace vantrel {

std::string CaptureConnectionText(const ConnectionParameters& parameters) {
    // Serial kinds sit in the port field, so a serial line is named by its device alone, while TCP
    // host "host" with port 4545 gives "host:4545".
    if (parameters.portOrKind == kSerialAsciiKind || parameters.portOrKind == kSerial3964RKind)
        return parameters.host;
    return parameters.host + ":" + std::to_string(parameters.portOrKind);
}

std::vector<CaptureRecord> CaptureRecordsOf(const ViewerLines& lines, const std::string& connection) {
    std::vector<CaptureRecord> records;
    for (std::size_t i = 0; i < lines.entryCount(); ++i) {
        // Entries are addressed from firstEntry(), so offset i walks the kept range in order; an
        // empty result or a line without the telegram flag is skipped.
        const std::optional<ViewerEntry> entry = lines.EntryAt(lines.firstEntry() + i);
        if (!entry || !entry->telegram) continue;
        records.push_back({entry->microseconds, entry->direction, connection, std::string(entry->bytes),
                           std::string(entry->text)});
    }
    return records;
}

}  // namespace vantrel
