#include "sim/field_layout.h"

#include "protocol/telegram.h"

namespace vantrel::sim {

std::string FitField(std::string_view value, std::size_t width, FieldFormat format) {
    if (format == FieldFormat::Number) {
        if (value.size() >= width) return std::string(value.substr(value.size() - width));
        return std::string(width - value.size(), '0') + std::string(value);
    }
    std::string text(value.substr(0, width));
    text.resize(width, ' ');
    return text;
}

std::string FitNumber(long long value, std::size_t width) {
    return FitField(ZeroPadded(value, 1), width, FieldFormat::Number);
}

std::string LayOutFields(std::span<const PlacedField> fields, bool parameterNumbers) {
    constexpr std::size_t kNumberWidth = 2;
    std::string data;
    int parameter = 1;
    auto appendNumber = [&] { data += FitNumber(parameter++, kNumberWidth); };

    for (const PlacedField& field : fields) {
        const std::size_t start = parameterNumbers && field.offset >= kNumberWidth
                                      ? field.offset - kNumberWidth
                                      : field.offset;
        if (start > data.size()) {
            const std::size_t gap = start - data.size();
            if (parameterNumbers && gap > kNumberWidth) {
                appendNumber();
                data.append(gap - kNumberWidth, '0');
            } else {
                data.append(gap, ' ');
            }
        }
        if (parameterNumbers) appendNumber();
        data += FitField(field.value, field.width, field.format);
    }
    return data;
}

}  // namespace vantrel::sim
