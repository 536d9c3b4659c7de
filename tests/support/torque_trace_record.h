#pragma once
// A torque trace record as the decoder would give it, for the tests of what
// is written from traces.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "results/trace_decoder.h"

namespace vantrel::testing {

inline TraceRecord TorqueRecord(std::vector<std::uint16_t> raw, std::optional<TraceTimeStep> step,
                                float multiplier = 0.01f, float divisor = 1) {
    TraceRecord record;
    record.resultId = "0000001234";
    record.traceType = 2;
    record.kind = TraceKind::Torque;
    record.rawValues = std::move(raw);
    record.scaling = TraceScaling(multiplier, divisor);
    record.timeStep = step;
    return record;
}

}  // namespace vantrel::testing
