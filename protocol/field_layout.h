#pragma once
// One row of a data-field layout, declared once and read both by the decoder
// that takes the field's value and by the field view that shows it.
#include <cstddef>
#include <string_view>

namespace vantrel {

enum class FieldKind {
    Number,             // fixed-width decimal
    Text,               // as it stands, or trimmed
    Hundredths,         // a decimal value times 100
    Flag,               // one digit: 0, 1, 2 ...
    ParameterPrefixed,  // the field follows its two-digit parameter id
    RepeatedBlock,      // records of one width, repeated to the end or by a count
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

}  // namespace vantrel
