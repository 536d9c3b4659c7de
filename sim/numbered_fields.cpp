/*
 * Checks a text against an expected shape from front to back. Take hands out the next characters
 * of rest_, and any mismatch in Field or Pattern sets failed_. After that, every later read
 * returns nothing, so callers chain reads and test Complete once.
 */
#include "sim/numbered_fields.h"

#include <algorithm>

namespace vantrel::sim {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

std::optional<std::string_view> NumberedFieldReader::Take(std::size_t width) {
    // Once failed, the reader refuses even a width that would fit, so only the first mismatch
    // counts.
    if (failed_ || rest_.size() < width) {
        failed_ = true;
        return std::nullopt;
    }
    const std::string_view taken = rest_.substr(0, width);
    rest_.remove_prefix(width);
    return taken;
}

std::optional<std::string_view> NumberedFieldReader::Field(std::string_view number, std::size_t width,
                                                           FieldContent content) {
    const auto numberRead = Take(number.size());
    // An empty number takes no characters and compares equal, so only the value is read.
    if (!numberRead || *numberRead != number) {
        failed_ = true;
        return std::nullopt;
    }
    const auto value = Take(width);
    if (!value || (content == FieldContent::Digits && !AllDigits(*value))) {
        failed_ = true;
        return std::nullopt;
    }
    return value;
}

bool NumberedFieldReader::Pattern(std::string_view pattern) {
    const auto taken = Take(pattern.size());
    if (!taken) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = (*taken)[i];
        // For example, "##-" accepts "12-" but not "1a-" or "123".
        if (pattern[i] == '#' ? !IsDigit(c) : c != pattern[i]) {
            failed_ = true;
            return false;
        }
    }
    return true;
}

}  // namespace vantrel::sim
