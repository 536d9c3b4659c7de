/*
 * Writes a DynamicJob as a line-based text file and reads such a file back into a job. The file is
 * a fixed header line, then key=value lines: each job field under its control name in table order
 * with the name after the job number, then one component line per component holding its six texts
 * separated by semicolons. Values are escaped so that a backslash, a semicolon or a control
 * character such as a line break cannot end a value or a line. LoadJobFile checks the header,
 * hands every other non-blank, non-# line to JobFileReader and stops at the first error, reported
 * with a 1-based line number.
 */
#include "programming/dynamic_job_file.h"

#include <array>
#include <vector>

namespace vantrel::programming {
namespace {

constexpr std::string_view kComponentKey = "component";
constexpr std::string_view kHeaderPrefix = "vantrel-dynamic-job ";
// How much of an unknown key a message repeats.
constexpr std::size_t kQuotedLength = 30;

// Control characters are the C0 range plus DEL; bytes from 0x80 up pass, so UTF-8 text is written
// as typed.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string Escape(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == ';') {
            out += '\\';
            out += c;
        } else if (IsControl(byte)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// -1 marks a byte that is not a hex digit; both letter cases count, though Escape writes only
// upper case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text an escaped value stands for; nothing for a backslash followed by
// anything but \, ; or two hex digits.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == ';')) {
            out += text[++i];
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            // Two hex digits give one byte, e.g. \x0A gives 10; i += 3 lands on the second digit
            // and the loop's ++i moves beyond it.
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The parts between the semicolons that are not escaped.
std::vector<std::string_view> SplitAtSemicolons(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash and the character after it are passed over together, so "a\;b;c" splits into
        // "a\;b" and "c"; the parts stay escaped for Unescape.
        if (text[i] == '\\') {
            ++i;  // the escaped character
        } else if (text[i] == ';') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is pushed even when empty, so n unescaped semicolons always give n+1 parts and
    // a trailing ; gives an empty last text.
    parts.push_back(text.substr(start));
    return parts;
}

// The length of a UTF-8 text in the characters an edit field counts (UTF-16
// units), or nothing when the text is no well-formed UTF-8.
std::optional<std::size_t> EditLength(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
        const unsigned char lead = at(0);
        // The lead byte sets the sequence length; a continuation byte, C0, C1 or F5 to FF as a
        // lead gives 0 and makes the text malformed.
        const std::size_t size = lead < 0x80                    ? 1
                                 : lead >= 0xC2 && lead <= 0xDF ? 2
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                : 0;
        // A sequence that would run past the end of the text is refused as well.
        if (size == 0 || i + size > utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k < size; ++k)
            if ((at(k) & 0xC0) != 0x80) return std::nullopt;
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((lead == 0xE0 && at(1) < 0xA0) || (lead == 0xED && at(1) > 0x9F) || (lead == 0xF0 && at(1) < 0x90) ||
            (lead == 0xF4 && at(1) > 0x8F))
            return std::nullopt;
        // A four-byte sequence takes a surrogate pair in UTF-16, so it counts 2: "a" followed by
        // one such character measures 3.
        units += size == 4 ? 2 : 1;
        i += size;
    }
    return units;
}

// Malformed UTF-8 is reported before length, so the limit is only ever compared with a counted
// length.
std::string TextRefusal(std::string_view what, std::string_view text, std::size_t limit) {
    const std::optional<std::size_t> length = EditLength(text);
    if (!length) return std::string(what) + " is no UTF-8 text";
    if (*length > limit) return std::string(what) + " is longer than " + std::to_string(limit) + " characters";
    return {};
}

// The limit is 25 edit characters, not bytes, since EditLength counts UTF-16 units.
std::string NameRefusal(std::string_view name) { return TextRefusal("the job name", name, kJobNameLength); }

// The window's checks of a component, the batch counter waiting for the
// revision; its text only as long as the field takes.
std::string ComponentFileRefusal(const JobComponent& component) {
    // A counter text such as "abc" thus saves and loads, being short and well-formed; its range is
    // left to OkRefusal at revision 999.
    if (const std::string_view refusal = ComponentRefusal(component, false); !refusal.empty())
        return std::string(refusal);
    return TextRefusal("the batch counter", component.text(ComponentField::BatchCount), kNumberTypingLimit);
}

// A key or header as a message repeats it: short, printable ASCII.
std::string Quoted(std::string_view text) {
    // Each byte outside printable ASCII becomes '?', so one multibyte UTF-8 character shows as
    // several; a 40-byte key keeps its first 30 bytes followed by "...".
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += byte >= 0x20 && byte < 0x7F ? text[i] : '?';
    }
    if (text.size() > kQuotedLength) out += "...";
    return out + '"';
}

// Matches the key against each rule's control name; jobName and component have no row and give
// nothing.
std::optional<std::size_t> FieldIndex(std::string_view control) {
    const auto rules = DynamicJobFieldRules();
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (rules[i].control == control) return i;
    return std::nullopt;
}

// Reads the lines after the header into a job.
class JobFileReader {
public:
    // An error for the line, or empty.
    std::string Take(std::string_view line) {
        // Splits at the first '=', so a value may itself contain '='; the key is compared whole
        // and case-sensitively.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return "expected key=value";
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // Component lines are split before unescaping, because unescaping first would turn "\;"
        // into a separator.
        if (key == kComponentKey) return TakeComponent(value);
        const std::optional<std::string> text = Unescape(value);
        if (!text) return "a backslash must be followed by \\, ; or x and two hex digits";
        // The name is tried before FieldIndex because jobName has no row in the field table.
        if (key == kJobNameControl) return TakeName(*text);
        const std::optional<std::size_t> field = FieldIndex(key);
        if (!field) return "unknown key " + Quoted(key);
        // Each key may appear once; a second line with it is an error even when the value is the
        // same.
        if (seen_[*field]) return Quoted(key) + " is given twice";
        seen_[*field] = true;
        const JobFieldRule& rule = DynamicJobFieldRules()[*field];
        // A text the window would refuse is rejected with the window's own message, so jobNbr=0
        // gives "Invalid Job Number!".
        if (!Acceptable(rule, *text)) return std::string(rule.refusal);
        job_.SetText(static_cast<DynamicJobField>(*field), *text);
        return {};
    }

    // What the file left out, or empty.
    std::string Missing() const {
        // Reports the name first, then the first absent field in table order; components are not
        // required, a job without any being left for OkRefusal to refuse.
        if (!nameSeen_) return "the file ends without " + Quoted(kJobNameControl);
        for (std::size_t i = 0; i < seen_.size(); ++i)
            if (!seen_[i]) return "the file ends without " + Quoted(DynamicJobFieldRules()[i].control);
        return {};
    }

    const DynamicJob& job() const { return job_; }

private:
    // Checks that the text is UTF-8 of at most 25 edit characters; the name is stored as typed,
    // without the padding the telegram adds.
    std::string TakeName(std::string text) {
        if (nameSeen_) return Quoted(kJobNameControl) + " is given twice";
        nameSeen_ = true;
        if (std::string refusal = NameRefusal(text); !refusal.empty()) return refusal;
        job_.SetName(std::move(text));
        return {};
    }

    std::string TakeComponent(std::string_view value) {
        const std::vector<std::string_view> parts = SplitAtSemicolons(value);
        // Exactly six parts are required; "0;1;No;1;0" has five and is refused with "found 5".
        if (parts.size() != kComponentFieldCount)
            return "a component needs " + std::to_string(kComponentFieldCount) + " texts separated by ;, found " +
                   std::to_string(parts.size());
        // Every one of the six texts is overwritten below, so no initial text survives into a
        // loaded component.
        JobComponent component;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::optional<std::string> text = Unescape(parts[i]);
            if (!text) return "a backslash must be followed by \\, ; or x and two hex digits";
            component.texts[i] = std::move(*text);
        }
        if (std::string refusal = ComponentFileRefusal(component); !refusal.empty()) return refusal;
        // Add refuses a 100th component, the list staying at 99.
        if (!job_.Add(std::move(component))) return "more than " + std::to_string(kMaxComponents) + " components";
        return {};
    }

    DynamicJob job_;
    // One flag per job field in table order; Take sets them and Missing reads them.
    std::array<bool, kDynamicJobFieldCount> seen_{};
    bool nameSeen_ = false;
};

// The exact header passes; a line with the header's prefix but other text is named an unread
// version, quoting what follows the prefix; anything else is not a job file.
std::string HeaderRefusal(std::string_view line) {
    if (line == kJobFileHeader) return {};
    if (line.starts_with(kHeaderPrefix))
        return "version " + Quoted(line.substr(kHeaderPrefix.size())) + " is not read; this program reads " +
               Quoted(kJobFileHeader);
    return "not a dynamic job file: the first line must be " + Quoted(kJobFileHeader);
}

}  // namespace

// Checks fields in table order, then the name, then each component numbered from 1, using the
// reader's checks of those texts; the component cap is already kept by DynamicJob::Add.
std::string JobFileRefusal(const DynamicJob& job) {
    if (std::string refusal = FieldRefusal(job); !refusal.empty()) return refusal;
    if (std::string refusal = NameRefusal(job.name()); !refusal.empty()) return refusal;
    const std::vector<JobComponent>& components = job.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (std::string refusal = ComponentFileRefusal(components[i]); !refusal.empty())
            return "Component " + std::to_string(i + 1) + ": " + refusal;
    return {};
}

std::string JobFileText(const DynamicJob& job) {
    // Nothing is checked here, so a refused field is written as it stands and makes LoadJobFile
    // fail on that line.
    std::string text = std::string(kJobFileHeader) + '\n';
    const auto rules = DynamicJobFieldRules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        text += std::string(rules[i].control) + '=' + Escape(job.text(static_cast<DynamicJobField>(i))) + '\n';
        // The name stands where the telegram has it, after the number.
        if (static_cast<DynamicJobField>(i) == DynamicJobField::JobNbr)
            text += std::string(kJobNameControl) + '=' + Escape(job.name()) + '\n';
    }
    for (const JobComponent& component : job.components()) {
        // Texts are joined by ';' in ComponentField order, each escaped so an inner ';' becomes
        // "\;"; the default component writes "component=0;1;No;1;0;0".
        text += std::string(kComponentKey) + '=';
        for (std::size_t i = 0; i < component.texts.size(); ++i)
            text += (i == 0 ? "" : ";") + Escape(component.texts[i]);
        text += '\n';
    }
    return text;
}

LoadedJob LoadJobFile(std::string_view text) {
    const auto fail = [](int line, const std::string& why) {
        return LoadedJob{std::nullopt, "Line " + std::to_string(line) + ": " + why};
    };
    JobFileReader reader;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read, and a final '\n' leaves nothing, so no empty
        // line is counted after it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // One '\r' is stripped so that CRLF line ends read the same as LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The header must be the very first line; blank or # lines are not allowed before it.
        if (lineNumber == 1) {
            if (std::string refusal = HeaderRefusal(line); !refusal.empty()) return fail(lineNumber, refusal);
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        if (std::string refusal = reader.Take(line); !refusal.empty()) return fail(lineNumber, refusal);
    }
    if (lineNumber == 0) return fail(1, HeaderRefusal({}));
    if (std::string missing = reader.Missing(); !missing.empty()) return fail(lineNumber + 1, missing);
    return {reader.job(), {}};
}

}  // namespace vantrel::programming
