/*
 * Builds and parses parameter entries. The writer emits PID, Length and step as zero-padded
 * numbers at the layout widths, around the type and unit as given. The reader slices each head by
 * the layout offsets, then steps past the head plus the stated length.
 */
#include "protocol/parameter_entry.h"

#include <algorithm>
#include <cctype>

#include "protocol/telegram.h"

namespace vantrel {

void AppendParameterEntry(std::string& out, const EntryHead& head, std::string_view value) {
    namespace pe = parameter_entry_layouts;
    // Cutting first keeps Length within 3 digits: a 1200-character value is written as 999
    // characters with Length 999.
    value = value.substr(0, kMaxEntryValueLength);
    out += ZeroPadded(head.pid, static_cast<int>(pe::kPid.width));
    out += ZeroPadded(static_cast<long long>(value.size()), static_cast<int>(pe::kLength.width));
    out += head.dataType;
    // Type and unit are appended unpadded and unchecked, so keeping their widths is up to the
    // caller.
    out += head.unit;
    out += ZeroPadded(head.step, static_cast<int>(pe::kStep.width));
    out += value;
}

std::string ParameterEntryText(const EntryHead& head, std::string_view value) {
    std::string text;
    AppendParameterEntry(text, head, value);
    return text;
}

std::optional<ReadEntry> ParameterEntryReader::Next() {
    if (rest_.size() < kEntryHeadLength) return std::nullopt;
    namespace pe = parameter_entry_layouts;
    ReadEntry entry;
    entry.pid = static_cast<int>(FieldNumber(rest_, pe::kPid.offset, pe::kPid.width));
    entry.length = static_cast<std::size_t>(FieldNumber(rest_, pe::kLength.offset, pe::kLength.width));
    entry.dataType = rest_.substr(pe::kDataType.offset, pe::kDataType.width);
    entry.unit = rest_.substr(pe::kUnit.offset, pe::kUnit.width);
    entry.step = static_cast<int>(FieldNumber(rest_, pe::kStep.offset, pe::kStep.width));
    entry.value = FieldText(rest_, pe::kValue.offset, entry.length);
    const std::string_view head = rest_.substr(0, kEntryHeadLength);
    entry.digitsInHead = std::all_of(head.begin(), head.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    // Clamped so that a short entry empties rest_. With 20 characters left and Length 10, 27 would
    // be needed, so all 20 go and the next call returns nothing.
    rest_.remove_prefix(std::min(rest_.size(), kEntryHeadLength + entry.length));
    return entry;
}

}  // namespace vantrel
