/*
 * Breaks one telegram into named rows for display and for filtering. Serial framing characters at
 * the front are skipped, and the text ends at a NUL or at the next framing character. Header
 * fields come from the fixed header layout. The data part is read through a received layout for
 * the MID, revision and direction, or else by the sent-request reader. Row turns each slice into a
 * TelegramField: it fills in a display value by field kind when none is given, and a number
 * wherever the value or the raw text reads as one. Every offset counts in the bytes passed in,
 * framing included.
 */
#include "fields/telegram_fields.h"

#include <algorithm>
#include <charconv>

#include "fields/layout_table.h"
#include "protocol/header_layout.h"
#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

// A whole decimal text ("25.10", "-3", "0061"); nothing for anything else.
std::optional<double> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only blanks are trimmed, so a tab or any other character outside the accepted set makes the
    // text no number.
    if (text.empty()) return std::nullopt;
    // A sign is allowed only as the first character, but points may appear anywhere. So "1.2.3"
    // passes this scan, and from_chars refuses it below when it stops short of the end.
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (!(c == '.' || ((c == '-' || c == '+') && i == 0))) return std::nullopt;
    }
    // A lone "-" or "." holds no digit and is refused here.
    if (!digit) return std::nullopt;
    // from_chars takes no leading plus sign, so it is dropped first: "+4.5" reads as 4.5.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Supplies the display value of a field that was given none. Flags and parameter-prefixed fields
// keep their characters exactly; text and repeated blocks go through Trimmed.
std::string ValueByKind(FieldKind kind, std::string_view raw) {
    switch (kind) {
        case FieldKind::Number: case FieldKind::Length: return std::to_string(ResultNumber(raw, 0, raw.size()));
        case FieldKind::Hundredths: return FormatHundredths(ResultNumber(raw, 0, raw.size()));
        case FieldKind::Flag: case FieldKind::ParameterPrefixed: return std::string(raw);
        case FieldKind::Text: case FieldKind::RepeatedBlock: break;
    }
    return Trimmed(raw);
}

TelegramField Row(std::string name, std::size_t offset, std::string_view raw, FieldKind kind, std::string value) {
    TelegramField field;
    field.name = std::move(name);
    field.offset = offset;
    field.width = raw.size();
    field.raw = std::string(raw);
    // A value the caller gave wins. Only an empty value over non-empty raw characters is derived
    // from the kind, so a field of width zero keeps an empty value.
    field.value = value.empty() && !raw.empty() ? ValueByKind(kind, raw) : std::move(value);
    field.number = WholeNumber(field.value);
    // Text and repeated-block fields get a number only when their value reads as one. Other kinds
    // fall back to the raw characters, as when the display value carries a unit.
    if (!field.number && kind != FieldKind::Text && kind != FieldKind::RepeatedBlock) field.number = WholeNumber(raw);
    return field;
}

// The control characters of the serial framings (STX, ETX, EOT, ENQ, DLE, NAK).
bool FramingCharacter(char c) {
    return c == '\x02' || c == '\x03' || c == '\x04' || c == '\x05' || c == '\x10' || c == '\x15';
}

// Counts the framing characters at the front; a telegram without framing gives 0.
std::size_t FramingBefore(std::string_view bytes) {
    std::size_t skip = 0;
    while (skip < bytes.size() && FramingCharacter(bytes[skip])) ++skip;
    return skip;
}

// The telegram's text: up to its NUL or the framing after it.
std::string_view TelegramText(std::string_view bytes) {
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != '\0' && !FramingCharacter(bytes[end])) ++end;
    return bytes.substr(0, end);
}

}  // namespace

// Skips and cuts exactly as DescribeTelegram does, so the filter's MID test and the field rows see
// the same text.
int TelegramMid(std::string_view bytes) { return ReadMid(TelegramText(bytes.substr(FramingBefore(bytes)))); }

std::vector<TelegramField> DescribeTelegram(std::string_view bytes, TelegramDirection direction) {
    std::vector<TelegramField> fields;
    fields.reserve(header_layout::kFields.size() + 1);
    // start is added to every offset below so that offsets refer to the bytes passed in, not to
    // the text.
    const std::size_t start = FramingBefore(bytes);
    const std::string_view text = TelegramText(bytes.substr(start));

    for (const LayoutField& header : header_layout::kFields) {
        // A telegram cut short inside the header keeps the fields that begin within it. The field
        // that straddles the end is narrowed to what remains.
        if (header.offset >= text.size()) break;
        const std::string_view raw = text.substr(header.offset, std::min(header.width, text.size() - header.offset));
        // Text header fields keep their characters untrimmed as the value; other kinds get an
        // empty value so that Row derives one.
        std::string value = header.kind == FieldKind::Text ? std::string(raw) : std::string();
        fields.push_back(Row(std::string(header.name), start + header.offset, raw, header.kind, std::move(value)));
    }
    // When nothing lies past the header there are no data rows, not even an empty "data" row.
    if (text.size() <= kHeaderLength) return fields;

    const std::string_view data = text.substr(kHeaderLength);
    const std::size_t dataStart = start + kHeaderLength;
    const int mid = ReadMid(text);
    const int revision = static_cast<int>(FieldNumber(text, header_layout::kRevision.offset, header_layout::kRevision.width));
    // The data is decoded only when the Length field's number equals the text's character count,
    // framing excluded: a text of 57 characters needs a Length of 57.
    const bool lengthHolds = static_cast<long long>(text.size()) ==
                             FieldNumber(text, header_layout::kLength.offset, header_layout::kLength.width);

    std::vector<DataFieldValue> read;
    // The trace MID is decoded even when its Length does not match.
    if (lengthHolds || mid == kTraceMid) {
        if (const ReceivedLayout* layout = FindReceivedLayout(mid, revision, direction))
            read = ReadReceived(*layout, revision, data);
        else
            read = ReadSent(mid, revision, data);
    }
    fields.reserve(fields.size() + read.size() + 1);
    // covered is the furthest end of any decoded field, so the bytes after the last field become a
    // "rest" row.
    std::size_t covered = 0;
    for (DataFieldValue& value : read) {
        fields.push_back(Row(std::move(value.name), dataStart + value.offset, data.substr(value.offset, value.width),
                             value.kind, std::move(value.value)));
        covered = std::max(covered, value.offset + value.width);
    }
    // When nothing was decoded, the whole data part shows as one text row.
    if (read.empty())
        fields.push_back(Row("data", dataStart, data, FieldKind::Text, std::string(data)));
    else if (covered < data.size())
        fields.push_back(Row("rest", dataStart + covered, data.substr(covered), FieldKind::Text,
                             std::string(data.substr(covered))));
    return fields;
}

}  // namespace vantrel
