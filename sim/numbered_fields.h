#pragma once
// Reads a data field whose fields follow one another, each after its two-digit
// field number, and says whether it has exactly the expected shape. Never reads
// past the end of the text.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel::sim {

// True for a text of decimal digits only (the empty text too).
bool AllDigits(std::string_view text);

enum class FieldContent {
    Digits,  // every character a decimal digit
    Any,     // any characters (a name)
};

class NumberedFieldReader {
public:
    explicit NumberedFieldReader(std::string_view text) : rest_(text) {}

    // The next field: its number (nothing when number is empty), then width
    // characters of the content. Nothing when the text differs; the reader then
    // stays failed.
    std::optional<std::string_view> Field(std::string_view number, std::size_t width, FieldContent content);
    // The next characters as the pattern says: '#' a digit, any other character itself.
    bool Pattern(std::string_view pattern);
    // Nothing failed and every character was read.
    bool Complete() const { return !failed_ && rest_.empty(); }
    bool failed() const { return failed_; }

private:
    std::optional<std::string_view> Take(std::size_t width);

    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace vantrel::sim
