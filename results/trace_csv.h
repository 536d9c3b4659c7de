#pragma once
// A trace as comma-separated text, for the trace window's export and the
// client's trace files: a header line, then one line a sample with its time,
// its raw value and its real value with six decimals, whatever the locale. Pure.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "results/trace_decoder.h"

namespace vantrel {

// Header "time_ms,raw,real" (time_s, time_min as the step's unit says) and
// sample k at k times the step; without a time step "sample,raw,real" and k.
// rawValues may be shorter than realValues (a plot whose raw values are not
// known): those lines leave the raw field empty.
std::string TraceCsvText(std::span<const std::int64_t> rawValues, std::span<const float> realValues,
                         std::optional<TraceTimeStep> step);

// A received trace: its raw values, their real values and its time step.
std::string TraceCsvText(const TraceRecord& record);

}  // namespace vantrel
