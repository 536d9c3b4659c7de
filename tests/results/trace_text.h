/*
 * TraceText keeps every field as a string whose defaults form one whole type 02 trace announcing
 * 500 samples. text() joins the fields in order, writing each list's three-digit count from its
 * size unless a count is given, so tests can build texts that announce more than they hold. Entry
 * and Resolution build single list items.
 */
#pragma once
// Builds the text part and the sample bytes of a trace curve (MID 0900) the
// way a controller lays them out, for the trace tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"

namespace vantrel::testing {

// Only id, value and type vary; the remaining fields of every entry are fixed.
inline std::string Entry(int pid, std::string_view value, std::string_view type = "02") {
    return ParameterEntryText({pid, type, "000", 0}, value);
}

// Example: Resolution(202) gives 00001 00500 001 01 202 1, with the value's length written as
// three digits ahead of the unit, matching the worked example's resolution field.
inline std::string Resolution(int unit, std::string_view value = "1") {
    return "00001" "00500" + ZeroPadded(static_cast<long long>(value.size()), 3) + "01" + ZeroPadded(unit, 3) +
           std::string(value);
}

struct TraceText {
    std::string resultId = "0000001234";
    std::string timeStamp = "2026-05-06:07:08:09";
    std::vector<std::string> identity{Entry(1, "AB1", "04")};
    std::string traceType = "02";
    std::string transducer = "01";
    std::string unit = "001";
    std::vector<std::string> parameters;
    std::vector<std::string> resolutions{Resolution(202)};
    std::string samples = "00500";
    // Counts as written; empty: the number of items.
    std::string identityCount, parameterCount, resolutionCount;

    std::string text() const {
        // A given count such as 999 that disagrees with the items yields text that ends early.
        auto count = [](const std::string& given, std::size_t items) {
            return given.empty() ? ZeroPadded(static_cast<long long>(items), 3) : given;
        };
        std::string out = resultId + timeStamp + count(identityCount, identity.size());
        for (const auto& entry : identity) out += entry;
        out += traceType + transducer + unit + count(parameterCount, parameters.size());
        for (const auto& entry : parameters) out += entry;
        out += count(resolutionCount, resolutions.size());
        for (const auto& field : resolutions) out += field;
        // The sample count ends the text; the sample bytes travel separately.
        return out + samples;
    }
};

// Samples most significant byte first.
inline std::string SampleBytes(const std::vector<std::uint16_t>& readings) {
    std::string bytes;
    for (std::uint16_t reading : readings) {
        // For example, 0x09C4 becomes byte 0x09 followed by 0xC4.
        bytes += static_cast<char>(reading >> 8);
        bytes += static_cast<char>(reading & 0xFF);
    }
    return bytes;
}

}  // namespace vantrel::testing
