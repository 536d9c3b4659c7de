/*
 * Turns monitor records into one text line each for the headless client. Function status lines
 * appear only for watched functions. External inputs, relay and digin states and selector statuses
 * all go through one helper, which writes each flag as 1 or 0 with blanks between. Line control
 * MIDs are looked up in a small table, and a MID not in it prints as a number. No state is kept
 * between calls.
 */
#include "cli/monitor_lines.h"

#include <vector>

namespace vantrel::cli {
namespace {

// One row of the line control table: a MID and the word printed for it.
struct LineControlSignalRow {
    int mid;
    std::string_view name;
};
// LineControlSignal scans these four rows in order, so an unknown MID is simply not found.
constexpr LineControlSignalRow kLineControlSignals[] = {
    {121, "start"}, {122, "alert 1"}, {123, "alert 2"}, {124, "done"}};

// Works for any range of bools. For example, {true, false, true} gives "1 0 1", and an empty range
// gives an empty string.
template <typename Statuses>
std::string Digits(const Statuses& statuses) {
    std::string text;
    for (const bool on : statuses) {
        // The blank goes before every digit but the first, so the text never ends in a blank.
        if (!text.empty()) text += ' ';
        text += on ? '1' : '0';
    }
    return text;
}

}  // namespace

std::string_view LineControlSignal(int mid) {
    for (const LineControlSignalRow& row : kLineControlSignals)
        if (row.mid == mid) return row.name;
    // An empty view means the MID has no name, and LineControlLine tests for exactly that.
    return {};
}

std::string_view MonitorName(MonitorKind monitor) {
    switch (monitor) {
        case MonitorKind::Relays: return "relays";
        case MonitorKind::Digins: return "digins";
        case MonitorKind::LockAtBatchDone: return "lockAtBatchDone";
    }
    // Reached only with a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::optional<std::string> FunctionStatusLine(const FunctionStatusRecord& status) {
    // An unwatched function gives no line at all, so the caller can skip printing.
    if (!status.watched) return std::nullopt;
    const std::string state = status.on ? "on" : "off";
    switch (status.monitor) {
        case MonitorKind::Relays: return "relay function " + std::to_string(status.function) + ": " + state;
        case MonitorKind::Digins: return "digin function " + std::to_string(status.function) + ": " + state;
        // The lock monitor has a single function, so no number is printed for it.
        case MonitorKind::LockAtBatchDone: return "lock at batch done: " + state;
    }
    return std::nullopt;
}

std::string ExternalInputsLine(const ExternalInputsRecord& inputs) { return "external inputs: " + Digits(inputs.inputs); }

std::string IoStatusLine(const IoDeviceStatus& status) {
    return "io status: relays " + Digits(status.relays) + ", digins " + Digits(status.digins);
}

std::string SelectorLine(const SelectorSockets& selector) {
    std::string line = "selector: device " + std::to_string(selector.device) + ", " +
                       std::to_string(selector.announced) + " sockets";
    // The statuses actually held can differ from the announced count. With none, the line stops
    // after the count, e.g. "selector: device 1, 8 sockets".
    if (!selector.statuses.empty()) line += ", " + Digits(selector.statuses);
    return line;
}

std::string LineControlLine(const LineControlRecord& line) {
    const std::string_view signal = LineControlSignal(line.mid);
    // A MID outside the table prints bare, e.g. "line control: MID 125".
    return "line control: " + (signal.empty() ? "MID " + std::to_string(line.mid) : std::string(signal));
}

}  // namespace vantrel::cli
