#include "protocol/parameter_entry.h"

#include <algorithm>
#include <cctype>

#include "protocol/telegram.h"

namespace vantrel {

void AppendParameterEntry(std::string& out, const EntryHead& head, std::string_view value) {
    value = value.substr(0, kMaxEntryValueLength);
    out += ZeroPadded(head.pid, 5);
    out += ZeroPadded(static_cast<long long>(value.size()), 3);
    out += head.dataType;
    out += head.unit;
    out += ZeroPadded(head.step, 4);
    out += value;
}

std::string ParameterEntryText(const EntryHead& head, std::string_view value) {
    std::string text;
    AppendParameterEntry(text, head, value);
    return text;
}

std::optional<ReadEntry> ParameterEntryReader::Next() {
    if (rest_.size() < kEntryHeadLength) return std::nullopt;
    ReadEntry entry;
    entry.pid = static_cast<int>(FieldNumber(rest_, 0, 5));
    entry.length = static_cast<std::size_t>(FieldNumber(rest_, 5, 3));
    entry.dataType = rest_.substr(8, 2);
    entry.unit = rest_.substr(10, 3);
    entry.step = static_cast<int>(FieldNumber(rest_, 13, 4));
    entry.value = FieldText(rest_, kEntryHeadLength, entry.length);
    const std::string_view head = rest_.substr(0, kEntryHeadLength);
    entry.digitsInHead = std::all_of(head.begin(), head.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    rest_.remove_prefix(std::min(rest_.size(), kEntryHeadLength + entry.length));
    return entry;
}

}  // namespace vantrel
