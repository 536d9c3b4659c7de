#pragma once
// Every data-field layout the tester decodes or builds, gathered from the
// tables the decoders and the request catalogue read, so that the field view,
// the filter and the table walk all see the same rows.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/field_layout.h"
#include "protocol/request_format.h"
#include "session/telegram_log_format.h"

namespace vantrel {

// A field with its decoded value, offsets still within the data field.
struct DataFieldValue {
    std::string name;
    std::size_t offset = 0;
    std::size_t width = 0;
    FieldKind kind = FieldKind::Text;
    int parameterId = 0;
    std::string value;  // empty: decode by kind
};

// A received layout: the fixed fields (a width of 0 runs to the end of the data
// field), optionally followed by records of one width repeated to its end. The
// next field of width 0 after a Length field is as long as that says and moves
// every field and record after it; such records are as wide as recordWidth and
// their length-given fields together. A layout of the direction Sent is one the
// engine builds itself, outside the request catalogue.
struct ReceivedLayout {
    int mid = 0;
    TelegramDirection direction = TelegramDirection::Received;
    std::string title;                           // "tightening result, revisions 2 to 6 and 998"
    std::function<bool(int revision)> covers;    // whether a telegram of that revision is read with it
    std::function<bool(const LayoutField&, int revision)> carries;  // null: revision >= fromRevision
    std::vector<LayoutField> fields;             // offsets within the data field
    std::string_view recordName;                 // empty: no repeated records
    std::size_t firstRecord = 0;
    std::size_t recordWidth = 0;
    std::vector<LayoutField> recordFields;       // within a record; empty: the record as one field
    // The decoded texts the subsystem shows, one per field; null: decode by kind.
    std::function<std::vector<std::string>(int revision, std::string_view data)> values;
};

// Every received layout, and the engine's own sent ones, built once.
std::span<const ReceivedLayout> ReceivedLayouts();
// For a received telegram a layout of that direction; for a sent one the
// engine's own layout where there is one, else the received layout.
const ReceivedLayout* FindReceivedLayout(int mid, int revision,
                                         TelegramDirection direction = TelegramDirection::Received);

// MIDs whose telegrams carry no data field the tester reads (acknowledges,
// subscriptions, plain commands, keep-alive, line control), in either
// direction; data a controller adds anyway shows as one raw row.
std::span<const int> HeaderOnlyMids();

// The fields of a data field read with a layout (the fields the revision
// carries and the data holds at least in part; records while whole).
std::vector<DataFieldValue> ReadReceived(const ReceivedLayout& layout, int revision, std::string_view data);

// The fields of a sent data field, from the request catalogue's format for
// the MID and revision (the row whose fixed characters match the data); the
// argument names give the field names. Empty when the catalogue has no layout.
std::vector<DataFieldValue> ReadSent(int mid, int revision, std::string_view data);

// How the request formats' placeholders read as fields, for the field view and
// the dissector alike: the kind of field a placeholder fills, whether two fixed
// digits are the parameter id of the value behind them, and a field's name
// from the request's argument name ("PSET" is "pset").
FieldKind PlaceholderKind(FormatToken::Kind kind);
bool IsParameterId(std::string_view literal, std::string_view formatAfter);
std::string ArgumentFieldName(const std::vector<std::string_view>& names, int argument);

}  // namespace vantrel
