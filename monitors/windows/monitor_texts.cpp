/*
 * Builds the captions, screen-reader names and tool tips of the monitor windows from a monitor
 * kind and its watched entries.
 */
#include "monitors/windows/monitor_texts.h"

#include "protocol/telegram.h"

namespace vantrel {

std::string_view MonitorCaption(MonitorKind kind) {
    switch (kind) {
        case MonitorKind::Relays: return "Relay Monitor";
        case MonitorKind::Digins: return "Digin Monitor";
        case MonitorKind::LockAtBatchDone: return "Locked At Batch Done Monitor";
    }
    // An out-of-range kind gets an empty caption.
    return {};
}

FunctionKind MonitorVocabulary(MonitorKind kind) {
    // Only the digital-input monitor names its functions as digins; lock at batch done shares the
    // relay vocabulary.
    return kind == MonitorKind::Digins ? FunctionKind::Digin : FunctionKind::Relay;
}

std::string LampCaption(int function) { return "Function: " + std::to_string(function); }

std::string LampName(MonitorKind kind, const WatchedFunction& entry) {
    std::string name = MonitorVocabulary(kind) == FunctionKind::Digin ? "Digin function " : "Relay function ";
    name += std::to_string(entry.function);
    if (!entry.name.empty()) name += ' ' + entry.name;
    return name;
}

std::string LampToolTip(const WatchedFunction& entry) {
    // Both a report and a change time are needed; otherwise the lamp still reads as not reported.
    if (!entry.reported || !entry.lastChange) return "Not reported yet";
    return std::string(entry.on ? "On" : "Off") + " since " + Trimmed(FormatTimestamp(*entry.lastChange));
}

}  // namespace vantrel
