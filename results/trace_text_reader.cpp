/*
 * Each read takes its characters off the front of rest_, so calls must follow the telegram's field
 * order; a shortfall sets cutShort_, which then stays set for the rest of the reader's life.
 */
#include "results/trace_text_reader.h"

#include <algorithm>

#include "protocol/request_format.h"

namespace vantrel {

std::string_view TraceTextReader::Text(std::size_t width) {
    if (rest_.size() < width) cutShort_ = true;
    const std::string_view taken = rest_.substr(0, width);
    rest_.remove_prefix(taken.size());
    return taken;
}

long long TraceTextReader::Number(std::size_t width) { return ReadInteger(Text(width)); }

std::optional<ReadEntry> TraceTextReader::Entry() {
    ParameterEntryReader reader(rest_);
    std::optional<ReadEntry> entry = reader.Next();
    rest_ = reader.rest();
    // The entry reader's rest is taken first and cleared on failure, so nothing after a broken
    // entry is read as further entries.
    if (!entry || !entry->complete()) {
        cutShort_ = true;
        rest_ = {};
        return std::nullopt;
    }
    return entry;
}

std::optional<ResolutionField> TraceTextReader::Resolution() {
    // The head is 5 + 5 + 3 + 2 + 3 = 18 characters; without all of it nothing is read.
    if (rest_.size() < kResolutionHeadLength) {
        cutShort_ = true;
        rest_ = {};
        return std::nullopt;
    }
    ResolutionField field;
    field.firstIndex = Number(5);
    field.lastIndex = Number(5);
    // A negative length reads as 0, so the cast below cannot turn it into a huge width.
    const long long length = std::max(0LL, Number(3));
    field.dataType = Text(2);
    field.unit = Number(3);
    const std::string_view value = Text(static_cast<std::size_t>(length));
    if (value.size() < static_cast<std::size_t>(length)) return std::nullopt;
    field.value = ReadInteger(value);
    return field;
}

}  // namespace vantrel
