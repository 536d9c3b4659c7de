// The headless client's text lines of the monitor telegrams.
#include "cli/monitor_lines.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

// Only watched functions print a line; relays and digins show their function number and state,
// while lock at batch done prints its label without its number.
TEST(MonitorLines, FunctionStatesOfWatchedFunctionsOnly) {
    const struct {
        FunctionStatusRecord status;
        const char* line;  // nullptr: nothing printed
    } cases[] = {
        {{MonitorKind::Relays, 1, true, true}, "relay function 1: on"},
        {{MonitorKind::Relays, 320, false, true}, "relay function 320: off"},
        {{MonitorKind::Digins, 10, false, true}, "digin function 10: off"},
        {{MonitorKind::LockAtBatchDone, 284, true, true}, "lock at batch done: on"},
        {{MonitorKind::Relays, 2, true, false}, nullptr},
        {{MonitorKind::Digins, 10, true, false}, nullptr},
        {{MonitorKind::LockAtBatchDone, 284, true, false}, nullptr},
    };
    for (const auto& c : cases) {
        // Several cases share a kind, so the trace names the function and whether it is watched.
        SCOPED_TRACE(std::to_string(c.status.function) + (c.status.watched ? " watched" : " not watched"));
        const std::optional<std::string> line = FunctionStatusLine(c.status);
        // The streamed *line is evaluated only when the check fails, that is when the optional
        // holds a value.
        if (c.line == nullptr) EXPECT_FALSE(line.has_value()) << *line;
        else EXPECT_EQ(line.value_or("(none)"), c.line);
    }
}

TEST(MonitorLines, FixedLampTelegramsInLampOrder) {
    EXPECT_EQ(ExternalInputsLine({DecodeExternalInputs("10100000")}), "external inputs: 1 0 1 0 0 0 0 0");
    // A single "2" reads as the first lamp on, and the seven missing characters as off.
    EXPECT_EQ(ExternalInputsLine({DecodeExternalInputs("2")}), "external inputs: 1 0 0 0 0 0 0 0");
    // The sample of the simulator's I/O reply: relays 1 and 8, input 1 on.
    EXPECT_EQ(IoStatusLine(DecodeIoDeviceStatus(
                  "010002001100200030004000500060007000810300110000000000000000000000000000")),
              "io status: relays 1 0 0 0 0 0 0 1, digins 1 0 0 0 0 0 0 0");
    // Data that stops after its first field still yields eight relays and eight digins, all off.
    EXPECT_EQ(IoStatusLine(DecodeIoDeviceStatus("01")), "io status: relays 0 0 0 0 0 0 0 0, digins 0 0 0 0 0 0 0 0");
}

// The socket count is the announced number, while the statuses listed are only those present:
// twelve announced with two present prints just two; without a count it prints 0 sockets.
TEST(MonitorLines, SelectorShowsTheCountAnnouncedAndTheStatusesPresent) {
    const struct {
        const char* data;
        const char* line;
    } cases[] = {
        {"010102080310100000", "selector: device 1, 8 sockets, 1 0 1 0 0 0 0 0"},
        {"0115  12  101010101011", "selector: device 15, 12 sockets, 1 0 1 0 1 0 1 0 1 0 1 1"},
        {"0101  00  ", "selector: device 1, 0 sockets"},
        {"0101  12  10", "selector: device 1, 12 sockets, 1 0"},
        {"0101", "selector: device 1, 0 sockets"},
    };
    for (const auto& c : cases) EXPECT_EQ(SelectorLine(DecodeSelectorSockets(c.data)), c.line) << c.data;
}

// Mids 121 to 124 have names; any other mid prints as "MID" and its number.
TEST(MonitorLines, LineControlNamesItsSignal) {
    const struct {
        int mid;
        const char* line;
    } cases[] = {
        {121, "line control: start"},
        {122, "line control: alert 1"},
        {123, "line control: alert 2"},
        {124, "line control: done"},
        {125, "line control: MID 125"},
    };
    for (const auto& c : cases) EXPECT_EQ(LineControlLine({c.mid}), c.line) << c.mid;
}

}  // namespace
}  // namespace vantrel::cli
