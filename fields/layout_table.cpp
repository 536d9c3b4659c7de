/*
 * Reads a telegram's data field into named fields with offsets and widths, in two ways.
 * ReadReceived places a ReceivedLayout's fixed fields and then its repeated records. ReadSent
 * walks the request catalogue's format tokens for the MID and revision, after LiteralsMatch has
 * picked the catalogue row whose fixed characters fit the data. PlaceholderKind, IsParameterId and
 * ArgumentFieldName are the shared rules that turn format tokens into field kinds, parameter ids
 * and field names.
 */
#include "fields/layout_table.h"

#include <algorithm>

#include "protocol/request_catalogue.h"
#include "protocol/request_format.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

// Without a carries rule a field is present from its fromRevision on. With one, the rule alone
// decides and can drop a field even above its fromRevision.
bool Carried(const ReceivedLayout& layout, const LayoutField& field, int revision) {
    return layout.carries ? layout.carries(field, revision) : revision >= field.fromRevision;
}

// Whether the fixed characters of a format stand in the data where the format puts them.
bool LiteralsMatch(std::string_view format, std::string_view data) {
    std::size_t at = 0;
    std::size_t lengthOfText = std::string::npos;
    FormatToken token;
    bool malformed = false;
    while (NextFormatToken(format, token, malformed)) {
        // from is clamped so that substr and the rest-of-data width stay in range once at has run
        // past the data. A literal there is compared with an empty view and fails the match.
        const std::size_t from = std::min(at, data.size());
        switch (token.kind) {
            case FormatToken::Kind::Literal:
                if (data.substr(from, token.literal.size()) != token.literal) return false;
                at += token.literal.size();
                break;
            case FormatToken::Kind::Flag: at += 1; break;
            case FormatToken::Kind::Text:
                // A text takes the length that a Length token just before it read, else everything
                // left. The length is then consumed, so only the next text uses it.
                at += lengthOfText != std::string::npos ? lengthOfText : data.size() - from;
                lengthOfText = std::string::npos;
                break;
            case FormatToken::Kind::Length:
                // Example: a Length token of width 2 over "05" makes the next text five characters
                // long.
                lengthOfText = static_cast<std::size_t>(FieldNumber(data, from, static_cast<std::size_t>(token.width)));
                at += static_cast<std::size_t>(token.width);
                break;
            default: at += static_cast<std::size_t>(token.width); break;
        }
    }
    // A format that NextFormatToken flags as malformed never matches, even if every literal did.
    return !malformed;
}

}  // namespace

FieldKind PlaceholderKind(FormatToken::Kind kind) {
    using T = FormatToken::Kind;
    switch (kind) {
        // Every numeric placeholder, including the length of a text, reads as a Number.
        case T::ZeroNumber: case T::BlankNumber: case T::Unsigned: case T::Length: return FieldKind::Number;
        case T::Hundredths: return FieldKind::Hundredths;
        case T::Flag: return FieldKind::Flag;
        case T::Literal: case T::Text: case T::FittedText: break;
    }
    return FieldKind::Text;
}

bool IsParameterId(std::string_view literal, std::string_view formatAfter) {
    const bool twoDigits = literal.size() == 2 && literal[0] >= '0' && literal[0] <= '9' && literal[1] >= '0' &&
                           literal[1] <= '9';
    // Example: the literal "02" followed by a placeholder starting with '{' is a parameter id.
    // "02" before more fixed text is not, and neither is "2A".
    return twoDigits && !formatAfter.empty() && formatAfter.front() == '{';
}

std::string ArgumentFieldName(const std::vector<std::string_view>& names, int argument) {
    const auto index = static_cast<std::size_t>(argument);
    // An argument the row gives no name for is called by its 1-based position, so index 2 becomes
    // "argument 3".
    if (index >= names.size()) return "argument " + std::to_string(index + 1);
    std::string lower(names[index]);
    // Only ASCII upper-case letters are lowered; spaces and other characters stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::vector<DataFieldValue> ReadReceived(const ReceivedLayout& layout, int revision, std::string_view data) {
    std::vector<DataFieldValue> read;
    std::vector<std::string> values;
    // values may be shorter than fields. Fields past its end keep an empty value and are decoded
    // by their kind.
    if (layout.values) values = layout.values(revision, data);
    // PlaceFields gives each fixed field its offset after earlier length-given texts have grown,
    // and reports the total growth in grown.
    const Placement fixed = PlaceFields(layout.fields, data);
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const LayoutField& field = layout.fields[i];
        const PlacedField& placed = fixed.fields[i];
        // A field the revision lacks, or one starting at or past the end of a short data field, is
        // left out rather than shown empty.
        if (!Carried(layout, field, revision) || placed.offset >= data.size()) continue;
        if (placed.lengthGiven && placed.width == 0) continue;  // an empty text has nothing to show
        const std::size_t rest = data.size() - placed.offset;
        // A width-0 field with no length before it runs to the end of the data. Any other field is
        // cut to the data left, so a truncated telegram still shows its last partial field.
        const std::size_t width = field.width == 0 && !placed.lengthGiven ? rest : std::min(placed.width, rest);
        DataFieldValue value{std::string(field.name), placed.offset, width, field.kind, field.parameterId, {}};
        if (i < values.size()) value.value = values[i];
        read.push_back(std::move(value));
    }
    if (layout.recordWidth > 0) {
        std::size_t number = 1;
        // Records start after the fixed part, moved by however much its length-given texts grew.
        std::size_t at = layout.firstRecord + fixed.grown;
        while (at < data.size()) {
            const Placement record = PlaceFields(layout.recordFields, data, at);
            const std::size_t width = layout.recordWidth + record.grown;
            // Only whole records are read; a trailing partial record ends the loop unread.
            if (at + width > data.size()) break;
            // Records are numbered from 1, and their fields are named behind that, as "entry 1
            // value".
            const std::string name = std::string(layout.recordName) + " " + std::to_string(number);
            if (layout.recordFields.empty())
                read.push_back({name, at, width, FieldKind::RepeatedBlock, 0, {}});
            for (std::size_t i = 0; i < layout.recordFields.size(); ++i) {
                const LayoutField& field = layout.recordFields[i];
                const PlacedField& placed = record.fields[i];
                if (placed.lengthGiven && placed.width == 0) continue;
                read.push_back({name + " " + std::string(field.name), placed.offset, placed.width, field.kind,
                                field.parameterId, {}});
            }
            at += width;
            ++number;
        }
    }
    return read;
}

std::vector<DataFieldValue> ReadSent(int mid, int revision, std::string_view data) {
    const RequestRow* row = nullptr;
    for (const RequestRow& candidate : RequestCatalogue()) {
        if (candidate.mid != mid) continue;
        // The first row of the MID is kept as a fallback, so a sent telegram whose data matches no
        // row is still read with that row's format.
        if (row == nullptr) row = &candidate;
        if (LiteralsMatch(DataFormat(candidate, revision), data)) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr) return {};
    std::string_view format = DataFormat(*row, revision);
    const std::vector<std::string_view> names = ArgumentNames(*row);
    std::vector<DataFieldValue> read;
    std::size_t at = 0;
    std::size_t lengthOfText = std::string::npos;
    int pendingId = 0;
    FormatToken token;
    bool malformed = false;
    // Reading stops at the end of the data even when the format has more tokens, so trailing
    // placeholders produce no empty fields.
    while (at < data.size() && NextFormatToken(format, token, malformed)) {
        if (token.kind == FormatToken::Kind::Literal) {
            // Two digits right before a value are its parameter id; other fixed
            // characters are a field of their own.
            pendingId = IsParameterId(token.literal, format)
                            ? (token.literal[0] - '0') * 10 + (token.literal[1] - '0')
                            : 0;
            // A parameter id stays pending until the next placeholder's field takes it, and is
            // then reset. A literal that is no id becomes a text field named after the request's
            // description, cut to the data left.
            if (pendingId == 0)
                read.push_back({std::string(row->description), at, std::min(token.literal.size(), data.size() - at),
                                FieldKind::Text, 0, {}});
            at += token.literal.size();
            continue;
        }
        std::size_t width = static_cast<std::size_t>(token.width);
        if (token.kind == FormatToken::Kind::Flag) width = 1;
        if (token.kind == FormatToken::Kind::Text) {
            // As in LiteralsMatch, a text takes the length read just before it, else the rest of
            // the data.
            width = lengthOfText != std::string::npos ? lengthOfText : data.size() - at;
            lengthOfText = std::string::npos;
        }
        width = std::min(width, data.size() - at);
        std::string name = ArgumentFieldName(names, token.argument);
        if (token.kind == FormatToken::Kind::Length) {
            // The length is read from the field's own characters, which may have been clipped, and
            // is kept for the next Text token.
            lengthOfText = static_cast<std::size_t>(FieldNumber(data, at, width));
            name += " length";
        }
        read.push_back({std::move(name), at, width, PlaceholderKind(token.kind), pendingId, {}});
        pendingId = 0;
        at += width;
    }
    return read;
}

}  // namespace vantrel
