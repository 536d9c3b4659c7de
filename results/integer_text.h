#pragma once
// Whole-number texts typed by the user, read strictly: surrounding blanks, an
// optional sign and digits, nothing else. A text that is no such number is
// refused with the conversion message every number field of the program uses.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The number, when the text is one within min..max.
std::optional<long long> ReadWholeNumber(std::string_view text, long long min, long long max);

// "'<text>' is not a valid integer value".
std::string NotAnIntegerText(std::string_view text);

}  // namespace vantrel
