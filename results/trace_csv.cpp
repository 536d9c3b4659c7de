/*
 * Builds the comma-separated text of a trace. TimeColumnOf picks the first column's header and
 * step from the record's time step. Append writes each number with to_chars, so the decimal point
 * does not depend on the locale. The record overload turns the raw values into real values through
 * the record's scaling before handing both to the span overload.
 */
#include "results/trace_csv.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace vantrel {
namespace {

struct TimeColumn {
    long long unit;
    std::string_view name;
};
// Only units 200, 201 and 202 name a time column; any other unit, like having no step at all,
// gives the sample-number header.
constexpr std::array kTimeColumns{TimeColumn{200, "time_s"}, TimeColumn{201, "time_min"}, TimeColumn{202, "time_ms"}};

const TimeColumn* TimeColumnOf(const std::optional<TraceTimeStep>& step) {
    if (!step) return nullptr;
    for (const TimeColumn& column : kTimeColumns)
        if (column.unit == step->unit) return &column;
    return nullptr;
}

template <typename Number, typename... Format>
void Append(std::string& text, Number value, Format... format) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    // On a conversion error nothing is appended, so that field stays empty.
    if (error == std::errc()) text.append(buffer, end);
}

}  // namespace

std::string TraceCsvText(std::span<const std::int64_t> rawValues, std::span<const float> realValues,
                         std::optional<TraceTimeStep> step) {
    const TimeColumn* time = TimeColumnOf(step);
    // Without a time column the step is 1, so the first field counts samples as 0, 1, 2; with a 5
    // ms step it reads 0, 5, 10.
    const long long stepValue = time ? step->value : 1;
    std::string text = std::string(time ? time->name : "sample") + ",raw,real\n";
    text.reserve(text.size() + realValues.size() * 24);
    for (std::size_t sample = 0; sample < realValues.size(); ++sample) {
        Append(text, static_cast<long long>(sample) * stepValue);
        text += ',';
        if (sample < rawValues.size()) Append(text, rawValues[sample]);
        text += ',';
        Append(text, realValues[sample], std::chars_format::fixed, 6);
        text += '\n';
    }
    return text;
}

std::string TraceCsvText(const TraceRecord& record) {
    std::vector<std::int64_t> raw(record.rawValues.begin(), record.rawValues.end());
    std::vector<float> real;
    real.reserve(raw.size());
    for (const std::int64_t value : raw) real.push_back(record.scaling.Real(value));
    return TraceCsvText(raw, real, record.timeStep);
}

}  // namespace vantrel
