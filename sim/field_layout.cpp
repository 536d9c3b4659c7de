/*
 * Fits values to fixed widths and joins them into a data field so that each value starts at its
 * given offset, optionally preceded by a running two-digit parameter number. FitField and
 * FitNumber fit single values; LayOutFields walks the fields in order and fills any gap before an
 * offset.
 */
#include "sim/field_layout.h"

#include "protocol/telegram.h"

namespace vantrel::sim {

namespace {

void AppendField(std::string& out, std::string_view value, std::size_t width, FieldFormat format) {
    if (format == FieldFormat::Number) {
        // Too long a number keeps its lowest digits: "12345" in width 3 gives "345"; "7" in width
        // 4 gives "0007".
        if (value.size() >= width) {
            out += value.substr(value.size() - width);
            return;
        }
        out.append(width - value.size(), '0');
        out += value;
        return;
    }
    const std::string_view kept = value.substr(0, width);
    out += kept;
    out.append(width - kept.size(), ' ');
}

}  // namespace

std::string FitField(std::string_view value, std::size_t width, FieldFormat format) {
    std::string field;
    field.reserve(width);
    AppendField(field, value, width, format);
    return field;
}

std::string FitNumber(long long value, std::size_t width) {
    return FitField(ZeroPadded(value, 1), width, FieldFormat::Number);
}

std::string LayOutFields(std::span<const PlacedField> fields, bool parameterNumbers) {
    constexpr std::size_t kNumberWidth = 2;
    std::string data;
    if (!fields.empty()) data.reserve(fields.back().offset + fields.back().width);
    int parameter = 1;
    auto appendNumber = [&] { AppendField(data, ZeroPadded(parameter++, 1), kNumberWidth, FieldFormat::Number); };

    for (const PlacedField& field : fields) {
        // With numbering, the two digits in front of the value take the two characters before its
        // offset.
        const std::size_t start = parameterNumbers && field.offset >= kNumberWidth
                                      ? field.offset - kNumberWidth
                                      : field.offset;
        if (start > data.size()) {
            const std::size_t gap = start - data.size();
            // A gap wider than the number becomes a numbered filler of zeros, so numbering stays
            // unbroken; e.g. data ending at 7 and the next value at 15: start 13, gap 6 gives "02"
            // plus "0000", then "03" at 13 and the value at 15. Narrower gaps are blanks without a
            // number.
            if (parameterNumbers && gap > kNumberWidth) {
                appendNumber();
                data.append(gap - kNumberWidth, '0');
            } else {
                data.append(gap, ' ');
            }
        }
        if (parameterNumbers) appendNumber();
        AppendField(data, field.value, field.width, field.format);
    }
    return data;
}

}  // namespace vantrel::sim
