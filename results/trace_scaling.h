#pragma once
// How the raw samples of a trace become real values: the multiplier when it is
// above 0, otherwise the divisor, in single precision. A trace that carries
// neither usable coefficient shows its raw values, so no value is ever infinite
// or not a number.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// A coefficient or limit as the controller writes it: a decimal text with "."
// as the decimal point whatever the locale, leading blanks and a sign allowed,
// read up to the first character that is no part of the number. Nothing for no
// number and for a value that is not finite in single precision.
std::optional<float> ReadDecimal(std::string_view text);

class TraceScaling {
public:
    enum class Rule { Multiplier, Divisor, Raw };

    TraceScaling() = default;
    // An absent coefficient counts as 0. A coefficient that would make a 16-bit
    // sample infinite is no more usable than a divisor of 0.
    TraceScaling(float multiplier, float divisor);

    float multiplier() const { return multiplier_; }
    float divisor() const { return divisor_; }
    Rule rule() const { return rule_; }

    // Always finite: a value beyond single precision (only a raw value typed
    // into a table can get there) is held at the largest finite value.
    float Real(long long raw) const;

private:
    float multiplier_ = 0;
    float divisor_ = 0;
    Rule rule_ = Rule::Raw;
};

// "%f" of a real value, as the trace tables show it.
std::string RealValueText(float value);

}  // namespace vantrel
