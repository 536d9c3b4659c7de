#pragma once
// Data-field layouts written as short format texts, so that a request's layout
// is a row of data rather than a function body.
//
// A format copies its characters literally, except placeholders:
//   {i}      argument i as given
//   {i:-W}   argument i as text, left-justified, padded with blanks, cut to W
//   {i:0W}   argument i as a number, zero-padded to W ("%0Wd": a wider number is kept whole)
//   {i:W}    argument i as a number, right-aligned and padded with blanks ("%Wd")
//   {i:uW}   argument i as an unsigned 32-bit number, zero-padded ("%0Wu")
//   {i:hW}   argument i as a decimal value times 100, truncated, zero-padded
//   {i:LW}   the length of argument i, zero-padded
//   {i:b}    "1" when argument i is a number other than 0, else "0"
// Arguments are texts; a number is read like strtoll (blanks, sign, leading
// digits), a text that is no number reading as 0. A missing argument reads as
// an empty text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct FormatToken {
    enum class Kind { Literal, Text, FittedText, ZeroNumber, BlankNumber, Unsigned, Hundredths, Length, Flag };
    Kind kind = Kind::Literal;
    std::string_view literal;  // Literal
    int argument = 0;
    int width = 0;
};

// Takes the next token off the front of format. False at the end of the
// format or at a malformed placeholder (then malformed is set).
constexpr bool NextFormatToken(std::string_view& format, FormatToken& token, bool& malformed) {
    malformed = false;
    if (format.empty()) return false;
    if (format.front() == '}') {
        malformed = true;
        return false;
    }
    if (format.front() != '{') {
        const std::size_t end = format.find_first_of("{}");
        token = {};
        token.literal = format.substr(0, end);
        format.remove_prefix(token.literal.size());
        return true;
    }
    const std::size_t close = format.find('}');
    if (close == std::string_view::npos) {
        malformed = true;
        return false;
    }
    std::string_view inside = format.substr(1, close - 1);
    format.remove_prefix(close + 1);

    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto readNumber = [&](std::string_view& text, int& value) {
        if (text.empty() || !isDigit(text.front())) return false;
        value = 0;
        while (!text.empty() && isDigit(text.front())) {
            value = value * 10 + (text.front() - '0');
            if (value > 999) return false;
            text.remove_prefix(1);
        }
        return true;
    };

    token = {};
    if (!readNumber(inside, token.argument)) {
        malformed = true;
        return false;
    }
    if (inside.empty()) {
        token.kind = FormatToken::Kind::Text;
        return true;
    }
    if (inside.front() != ':') {
        malformed = true;
        return false;
    }
    inside.remove_prefix(1);
    if (inside == "b") {
        token.kind = FormatToken::Kind::Flag;
        return true;
    }
    using Kind = FormatToken::Kind;
    if (inside.empty()) {
        malformed = true;
        return false;
    }
    switch (inside.front()) {
        case '-': token.kind = Kind::FittedText; inside.remove_prefix(1); break;
        case 'u': token.kind = Kind::Unsigned; inside.remove_prefix(1); break;
        case 'h': token.kind = Kind::Hundredths; inside.remove_prefix(1); break;
        case 'L': token.kind = Kind::Length; inside.remove_prefix(1); break;
        case '0': token.kind = Kind::ZeroNumber; break;
        default: token.kind = Kind::BlankNumber; break;
    }
    if (!readNumber(inside, token.width) || !inside.empty() || token.width == 0) {
        malformed = true;
        return false;
    }
    return true;
}

// Number of arguments a format reads (its highest argument index plus one),
// or nothing when the format is malformed.
constexpr std::optional<int> FormatArgumentCount(std::string_view format) {
    int count = 0;
    FormatToken token;
    bool malformed = false;
    while (NextFormatToken(format, token, malformed))
        if (token.kind != FormatToken::Kind::Literal && token.argument + 1 > count) count = token.argument + 1;
    if (malformed) return std::nullopt;
    return count;
}

// Whether a format reads exactly the arguments 0 .. count-1, each at least once.
constexpr bool FormatReadsEveryArgument(std::string_view format) {
    const std::optional<int> count = FormatArgumentCount(format);
    if (!count) return false;
    for (int i = 0; i < *count; ++i) {
        std::string_view rest = format;
        FormatToken token;
        bool malformed = false;
        bool seen = false;
        while (NextFormatToken(rest, token, malformed))
            if (token.kind != FormatToken::Kind::Literal && token.argument == i) seen = true;
        if (!seen) return false;
    }
    return true;
}

// The data field a format makes of the arguments. A malformed format yields
// what comes before the fault.
std::string FormatData(std::string_view format, const std::vector<std::string>& arguments);

// A text read as a decimal integer: leading blanks, an optional sign, then
// digits up to the first other character; no digits read as 0. Saturates.
long long ReadInteger(std::string_view text);

// A decimal text ("12.345", "-0.5", ".29") times 100, truncated towards 0,
// computed digit by digit. Saturates.
long long ReadHundredths(std::string_view text);

// Blanks, an optional sign, then digits only, within the int range: how a
// number typed into a field is read.
std::optional<int> ParseInteger(std::string_view text);

}  // namespace vantrel
