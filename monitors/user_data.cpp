/*
 * Checks the user data dialog's entries and builds the download request. The plain request carries
 * only the data; the offset request puts a three-digit offset before it. When a check fails, the
 * result carries the key and an error text but no data field.
 */
#include "monitors/user_data.h"

#include <algorithm>

#include "protocol/telegram.h"

namespace vantrel {
namespace {

constexpr std::size_t kOffsetDigits = 3;
constexpr long long kLargestOffset = 99;

// A NUL or a line end would end or split the telegram on the line.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Characters as the dialog counts them: UTF-8 continuation bytes belong to the character before.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

UserDataRequest Refused(std::string_view key, std::string_view error) { return {key, {}, std::string(error)}; }

}  // namespace

std::optional<std::string> UserDataOffsetField(std::string_view offset) {
    const std::string_view digits = WithoutBlanks(offset);
    // An empty or all-blank offset gives "000".
    if (digits.empty()) return std::string(kOffsetDigits, '0');
    if (digits.size() > kOffsetDigits) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const long long value = FieldNumber(digits, 0, digits.size());
    // "150" has three digits but is above 99, so it is refused. "7" becomes "007".
    if (value > kLargestOffset) return std::nullopt;
    return ZeroPadded(value, static_cast<int>(kOffsetDigits));
}

UserDataRequest BuildUserDataRequest(const UserDataEntry& entry) {
    const std::string_view key = entry.offsetUse ? kUserDataOffsetRequest : kUserDataRequest;
    // The key is chosen before any check, so a refused request still names which request it was.
    // Control characters are checked first, then length, then the offset.
    if (std::any_of(entry.data.begin(), entry.data.end(), IsControl)) return Refused(key, kUserDataControlError);
    if (CharacterCount(entry.data) > kUserDataCharacters) return Refused(key, kUserDataLengthError);
    // Without OffsetUse, the offset entry is ignored, however it is typed.
    if (!entry.offsetUse) return {key, entry.data, {}};
    const std::optional<std::string> offset = UserDataOffsetField(entry.offset);
    if (!offset) return Refused(key, kUserDataOffsetError);
    // Offset "5" with data "abc" gives the data field "005abc".
    return {key, *offset + entry.data, {}};
}

}  // namespace vantrel
