#pragma once
// Reads the text part of the trace telegrams (MID 0900 and 0901) front to back:
// fixed-width fields, numbers (leading blanks, a sign, digits up to the first
// non-digit, 0 when there are none), parameter entries and resolution fields.
// Counts come from the controller: the reader never goes past the text, and
// notes when the text ended before what it was asked to read.
#include <cstddef>
#include <optional>
#include <string_view>

#include "protocol/parameter_entry.h"

namespace vantrel {

// A resolution field: first and last sample index (5 each), length (3), data
// type (2), unit (3) and a value of that length read as an integer.
struct ResolutionField {
    long long firstIndex = 0;
    long long lastIndex = 0;
    std::string_view dataType;
    long long unit = 0;
    long long value = 0;
};
inline constexpr std::size_t kResolutionHeadLength = 18;

class TraceTextReader {
public:
    explicit TraceTextReader(std::string_view text) : rest_(text) {}

    // Up to width characters; fewer (and cutShort) at the end of the text.
    std::string_view Text(std::size_t width);
    long long Number(std::size_t width);
    // The next whole entry; nothing (and cutShort) when the text ends before
    // the end of the entry. An entry cut short is dropped: it is the last one.
    std::optional<ReadEntry> Entry();
    std::optional<ResolutionField> Resolution();

    // The text ended before something the reader was asked for.
    bool cutShort() const { return cutShort_; }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    bool cutShort_ = false;
};

}  // namespace vantrel
