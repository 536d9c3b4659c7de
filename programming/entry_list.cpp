/*
 * Reads a three-digit count and then exactly that many parameter entries through
 * ParameterEntryReader. The whole text is refused when the count is not three digits, when an
 * entry is missing or malformed, or when anything is left over.
 */
#include "programming/entry_list.h"

#include <algorithm>
#include <cctype>

#include "protocol/telegram.h"

namespace vantrel::programming {
namespace {

constexpr std::size_t kCountWidth = 3;

bool Digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::optional<std::vector<ReadEntry>> ReadCountedEntries(std::string_view countAndEntries) {
    const std::string_view count = FieldText(countAndEntries, 0, kCountWidth);
    // A count shorter than three characters, such as "07", or one holding a sign or blank, is
    // refused before FieldNumber reads it.
    if (count.size() != kCountWidth || !Digits(count)) return std::nullopt;
    const auto declared = static_cast<std::size_t>(FieldNumber(count, 0, kCountWidth));
    std::vector<ReadEntry> entries;
    entries.reserve(declared);
    ParameterEntryReader reader(FieldRest(countAndEntries, kCountWidth));
    while (entries.size() < declared) {
        const std::optional<ReadEntry> entry = reader.Next();
        if (!entry || !entry->wellFormed()) return std::nullopt;
        entries.push_back(*entry);
    }
    // Anything after the declared entries, even one more well-formed entry, means the text is not
    // exactly the counted list.
    if (!reader.rest().empty()) return std::nullopt;
    return entries;
}

}  // namespace vantrel::programming
