#pragma once
// The records the monitor handlers deliver, one per telegram, for the monitor
// windows, the headless client's printer and tests. The fixed-layout ones
// (IoDeviceStatus, SelectorSockets) are the decoders' own results.
#include "monitors/io_decoders.h"

namespace vantrel {

// The three function monitors of a session.
enum class MonitorKind { Relays, Digins, LockAtBatchDone };

// MID 0211.
struct ExternalInputsRecord {
    EightStatuses inputs{};
};

// MID 0217 (relays), 0221 (digital inputs) and 0022 (lock at batch done, function 284).
struct FunctionStatusRecord {
    MonitorKind monitor = MonitorKind::Relays;
    int function = 0;
    bool on = false;
    bool watched = false;  // whether the monitor watched it when it came
};

// MIDs 0121 to 0124; the data field is not read.
struct LineControlRecord {
    int mid = 0;
};

}  // namespace vantrel
