#pragma once
// Lays out a data field from fields at fixed offsets, the way the controller's
// telegrams are read: each value at its offset, with its two-digit parameter
// number in front of it where the layout numbers its fields.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vantrel::sim {

enum class FieldFormat {
    Number,  // zero-padded on the left, the lowest digits kept when too long
    Text,    // blank-padded on the right, cut to the width
};

struct PlacedField {
    std::size_t offset = 0;  // of the value, in the data field
    std::size_t width = 0;
    FieldFormat format = FieldFormat::Text;
    std::string value;
};

std::string FitNumber(long long value, std::size_t width);
std::string FitField(std::string_view value, std::size_t width, FieldFormat format);

// Fields in ascending offset order. With parameter numbers, a gap before a
// field becomes a numbered filler field of zeros, so the numbers run from 01
// without a hole and every value still lands at its offset.
std::string LayOutFields(std::span<const PlacedField> fields, bool parameterNumbers);

}  // namespace vantrel::sim
