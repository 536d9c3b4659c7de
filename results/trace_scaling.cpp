#include "results/trace_scaling.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vantrel {
namespace {

// The largest raw value the 0xEFFF rule leaves.
constexpr float kLargestSample = 61438.0f;

bool UsableMultiplier(float multiplier) {
    return std::isfinite(multiplier) && multiplier > 0 && std::isfinite(kLargestSample * multiplier);
}

bool UsableDivisor(float divisor) {
    return std::isfinite(divisor) && divisor != 0 && std::isfinite(kLargestSample / divisor);
}

}  // namespace

std::optional<float> ReadDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

TraceScaling::TraceScaling(float multiplier, float divisor) : multiplier_(multiplier), divisor_(divisor) {
    if (UsableMultiplier(multiplier))
        rule_ = Rule::Multiplier;
    else if (UsableDivisor(divisor))
        rule_ = Rule::Divisor;
    else
        rule_ = Rule::Raw;
}

float TraceScaling::Real(long long raw) const {
    const float sample = static_cast<float>(raw);
    float value = sample;
    switch (rule_) {
        case Rule::Multiplier: value = sample * multiplier_; break;
        case Rule::Divisor: value = sample / divisor_; break;
        case Rule::Raw: break;
    }
    if (std::isfinite(value)) return value;
    return std::signbit(value) ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
}

// Six decimals with a point whatever the locale the program runs in (the
// desktop program takes the system's, where it may be a comma).
std::string RealValueText(float value) {
    // The widest float, with sign and six decimals, takes 48 characters.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace vantrel
