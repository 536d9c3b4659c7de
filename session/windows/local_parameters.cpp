/*
 * Reads a local link parameter's edit text as a decimal integer and checks it against that
 * parameter's allowed range, so the caller gets both the number and whether it may be used.
 */
#include "session/windows/local_parameters.h"

#include <charconv>

namespace vantrel {
namespace {

struct Range {
    int minimum;
    int maximum;
};

Range RangeOf(LocalParameter parameter) {
    switch (parameter) {
        case LocalParameter::KeepAliveTime: return {1, 300};
        case LocalParameter::LinkTimeout: return {1, 5000};
        case LocalParameter::Retransmissions: return {1, 10};
    }
    return {0, 0};
}

}  // namespace

LocalParameterChange ReadLocalParameter(LocalParameter parameter, std::string_view text) {
    LocalParameterChange change;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12a" stops parsing before "a", so end falls short and the
    // text counts as no number, and digits too large for an int give result_out_of_range.
    const bool number = !text.empty() && error == std::errc() && end == text.data() + text.size();
    change.value = number ? value : 0;
    const Range range = RangeOf(parameter);
    // For example, LinkTimeout "5000" is valid, while "5001" reads as 5001 but is invalid.
    change.valid = number && value >= range.minimum && value <= range.maximum;
    return change;
}

}  // namespace vantrel
