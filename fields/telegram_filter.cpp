/*
 * Parses the filter text for the telegram list and tests telegrams against it. ParseTelegramFilter
 * splits the text into terms, with blanks separating them outside quotes, and each of from, to,
 * mid:, name: and field: may appear once. mid: lists go through ParseMidList. field: conditions go
 * through ParseFieldCondition, which refuses names that no header, layout or request catalogue
 * entry knows. Matches tests direction, MID ranges and name text first, and only then builds the
 * field rows with DescribeTelegram to test the condition. A parse failure returns nothing and
 * leaves a message in the error string when one is given.
 */
#include "fields/telegram_filter.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "fields/layout_table.h"
#include "fields/telegram_fields.h"
#include "protocol/header_layout.h"
#include "protocol/request_catalogue.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

// ReadMidNumber takes at most four digits, so 9999 is the upper bound it accepts.
constexpr int kHighestMid = 9999;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Works on ASCII only and ignores the locale, so other bytes compare exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// An empty part matches any text, which is how an unset name: term lets every telegram through.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

// Callers may pass a null error when they want no message.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Accepts one to four characters reading as 0 to 9999. "10000" fails on length, "-1" parses but
// fails the range, and from_chars refuses a plus sign.
std::optional<int> ReadMidNumber(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < 0 || value > kHighestMid)
        return std::nullopt;
    return value;
}

// Unlike WholeNumber, this trims tabs too and accepts any form from_chars reads, such as
// exponents. A leading plus is dropped first because from_chars refuses it.
std::optional<double> ReadNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Every field name a layout knows, lower case, for telling a misspelt name at once.
const std::set<std::string, std::less<>>& KnownFieldNames() {
    // Built once, on first use. Besides header and layout field names it holds each catalogue
    // request's description, each argument name, and each argument name followed by " length".
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> known{"data", "rest"};
        for (const LayoutField& field : header_layout::kFields) known.insert(LowerCase(field.name));
        for (const ReceivedLayout& layout : ReceivedLayouts()) {
            for (const LayoutField& field : layout.fields) known.insert(LowerCase(field.name));
        }
        for (const RequestRow& row : RequestCatalogue()) {
            known.insert(LowerCase(row.description));
            for (std::string_view name : ArgumentNames(row)) {
                known.insert(LowerCase(name));
                known.insert(LowerCase(name) + " length");
            }
        }
        return known;
    }();
    return names;
}

// A record of a repeated block: "spindle 3", "identifier part 2 type".
bool KnownRecordFieldName(std::string_view lower) {
    // For a layout whose record name is "Spindle", "spindle 3" is known only when that layout has
    // no record fields. "spindle 3 x" is known only when it has a record field named x.
    for (const ReceivedLayout& layout : ReceivedLayouts()) {
        if (layout.recordName.empty()) continue;
        const std::string prefix = LowerCase(layout.recordName) + " ";
        if (!lower.starts_with(prefix)) continue;
        std::string_view rest = lower.substr(prefix.size());
        // find_first_not_of gives npos when all of rest is digits, so taking the minimum with the
        // size counts the digits in every case.
        const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0) continue;
        rest.remove_prefix(digits);
        if (rest.empty()) {
            if (layout.recordFields.empty()) return true;
            continue;
        }
        // After the record number, a single blank must precede the record field name.
        if (rest.front() != ' ') continue;
        rest.remove_prefix(1);
        for (const LayoutField& field : layout.recordFields)
            if (LowerCase(field.name) == rest) return true;
    }
    return false;
}

bool KnownFieldName(std::string_view name) {
    const std::string lower = LowerCase(name);
    // The fixed set is tried first; numbered record names cannot be listed in advance, so they are
    // checked by pattern.
    return KnownFieldNames().contains(lower) || KnownRecordFieldName(lower);
}

struct OperatorText {
    std::string_view text;
    CompareOp op;
};
// Longer spellings first, so that "<=" is not read as "<".
constexpr OperatorText kOperators[] = {
    {"<=", CompareOp::LessOrEqual}, {">=", CompareOp::GreaterOrEqual}, {"!=", CompareOp::NotEqual},
    {"<>", CompareOp::NotEqual},    {"==", CompareOp::Equal},          {"<", CompareOp::Less},
    {">", CompareOp::Greater},      {"=", CompareOp::Equal},
};

std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// Turns a three-way order (negative, zero or positive) into the truth of the comparison.
bool Holds(CompareOp op, int order) {
    switch (op) {
        case CompareOp::Less: return order < 0;
        case CompareOp::LessOrEqual: return order <= 0;
        case CompareOp::Greater: return order > 0;
        case CompareOp::GreaterOrEqual: return order >= 0;
        case CompareOp::Equal: return order == 0;
        case CompareOp::NotEqual: return order != 0;
    }
    return false;
}

template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// When both sides are numeric the comparison is numeric: a torque of 25.1 against "torque > 25"
// gives Order 1, and Greater holds.
bool ConditionHolds(const FieldCondition& condition, const TelegramField& field) {
    if (const std::optional<double> wanted = ReadNumber(condition.value); wanted && field.number)
        return Holds(condition.op, Order(*field.number, *wanted));
    // Otherwise the comparison runs on lower-case text. For = and != the trimmed raw characters
    // also count, so "status = ok" matches the value "OK" and also raw characters equal to "ok".
    const std::string value = LowerCase(TrimBlanks(field.value));
    const std::string wanted = LowerCase(condition.value);
    if (condition.op == CompareOp::Equal || condition.op == CompareOp::NotEqual) {
        const bool same = value == wanted || LowerCase(TrimBlanks(field.raw)) == wanted;
        return condition.op == CompareOp::Equal ? same : !same;
    }
    // Ordering operators on text compare the lower-case strings character by character, not by
    // numeric size.
    return Holds(condition.op, Order(value, wanted));
}

// The terms of a filter text: blanks separate them except inside quotes.
std::optional<std::vector<std::string>> SplitTerms(std::string_view text, std::string* error) {
    std::vector<std::string> terms;
    std::string term;
    bool quoted = false;
    // The quote characters stay in the term, so name:"Result Data" remains one term with its
    // quotes, which Unquoted removes later.
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!term.empty()) terms.push_back(std::move(term));
            term.clear();
            continue;
        }
        term += c;
    }
    // An odd number of quotes leaves quoted set and refuses the whole text.
    if (quoted) {
        SetError(error, "A quote is not closed in the filter: " + std::string(text));
        return std::nullopt;
    }
    if (!term.empty()) terms.push_back(std::move(term));
    return terms;
}

}  // namespace

// An empty filter passes every telegram in Matches.
bool TelegramFilter::empty() const { return !direction && mids.empty() && nameText.empty() && !condition; }

std::optional<std::vector<MidRange>> ParseMidList(std::string_view text, std::string* error) {
    std::vector<MidRange> ranges;
    // Blank text is refused here; an empty item between commas or after a trailing comma fails
    // below as not a MID.
    if (TrimBlanks(text).empty()) {
        SetError(error, "The MID list is empty: give MIDs such as 61,900 or a range such as 1-99");
        return std::nullopt;
    }
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = TrimBlanks(text.substr(0, comma));
        // The first dash splits a range, so "1-99" gives 1 to 99 and "61" gives 61 to 61. A
        // leading dash leaves an empty first part, so negative numbers are refused.
        const std::size_t dash = item.find('-');
        const std::optional<int> first = ReadMidNumber(TrimBlanks(item.substr(0, dash)));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : ReadMidNumber(TrimBlanks(item.substr(dash + 1)));
        if (!first || !last) {
            SetError(error, "\"" + std::string(item) + "\" is not a MID or a range of MIDs: use numbers from 0 to 9999, "
                            "such as 61 or 1-99");
            return std::nullopt;
        }
        // Equal ends are allowed and make a one-MID range.
        if (*last < *first) {
            SetError(error, "The range " + std::string(item) + " runs backwards: write the lower MID first");
            return std::nullopt;
        }
        ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ranges;
}

std::optional<FieldCondition> ParseFieldCondition(std::string_view text, std::string* error) {
    // The operator starts at the first of these characters, so a field name cannot contain any of
    // them.
    const std::size_t at = text.find_first_of("<>=!");
    if (at == std::string_view::npos) {
        SetError(error, "The condition \"" + std::string(text) +
                            "\" has no comparison: use one of < <= > >= = != as in \"torque > 25\"");
        return std::nullopt;
    }
    const OperatorText* found = nullptr;
    // Two-character spellings are tried first, so in "torque >= 25" the text at that position
    // reads as ">=" rather than ">". A lone "!" matches none of them.
    for (const OperatorText& candidate : kOperators)
        if (text.substr(at, candidate.text.size()) == candidate.text) {
            found = &candidate;
            break;
        }
    if (found == nullptr) {
        SetError(error, "The condition \"" + std::string(text) + "\" has an unknown comparison: use one of < <= > >= = !=");
        return std::nullopt;
    }
    FieldCondition condition;
    condition.field = std::string(TrimBlanks(text.substr(0, at)));
    condition.op = found->op;
    // Outer quotes around the value are removed, so a value may be quoted inside the condition.
    condition.value = std::string(Unquoted(TrimBlanks(text.substr(at + found->text.size()))));
    if (condition.field.empty()) {
        SetError(error, "The condition \"" + std::string(text) + "\" names no field before the comparison");
        return std::nullopt;
    }
    if (condition.value.empty()) {
        SetError(error, "The condition \"" + std::string(text) + "\" has no value after the comparison");
        return std::nullopt;
    }
    // Checked last, so an empty field or value gets its own message before the unknown-name one.
    if (!KnownFieldName(condition.field)) {
        SetError(error, "No telegram has a field named \"" + condition.field + "\"");
        return std::nullopt;
    }
    return condition;
}

std::optional<TelegramFilter> ParseTelegramFilter(std::string_view text, std::string* error) {
    const std::optional<std::vector<std::string>> terms = SplitTerms(text, error);
    if (!terms) return std::nullopt;
    TelegramFilter filter;
    bool haveMids = false;
    bool haveName = false;
    for (const std::string& term : *terms) {
        const std::string lower = LowerCase(term);
        // Takes the text after the first colon. For a term without a colon, npos + 1 wraps to 0
        // and value is the whole term, but only the prefixed branches use it.
        const std::string_view value = std::string_view(term).substr(std::min(term.find(':') + 1, term.size()));
        // Sets the message and yields nullopt, so each branch can return its result directly.
        auto twice = [&](std::string_view what) {
            SetError(error, "The filter gives " + std::string(what) + " twice: " + std::string(text));
            return std::nullopt;
        };
        // Keywords match in any case, so "FROM" and "Mid:61" work. from selects received telegrams
        // and to selects sent ones.
        if (lower == "from" || lower == "to") {
            if (filter.direction) return twice("the direction");
            filter.direction = lower == "from" ? TelegramDirection::Received : TelegramDirection::Sent;
        } else if (lower.starts_with("mid:")) {
            if (haveMids) return twice("mid:");
            // The list is unquoted first. Since blanks split terms, a list containing blanks must
            // be quoted.
            std::optional<std::vector<MidRange>> mids = ParseMidList(Unquoted(value), error);
            if (!mids) return std::nullopt;
            filter.mids = std::move(*mids);
            haveMids = true;
        } else if (lower.starts_with("name:")) {
            if (haveName) return twice("name:");
            filter.nameText = std::string(Unquoted(value));
            if (filter.nameText.empty()) {
                SetError(error, "name: needs a text, such as name:\"Result Data\"");
                return std::nullopt;
            }
            haveName = true;
        } else if (lower.starts_with("field:")) {
            if (filter.condition) return twice("field:");
            // A condition with blanks needs quotes, as in field:"torque > 25", or the blanks would
            // split it into several terms.
            std::optional<FieldCondition> condition = ParseFieldCondition(Unquoted(value), error);
            if (!condition) return std::nullopt;
            filter.condition = std::move(condition);
        } else {
            SetError(error, "Unknown filter term \"" + term +
                                "\": use from, to, mid:LIST, name:TEXT or field:\"CONDITION\"");
            return std::nullopt;
        }
    }
    return filter;
}

bool Matches(const TelegramFilter& filter, TelegramDirection direction, std::string_view name,
             std::string_view bytes) {
    // An unset direction or an empty MID list imposes no restriction.
    if (filter.direction && *filter.direction != direction) return false;
    if (!filter.mids.empty()) {
        // A telegram whose MID is no number gets 0, so only a range that includes 0 lets it
        // through.
        const int mid = TelegramMid(bytes);
        if (std::none_of(filter.mids.begin(), filter.mids.end(),
                         [mid](const MidRange& range) { return mid >= range.first && mid <= range.last; }))
            return false;
    }
    if (!ContainsIgnoringCase(name, filter.nameText)) return false;
    // The other tests run first, so the field breakdown is built only for telegrams that pass
    // them.
    if (!filter.condition) return true;
    // The first field whose name equals the condition's, ignoring case, decides the result; a
    // telegram lacking that field fails.
    for (const TelegramField& field : DescribeTelegram(bytes, direction))
        if (EqualIgnoringCase(field.name, filter.condition->field)) return ConditionHolds(*filter.condition, field);
    return false;
}

}  // namespace vantrel
