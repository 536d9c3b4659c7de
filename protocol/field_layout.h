#pragma once
// One row of a data-field layout, declared once and read both by the decoder
// that takes the field's value and by the field view that shows it.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel {

enum class FieldKind {
    Number,             // fixed-width decimal
    Text,               // as it stands, or trimmed
    Hundredths,         // a decimal value times 100
    Flag,               // one digit: 0, 1, 2 ...
    ParameterPrefixed,  // the field follows its two-digit parameter id
    RepeatedBlock,      // records of one width, repeated to the end or by a count
    Length,             // how many characters the next field of width 0 after it holds
};

struct LayoutField {
    std::string_view name;  // for a person: "cell id", "torque"
    std::size_t offset = 0;  // within the data field
    std::size_t width = 0;
    FieldKind kind = FieldKind::Text;
    int fromRevision = 0;    // the first revision that carries it
    int parameterId = 0;     // 0: none; else the two digits before the field
    std::string_view unit;   // where one is stated

    constexpr LayoutField() = default;
    constexpr LayoutField(std::string_view name, std::size_t offset, std::size_t width, FieldKind kind = FieldKind::Text,
                          int fromRevision = 0, int parameterId = 0, std::string_view unit = {})
        : name(name), offset(offset), width(width), kind(kind), fromRevision(fromRevision),
          parameterId(parameterId), unit(unit) {}
};

// Where a field stands in its table, to find it among the placed fields.
template <std::size_t N>
constexpr std::size_t IndexIn(const std::array<LayoutField, N>& table, const LayoutField& field) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].offset == field.offset && table[i].name == field.name) return i;
    return N;
}

// A field where the data holds it.
struct PlacedField {
    std::size_t offset = 0;
    std::size_t width = 0;     // as laid out or as its length says; not cut at the end of the data
    bool lengthGiven = false;  // its width is what a Length field said
};

// Fields laid out one after the other, some as long as a Length field before
// them says (the next field of width 0 after it). The offsets in the table are
// where the fields stand while every such field is empty; each one moves the
// fields after it by its length.
struct Placement {
    std::vector<PlacedField> fields;  // one per field given, in order
    std::size_t grown = 0;            // the characters the length-given fields add
};

// The fields placed in data from start on. A length is read as a count
// (blanks, sign, digits): negative or no number is 0, more than the data holds
// is the length of the data, and a length cut by the end of the data counts
// what is there. A field of width 0 that no Length field is waiting for keeps
// width 0: it runs to the end of the data.
Placement PlaceFields(std::span<const LayoutField> fields, std::string_view data, std::size_t start = 0);

}  // namespace vantrel
