/*
 * Derives the file stem of a trace curve from its trimmed result id. Each character outside
 * letters, digits, "-" and "_" becomes "_", and a suffix names the trace kind.
 */
#include "cli/trace_csv.h"

#include "protocol/telegram.h"

namespace vantrel::cli {
namespace {

bool FileNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

}  // namespace

std::string TraceCsvFileStem(const TraceRecord& record) {
    std::string id = Trimmed(record.resultId);
    for (char& c : id)
        if (!FileNameCharacter(c)) c = '_';
    // Replacement keeps the length, so only an id that was empty after trimming reaches this.
    if (id.empty()) id = "unknown";
    switch (record.kind) {
        case TraceKind::Angle: return id + "-angle";
        case TraceKind::Torque: return id + "-torque";
        case TraceKind::Other: break;
    }
    // Other kinds fall through to the numeric type; for example, result id "A 1" with type 3 gives
    // "A_1-type3".
    return id + "-type" + std::to_string(record.traceType);
}

}  // namespace vantrel::cli
